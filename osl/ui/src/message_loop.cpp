// Sending, posting, getting and peeking messages; the loop of the thread
// that owns the screen also gives the display its turn.
#include "osl/ui/message_loop.h"

#include <chrono>

#include "input_state_internal.h"
#include "loop_hooks_internal.h"
#include "osl/ui/dialog.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/paint.h"
#include "osl/ui/thread_task.h"
#include "paint_internal.h"
#include "window_manager_internal.h"

namespace osl {
namespace {

using ui_detail::Clock;
using ui_detail::MessageFilter;
using ui_detail::ThreadQueue;

// Writes *thread only when the window exists, so callers start from a default id, which no running
// thread has. The lock ends on return, and the shared pointer keeps the queue usable after that.
std::shared_ptr<ThreadQueue> QueueOfWindow(HWND hwnd, std::thread::id* thread) {
    ui_detail::WindowsLock lock;
    ui_detail::Window* w = ui_detail::Manager().Find(hwnd);
    if (!w)
        return nullptr;
    *thread = w->thread;
    return ThreadQueue::ForThread(w->thread);
}

bool IsUiThread() {
    ui_detail::WindowsLock lock;
    return ui_detail::Manager().hasUiThread && ui_detail::Manager().uiThread == std::this_thread::get_id();
}

// Both bounds at zero mean no message range, as in a plain GetMessage(&msg, nullptr, 0, 0).
bool IsUnfiltered(const MessageFilter& filter) {
    return filter.hwnd == nullptr && filter.min == 0 && filter.max == 0;
}

// One pass over the sources of messages in their order of priority; posted
// tasks run in their turn among the posted messages.
bool FindMessage(ThreadQueue& queue, MSG* msg, const MessageFilter& filter, bool remove) {
    queue.ServiceSentCalls();
    // Tasks carry no window or message number, so a filtered call or a mere peek leaves them
    // queued. Sent calls are serviced again after each round of tasks, so a run of tasks doesn't
    // hold up a waiting sender.
    if (remove && IsUnfiltered(filter)) {
        while (queue.RunFrontTasks())
            queue.ServiceSentCalls();
    }
    // Quit, paint and timer messages are looked at only once no posted message matches, so posted
    // work goes first.
    if (queue.TakePosted(msg, filter, remove)) {
        if (remove)
            ui_detail::NoteMessageTaken(*msg);
        return true;
    }
    // The filter plays no part here, so even a call that asks for one window sees WM_QUIT. The
    // test is for a request being there, so an exit code of 0 still counts.
    if (auto quit = queue.QuitRequest(remove)) {
        *msg = MSG{};
        msg->message = WM_QUIT;
        msg->wParam = static_cast<WPARAM>(*quit);
        return true;
    }
    if (ui_detail::TakePaintMessage(std::this_thread::get_id(), filter, msg))
        return true;
    return queue.TakeDueTimer(msg, filter, remove);
}

// Returns 0 for a key that makes no character. The layout is fixed and only shift and control
// change the outcome.
char16_t KeyToCharacter(int vk, bool shift, bool control) {
    if (vk >= 'A' && vk <= 'Z') {
        // Control wins over shift and gives the control codes: 'C' becomes 3 with or without
        // shift.
        if (control)
            return static_cast<char16_t>(vk - 'A' + 1);
        return static_cast<char16_t>(shift ? vk : vk - 'A' + 'a');
    }
    if (control)
        return 0;
    if (vk >= '0' && vk <= '9') {
        // Indexed by the digit: shift with '2' picks entry 2, which is '@'.
        static constexpr char16_t shifted[] = u")!@#$%^&*(";
        return shift ? shifted[vk - '0'] : static_cast<char16_t>(vk);
    }
    switch (vk) {
    case VK_SPACE: return u' ';
    case VK_RETURN: return u'\r';
    case VK_BACK: return 8;
    case VK_TAB: return u'\t';
    case VK_ESCAPE: return 0x1B;
    case VK_OEM_PERIOD: return shift ? u'>' : u'.';
    case VK_OEM_COMMA: return shift ? u'<' : u',';
    case VK_OEM_MINUS: return shift ? u'_' : u'-';
    case VK_OEM_PLUS: return shift ? u'+' : u'=';
    default: return 0;
    }
}

}  // namespace

// A window of the calling thread has its procedure run directly, ahead of anything posted. For an
// unknown window the id stays at its default and the queue is null, so the result is 0. No window
// lock is held during the call.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    std::thread::id thread;
    auto queue = QueueOfWindow(hwnd, &thread);
    if (thread == std::this_thread::get_id())
        return ui_detail::CallProcedure(hwnd, message, wParam, lParam);
    if (!queue)
        return 0;
    return queue->SendAndWait(hwnd, message, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    // Milliseconds of the queue's clock cut to 32 bits, so the stamp wraps after about 49.7 days.
    // Compare stamps by unsigned difference, not by size.
    msg.time = static_cast<DWORD>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count());
    GetCursorPos(&msg.pt);
    // Without a window the message goes to the calling thread's own queue.
    if (!hwnd) {
        ThreadQueue::Current()->Post(msg);
        return TRUE;
    }
    std::thread::id thread;
    auto queue = QueueOfWindow(hwnd, &thread);
    if (!queue)
        return FALSE;
    queue->Post(msg);
    return TRUE;
}

// FALSE means the task won't run: the thread has no queue, the function is empty, or the queue
// refused it.
BOOL PostThreadTask(std::thread::id thread, std::function<void()> task) {
    auto queue = ThreadQueue::ForThread(thread);
    return queue && task && queue->PostTask(std::move(task)) ? TRUE : FALSE;
}

void PostQuitMessage(int exitCode) {
    ThreadQueue::Current()->PostQuit(exitCode);
}

// Returns -1 for a null msg or a dead window, so a loop that passes a window can't rely on a plain
// true or false test. Otherwise it blocks until a message is found, and returns FALSE for WM_QUIT.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (!msg)
        return -1;
    if (hwnd && !IsWindow(hwnd))
        return -1;
    auto queue = ThreadQueue::Current();
    MessageFilter filter{hwnd, filterMin, filterMax};
    const bool ui = IsUiThread();
    for (;;) {
        if (FindMessage(*queue, msg, filter, true))
            return msg->message == WM_QUIT ? FALSE : TRUE;
        std::optional<Clock::time_point> deadline = queue->NextTimerDue();
        if (ui) {
            ui::IdleOutcome idle = ui_detail::RunDisplayWork(true);
            // Display work may have led to new messages or changed the timers, so look again
            // before sleeping.
            if (idle.didWork)
                continue;
            // Sleep until the earlier of the two: with a timer due in 50 ms and a display wake in
            // 16 ms, the wait ends at 16. With neither, only a wake of the queue ends it.
            if (idle.wakeBy && (!deadline || *idle.wakeBy < *deadline))
                deadline = idle.wakeBy;
        }
        queue->WaitUntil(deadline);
    }
}

// Doesn't wait on the queue. Unlike GetMessage it returns TRUE for WM_QUIT as well, so the caller
// has to check the message itself.
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (!msg)
        return FALSE;
    auto queue = ThreadQueue::Current();
    MessageFilter filter{hwnd, filterMin, filterMax};
    if (IsUiThread())
        ui_detail::RunDisplayWork(false);
    return FindMessage(*queue, msg, filter, (removeFlags & PM_REMOVE) != 0) ? TRUE : FALSE;
}

// Only looks: the message stays queued, and no sent call or task is run on the way, as FindMessage
// would do.
BOOL IsMessagePosted(HWND hwnd, UINT message) {
    std::thread::id thread;
    auto queue = QueueOfWindow(hwnd, &thread);
    MSG found{};
    return queue && queue->TakePosted(&found, MessageFilter{hwnd, message, message}, false) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    if (msg->lParam & ui_detail::kNoCharacterBit)
        return FALSE;
    // GetKeyState sets the top bit while a key is down, which makes the value negative.
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool control = GetKeyState(VK_CONTROL) < 0;
    char16_t ch = KeyToCharacter(static_cast<int>(msg->wParam), shift, control);
    if (!ch)
        return FALSE;
    // The copy keeps the window, key data, time and cursor position of the key press.
    MSG charMsg = *msg;
    charMsg.message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    charMsg.wParam = ch;
    std::thread::id thread;
    auto queue = QueueOfWindow(msg->hwnd, &thread);
    if (!queue)
        return FALSE;
    // Goes to the front so the character comes before input already queued: with A and B both
    // pressed, the character of A arrives before the key-down of B.
    queue->PostFront(charMsg);
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg)
        return 0;
    // A timer set with a procedure carries it in lParam and calls it here, even without a window,
    // so this test comes before the one for hwnd. With lParam zero, WM_TIMER goes to the window
    // procedure.
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    if (!msg->hwnd)
        return 0;
    LRESULT result = ui_detail::CallProcedure(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    if (msg->message == WM_PAINT) {
        // A procedure that ignored WM_PAINT would otherwise get it forever.
        ValidateRect(msg->hwnd, nullptr);
    }
    return result;
}

// The timer lives in the queue of the thread that owns the window, whichever thread sets it. With
// no window it belongs to the calling thread, so KillTimer must then be called on that same
// thread.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
    if (!hwnd)
        return ThreadQueue::Current()->SetTimer(nullptr, id, elapseMs, proc);
    std::thread::id thread;
    auto queue = QueueOfWindow(hwnd, &thread);
    if (!queue)
        return 0;
    return queue->SetTimer(hwnd, id, elapseMs, proc);
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    if (!hwnd)
        return ThreadQueue::Current()->KillTimer(nullptr, id) ? TRUE : FALSE;
    std::thread::id thread;
    auto queue = QueueOfWindow(hwnd, &thread);
    if (!queue)
        return FALSE;
    return queue->KillTimer(hwnd, id) ? TRUE : FALSE;
}

// Returns the result given to EndModalLoop, or 0 if the window is gone or the thread is quitting.
// The window isn't destroyed here; that is left to the caller.
LONG_PTR RunModalLoop(HWND window) {
    {
        ui_detail::WindowsLock lock;
        ui_detail::Window* w = ui_detail::Manager().Find(window);
        if (!w)
            return 0;
        // Clears what an earlier run left behind. An EndModalLoop made before this point is
        // therefore lost.
        w->modalEnded = false;
        w->modalResult = 0;
    }
    MSG msg;
    for (;;) {
        {
            // The window is looked up afresh on each pass, since a dispatched message may have
            // destroyed it. The lock is dropped before GetMessage, which can sleep.
            ui_detail::WindowsLock lock;
            ui_detail::Window* w = ui_detail::Manager().Find(window);
            if (!w)
                return 0;
            if (w->modalEnded)
                return w->modalResult;
        }
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            // GetMessage has consumed the quit request, so it is put back for the loop outside
            // this one, with the same exit code.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return 0;
        }
        // A message used for dialog keyboard handling must not be translated and dispatched a
        // second time.
        if (!IsDialogMessage(window, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
}

// Only records the end; the loop returns at the top of its next pass, after the handler that
// called this has finished. Flag and result change under one lock, so the loop can't see one
// without the other.
BOOL EndModalLoop(HWND window, LONG_PTR result) {
    {
        ui_detail::WindowsLock lock;
        ui_detail::Window* w = ui_detail::Manager().Find(window);
        if (!w)
            return FALSE;
        w->modalEnded = true;
        w->modalResult = result;
    }
    // Lets a loop waiting in GetMessage look again.
    PostMessage(window, WM_NULL, 0, 0);
    return TRUE;
}

}  // namespace osl
