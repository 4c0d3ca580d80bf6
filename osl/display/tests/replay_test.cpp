// Replay files: the reader's accepted and refused lines, and replayed
// clicks, keys, double clicks and waits reaching the right windows.
#include <gtest/gtest.h>

#include "osl/display/display.h"
#include "osl/display/replay.h"
#include "test_support.h"

namespace osl {
namespace {

using display::ParseReplay;
using display::ReplayStep;
using testing::MakeWindow;
using testing::MessageLog;

// Parses one script holding each kind of step and checks the steps in file order. Twelve lines
// give ten steps, because the comment and the empty line make none. The script also mixes in a
// carriage return before a line end and the capitalised words CLICK and Settle, which must be read
// like the plain forms.
TEST(ReplayFormat, ReadsEveryKindOfLine) {
    std::string error;
    auto script = ParseReplay(
        "# start\n\nclick 10 20\r\nCLICK #7\nrclick #3\ndown 1 2\nmove 3 4\nup 5 6\n"
        "key ctrl+c TAB f5 0x41\ntext Hello 안녕\nwait 250\nSettle\n",
        &error);
    ASSERT_TRUE(script) << error;
    const auto& s = script->steps;
    // Asserted rather than expected: the checks below index up to s[9], so a shorter list has to
    // end the test here.
    ASSERT_EQ(s.size(), 10u);
    EXPECT_EQ(s[0].kind, ReplayStep::Kind::Click);
    EXPECT_EQ(s[0].point.x, 10);
    EXPECT_EQ(s[0].point.y, 20);
    EXPECT_TRUE(s[1].byControl);
    EXPECT_EQ(s[1].control, 7);
    EXPECT_EQ(s[2].kind, ReplayStep::Kind::RightClick);
    EXPECT_EQ(s[3].kind, ReplayStep::Kind::Down);
    EXPECT_EQ(s[4].kind, ReplayStep::Kind::Move);
    EXPECT_EQ(s[5].kind, ReplayStep::Kind::Up);
    // One key line stays one step with a list of chords pressed in turn. Keys joined by "+" share
    // a chord, and ctrl becomes the left control key. Function keys count up from VK_F1, so f5 is
    // VK_F1 + 4, and 0x41 is taken as the key code itself.
    EXPECT_EQ(s[6].chords, (std::vector<std::vector<int>>{{VK_LCONTROL, 'C'}, {VK_TAB}, {VK_F1 + 4}, {0x41}}));
    EXPECT_EQ(s[7].text, u"Hello 안녕");
    EXPECT_EQ(s[8].waitMs, 250);
    EXPECT_EQ(s[9].kind, ReplayStep::Kind::Settle);
}

TEST(ReplayFormat, RejectsBadLinesNamingTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"jump 1 2", "line 1"},          {"click 1", "line 1"},
        {"click\n", "line 1"},           {"# fine\nclick #x", "line 2"},
        {"click 1 2 3", "line 1"},       {"click 99999999 2", "line 1"},
        {"move #4", "line 1"},           {"key", "line 1"},
        {"key ctrl+", "line 1"},         {"key nosuchkey", "line 1"},
        {"key 0x100", "line 1"},         {"wait -1", "line 1"},
        {"wait 600001", "line 1"},       {"wait 5ms", "line 1"},
        {"text \xff\xfe", "line 1"},     {"text \xe4\xb8", "line 1"},
        {"text \xed\xa0\x80", "line 1"}, {"settle 5", "line 1"},
    };
    for (const auto& [text, where] : cases) {
        std::string error;
        EXPECT_FALSE(ParseReplay(text, &error)) << text;
        EXPECT_NE(error.find(where), std::string::npos) << text << ": " << error;
    }
}

class Replay : public ::testing::Test {
protected:
    // Builds the geometry that the numbers in the tests rest on. The top window stands at 10,10
    // with a border one pixel wide, so its client area starts at screen 11,11. Child 1 then covers
    // screen 11 to 60 both ways, and child 2 starts at 111,111.
    void SetUp() override {
        display::Install();
        top_ = MakeWindow(WS_POPUP | WS_VISIBLE | WS_BORDER, 10, 10, 200, 200);
        first_ = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top_, 1);
        second_ = MakeWindow(WS_CHILD | WS_VISIBLE, 100, 100, 40, 20, top_, 2);
        // Creating the windows causes messages of its own. They are run through and taken out of
        // the shared log, so that a test finds only what it caused.
        testing::Drain();
        MessageLog::Instance().Take();
    }
    void TearDown() override {
        DestroyWindow(top_);
        testing::Drain();
    }
    // Runs a whole script to its end. The asserts leave only this helper when they fail, and the
    // calling test carries on. The last drain delivers what is still queued after the final step,
    // before the log is read.
    void Play(const std::string& text) {
        std::string error;
        ASSERT_TRUE(display::StartReplay(text, &error)) << error;
        ASSERT_TRUE(testing::RunLoopUntil([] { return display::IsReplayDone(); }));
        testing::Drain();
    }
    HWND top_ = nullptr;
    HWND first_ = nullptr;
    HWND second_ = nullptr;
};

TEST_F(Replay, ClicksReachTheWindowUnderThePointInItsClientCoordinates) {
    Play("click #2\nclick 16 21\nclick 150 20\n");
    auto log = MessageLog::Instance().Only({WM_LBUTTONDOWN, WM_LBUTTONUP});
    // Three clicks give a press and a release each, so the presses are entries 0, 2 and 4.
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[0].hwnd, second_);
    EXPECT_EQ(log[1].hwnd, second_);
    // A click by control number lands in the middle of the window: child 2 is 40 by 20, which
    // gives 20,10.
    EXPECT_EQ(GET_X_LPARAM(log[0].lParam), 20);
    EXPECT_EQ(GET_Y_LPARAM(log[0].lParam), 10);
    EXPECT_EQ(log[0].wParam & MK_LBUTTON, MK_LBUTTON);
    EXPECT_EQ(log[2].hwnd, first_);
    EXPECT_EQ(GET_X_LPARAM(log[2].lParam), 5);  // 16 - 10 - 1 (border)
    EXPECT_EQ(GET_Y_LPARAM(log[2].lParam), 10);
    // Screen 150,20 is right of child 1 and above child 2, so the parent gets the click, at 150 -
    // 11 = 139.
    EXPECT_EQ(log[4].hwnd, top_);
    EXPECT_EQ(GET_X_LPARAM(log[4].lParam), 139);
}

TEST_F(Replay, DisabledWindowsAndCapturedPointersAreRespected) {
    EnableWindow(second_, FALSE);
    Play("click #2\n");
    // The loop also passes when no press was logged; what matters is that the disabled window got
    // none.
    for (const auto& r : MessageLog::Instance().Only({WM_LBUTTONDOWN}))
        EXPECT_NE(r.hwnd, second_);
    EnableWindow(second_, TRUE);
    SetCapture(first_);
    Play("click #2\n");
    auto log = MessageLog::Instance().Only({WM_LBUTTONDOWN});
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].hwnd, first_);
    // The captured window gets the press in its own coordinates, even outside its area. The middle
    // of child 2 is at screen x 11 + 100 + 20 = 131, and child 1 starts at 11, which leaves 120.
    EXPECT_EQ(GET_X_LPARAM(log[0].lParam), 120);
    ReleaseCapture();
}

TEST_F(Replay, KeysAndTextGoToTheFocusedWindow) {
    SetFocus(second_);
    MessageLog::Instance().Take();
    Play("key shift+a return\ntext 안녕\n");
    auto log = MessageLog::Instance().Only({WM_KEYDOWN, WM_CHAR});
    std::vector<std::pair<UINT, WPARAM>> got;
    for (const auto& r : log) {
        EXPECT_EQ(r.hwnd, second_);
        got.emplace_back(r.message, r.wParam);
    }
    // Keys give a key-down and, where they stand for a character, a WM_CHAR after it; Shift alone
    // gives none, but turns a into A. Text steps give WM_CHAR only, with no key-down before it.
    std::vector<std::pair<UINT, WPARAM>> want = {{WM_KEYDOWN, VK_SHIFT},  {WM_KEYDOWN, 'A'}, {WM_CHAR, u'A'},
                                                 {WM_KEYDOWN, VK_RETURN}, {WM_CHAR, u'\r'},  {WM_CHAR, u'안'},
                                                 {WM_CHAR, u'녕'}};
    EXPECT_EQ(got, want);
}

TEST_F(Replay, ASecondQuickPressIsADoubleClickForClassesThatAskForIt) {
    WNDCLASS wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = testing::RecordingProc;
    wc.lpszClassName = u"test.doubleclicks";
    ASSERT_TRUE(RegisterClass(&wc));
    // For a child window the menu argument carries the control number, here 3, which "click #3"
    // looks for. The place at 0,150 overlaps neither of the other children.
    HWND wants = CreateWindowEx(0, u"test.doubleclicks", u"", WS_CHILD | WS_VISIBLE, 0, 150, 40, 40, top_,
                                reinterpret_cast<HMENU>(std::uintptr_t{3}), nullptr, nullptr);
    testing::Drain();
    MessageLog::Instance().Take();
    Play("click #3\nclick #3\nclick #3\nclick #1\nclick #1\n");
    std::vector<std::pair<HWND, UINT>> got;
    for (const auto& r : MessageLog::Instance().Only({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}))
        got.emplace_back(r.hwnd, r.message);
    // A double click uses up its two presses, so the third quick press starts afresh as a plain
    // one. The two presses on first_ both stay plain.
    std::vector<std::pair<HWND, UINT>> want = {{wants, WM_LBUTTONDOWN},
                                               {wants, WM_LBUTTONDBLCLK},
                                               {wants, WM_LBUTTONDOWN},
                                               {first_, WM_LBUTTONDOWN},
                                               {first_, WM_LBUTTONDOWN}};
    EXPECT_EQ(got, want);
}

TEST_F(Replay, WaitsHoldTheNextStepBack) {
    std::string error;
    ASSERT_TRUE(display::StartReplay("wait 30\nclick #1\n", &error));
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(testing::RunLoopUntil([] { return display::IsReplayDone(); }));
    testing::Drain();
    // Only the lower bound is checked, since a busy machine may take longer.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
    EXPECT_EQ(MessageLog::Instance().Only({WM_LBUTTONDOWN}).size(), 1u);
}

TEST_F(Replay, SettleHoldsTheNextStepWhileWorkIsPending) {
    std::string error;
    display::BeginPendingWork();
    ASSERT_TRUE(display::StartReplay("settle\nclick #1\n", &error));
    // Giving up is the wanted result: the replay must still be unfinished when the loop reaches
    // its limit.
    EXPECT_FALSE(testing::RunLoopUntil([] { return display::IsReplayDone(); }, 100));
    EXPECT_TRUE(MessageLog::Instance().Only({WM_LBUTTONDOWN}).empty());
    // Ends the work begun above, which lets the settle step finish and the click follow.
    display::EndPendingWork();
    ASSERT_TRUE(testing::RunLoopUntil([] { return display::IsReplayDone(); }));
    testing::Drain();
    EXPECT_EQ(MessageLog::Instance().Only({WM_LBUTTONDOWN}).size(), 1u);
}

TEST_F(Replay, AHoldKeepsEveryStepBackButNotPendingWork) {
    std::string error;
    // Held before the script starts, so even a plain click, which waits for nothing itself, must
    // not play.
    display::HoldReplay();
    ASSERT_TRUE(display::StartReplay("click #1\n", &error));
    EXPECT_FALSE(testing::RunLoopUntil([] { return display::IsReplayDone(); }, 100));
    EXPECT_TRUE(MessageLog::Instance().Only({WM_LBUTTONDOWN}).empty());
    display::ReleaseReplay();
    // Pending work holds back a settle step only.
    display::BeginPendingWork();
    ASSERT_TRUE(testing::RunLoopUntil([] { return display::IsReplayDone(); }));
    display::EndPendingWork();
    testing::Drain();
    EXPECT_EQ(MessageLog::Instance().Only({WM_LBUTTONDOWN}).size(), 1u);
}

TEST_F(Replay, InputAskedForWhileInputPlaysComesAfterItAndIsNotLost) {
    SetFocus(second_);
    MessageLog::Instance().Take();
    std::string error;
    ASSERT_TRUE(display::StartReplay("text ab\nclick #1\n", &error)) << error;
    // Asked for before the loop has run, so the first script is still unfinished. The second must
    // be accepted and queued behind it, neither refused nor put in its place.
    ASSERT_TRUE(display::StartReplay("text cd\n", &error)) << error;
    ASSERT_TRUE(testing::RunLoopUntil([] { return display::IsReplayDone(); }));
    testing::Drain();
    std::vector<std::pair<HWND, WPARAM>> got;
    // A press carries button flags in wParam, so it is noted as 0 to keep the comparison to order
    // and target. The click on first_ leaves the focus alone, so c and d still go to second_.
    for (const auto& r : MessageLog::Instance().Only({WM_CHAR, WM_LBUTTONDOWN}))
        got.emplace_back(r.hwnd, r.message == WM_CHAR ? r.wParam : 0);
    std::vector<std::pair<HWND, WPARAM>> want = {
        {second_, u'a'}, {second_, u'b'}, {first_, 0}, {second_, u'c'}, {second_, u'd'}};
    EXPECT_EQ(got, want);
}

TEST_F(Replay, StepsWaitInOrderForTheControlTheyAreMeantFor) {
    std::string error;
    // No control 9 exists yet. Control 1 does, but its click must not overtake the step in front
    // of it.
    ASSERT_TRUE(display::StartReplay("click #9\nclick #1\n", &error)) << error;
    EXPECT_FALSE(testing::RunLoopUntil([] { return display::IsReplayDone(); }, 100));
    EXPECT_TRUE(MessageLog::Instance().Only({WM_LBUTTONDOWN}).empty());
    // Creating the window with number 9 is all it takes to let both steps go on.
    HWND late = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 150, 40, 40, top_, 9);
    ASSERT_TRUE(testing::RunLoopUntil([] { return display::IsReplayDone(); }));
    testing::Drain();
    auto log = MessageLog::Instance().Only({WM_LBUTTONDOWN});
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].hwnd, late);
    EXPECT_EQ(log[1].hwnd, first_);
}

}  // namespace
}  // namespace osl
