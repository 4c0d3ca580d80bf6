// Each control keeps its state in an object that its window owns: the
// object's address sits in the window's first extra slot from WM_NCCREATE
// until WM_NCDESTROY, which deletes it.
#pragma once

#include <memory>

#include "osl/ui/window.h"

namespace osl::controls_detail {

inline constexpr int kStateSlot = 0;
inline constexpr int kExtraBytes = sizeof(LONG_PTR);

template <typename State>
State* StateOf(HWND hwnd) {
    return reinterpret_cast<State*>(GetWindowLong(hwnd, kStateSlot));
}

// Handles the two lifetime messages; true when `message` was one of them.
template <typename State>
bool HandleStateLifetime(HWND hwnd, UINT message) {
    if (message == WM_NCCREATE) {
        auto state = std::make_unique<State>();
        SetWindowLong(hwnd, kStateSlot, reinterpret_cast<LONG_PTR>(state.release()));
        return true;
    }
    if (message == WM_NCDESTROY) {
        std::unique_ptr<State> owned(StateOf<State>(hwnd));
        SetWindowLong(hwnd, kStateSlot, 0);
        return true;
    }
    return false;
}

}  // namespace osl::controls_detail
