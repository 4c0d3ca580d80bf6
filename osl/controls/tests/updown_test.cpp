// The up-down control: arrow presses notify the parent, which may refuse
// them; a held press repeats on the timer until released; the buddy gives
// up the arrows' width at the chosen side. And the reflecting container
// hands a child's notification back to the child.
#include <vector>

#include "control_test_support.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/input.h"

namespace osl {
namespace {

// What the arrows' parent heard, and whether it refuses the next steps.
struct Heard {
    // Grows in step with positions: entry i of both comes from the same notification.
    std::vector<int> deltas;
    // The position before the step is applied, which is why two steps up and one down from 0
    // record 0, 1, 2.
    std::vector<int> positions;
    // Returned for UDN_DELTAPOS: zero lets the step happen, nonzero refuses it.
    LRESULT answer = 0;
};
Heard& TheHeard() {
    static Heard heard;
    return heard;
}

LRESULT ArrowsParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY) {
        const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
        // The code sits in the common header, so it is checked before the fields that only an
        // up-down notification has are read.
        if (change->hdr.code == UDN_DELTAPOS) {
            TheHeard().deltas.push_back(change->iDelta);
            TheHeard().positions.push_back(change->iPos);
            return TheHeard().answer;
        }
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class UpDown : public testing::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        TheHeard() = Heard{};
        testing::RegisterClassOnce(u"test.arrows.parent", ArrowsParentProc);
        holder_ = CreateWindowEx(0, u"test.arrows.parent", u"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, parent_, nullptr,
                                 nullptr, nullptr);
        // The control is 20 high and its arrows lie one above the other, so y 2 presses the upper
        // one and y 18 the lower.
        arrows_ = CreateWindowEx(0, UPDOWN_CLASS, u"", WS_CHILD | WS_VISIBLE, 100, 10, 16, 20, holder_,
                                 reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(7)), nullptr, nullptr);
        SendMessage(arrows_, UDM_SETRANGE32, 0, 3);
    }
    int Position() { return static_cast<int>(SendMessage(arrows_, UDM_GETPOS32, 0, 0)); }
    // Sends a whole press with its release, so no capture or repeat is left over for the next
    // press.
    void Press(int y) {
        SendMessage(arrows_, WM_LBUTTONDOWN, MK_LBUTTON, At(5, y));
        SendMessage(arrows_, WM_LBUTTONUP, 0, At(5, y));
    }

    HWND holder_ = nullptr;
    HWND arrows_ = nullptr;
};

TEST_F(UpDown, ArrowsNotifyAndMoveWithinTheRangeUnlessRefused) {
    Press(2);   // up
    Press(2);   // up
    Press(18);  // down
    EXPECT_EQ(TheHeard().deltas, (std::vector<int>{1, 1, -1}));
    EXPECT_EQ(TheHeard().positions, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Position(), 1);
    // Five steps up from 1 would reach 6; the range ends at 3.
    for (int i = 0; i < 5; ++i)
        Press(2);
    EXPECT_EQ(Position(), 3) << "the position stays in the range";
    TheHeard().answer = 1;
    // A step down from 3 to 2 lies within the range, so nothing but the refusal can keep the
    // position at 3.
    Press(18);
    EXPECT_EQ(Position(), 3) << "a refused step does not move";
}

TEST_F(UpDown, SideBySideArrowsStepLeftDownAndRightUp) {
    HWND beside = CreateWindowEx(0, UPDOWN_CLASS, u"", WS_CHILD | WS_VISIBLE | UDS_HORZ, 10, 10, 32, 16, holder_,
                                 nullptr, nullptr, nullptr);
    SendMessage(beside, UDM_SETRANGE32, 0, 5);
    // In a control 32 wide, x 24 falls on the right half and x 4 on the left. The position goes 0,
    // 1, 2 and back to 1.
    for (int x : {24, 24, 4}) {
        SendMessage(beside, WM_LBUTTONDOWN, MK_LBUTTON, At(x, 8));
        SendMessage(beside, WM_LBUTTONUP, 0, At(x, 8));
    }
    EXPECT_EQ(TheHeard().deltas, (std::vector<int>{1, 1, -1}));
    EXPECT_EQ(SendMessage(beside, UDM_GETPOS32, 0, 0), 1);
    // Painted, each half shows its own arrow, well away from the middle.
    InvalidateRect(beside, nullptr, TRUE);
    UpdateWindow(beside);
    HDC dc = GetDC(beside);
    const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    int leftInk = 0;
    int rightInk = 0;
    for (int x = 0; x < 32; ++x) {
        // Row 8 is halfway down the height of 16, where the arrows are looked for.
        const bool inked = GetPixel(dc, x, 8) == ink;
        // Counts columns 0 to 10 for the left arrow and, on the next line, 21 to 31 for the right.
        // Ink in the columns 11 to 20 between them counts for neither.
        leftInk += x < 11 && inked ? 1 : 0;
        rightInk += x >= 21 && inked ? 1 : 0;
    }
    ReleaseDC(beside, dc);
    EXPECT_GT(leftInk, 0);
    EXPECT_GT(rightInk, 0);
    DestroyWindow(beside);
}

TEST_F(UpDown, AHeldArrowRepeatsUntilReleased) {
    // The position is already 0, the bottom of the range, yet each step is still told to the
    // parent. The deltas therefore count what was asked for, not what moved.
    SendMessage(arrows_, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 18));
    EXPECT_EQ(GetCapture(), arrows_);
    // The ticks are sent by hand, so the test does not have to wait for a real timer.
    SendMessage(arrows_, WM_TIMER, 1, 0);
    SendMessage(arrows_, WM_TIMER, 1, 0);
    EXPECT_EQ(TheHeard().deltas, (std::vector<int>{-1, -1, -1}));
    SendMessage(arrows_, WM_LBUTTONUP, 0, At(5, 18));
    // Stands for a tick that arrives after the release, which must not step any more.
    SendMessage(arrows_, WM_TIMER, 1, 0);
    EXPECT_EQ(TheHeard().deltas.size(), 3u) << "released: the timer no longer steps";
    EXPECT_NE(GetCapture(), arrows_);
}

TEST_F(UpDown, TheBuddyGivesUpTheArrowsWidthAtTheirSide) {
    struct Case {
        DWORD align;
        RECT arrows;
        RECT buddy;
    };
    // The buddy starts at 10 to 110 and the arrows take 16 of it. On the right, that leaves the
    // buddy 10 to 94 and the arrows 94 to 110; on the left, the arrows get 10 to 26 and the buddy
    // 26 to 110. The arrows also take the buddy's height of 20.
    const Case cases[] = {
        {UDS_ALIGNRIGHT, RECT{94, 10, 110, 30}, RECT{10, 10, 94, 30}},
        {UDS_ALIGNLEFT, RECT{10, 10, 26, 30}, RECT{26, 10, 110, 30}},
    };
    for (const Case& c : cases) {
        const HWND buddy =
            CreateWindowEx(0, WC_EDIT, u"", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, holder_, nullptr, nullptr, nullptr);
        // Created 10 by 10 at the corner on purpose to differ from the expected place, so only
        // UDM_SETBUDDY can bring it there.
        const HWND arrows = CreateWindowEx(0, UPDOWN_CLASS, u"", WS_CHILD | WS_VISIBLE | c.align, 0, 0, 10, 10, holder_,
                                           nullptr, nullptr, nullptr);
        SendMessage(arrows, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
        EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(arrows, UDM_GETBUDDY, 0, 0)), buddy);
        for (const auto& [window, expected] : {std::pair{arrows, c.arrows}, std::pair{buddy, c.buddy}}) {
            RECT r;
            GetWindowRect(window, &r);
            POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
            // GetWindowRect answers in screen coordinates, while the expected rectangles are
            // relative to holder_.
            MapWindowPoints(nullptr, holder_, corners, 2);
            EXPECT_EQ(corners[0].x, expected.left) << c.align;
            EXPECT_EQ(corners[0].y, expected.top) << c.align;
            EXPECT_EQ(corners[1].x, expected.right) << c.align;
            EXPECT_EQ(corners[1].y, expected.bottom) << c.align;
        }
        DestroyWindow(arrows);
        DestroyWindow(buddy);
    }
}

// Records the reflected notifications an up-down inside a reflecting
// container gets back.
WNDPROC g_arrowsProc = nullptr;
std::vector<UINT>& Reflected() {
    static std::vector<UINT> codes;
    return codes;
}
LRESULT RecordReflected(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == OCM_NOTIFY)
        Reflected().push_back(reinterpret_cast<const NMHDR*>(lParam)->code);
    // Passes every message on to the control's own procedure, the recorded ones too, so its own
    // answer reaches the container.
    return CallWindowProc(g_arrowsProc, hwnd, message, wParam, lParam);
}

TEST_F(UpDown, TheReflectingContainerHandsNotificationsBack) {
    Reflected().clear();
    const HWND container =
        CreateWindowEx(0, WC_REFLECTOR, u"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 40, parent_, nullptr, nullptr, nullptr);
    const HWND arrows =
        CreateWindowEx(0, UPDOWN_CLASS, u"", WS_CHILD | WS_VISIBLE, 0, 0, 16, 20, container, nullptr, nullptr, nullptr);
    // The former procedure must be stored before the next message arrives, because RecordReflected
    // calls it for every one.
    g_arrowsProc = LongToProc(SetWindowLongPtr(arrows, GWL_WNDPROC, ProcToLong(&RecordReflected)));
    SendMessage(arrows, UDM_SETRANGE32, 0, 10);
    // The notification goes to the container, the direct parent, and from there back to the arrows
    // as OCM_NOTIFY.
    SendMessage(arrows, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 2));
    SendMessage(arrows, WM_LBUTTONUP, 0, At(5, 2));
    EXPECT_EQ(Reflected(), (std::vector<UINT>{UDN_DELTAPOS}));
    EXPECT_EQ(SendMessage(arrows, UDM_GETPOS32, 0, 0), 1) << "the default answer to a reflected step lets it move";
    DestroyWindow(container);
}

// Answers 1 to WM_FORWARDMSG, as a control that takes the offered key.
LRESULT TakeForwarded(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_FORWARDMSG)
        return 1;
    return CallWindowProc(g_arrowsProc, hwnd, message, wParam, lParam);
}

TEST_F(UpDown, TheReflectingContainerOffersForwardedKeysToTheFocusedChild) {
    const HWND container =
        CreateWindowEx(0, WC_REFLECTOR, u"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 40, parent_, nullptr, nullptr, nullptr);
    const HWND edit =
        CreateWindowEx(0, WC_EDIT, u"", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, container, nullptr, nullptr, nullptr);
    // Uses the same variable for the edit's procedure, which works as long as only one window with
    // a replaced procedure is alive at a time.
    g_arrowsProc = LongToProc(SetWindowLongPtr(edit, GWL_WNDPROC, ProcToLong(&TakeForwarded)));
    // The window in the message stays null, so the container has to choose the child by the focus
    // and not by the message.
    MSG key{};
    key.message = WM_KEYDOWN;
    EXPECT_EQ(SendMessage(container, WM_FORWARDMSG, 0, reinterpret_cast<LPARAM>(&key)), 0) << "nothing focused";
    SetFocus(edit);
    // The 1 comes from TakeForwarded, so the container has to hand the child's answer back
    // unchanged.
    EXPECT_EQ(SendMessage(container, WM_FORWARDMSG, 0, reinterpret_cast<LPARAM>(&key)), 1);
    DestroyWindow(container);
}

}  // namespace
}  // namespace osl
