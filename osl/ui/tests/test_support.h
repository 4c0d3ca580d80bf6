// Helpers for the window system's tests: a window class that records the
// messages it gets, and bounded message loops.
#pragma once

#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "leak_suppressions.h"
#include "osl/ui/ui.h"

namespace osl::testing {

// Tests run headless unless a test program asks for the X11 display itself.
static const bool kHeadlessByDefault = [] {
    return setenv("ZE_DISPLAY", "headless", 0) == 0;
}();

struct Recorded {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Every window of the recording class appends its messages here.
class MessageLog {
public:
    static MessageLog& Instance() {
        static MessageLog log;
        return log;
    }
    void Add(const Recorded& r) {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.push_back(r);
    }
    std::vector<Recorded> Take() {
        std::lock_guard<std::mutex> lock(mutex_);
        auto out = std::move(entries_);
        entries_.clear();
        return out;
    }
    // The recorded messages of the given kinds, in order.
    std::vector<Recorded> Only(std::initializer_list<UINT> kinds) {
        std::vector<Recorded> out;
        for (const Recorded& r : Take()) {
            for (UINT k : kinds) {
                if (r.message == k)
                    out.push_back(r);
            }
        }
        return out;
    }

private:
    std::mutex mutex_;
    std::vector<Recorded> entries_;
};

inline LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MessageLog::Instance().Add(Recorded{hwnd, message, wParam, lParam});
    return DefWindowProc(hwnd, message, wParam, lParam);
}

inline constexpr char16_t kRecordingClass[] = u"test.recording";

inline void RegisterRecordingClass(int extraBytes = 0) {
    WNDCLASS wc;
    if (GetClassInfo(nullptr, kRecordingClass, &wc))
        return;
    wc = WNDCLASS{};
    wc.lpfnWndProc = RecordingProc;
    wc.cbWndExtra = extraBytes;
    wc.lpszClassName = kRecordingClass;
    RegisterClass(&wc);
}

inline HWND MakeWindow(DWORD style, int x, int y, int w, int h, HWND parent = nullptr, int id = 0, DWORD exStyle = 0) {
    RegisterRecordingClass(16);
    return CreateWindowEx(exStyle, kRecordingClass, u"", style, x, y, w, h, parent,
                          reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
}

// Runs the thread's message loop (GetMessage) until `done` holds; false when
// it does not within the time limit.
inline bool RunLoopUntil(const std::function<bool()>& done, int limitMs = 5000) {
    // A short tick lets the condition be looked at while nothing else happens.
    UINT_PTR tick = SetTimer(nullptr, 0, 5, nullptr);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    MSG msg;
    bool ok = true;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            ok = false;
            break;
        }
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            ok = done();
            break;
        }
        if (msg.message == WM_TIMER && !msg.hwnd && msg.wParam == tick)
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    KillTimer(nullptr, tick);
    return ok;
}

// Dispatches everything waiting now (painting included).
inline void Drain() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT)
            break;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

}  // namespace osl::testing
