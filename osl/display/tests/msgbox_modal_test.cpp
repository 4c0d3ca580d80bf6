// Message boxes shown on the screen: this program asks for the X11 display
// with no X server named, so boxes are shown (and answered by replayed
// input) while the screen itself stays headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "osl/display/display.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/thread_task.h"
#include "test_support.h"

namespace osl {
namespace {

const bool kSettings = [] {
    setenv("ZE_DISPLAY", "x11", 1);
    setenv("DISPLAY", ":osl-none", 1);
    unsetenv("ZE_MSGBOX");
    return true;
}();

class ShownMessageBoxes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kSettings);
        display::Install();
        owner_ = testing::MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 240, 320);
        testing::Drain();
    }
    void TearDown() override {
        DestroyWindow(owner_);
        testing::Drain();
    }
    int Show(UINT type, const std::string& replay) {
        std::string error;
        EXPECT_TRUE(display::StartReplay(replay, &error)) << error;
        // Should the replay miss, the box is closed after a while.
        UINT_PTR guard =
            SetTimer(nullptr, 0, 5000, [](HWND, UINT, UINT_PTR, DWORD) { EndModalLoop(GetActiveWindow(), -1); });
        int answer = MessageBox(owner_, u"Save the changes?", u"Question", type);
        KillTimer(nullptr, guard);
        return answer;
    }
    HWND owner_ = nullptr;
};

TEST_F(ShownMessageBoxes, AClickOnAButtonAnswersIt) {
    EXPECT_EQ(Show(MB_YESNOCANCEL | MB_ICONQUESTION, "click #7\n"), IDNO);
    EXPECT_TRUE(IsWindowEnabled(owner_));  // the owner is enabled again
}

TEST_F(ShownMessageBoxes, ReturnPicksTheDefaultAndEscapeCancels) {
    EXPECT_EQ(Show(MB_YESNO | MB_DEFBUTTON2, "key return\n"), IDNO);
    EXPECT_EQ(Show(MB_OKCANCEL, "key escape\n"), IDCANCEL);
    EXPECT_EQ(Show(MB_OK, "key tab\nkey return\n"), IDOK);
}

TEST_F(ShownMessageBoxes, TheOwnerGetsNoInputWhileTheBoxShows) {
    testing::MessageLog::Instance().Take();
    EXPECT_EQ(Show(MB_OK, "click 5 5\nclick #1\n"), IDOK);
    EXPECT_TRUE(testing::MessageLog::Instance().Only({WM_LBUTTONDOWN}).empty());
}

// How many pixels of the area are darker than mid grey: the ink of text
// drawn black on a light ground.
int InkIn(HDC hdc, const RECT& area) {
    int ink = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF pixel = GetPixel(hdc, x, y);
            ink += GetRValue(pixel) < 128 && GetGValue(pixel) < 128 && GetBValue(pixel) < 128 ? 1 : 0;
        }
    }
    return ink;
}

// The ink of the text drawn whole on one line, in the boxes' font and
// colours.
int InkOfOneLine(const std::u16string& text) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    const RECT area{0, 0, 2000, 40};
    HBITMAP surface = CreateCompatibleBitmap(screen, area.right, area.bottom);
    ReleaseDC(nullptr, screen);
    HGDIOBJ oldBitmap = SelectObject(memory, surface);
    HGDIOBJ oldFont = SelectObject(memory, GetStockObject(DEFAULT_GUI_FONT));
    FillRect(memory, &area, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(memory, TRANSPARENT);
    SetTextColor(memory, GetSysColor(COLOR_WINDOWTEXT));
    RECT line = area;
    DrawTextW(memory, text.c_str(), static_cast<int>(text.size()), &line, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    const int ink = InkIn(memory, area);
    SelectObject(memory, oldFont);
    SelectObject(memory, oldBitmap);
    DeleteObject(surface);
    DeleteDC(memory);
    return ink;
}

// An address far wider than the box, with no space to wrap at, breaks
// where the box's lines end: all of it is drawn inside the box, above its
// button, and the box stays on the screen.
TEST_F(ShownMessageBoxes, ALongAddressWrapsInsideTheBox) {
    const std::u16string text =
        u"Cannot reach https://applications.example.com/departments/sales/north-east/forms/"
        u"quarterly-orders-and-returns.xml";
    int ink = -1;
    RECT box{};
    ASSERT_TRUE(PostThreadTask(std::this_thread::get_id(), [&] {
        const HWND shown = GetActiveWindow();
        UpdateWindow(shown);
        GetWindowRect(shown, &box);
        RECT button{};
        GetWindowRect(GetDlgItem(shown, IDOK), &button);
        POINT buttonTop{0, button.top};
        ScreenToClient(shown, &buttonTop);
        RECT client{};
        GetClientRect(shown, &client);
        client.bottom = buttonTop.y;
        HDC hdc = GetDC(shown);
        ink = InkIn(hdc, client);
        ReleaseDC(shown, hdc);
        EndModalLoop(shown, IDOK);
    }));
    EXPECT_EQ(MessageBox(owner_, text.c_str(), u"Error", MB_OK), IDOK);
    const int whole = InkOfOneLine(text);
    ASSERT_GT(whole, 0);
    EXPECT_NEAR(ink, whole, whole / 20);
    EXPECT_GE(box.left, 0);
    EXPECT_LE(box.right, GetSystemMetrics(SM_CXSCREEN));
}

}  // namespace
}  // namespace osl
