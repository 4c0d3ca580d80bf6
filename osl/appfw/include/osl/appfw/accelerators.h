// Accelerator tables: keys (with Ctrl, Shift, Alt) that stand for commands.
// The application's loop translates a key-down into the command's
// WM_COMMAND (notification code 1) for the main frame before dispatching.
#pragma once

#include <vector>

#include "osl/ui/message_loop.h"

namespace osl {

inline constexpr BYTE FVIRTKEY = 0x01;
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;

struct ACCEL {
    BYTE fVirt = FVIRTKEY;
    WORD key = 0;
    WORD cmd = 0;
};

using AcceleratorTable = std::vector<ACCEL>;

// Sends the command of the entry matching a key-down message (and the keys
// held now) to `window`; TRUE when one matched.
BOOL TranslateAccelerator(HWND window, const AcceleratorTable& table, const MSG* msg);

}  // namespace osl
