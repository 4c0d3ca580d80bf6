// Message queues: posting, quitting, key translation and key state, sends
// across threads, tasks posted from other threads, modal loops, waiting
// for objects and sent calls, and timers.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "osl/ui/device_input.h"
#include "osl/ui/thread_task.h"
#include "test_support.h"

namespace osl {
namespace {

using namespace std::chrono_literals;
using testing::MakeWindow;
using testing::MessageLog;
using testing::RunLoopUntil;

// These tests drive one thread's queue: a test posts messages, injects keys, sets timers or has a
// worker thread send, then pumps with PeekMessage, GetMessage or the helpers Drain and
// RunLoopUntil and checks what arrived. The fixture's window records into the process-wide
// MessageLog unless a test replaces its procedure. A window is served by the thread that created
// it, so a send from a worker completes only while the test's thread pumps. Procedures and timer
// callbacks cannot capture, so they pass results through namespace variables and static locals.
class MessageQueue : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = MakeWindow(WS_POPUP, 0, 0, 10, 10);
        // The messages of the window's creation are dispatched first and the log emptied after
        // that, so that a test sees only what it caused itself.
        testing::Drain();
        MessageLog::Instance().Take();
    }
    void TearDown() override {
        DestroyWindow(window_);
        // The queue belongs to the thread and outlives the window, so what is left in it is pumped
        // out before the next test begins.
        testing::Drain();
    }
    HWND window_ = nullptr;
};

TEST_F(MessageQueue, PostedMessagesArriveInOrderAndPeekCanLeaveThem) {
    PostMessage(window_, WM_USER + 1, 1, 0);
    PostMessage(window_, WM_USER + 2, 2, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));
    // The filter range holds WM_USER + 2 alone, so that message is taken from behind WM_USER + 1,
    // which stays queued for the next unfiltered peek.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_USER + 2, WM_USER + 2, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 2u);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueue, QuitEndsGetMessageWithItsCode) {
    PostMessage(window_, WM_USER, 0, 0);
    PostQuitMessage(3);
    MSG msg;
    // The message posted before the quit still comes first. GetMessage answers zero only for
    // WM_QUIT, whose wParam carries the code 3.
    EXPECT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(MessageQueue, MessagesOfADestroyedWindowAreDropped) {
    HWND other = MakeWindow(WS_POPUP, 0, 0, 10, 10);
    PostMessage(other, WM_USER + 9, 0, 0);
    DestroyWindow(other);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        EXPECT_NE(msg.hwnd, other);
}

// One key press and the single character it should give. Control with 'C', for instance, gives the
// control character 3, C being the third letter.
struct KeyCase {
    int vk;
    int modifier;       // 0 or the left/right modifier key held
    char16_t expected;  // 0: no character
};

TEST_F(MessageQueue, TranslateMessageTurnsKeysIntoCharacters) {
    const KeyCase cases[] = {
        {'A', 0, u'a'},        {'A', VK_LSHIFT, u'A'}, {'A', VK_RSHIFT, u'A'}, {'1', VK_LSHIFT, u'!'},   {'7', 0, u'7'},
        {VK_RETURN, 0, u'\r'}, {'C', VK_RCONTROL, 3},  {VK_LEFT, 0, 0},        {VK_OEM_PERIOD, 0, u'.'},
    };
    // Key messages go to the window with the focus; without it window_ would log none of them.
    SetFocus(window_);
    for (const KeyCase& c : cases) {
        // The modifier goes down before the key and up after it, so that it is held while the key
        // is translated.
        if (c.modifier)
            ui::InjectKey(c.modifier, true, 0);
        ui::InjectKey(c.vk, true, 0);
        ui::InjectKey(c.vk, false, 0);
        if (c.modifier)
            ui::InjectKey(c.modifier, false, 0);
        // Drain translates each key message before dispatching it, and the WM_CHAR this produces
        // is pumped by the same loop into the log.
        testing::Drain();
        auto keys = MessageLog::Instance().Only({WM_KEYDOWN, WM_CHAR});
        std::vector<char16_t> chars;
        for (const auto& r : keys) {
            if (r.message == WM_CHAR)
                chars.push_back(static_cast<char16_t>(r.wParam));
        }
        // The whole list is compared, so a second character, for example one made by the key's
        // release, would fail the case too.
        if (c.expected) {
            EXPECT_EQ(chars, std::vector<char16_t>{c.expected}) << c.vk << " " << c.modifier;
        } else {
            EXPECT_TRUE(chars.empty()) << c.vk;
        }
        // The generic modifier key is what the key message names.
        if (c.modifier) {
            // The modifier was injected first, so the first record is its own WM_KEYDOWN. The
            // assertion keeps front() from being called on an empty list.
            ASSERT_FALSE(keys.empty());
            EXPECT_EQ(keys.front().wParam,
                      static_cast<WPARAM>(c.modifier == VK_LSHIFT || c.modifier == VK_RSHIFT ? VK_SHIFT : VK_CONTROL));
        }
    }
}

TEST_F(MessageQueue, KeyStateFollowsLeftAndRightModifiers) {
    SetFocus(window_);
    // Each injection is drained at once because GetKeyState follows the messages taken from the
    // queue, not the injection itself.
    auto key = [](int vk, bool down) {
        ui::InjectKey(vk, down, 0);
        testing::Drain();
    };
    key(VK_LSHIFT, true);
    key(VK_RSHIFT, true);
    // A key that is down has the high bit set, which makes the returned value negative.
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    key(VK_LSHIFT, false);
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);  // the right one is still down
    EXPECT_GE(GetKeyState(VK_LSHIFT), 0);
    EXPECT_LT(GetAsyncKeyState(VK_RSHIFT), 0);
    key(VK_RSHIFT, false);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    // Bit 0 is the toggle state. The press flips it and the release leaves it, so one full stroke
    // must end with the other value.
    int before = GetKeyState(VK_LCONTROL) & 1;
    key(VK_LCONTROL, true);
    key(VK_LCONTROL, false);
    EXPECT_NE(GetKeyState(VK_LCONTROL) & 1, before);  // each press toggles
}

TEST_F(MessageQueue, KeyStateIsThatOfTheMessageBeingHandled) {
    SetFocus(window_);
    // All four events are queued before anything is pumped, so the state at the source and the
    // state the queue has reached differ.
    ui::InjectKey(VK_LSHIFT, true, 0);
    ui::InjectKey('A', true, 0);
    ui::InjectKey('A', false, 0);
    ui::InjectKey(VK_LSHIFT, false, 0);
    EXPECT_GE(GetAsyncKeyState(VK_SHIFT), 0);  // already up at the source
    MSG msg;
    bool sawShiftWithA = false;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // At this point the shift press has been taken and its release has not, so shift must read
        // as down although it is already up at the source.
        if (msg.message == WM_KEYDOWN && msg.wParam == 'A')
            sawShiftWithA = GetKeyState(VK_SHIFT) < 0;
    }
    EXPECT_TRUE(sawShiftWithA);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
}

// A window on another thread that answers WM_USER with wParam + 1 and
// records the thread it ran on.
struct WorkerWindow {
    // This thread creates, pumps and destroys the window, so whatever is sent to the window from
    // outside runs here.
    std::thread thread;
    std::promise<HWND> created;
    // Written by Stop and read by the worker between two messages, hence atomic.
    std::atomic<bool> stop{false};
    // False leaves the window behind without a thread. It is a plain bool, so it must be set
    // before Stop stores the atomic flag that lets the worker go on to read it.
    bool destroyOnExit = true;
    HWND hwnd = nullptr;

    // Starts the thread and waits up to five seconds for the handle, since the window exists only
    // once the worker has made it.
    void Start() {
        thread = std::thread([this] {
            HWND w = MakeWindow(WS_POPUP, 0, 0, 5, 5);
            created.set_value(w);
            MSG msg;
            while (!stop && GetMessage(&msg, nullptr, 0, 0))
                DispatchMessage(&msg);
            if (destroyOnExit)
                DestroyWindow(w);
        });
        auto future = created.get_future();
        ASSERT_EQ(future.wait_for(5s), std::future_status::ready);
        hwnd = future.get();
    }
    // Needs a completed Start. The flag is set before the message is posted: the other way round
    // the worker could handle WM_NULL, still see stop as false and block in GetMessage again, and
    // join would not return.
    void Stop() {
        stop = true;
        PostMessage(hwnd, WM_NULL, 0, 0);
        thread.join();
    }
};

// The thread on which AnsweringProc last handled WM_USER; the procedure may run on another thread
// than the test that reads this.
std::atomic<std::thread::id> answeredOn;

LRESULT AnsweringProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER) {
        answeredOn = std::this_thread::get_id();
        return static_cast<LRESULT>(wParam + 1);
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The class is registered by the first call and found by later ones. The window belongs to the
// calling thread, which must pump for a send from another thread to be answered.
HWND MakeAnsweringWindow() {
    WNDCLASS wc;
    if (!GetClassInfo(nullptr, u"test.answering", &wc)) {
        wc = WNDCLASS{};
        wc.lpfnWndProc = AnsweringProc;
        wc.lpszClassName = u"test.answering";
        RegisterClass(&wc);
    }
    return CreateWindowEx(0, u"test.answering", u"", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
}

// A worker's SendMessage(WM_USER, 41) to target; returned is set once it
// has its answer.
std::future<LRESULT> SendFromWorker(HWND target, std::atomic<bool>& returned) {
    // The async policy forces a real second thread; a deferred call would run on the test's own
    // thread when the result is asked for. The flag is captured by reference and must outlive the
    // call.
    return std::async(std::launch::async, [target, &returned] {
        LRESULT r = SendMessage(target, WM_USER, 41, 0);
        returned = true;
        return r;
    });
}

TEST_F(MessageQueue, WorkerSendWaitsUntilTheLoopServicesIt) {
    HWND target = MakeAnsweringWindow();
    std::atomic<bool> returned{false};
    auto result = SendFromWorker(target, returned);
    // Gives the worker time to get into SendMessage, so that the flag still being false means
    // something.
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(returned.load());  // nobody has run the loop yet
    ASSERT_TRUE(RunLoopUntil([&] { return returned.load(); }));
    ASSERT_EQ(result.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(result.get(), 42);
    // The answer 41 + 1 was computed on the window's thread, not on the one that sent.
    EXPECT_EQ(answeredOn.load(), std::this_thread::get_id());
    DestroyWindow(target);
}

TEST_F(MessageQueue, AskingWhetherAMessageIsPostedRunsNoSentCall) {
    HWND target = MakeAnsweringWindow();
    PostMessage(window_, WM_USER + 3, 0, 0);
    std::atomic<bool> returned{false};
    auto result = SendFromWorker(target, returned);
    // By now the worker's call should be pending, so the questions below are asked while there is
    // a sent call they could wrongly run.
    std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(IsMessagePosted(window_, WM_USER + 3));
    EXPECT_FALSE(IsMessagePosted(window_, WM_USER + 4));
    // The window has to match as well as the message: target has a sent call waiting but no posted
    // WM_USER + 3.
    EXPECT_FALSE(IsMessagePosted(target, WM_USER + 3));
    EXPECT_FALSE(returned.load()) << "the worker's call waits for the loop";
    ASSERT_TRUE(RunLoopUntil([&] { return returned.load(); }));
    ASSERT_EQ(result.wait_for(5s), std::future_status::ready);
    testing::Drain();
    EXPECT_FALSE(IsMessagePosted(window_, WM_USER + 3));
    DestroyWindow(target);
}

// The text is built from pointer and length, as cbData counts no terminator. TRUE needs both the
// bytes and the tag 7 to match.
LRESULT CopyDataProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        std::string text(static_cast<const char*>(data->lpData), data->cbData);
        return text == "payload" && data->dwData == 7 ? TRUE : FALSE;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(MessageQueue, CopyDataFromAnotherThreadReadsTheSendersBytes) {
    SetWindowLong(window_, GWL_WNDPROC, ProcToLong(CopyDataProc));
    auto result = std::async(std::launch::async, [&] {
        // The string and the structure are locals of the worker. They stay valid while the
        // receiver reads them because SendMessage does not return before it has answered.
        std::string payload = "payload";
        COPYDATASTRUCT data;
        data.dwData = 7;
        data.cbData = static_cast<DWORD>(payload.size());
        data.lpData = payload.data();
        return SendMessage(window_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    });
    // Polling with a zero wait keeps the loop pumping. A blocking get() here would leave the send
    // unserviced and both threads waiting.
    ASSERT_TRUE(RunLoopUntil([&] { return result.wait_for(0s) == std::future_status::ready; }));
    EXPECT_EQ(result.get(), TRUE);
}

TEST_F(MessageQueue, WorkerSendIsServicedInsideAModalLoop) {
    HWND target = MakeAnsweringWindow();
    HWND dialog = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    auto result = std::async(std::launch::async, [&] {
        LRESULT r = SendMessage(target, WM_USER, 1, 0);
        // Reached only after the send was answered, so the code 77 shows that the modal loop
        // serviced the call.
        EndModalLoop(dialog, 77);
        return r;
    });
    static HWND guarded;
    guarded = dialog;
    // If the send is never serviced, this timer ends the loop with -1 after five seconds, and the
    // test fails instead of hanging.
    UINT_PTR guard = SetTimer(nullptr, 0, 5000, [](HWND, UINT, UINT_PTR, DWORD) { EndModalLoop(guarded, -1); });
    EXPECT_EQ(RunModalLoop(dialog), 77);
    KillTimer(nullptr, guard);
    ASSERT_EQ(result.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(result.get(), 2);
    DestroyWindow(dialog);
    DestroyWindow(target);
}

TEST_F(MessageQueue, ThreadsSendingToEachOtherDoNotBlock) {
    WorkerWindow worker;
    worker.Start();
    HWND mine = MakeAnsweringWindow();
    // The worker's window, while handling our send, sends back to us.
    static HWND back;
    back = mine;
    // With wParam 4 the worker's window sends WM_USER back, gets 4 + 1 = 5 and answers 50. The
    // test's thread must service that inner call while it waits in its own SendMessage.
    SetWindowLong(worker.hwnd, GWL_WNDPROC, ProcToLong([](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                      if (m == WM_USER + 5)
                          return SendMessage(back, WM_USER, w, 0) * 10;
                      return DefWindowProc(h, m, w, l);
                  }));
    EXPECT_EQ(SendMessage(worker.hwnd, WM_USER + 5, 4, 0), 50);
    worker.Stop();
    DestroyWindow(mine);
}

TEST_F(MessageQueue, SendToAThreadThatEndedAnswersZero) {
    WorkerWindow worker;
    worker.Start();
    HWND orphan = worker.hwnd;
    SetWindowLong(orphan, GWL_WNDPROC, ProcToLong(AnsweringProc));
    // Shows that the window answers while its thread lives, so the zero further down comes from
    // the thread's end.
    EXPECT_EQ(SendMessage(orphan, WM_USER, 1, 0), 2);
    // The thread ends and leaves its window behind.
    worker.destroyOnExit = false;
    worker.Stop();
    // The handle is still valid, so the zero is not the answer given for a stale handle.
    ASSERT_TRUE(IsWindow(orphan));
    EXPECT_EQ(SendMessage(orphan, WM_USER, 1, 0), 0);
}

TEST_F(MessageQueue, MsgWaitWakesForItsObjectOrASentCallAndNotForPostedMessages) {
    // Both events reset themselves and start unsignalled.
    HANDLE first = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HANDLE second = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    const HANDLE both[] = {first, second};
    PostMessage(window_, WM_USER, 0, 0);
    // A posted message is waiting, but the mask names sent calls only, so the wait runs out its 10
    // ms.
    EXPECT_EQ(MsgWaitForMultipleObjects(2, both, FALSE, 10, QS_SENDMESSAGE), WAIT_TIMEOUT);

    // Set from another thread while the wait sleeps; the signal is taken.
    auto setter = std::async(std::launch::async, [&] {
        std::this_thread::sleep_for(20ms);
        SetEvent(second);
    });
    EXPECT_EQ(MsgWaitForMultipleObjects(2, both, FALSE, 5000, QS_SENDMESSAGE), WAIT_OBJECT_0 + 1);
    // The wait that returned index 1 consumed the signal, so a second look finds the event
    // unsignalled.
    EXPECT_EQ(WaitForSingleObject(second, 0), WAIT_TIMEOUT);

    // A call sent from another thread wakes the wait and waits for a
    // PeekMessage to service it.
    HWND target = MakeAnsweringWindow();
    auto sender = std::async(std::launch::async, [&] { return SendMessage(target, WM_USER, 6, 0); });
    // An index equal to the number of handles, here 2, stands for message input and not for an
    // object.
    EXPECT_EQ(MsgWaitForMultipleObjects(2, both, FALSE, 5000, QS_SENDMESSAGE), WAIT_OBJECT_0 + 2);
    // Waking up does not run the procedure, so the sender is still blocked.
    EXPECT_EQ(sender.wait_for(20ms), std::future_status::timeout);
    // Even a peek that removes nothing services the pending call, which then answers 6 + 1 = 7.
    MSG msg;
    (void)PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    ASSERT_EQ(sender.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(sender.get(), 7);

    // Waiting for all objects together is answered with WAIT_FAILED and not with a timeout, and so
    // is a closed handle.
    EXPECT_EQ(MsgWaitForMultipleObjects(2, both, TRUE, 0, 0), WAIT_FAILED);
    const HANDLE closed[] = {first};
    CloseHandle(first);
    EXPECT_EQ(MsgWaitForMultipleObjects(1, closed, FALSE, 0, 0), WAIT_FAILED);
    CloseHandle(second);
    DestroyWindow(target);
}

LRESULT TimerLogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
std::vector<UINT_PTR> firedTimers;

// Each timer is killed at its first tick. Otherwise the 20 ms timer would fall due again before
// the 60 ms one and its id would be logged twice.
LRESULT TimerLogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        firedTimers.push_back(wParam);
        KillTimer(hwnd, wParam);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(MessageQueue, TimersFireInTheOrderTheyFallDue) {
    SetWindowLong(window_, GWL_WNDPROC, ProcToLong(TimerLogProc));
    firedTimers.clear();
    // The timers are set in another order than they fall due, so the order of creation cannot pass
    // for the right result.
    SetTimer(window_, 3, 60, nullptr);
    SetTimer(window_, 1, 20, nullptr);
    SetTimer(window_, 2, 40, nullptr);
    ASSERT_TRUE(RunLoopUntil([] { return firedTimers.size() == 3; }));
    EXPECT_EQ(firedTimers, (std::vector<UINT_PTR>{1, 2, 3}));
    // The procedure has already killed this timer, so there is nothing left to kill.
    EXPECT_FALSE(KillTimer(window_, 1));
}

TEST_F(MessageQueue, ARepeatingTimerKeepsFiringUntilKilled) {
    int fired = 0;
    static int* counter;
    counter = &fired;
    // Without a window the id passed in is not used; the returned one identifies the timer and is
    // needed to kill it. The callback writes to a local of this test, so the timer must be gone
    // before the test returns.
    UINT_PTR id = SetTimer(nullptr, 0, 5, [](HWND, UINT, UINT_PTR, DWORD) { ++*counter; });
    ASSERT_NE(id, 0u);
    ASSERT_TRUE(RunLoopUntil([&] { return fired >= 3; }));
    EXPECT_TRUE(KillTimer(nullptr, id));
    EXPECT_FALSE(KillTimer(nullptr, id));
}

// Messages and a task posted from a worker, as a request worker hands its
// end to the user-interface thread.
void PostFromWorker(HWND window, std::thread::id target, std::function<void()> task) {
    // Waiting for the worker fixes the queue before the caller pumps: first message, task, second
    // message. It also keeps the arguments captured by reference alive.
    std::async(std::launch::async, [&] {
        PostMessage(window, WM_USER + 1, 0, 0);
        EXPECT_TRUE(PostThreadTask(target, std::move(task)));
        PostMessage(window, WM_USER + 2, 0, 0);
    }).wait();
}

TEST_F(MessageQueue, APostedTaskRunsInItsTurnAmongThePostedMessages) {
    std::vector<UINT> order;  // 0 for the task
    PostFromWorker(window_, std::this_thread::get_id(), [&] { order.push_back(0); });
    MSG msg;
    // The task runs inside GetMessage, which then goes on to return WM_USER + 2, so three entries
    // come from two returns. The size is tested first because another GetMessage would block on
    // the empty queue.
    while (order.size() < 3 && GetMessage(&msg, nullptr, 0, 0))
        order.push_back(msg.message);
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, 0, WM_USER + 2}));
}

TEST_F(MessageQueue, OnlyAnUnfilteredLoopThatTakesMessagesRunsATask) {
    int runs = 0;
    PostFromWorker(window_, std::this_thread::get_id(), [&] { ++runs; });
    MSG msg;
    // A window filter and then a message filter take the two messages from around the task without
    // running it.
    ASSERT_TRUE(PeekMessage(&msg, window_, 0, 0, PM_REMOVE));
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_USER + 2, WM_USER + 2, PM_REMOVE));
    // An unfiltered look that removes nothing neither runs the task nor reports it as a message.
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(runs, 0);
    // This peek runs the task and still answers false, since a task is not a message to hand out.
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(runs, 1);
}

TEST_F(MessageQueue, ATaskForAThreadThatEndedIsRefused) {
    std::thread::id ended;
    std::thread([&] {
        MSG msg;
        PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);  // makes its queue
        ended = std::this_thread::get_id();
    }).join();
    // The thread did have a queue, so the refusal comes from its having ended.
    EXPECT_FALSE(PostThreadTask(ended, [] {}));
}

TEST_F(MessageQueue, TimersDieWithTheirWindow) {
    HWND w = MakeWindow(WS_POPUP, 0, 0, 5, 5);
    SetTimer(w, 9, 1, nullptr);
    DestroyWindow(w);
    // Destroying the window removed its timer, and the dead handle cannot be given a new one:
    // SetTimer answers 0.
    EXPECT_FALSE(KillTimer(w, 9));
    EXPECT_EQ(SetTimer(w, 9, 1, nullptr), 0u);
}

}  // namespace
}  // namespace osl
