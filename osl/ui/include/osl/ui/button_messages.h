// The check-state messages of buttons and the click notification, shared by
// the button class of the controls area, which answers them, and the
// dialog's data exchange, which sends them to check boxes.
#pragma once

#include "osl/types.h"

namespace osl {

inline constexpr UINT BM_GETCHECK = 0x00F0;
inline constexpr UINT BM_SETCHECK = 0x00F1;

inline constexpr int BST_UNCHECKED = 0;
inline constexpr int BST_CHECKED = 1;
inline constexpr int BST_INDETERMINATE = 2;

inline constexpr WORD BN_CLICKED = 0;

}  // namespace osl
