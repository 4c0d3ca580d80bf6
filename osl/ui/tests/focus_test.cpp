// Focus, activation and capture changes with their messages, the captions
// that show activation, tab order and the dialog keys.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "osl/gdi/gdi.h"
#include "osl/ui/device_input.h"
#include "osl/ui/screen_state.h"
#include "test_support.h"

namespace osl {
namespace {

using testing::MakeWindow;
using testing::MessageLog;

// Checks how focus, activation and capture move between windows, by comparing the getters and the
// recorded messages after each step. The fixture gives every test a visible popup with two
// tab-stop children side by side, and clears the message log so that creation messages don't
// count. Tests usually clear the log again just before the action under test, then filter it by
// message and check order and arguments. Some tests make further windows and destroy those
// themselves, while TearDown removes the popup with its children.
class Focus : public ::testing::Test {
protected:
    void SetUp() override {
        top_ = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
        a_ = MakeWindow(WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 10, 10, top_, 1);
        b_ = MakeWindow(WS_CHILD | WS_VISIBLE | WS_TABSTOP, 20, 0, 10, 10, top_, 2);
        MessageLog::Instance().Take();
    }
    void TearDown() override {
        // Destroying the popup takes the remaining children with it, so the tests may destroy a_
        // or b_ early without further cleanup.
        DestroyWindow(top_);
        testing::Drain();
    }
    HWND top_ = nullptr;
    HWND a_ = nullptr;
    HWND b_ = nullptr;
};

TEST_F(Focus, KillFocusThenSetFocusEachNamingTheOtherWindow) {
    SetFocus(a_);
    // Drops the messages of the first focus change, so that only the move from a_ to b_ is
    // counted.
    MessageLog::Instance().Take();
    EXPECT_EQ(SetFocus(b_), a_);
    auto log = MessageLog::Instance().Only({WM_SETFOCUS, WM_KILLFOCUS});
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].hwnd, a_);
    EXPECT_EQ(log[0].message, static_cast<UINT>(WM_KILLFOCUS));
    // In both messages wParam names the other side: the window gaining focus for WM_KILLFOCUS, the
    // one that lost it for WM_SETFOCUS.
    EXPECT_EQ(reinterpret_cast<HWND>(log[0].wParam), b_);
    EXPECT_EQ(log[1].hwnd, b_);
    EXPECT_EQ(log[1].message, static_cast<UINT>(WM_SETFOCUS));
    EXPECT_EQ(reinterpret_cast<HWND>(log[1].wParam), a_);
    EXPECT_EQ(GetFocus(), b_);
    // Focusing the window that already has the focus must send neither message. The empty result
    // also depends on the earlier Only call having taken its messages out of the log.
    SetFocus(b_);
    EXPECT_TRUE(MessageLog::Instance().Only({WM_SETFOCUS, WM_KILLFOCUS}).empty());
}

TEST_F(Focus, FocusLeavesWindowsThatAreHiddenDisabledOrDestroyed) {
    SetFocus(a_);
    ShowWindow(a_, SW_HIDE);
    // Hiding a focused child hands the focus to its parent, whereas disabling one, checked next,
    // leaves no window focused.
    EXPECT_EQ(GetFocus(), top_);
    SetFocus(b_);
    EnableWindow(b_, FALSE);
    EXPECT_EQ(GetFocus(), nullptr);
    EnableWindow(b_, TRUE);
    SetFocus(b_);
    MessageLog::Instance().Take();
    // DestroyWindow calls ReleaseInputFrom before it sends WM_DESTROY, which gives both the focus
    // on the parent and the message order checked below.
    DestroyWindow(b_);
    EXPECT_EQ(GetFocus(), top_);
    auto log = MessageLog::Instance().Only({WM_KILLFOCUS, WM_DESTROY});
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0].message, static_cast<UINT>(WM_KILLFOCUS));  // before the window goes
    EXPECT_EQ(log[0].hwnd, b_);
}

TEST_F(Focus, ActivationMovesBetweenTopLevelWindows) {
    HWND other = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    // A visible popup that is neither disabled nor marked WS_EX_NOACTIVATE is activated at the end
    // of CreateWindowEx, without a separate call.
    EXPECT_EQ(GetActiveWindow(), other);
    MessageLog::Instance().Take();
    SetFocus(a_);  // focusing a control activates its top-level window
    EXPECT_EQ(GetActiveWindow(), top_);
    EXPECT_EQ(GetFocus(), a_);
    auto log = MessageLog::Instance().Only({WM_ACTIVATE});
    // One message for each side, the deactivated window first.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].hwnd, other);
    EXPECT_EQ(LOWORD(log[0].wParam), WA_INACTIVE);
    EXPECT_EQ(log[1].hwnd, top_);
    EXPECT_EQ(LOWORD(log[1].wParam), WA_ACTIVE);
    // Activation also brought the window to the front, although the other one was created later.
    EXPECT_EQ(GetTopWindow(nullptr), top_);
    // ReleaseInputFrom touches the active window only when it lies in the subtree being destroyed,
    // so removing an inactive window changes nothing.
    DestroyWindow(other);
    EXPECT_EQ(GetActiveWindow(), top_);
}

// The screen's pixel at a point as a colour reference (0x00BBGGRR).
COLORREF ScreenPixel(int x, int y) {
    cairo_surface_t* screen = ui::ScreenSurface();
    // Cairo requires a flush before the pixels of a surface are read directly, so that pending
    // drawing has reached memory.
    cairo_surface_flush(screen);
    // Rows are stride bytes apart, which may be more than 4 times the width.
    const unsigned char* row = cairo_image_surface_get_data(screen) + y * cairo_image_surface_get_stride(screen);
    std::uint32_t argb = 0;
    std::memcpy(&argb, row + 4 * x, sizeof(argb));
    // Red sits in the high colour byte of the pixel but in the low byte of a COLORREF: 0xFF112233
    // turns into 0x00332211.
    return RGB(static_cast<BYTE>(argb >> 16), static_cast<BYTE>(argb >> 8), static_cast<BYTE>(argb));
}

// Each change of the active window draws both captions again, so the one
// that lost activation turns inactive and the one that gained it active,
// whichever way the activation moves.
TEST_F(Focus, ActivationRedrawsTheCaptionsOfBothWindows) {
    const DWORD captioned = WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE;
    HWND first = MakeWindow(captioned, 0, 100, 100, 60);
    HWND second = MakeWindow(captioned, 120, 100, 100, 60);
    // A point on each caption, right of its (empty) text.
    const POINT onFirst{80, 100 + GetSystemMetrics(SM_CYCAPTION) / 2 + 2};
    // The second window starts at x = 120, so 200 is 80 pixels in, the same place on its caption
    // as on the first.
    const POINT onSecond{200, onFirst.y};
    // The window created last is active at the start, so each of the three rounds is a real
    // change, and the activation moves in both directions.
    for (HWND active : {first, second, first}) {
        SetActiveWindow(active);
        // Handles the pending messages, so the captions are repainted before their pixels are
        // read.
        testing::Drain();
        const bool firstActive = active == first;
        EXPECT_EQ(ScreenPixel(onFirst.x, onFirst.y),
                  GetSysColor(firstActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
        EXPECT_EQ(ScreenPixel(onSecond.x, onSecond.y),
                  GetSysColor(firstActive ? COLOR_INACTIVECAPTION : COLOR_ACTIVECAPTION));
    }
    DestroyWindow(second);
    DestroyWindow(first);
}

// A press on a window that never takes activation (a dropped menu) leaves
// the active window as it was; a press on another window activates it.
TEST_F(Focus, APressActivatesOnlyWindowsThatTakeActivation) {
    SetActiveWindow(top_);
    // Created without WS_VISIBLE and shown with SW_SHOWNA, so neither step activates it and only
    // the press is tested.
    HWND menu = MakeWindow(WS_POPUP, 150, 150, 40, 40, nullptr, 0, WS_EX_NOACTIVATE | WS_EX_TOPMOST);
    ShowWindow(menu, SW_SHOWNA);
    HWND other = MakeWindow(WS_POPUP, 150, 250, 40, 40);
    ShowWindow(other, SW_SHOWNA);
    // Sets a known starting point after both extra windows are on screen.
    SetActiveWindow(top_);
    // A full click, down and up at the same point, with the queue drained so its effects are
    // complete when the check runs.
    const auto press = [](POINT at) {
        ui::InjectMouseButton(ui::MouseButton::Left, true, at);
        ui::InjectMouseButton(ui::MouseButton::Left, false, at);
        testing::Drain();
    };
    // Inside the menu, which covers 150 to 190 both ways, and outside the 100 by 100 popup.
    press(POINT{160, 160});
    EXPECT_EQ(GetActiveWindow(), top_);
    DestroyWindow(menu);
    EXPECT_EQ(GetActiveWindow(), top_);
    // Inside the other window, which covers y from 250 to 290 and lacks WS_EX_NOACTIVATE.
    press(POINT{160, 260});
    EXPECT_EQ(GetActiveWindow(), other);
    DestroyWindow(other);
}

TEST_F(Focus, CaptureChangesAreAnnounced) {
    // SetCapture returns the previous holder, which is null on the first call.
    EXPECT_EQ(SetCapture(a_), nullptr);
    EXPECT_EQ(GetCapture(), a_);
    MessageLog::Instance().Take();
    SetCapture(b_);
    auto log = MessageLog::Instance().Only({WM_CAPTURECHANGED});
    // Only the window losing the capture is told, and lParam names the one that takes it.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].hwnd, a_);
    EXPECT_EQ(reinterpret_cast<HWND>(log[0].lParam), b_);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    SetCapture(a_);
    // Here the capture is cleared by ReleaseInputFrom as part of destroying its holder.
    DestroyWindow(a_);
    EXPECT_EQ(GetCapture(), nullptr);
}

// A hidden window takes no pointer input: the capture held in what was
// hidden goes, and its holder hears so (a control ends its drag or press).
TEST_F(Focus, CaptureLeavesWindowsThatAreHidden) {
    SetCapture(a_);
    MessageLog::Instance().Take();
    // Hiding a sibling of the holder must leave the capture alone.
    ShowWindow(b_, SW_HIDE);
    EXPECT_EQ(GetCapture(), a_);
    ShowWindow(a_, SW_HIDE);
    EXPECT_EQ(GetCapture(), nullptr);
    auto log = MessageLog::Instance().Only({WM_CAPTURECHANGED});
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].hwnd, a_);
    // No window takes over, so lParam is 0, unlike a change from one holder to another.
    EXPECT_EQ(log[0].lParam, 0);
    ShowWindow(a_, SW_SHOW);
    SetCapture(a_);
    // The holder's own visible bit stays set here; hiding its parent is enough to end the capture.
    ShowWindow(top_, SW_HIDE);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Focus, TabOrderSkipsHiddenAndDisabledControlsAndWraps) {
    HWND c = MakeWindow(WS_CHILD | WS_VISIBLE | WS_TABSTOP, 40, 0, 10, 10, top_, 3);
    // Visible and enabled but without WS_TABSTOP, so no query below may return it.
    HWND noStop = MakeWindow(WS_CHILD | WS_VISIBLE, 60, 0, 10, 10, top_, 4);
    EXPECT_EQ(GetNextDlgTabItem(top_, a_, FALSE), b_);
    // The search passes over the control without a tab stop behind c and wraps round to the first
    // one.
    EXPECT_EQ(GetNextDlgTabItem(top_, c, FALSE), a_);
    // TRUE searches backwards, so it wraps from the first control to the last tab stop.
    EXPECT_EQ(GetNextDlgTabItem(top_, a_, TRUE), c);
    EnableWindow(b_, FALSE);
    EXPECT_EQ(GetNextDlgTabItem(top_, a_, FALSE), c);
    ShowWindow(c, SW_HIDE);
    // With b_ disabled and c hidden, a_ is the only stop left and the search comes back to its
    // starting point.
    EXPECT_EQ(GetNextDlgTabItem(top_, a_, FALSE), a_);
    // Without a starting control the search yields the first usable tab stop.
    EXPECT_EQ(GetNextDlgTabItem(top_, nullptr, FALSE), a_);
    (void)noStop;
}

TEST_F(Focus, DialogKeysMoveFocusAndSendOkAndCancel) {
    SetFocus(a_);
    MSG tab{a_, WM_KEYDOWN, VK_TAB, 0, 0, {}};
    EXPECT_TRUE(IsDialogMessage(top_, &tab));
    EXPECT_EQ(GetFocus(), b_);
    MessageLog::Instance().Take();
    MSG enter{b_, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_TRUE(IsDialogMessage(top_, &enter));
    MSG escape{b_, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    EXPECT_TRUE(IsDialogMessage(top_, &escape));
    auto log = MessageLog::Instance().Only({WM_COMMAND});
    ASSERT_EQ(log.size(), 2u);
    // Enter and Escape were addressed to b_, but the resulting commands go to the dialog window.
    EXPECT_EQ(log[0].hwnd, top_);
    EXPECT_EQ(LOWORD(log[0].wParam), IDOK);
    EXPECT_EQ(LOWORD(log[1].wParam), IDCANCEL);
    HWND stranger = MakeWindow(WS_POPUP, 0, 0, 5, 5);
    MSG foreign{stranger, WM_KEYDOWN, VK_TAB, 0, 0, {}};
    // A message for a window outside the dialog is not handled, so the caller can dispatch it as
    // usual.
    EXPECT_FALSE(IsDialogMessage(top_, &foreign));
    DestroyWindow(stranger);
}

}  // namespace
}  // namespace osl
