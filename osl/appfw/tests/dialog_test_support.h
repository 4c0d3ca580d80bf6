// Tiny control classes for the framework's dialog tests: a check box that
// keeps its state and reports clicks to its parent, and a plain text item.
#pragma once

#include "osl/ui/button_messages.h"
#include "test_support.h"

namespace osl::testing {

inline constexpr char16_t kTestCheckClass[] = u"test.check";
inline constexpr char16_t kTestTextClass[] = u"test.text";

inline LRESULT TestCheckProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case BM_GETCHECK: return GetWindowLong(hwnd, GWL_USERDATA);
    case BM_SETCHECK: SetWindowLong(hwnd, GWL_USERDATA, static_cast<LONG_PTR>(wParam)); return 0;
    case WM_LBUTTONDOWN:
        SetWindowLong(hwnd, GWL_USERDATA, GetWindowLong(hwnd, GWL_USERDATA) == BST_CHECKED ? 0 : BST_CHECKED);
        SendMessage(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), BN_CLICKED),
                    reinterpret_cast<LPARAM>(hwnd));
        return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

inline void RegisterTestControlClasses() {
    WNDCLASS wc;
    if (GetClassInfo(nullptr, kTestCheckClass, &wc))
        return;
    wc = WNDCLASS{};
    wc.lpfnWndProc = TestCheckProc;
    wc.lpszClassName = kTestCheckClass;
    RegisterClass(&wc);
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = kTestTextClass;
    RegisterClass(&wc);
}

}  // namespace osl::testing
