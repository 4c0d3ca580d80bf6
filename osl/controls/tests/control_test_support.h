// A parent window for control tests: records what its controls tell it, and
// makes controls by class name after registering the classes.
#pragma once

#include <gtest/gtest.h>

#include "osl/controls/controls.h"
#include "test_support.h"

namespace osl::testing {

// A window class of a test's own, registered on first use.
inline void RegisterClassOnce(LPCWSTR name, WNDPROC proc) {
    WNDCLASS wc;
    if (GetClassInfo(nullptr, name, &wc))
        return;
    wc = WNDCLASS{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(InitCommonControls());
        parent_ = MakeWindow(WS_POPUP | WS_VISIBLE, 10, 10, 240, 200);
        MessageLog::Instance().Take();
    }
    void TearDown() override {
        DestroyWindow(parent_);
        Drain();
        MessageLog::Instance().Take();
    }
    HWND Make(LPCWSTR cls, LPCWSTR text, DWORD style, int x, int y, int w, int h, int id) {
        return CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent_,
                              reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
    }
    // The messages of a kind the parent got so far.
    std::vector<Recorded> ParentMessages(UINT kind) {
        for (const Recorded& r : MessageLog::Instance().Take())
            seen_.push_back(r);
        std::vector<Recorded> out;
        for (const Recorded& r : seen_) {
            if (r.hwnd == parent_ && r.message == kind)
                out.push_back(r);
        }
        return out;
    }
    // The notification codes the parent got through WM_COMMAND from `id`.
    std::vector<WORD> Notifications(int id) {
        std::vector<WORD> codes;
        for (const Recorded& r : ParentMessages(WM_COMMAND)) {
            if (LOWORD(r.wParam) == id)
                codes.push_back(HIWORD(r.wParam));
        }
        return codes;
    }
    static LPARAM At(int x, int y) { return MAKELPARAM(x, y); }
    HWND parent_ = nullptr;
    std::vector<Recorded> seen_;
};

}  // namespace osl::testing
