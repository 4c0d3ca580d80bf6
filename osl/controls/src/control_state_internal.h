// Each control keeps its state in an object that its window owns: a box
// sharing it sits in the window's first extra slot from WM_NCCREATE until
// WM_NCDESTROY, which drops the window's share.
#pragma once

#include <memory>

#include "osl/ui/window.h"

namespace osl::controls_detail {

inline constexpr int kStateSlot = 0;
inline constexpr int kExtraBytes = sizeof(LONG_PTR);

// The slot holds a box that shares the state with every message being
// handled: a control whose parent destroys it while it tells of something
// (a script's handler ends the control's form) finishes that message on
// live state, and the state goes with the last of them.
template <typename State>
using StateBox = std::shared_ptr<State>;

template <typename State>
StateBox<State>* BoxOf(HWND hwnd) {
    return reinterpret_cast<StateBox<State>*>(GetWindowLong(hwnd, kStateSlot));
}

// The state while the window lives, else null; for callers that hold it
// no longer than the window's own message does.
template <typename State>
State* StateOf(HWND hwnd) {
    StateBox<State>* box = BoxOf<State>(hwnd);
    return box != nullptr ? box->get() : nullptr;
}

// The state kept for one message's handling, even if the window goes
// meanwhile; null when the window has none.
template <typename State>
std::shared_ptr<State> HeldStateOf(HWND hwnd) {
    StateBox<State>* box = BoxOf<State>(hwnd);
    return box != nullptr ? *box : nullptr;
}

// Handles the two lifetime messages; true when `message` was one of them.
template <typename State>
bool HandleStateLifetime(HWND hwnd, UINT message) {
    if (message == WM_NCCREATE) {
        auto box = std::make_unique<StateBox<State>>(std::make_shared<State>());
        SetWindowLong(hwnd, kStateSlot, reinterpret_cast<LONG_PTR>(box.release()));
        return true;
    }
    if (message == WM_NCDESTROY) {
        std::unique_ptr<StateBox<State>> owned(BoxOf<State>(hwnd));
        SetWindowLong(hwnd, kStateSlot, 0);
        return true;
    }
    return false;
}

}  // namespace osl::controls_detail
