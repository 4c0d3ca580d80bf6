// A parent for tab control tests: records the notifications it gets (and
// may refuse a selection change), and paints owner-drawn tabs in a colour
// of their own: the selected tab red, the others by their item data.
#pragma once

#include <vector>

#include "control_test_support.h"
#include "osl/gdi/gdi.h"

namespace osl::testing {

// Gives tab tests a parent window and a fixture to share. The window procedure writes the
// notifications and owner-draw requests it gets into one log for the whole process, which tests
// read and preset directly. SetUp empties that log before it creates the parent, so a test starts
// without entries from the one before. Tab controls are made as children of that parent, which is
// how their messages reach the log, and they go away with it in TearDown.
inline constexpr COLORREF kSelectedTabColour = RGB(200, 0, 0);

struct TabParentLog {
    // Grows in step with selectionsSeen: entry i of both belongs to the same notification.
    std::vector<UINT> codes;
    std::vector<int> selectionsSeen;  // TCM_GETCURSEL while each notification arrives
    // Holds copies, so the fields can be compared after the message has returned; the hDC in them
    // is meant only for the time of the message.
    std::vector<DRAWITEMSTRUCT> drawn;
    // The answer given to TCN_SELCHANGING: zero lets the change go on, nonzero refuses it.
    LRESULT refuse = 0;
};

inline TabParentLog& TheTabParentLog() {
    static TabParentLog log;
    return log;
}

inline LRESULT TabParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    TabParentLog& log = TheTabParentLog();
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        log.codes.push_back(header->code);
        // Asks the control while it is still inside the notification. A click that moves from tab
        // 0 to tab 1 therefore records 0 at TCN_SELCHANGING and 1 at TCN_SELCHANGE.
        log.selectionsSeen.push_back(static_cast<int>(SendMessage(header->hwndFrom, TCM_GETCURSEL, 0, 0)));
        return header->code == TCN_SELCHANGING ? log.refuse : 0;
    }
    if (message == WM_DRAWITEM) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        log.drawn.push_back(*item);
        const COLORREF colour =
            (item->itemState & ODS_SELECTED) ? kSelectedTabColour : static_cast<COLORREF>(item->itemData);
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(item->hDC, &item->rcItem, brush);
        DeleteObject(brush);
        return TRUE;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class TabTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        TheTabParentLog() = TabParentLog{};
        RegisterClassOnce(u"test.tab-parent", TabParentProc);
        tabParent_ = CreateWindowEx(0, u"test.tab-parent", u"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr,
                                    nullptr, nullptr);
    }
    void TearDown() override {
        DestroyWindow(tabParent_);
        ControlTest::TearDown();
    }
    HWND MakeTab(DWORD style, int width, int height = 120) {
        // For a child window the menu argument is its id, so owner-draw requests name this control
        // as 7.
        return CreateWindowEx(0, WC_TABCONTROL, u"", WS_CHILD | WS_VISIBLE | style, 0, 0, width, height, tabParent_,
                              reinterpret_cast<HMENU>(std::uintptr_t{7}), nullptr, nullptr);
    }
    static LRESULT Insert(HWND tab, int at, const char16_t* label, LPARAM data = 0) {
        TCITEM item;
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = const_cast<char16_t*>(label);
        item.lParam = data;
        return SendMessage(tab, TCM_INSERTITEM, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&item));
    }
    static RECT ItemRect(HWND tab, int index) {
        // Starts with values no laid-out tab has, so an unanswered message does not pass for a
        // real rectangle.
        RECT r{-1, -1, -1, -1};
        SendMessage(tab, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        return r;
    }
    static COLORREF PixelAfterPaint(HWND tab, int x, int y) {
        // Invalidates the whole control and paints at once, so the pixel shows the present state
        // and not an earlier painting.
        InvalidateRect(tab, nullptr, TRUE);
        UpdateWindow(tab);
        HDC dc = GetDC(tab);
        const COLORREF pixel = GetPixel(dc, x, y);
        ReleaseDC(tab, dc);
        return pixel;
    }
    HWND tabParent_ = nullptr;
};

}  // namespace osl::testing
