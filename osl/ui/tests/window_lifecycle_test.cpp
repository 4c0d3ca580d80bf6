// Window lifetimes: creation and destruction messages and orders, stale
// handles, geometry, z-order, subclassing and classes.
#include <gtest/gtest.h>

#include "test_support.h"

namespace osl {
namespace {

using testing::MakeWindow;
using testing::MessageLog;

// The tests create small window trees, act on them and compare the recorded messages or the values
// read back with the expected ones. Most windows come from MakeWindow, whose class logs each
// message into the process-wide MessageLog before default handling. A test empties that log after
// its setup where creation messages would get in the way, and Only empties it as well, so a result
// must be kept to be looked at twice. Destroying the top window at the end takes its children
// along.
class WindowLifecycle : public ::testing::Test {
protected:
    void SetUp() override { MessageLog::Instance().Take(); }
};

TEST_F(WindowLifecycle, CreationSendsNcCreateCreateSizeMoveInOrder) {
    // The parent is created within the argument list and logs its own creation messages, which is
    // why the records are filtered by handle below.
    HWND w = MakeWindow(WS_CHILD, 0, 0, 10, 10, MakeWindow(WS_POPUP, 5, 6, 100, 80));
    ASSERT_TRUE(w);
    auto log = MessageLog::Instance().Only({WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE});
    std::vector<UINT> forChild;
    for (const auto& r : log) {
        if (r.hwnd == w)
            forChild.push_back(r.message);
    }
    EXPECT_EQ(forChild, (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE}));
    // No handle to the parent was kept, so it is asked for here; destroying it removes the child
    // too.
    DestroyWindow(GetParent(w));
}

// Answering -1 to WM_CREATE makes the creation fail. The other messages are still recorded, so the
// cleanup can be observed.
LRESULT FailingCreateProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE)
        return -1;
    return testing::RecordingProc(hwnd, message, wParam, lParam);
}

TEST_F(WindowLifecycle, FailedCreateDestroysTheWindowAndAnswersNull) {
    WNDCLASS wc;
    wc.lpfnWndProc = FailingCreateProc;
    wc.lpszClassName = u"test.failing";
    ASSERT_TRUE(RegisterClass(&wc));
    // The name is spelled in another case than at registration, so this also relies on class
    // lookup ignoring case; an unknown class would give null as well but log no destruction.
    EXPECT_EQ(CreateWindowEx(0, u"TEST.Failing", u"", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    auto log = MessageLog::Instance().Only({WM_DESTROY, WM_NCDESTROY});
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].message, static_cast<UINT>(WM_DESTROY));
    EXPECT_EQ(log[1].message, static_cast<UINT>(WM_NCDESTROY));
    // The caller got no handle, so the log is the only place to learn which window was destroyed.
    EXPECT_FALSE(IsWindow(log[0].hwnd));
}

TEST_F(WindowLifecycle, DestroyGoesParentFirstThenChildrenAndNcDestroyLast) {
    HWND top = MakeWindow(WS_POPUP, 0, 0, 100, 100);
    HWND a = MakeWindow(WS_CHILD, 0, 0, 10, 10, top, 1);
    HWND a1 = MakeWindow(WS_CHILD, 0, 0, 5, 5, a, 2);
    HWND b = MakeWindow(WS_CHILD, 20, 0, 10, 10, top, 3);
    MessageLog::Instance().Take();
    ASSERT_TRUE(DestroyWindow(top));
    auto log = MessageLog::Instance().Only({WM_DESTROY, WM_NCDESTROY});
    std::vector<std::pair<HWND, UINT>> got;
    for (const auto& r : log)
        got.emplace_back(r.hwnd, r.message);
    // WM_DESTROY walks down from the parent, each child followed by its own children. WM_NCDESTROY
    // comes in exactly the reverse order, so a parent outlasts its children.
    std::vector<std::pair<HWND, UINT>> want = {
        {top, WM_DESTROY}, {a, WM_DESTROY},    {a1, WM_DESTROY},  {b, WM_DESTROY},
        {b, WM_NCDESTROY}, {a1, WM_NCDESTROY}, {a, WM_NCDESTROY}, {top, WM_NCDESTROY},
    };
    EXPECT_EQ(got, want);
    for (HWND h : {top, a, a1, b})
        EXPECT_FALSE(IsWindow(h));
}

TEST_F(WindowLifecycle, OwnedWindowsGoBeforeTheirOwner) {
    HWND owner = MakeWindow(WS_POPUP, 0, 0, 50, 50);
    // For a popup the parent argument names an owner: the window is not a child, yet it is
    // destroyed with its owner.
    HWND owned = MakeWindow(WS_POPUP, 0, 0, 20, 20, owner);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
    MessageLog::Instance().Take();
    DestroyWindow(owner);
    auto log = MessageLog::Instance().Only({WM_DESTROY});
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].hwnd, owned);
    EXPECT_EQ(log[1].hwnd, owner);
}

TEST_F(WindowLifecycle, StaleHandlesAreRefusedEvenWhenTheSlotIsReused) {
    HWND first = MakeWindow(WS_POPUP, 0, 0, 10, 10);
    DestroyWindow(first);
    HWND second = MakeWindow(WS_POPUP, 0, 0, 10, 10);
    // The second window is made right after the first is gone. Its handle must differ all the
    // same, or the old handle would reach the new window in the calls below.
    EXPECT_NE(first, second);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_FALSE(SetWindowText(first, u"x"));
    EXPECT_EQ(SendMessage(first, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_FALSE(PostMessage(first, WM_USER, 0, 0));
    EXPECT_FALSE(DestroyWindow(first));
    EXPECT_TRUE(IsWindow(second));
    DestroyWindow(second);
}

// A combination of styles and the client size it leaves of a window of 100 by 80.
struct FrameCase {
    DWORD style;
    DWORD exStyle;
    LONG clientWidth;
    LONG clientHeight;
};

TEST_F(WindowLifecycle, BordersCaptionAndClientEdgeShrinkTheClientArea) {
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    // A border takes 1 pixel on each side, giving 98 by 78, and a client edge 2 more, giving 94 by
    // 74. The caption case loses 3 on each side and the caption's height at the top.
    const FrameCase cases[] = {
        {WS_POPUP, 0, 100, 80},
        {WS_POPUP | WS_BORDER, 0, 98, 78},
        {WS_POPUP | WS_BORDER, WS_EX_CLIENTEDGE, 94, 74},
        {WS_POPUP, WS_EX_DLGMODALFRAME, 94, 74},
        {WS_POPUP | WS_CAPTION, 0, 94, 74 - caption},
        {WS_POPUP | WS_VSCROLL, 0, 100 - GetSystemMetrics(SM_CXVSCROLL), 80},
    };
    for (const FrameCase& c : cases) {
        HWND w = MakeWindow(c.style, 10, 20, 100, 80, nullptr, 0, c.exStyle);
        RECT client;
        ASSERT_TRUE(GetClientRect(w, &client));
        EXPECT_EQ(client.right, c.clientWidth) << std::hex << c.style << " " << c.exStyle;
        EXPECT_EQ(client.bottom, c.clientHeight) << std::hex << c.style << " " << c.exStyle;
        // The calculation is run backwards: growing the client area by the same styles must give
        // the full 100 by 80 again, for the scroll bar case too.
        RECT adjusted = client;
        AdjustWindowRectEx(&adjusted, c.style, FALSE, c.exStyle);
        EXPECT_EQ(adjusted.right - adjusted.left, 100);
        EXPECT_EQ(adjusted.bottom - adjusted.top, 80);
        DestroyWindow(w);
    }
}

TEST_F(WindowLifecycle, PointsConvertThroughNestedClientAreas) {
    HWND top = MakeWindow(WS_POPUP | WS_BORDER, 10, 20, 200, 200);
    HWND child = MakeWindow(WS_CHILD | WS_BORDER, 30, 40, 50, 50, top, 7);
    POINT p{0, 0};
    ClientToScreen(child, &p);
    // Each level adds its position and its 1 pixel border, which gives 42 across and 62 down.
    EXPECT_EQ(p.x, 10 + 1 + 30 + 1);
    EXPECT_EQ(p.y, 20 + 1 + 40 + 1);
    ScreenToClient(top, &p);
    // The client area of top starts at 11,21 on the screen, so 42,62 becomes 31,41 in it.
    EXPECT_EQ(p.x, 31);
    EXPECT_EQ(p.y, 41);
    RECT r;
    GetWindowRect(child, &r);
    // The window rectangle includes the child's own border, so it starts at 10 + 1 + 30 = 41, one
    // less than the client area.
    EXPECT_EQ(r.left, 41);
    EXPECT_EQ(r.right, 91);
    POINT q{5, 5};
    MapWindowPoints(child, top, &q, 1);
    // The child's client origin lies at 31 in top, and 31 + 5 = 36.
    EXPECT_EQ(q.x, 36);
    DestroyWindow(top);
}

TEST_F(WindowLifecycle, ChildrenKeepCreationOrderAndZOrderMoves) {
    HWND top = MakeWindow(WS_POPUP, 0, 0, 100, 100);
    HWND a = MakeWindow(WS_CHILD, 0, 0, 10, 10, top, 1);
    HWND b = MakeWindow(WS_CHILD, 0, 0, 10, 10, top, 2);
    HWND c = MakeWindow(WS_CHILD, 0, 0, 10, 10, top, 3);
    // GW_CHILD gives the child highest in the order. New children go to the bottom, so the order
    // is a, b, c.
    EXPECT_EQ(GetWindow(top, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(c, GW_HWNDPREV), b);
    EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), nullptr);
    BringWindowToTop(c);
    EXPECT_EQ(GetWindow(top, GW_CHILD), c);
    // The order goes from c, a, b back to a, b, c. The two flags make the zero position and size
    // be ignored.
    SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(a, GW_HWNDLAST), c);
    // The second argument is the window to be placed behind, so a moves below b and the order
    // becomes b, a, c.
    SetWindowPos(a, b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), a);
    EXPECT_EQ(GetDlgItem(top, 2), b);
    EXPECT_EQ(GetDlgCtrlID(b), 2);
    EXPECT_TRUE(IsChild(top, b));
    EXPECT_FALSE(IsChild(b, top));
    DestroyWindow(top);
}

TEST_F(WindowLifecycle, TopmostWindowsStayAboveOthers) {
    HWND topmost = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, 0, WS_EX_TOPMOST);
    HWND plain = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    EXPECT_EQ(GetTopWindow(nullptr), topmost);
    // Raising a plain window lifts it only to the top of the plain ones; it stays right behind the
    // topmost window.
    BringWindowToTop(plain);
    EXPECT_EQ(GetTopWindow(nullptr), topmost);
    EXPECT_EQ(GetWindow(topmost, GW_HWNDNEXT), plain);
    DestroyWindow(plain);
    DestroyWindow(topmost);
}

TEST_F(WindowLifecycle, MoveAndSizeSendMoveAndSizeWithClientValues) {
    HWND top = MakeWindow(WS_POPUP | WS_BORDER, 0, 0, 100, 100);
    MessageLog::Instance().Take();
    // The border shifts the client area by 1 and takes 2 from each dimension, so the messages
    // carry 6,7 and 48 by 38, not the 5,6 and 50 by 40 passed here.
    MoveWindow(top, 5, 6, 50, 40, TRUE);
    auto log = MessageLog::Instance().Only({WM_MOVE, WM_SIZE});
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].message, static_cast<UINT>(WM_MOVE));
    EXPECT_EQ(GET_X_LPARAM(log[0].lParam), 6);
    EXPECT_EQ(GET_Y_LPARAM(log[0].lParam), 7);
    EXPECT_EQ(log[1].message, static_cast<UINT>(WM_SIZE));
    EXPECT_EQ(GET_X_LPARAM(log[1].lParam), 48);
    EXPECT_EQ(GET_Y_LPARAM(log[1].lParam), 38);
    // Nothing changes the second time, so neither message is sent.
    MoveWindow(top, 5, 6, 50, 40, TRUE);
    EXPECT_TRUE(MessageLog::Instance().Only({WM_MOVE, WM_SIZE}).empty());
    DestroyWindow(top);
}

LRESULT SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The procedure that SubclassProc hands messages on to. The test fills it from what SetWindowLong
// returns, and it must be set before a message that is passed on arrives.
WNDPROC originalProc = nullptr;

// Answers one message itself and passes the rest on, so the log shows which messages got through
// to the recording procedure.
LRESULT SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER + 1)
        return 42;
    return CallWindowProc(originalProc, hwnd, message, wParam, lParam);
}

TEST_F(WindowLifecycle, SubclassingChainsToThePreviousProcedure) {
    HWND w = MakeWindow(WS_POPUP, 0, 0, 10, 10);
    originalProc = LongToProc(SetWindowLong(w, GWL_WNDPROC, ProcToLong(SubclassProc)));
    EXPECT_EQ(originalProc, &testing::RecordingProc);
    EXPECT_EQ(SendMessage(w, WM_USER + 1, 0, 0), 42);
    MessageLog::Instance().Take();
    SendMessage(w, WM_USER + 2, 7, 0);
    auto log = MessageLog::Instance().Only({WM_USER + 2});
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].wParam, 7u);
    DestroyWindow(w);
}

TEST_F(WindowLifecycle, SlotsTextAndStylesReadBack) {
    HWND w = MakeWindow(WS_POPUP, 0, 0, 10, 10);
    // SetWindowLong answers the previous value, which is 0 for a slot not yet written.
    EXPECT_EQ(SetWindowLong(w, GWL_USERDATA, 1234), 0);
    EXPECT_EQ(GetWindowLong(w, GWL_USERDATA), 1234);
    EXPECT_EQ(SetWindowLong(w, 8, -5), 0);
    EXPECT_EQ(GetWindowLong(w, 8), -5);
    // The -5 was stored in eight bytes, and the upper four of a small negative number are all
    // ones, which read as -1.
    EXPECT_EQ(GetWindowLong(w, 12), -1);  // the upper half of the same slot
    EXPECT_EQ(GetWindowLong(w, 16), 0);   // past the class's 16 extra bytes
    // Only two of the 16 bytes are left from offset 14 on, so the value does not fit and the write
    // is refused with 0.
    EXPECT_EQ(SetWindowLong(w, 14, 1), 0);
    SetWindowLong(w, GWL_EXSTYLE, WS_EX_CLIENTEDGE);
    EXPECT_EQ(GetWindowLong(w, GWL_EXSTYLE), static_cast<LONG_PTR>(WS_EX_CLIENTEDGE));

    EXPECT_TRUE(SetWindowText(w, u"안녕"));
    EXPECT_EQ(GetWindowTextLength(w), 2);
    char16_t buffer[2] = {u'x', u'x'};
    // The size given includes the terminator, so of the two characters one is copied. The returned
    // count leaves the terminator out.
    EXPECT_EQ(GetWindowText(w, buffer, 2), 1);
    EXPECT_EQ(buffer[0], u'안');
    EXPECT_EQ(buffer[1], 0);
    DestroyWindow(w);
}

TEST_F(WindowLifecycle, ClassesAreRefusedWhenIncompleteOrInUse) {
    WNDCLASS wc;
    wc.lpszClassName = u"test.noproc";
    // A class without a window procedure is refused; below, so are a negative number of extra
    // bytes and a name already registered.
    EXPECT_EQ(RegisterClass(&wc), 0);
    wc.lpfnWndProc = testing::RecordingProc;
    wc.cbWndExtra = -1;
    EXPECT_EQ(RegisterClass(&wc), 0);
    wc.cbWndExtra = 0;
    EXPECT_NE(RegisterClass(&wc), 0);
    EXPECT_EQ(RegisterClass(&wc), 0);
    HWND w = CreateWindowEx(0, u"test.noproc", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    // A window of the class still exists, so the class cannot be removed until that window is
    // destroyed.
    EXPECT_FALSE(UnregisterClass(u"test.noproc", nullptr));
    DestroyWindow(w);
    EXPECT_TRUE(UnregisterClass(u"test.noproc", nullptr));
    EXPECT_EQ(CreateWindowEx(0, u"test.unknown", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_EQ(MakeWindow(WS_CHILD, 0, 0, 1, 1, nullptr), nullptr);  // a child needs a parent
}

}  // namespace
}  // namespace osl
