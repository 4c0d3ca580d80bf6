// Helpers for the small windows' tests: a framework parent window, static
// items on it with a real font, and an opener that records its targets.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "osl/appfw/wnd.h"
#include "osl/controls/controls.h"
#include "osl/gdi/gdi.h"
#include "test_support.h"
#include "ze_shell_opener.h"

namespace ze_windows_testing {

class RecordingOpener : public Ze_ShellOpener {
public:
    // The text is copied into a std::u16string, so a recorded target stays readable after the
    // caller's string is gone.
    void Open(const Ze_WString& target) override { opened.emplace_back(static_cast<const char16_t*>(target)); }
    std::vector<std::u16string> opened;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT leaves SetUp at once, but googletest still runs TearDown, which then
        // meets a null font_.
        ASSERT_TRUE(osl::InitCommonControls());
        ASSERT_TRUE(
            parent_.CreateEx(0, u"parent", osl::WS_POPUP | osl::WS_VISIBLE, osl::RECT{0, 0, 240, 200}, nullptr, 0));
        osl::LOGFONTW description{};
        // As in Win32, a negative height asks for characters 12 units high, not for a cell of that
        // height.
        description.lfHeight = -12;
        font_ = osl::CreateFontIndirectW(&description);
    }
    void TearDown() override {
        // The window goes before the font, because its static children were given the font handle
        // and do not own it.
        parent_.DestroyWindow();
        osl::DeleteObject(font_);
        osl::testing::Drain();
    }
    osl::HWND MakeStatic(const char16_t* text, int id, int width = 200, int height = 100) {
        osl::HWND item = osl::CreateWindowEx(
            0, osl::WC_STATIC, text, osl::WS_CHILD | osl::WS_VISIBLE, 10, 10, width, height, parent_.GetSafeHwnd(),
            reinterpret_cast<osl::HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
        osl::SendMessage(item, osl::WM_SETFONT, reinterpret_cast<osl::WPARAM>(font_), 0);
        return item;
    }
    static osl::LPARAM At(int x, int y) { return osl::MAKELPARAM(x, y); }
    // Measures on the screen's device context, so a test can work out where a text ends without
    // needing a window. The previous font is selected back before the context is released, so the
    // measured font is no longer in use there.
    static int TextWidth(osl::HFONT font, const char16_t* text) {
        osl::HDC hdc = osl::GetDC(nullptr);
        osl::HGDIOBJ old = osl::SelectObject(hdc, font);
        osl::SIZE size{};
        osl::GetTextExtentPoint32W(hdc, text, static_cast<int>(std::char_traits<char16_t>::length(text)), &size);
        osl::SelectObject(hdc, old);
        osl::ReleaseDC(nullptr, hdc);
        return size.cx;
    }

    osl::CWnd parent_;
    osl::HFONT font_ = nullptr;
    RecordingOpener opener_;
};

}  // namespace ze_windows_testing
