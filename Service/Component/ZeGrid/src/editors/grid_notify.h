// The notifications the editors, the editor host and the grid window send
// the grid window: WM_COMMAND with control id 0, the code in the high word
// and an argument in lParam.
#pragma once

#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "osl/ui/window.h"

// lParam: the window that lost the focus.
inline constexpr osl::WORD ZE_GRIDN_SETFOCUS = 7;
// lParam: the window that receives the focus.
inline constexpr osl::WORD ZE_GRIDN_KILLFOCUS = 8;
// lParam: 1 an editor opened or a check box was toggled, 0 an editor closed.
inline constexpr osl::WORD ZE_GRIDN_ENTEREDIT = 0x464;
inline constexpr osl::WORD ZE_GRIDN_ENTERDOWN = 0x465;
inline constexpr osl::WORD ZE_GRIDN_EXPANDEDIT = 0x466;

inline void ZeGridNotify(osl::HWND gridWindow, osl::WORD code, osl::LPARAM lParam) {
    if (gridWindow != nullptr)
        (void)osl::SendMessage(gridWindow, osl::WM_COMMAND, osl::MAKEWPARAM(0, code), lParam);
}

// The handle carried in a notification's lParam.
inline osl::LPARAM ZeGridWindowParam(osl::HWND window) {
    return reinterpret_cast<osl::LPARAM>(window);
}
