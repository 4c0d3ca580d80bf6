// Runs a dialog modally and acts on it from inside its loop: a thread timer
// fires once the dialog is up, runs the test's steps on it, and the steps
// end the run (a posted command, say).
#pragma once

#include <functional>

#include "osl/appfw/dialog.h"
#include "osl/ui/message_loop.h"

namespace ze_windows_testing {

inline std::function<void()>& PendingModalSteps() {
    static std::function<void()> steps;
    return steps;
}

inline osl::LONG_PTR RunModal(osl::CDialog& dialog, std::function<void(osl::HWND)> steps) {
    PendingModalSteps() = [&dialog, steps] {
        if (dialog.GetSafeHwnd() && osl::IsWindowVisible(dialog.GetSafeHwnd()))
            steps(dialog.GetSafeHwnd());
    };
    osl::UINT_PTR timer = osl::SetTimer(nullptr, 0, 10, [](osl::HWND, osl::UINT, osl::UINT_PTR id, osl::DWORD) {
        osl::KillTimer(nullptr, id);
        auto steps = std::move(PendingModalSteps());
        PendingModalSteps() = nullptr;
        if (steps)
            steps();
    });
    osl::LONG_PTR result = dialog.DoModal();
    osl::KillTimer(nullptr, timer);
    PendingModalSteps() = nullptr;
    return result;
}

inline void PostCommand(osl::HWND dialog, int id) {
    osl::PostMessage(dialog, osl::WM_COMMAND, osl::MAKEWPARAM(id, 0), 0);
}

}  // namespace ze_windows_testing
