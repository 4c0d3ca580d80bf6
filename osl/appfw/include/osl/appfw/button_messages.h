// The check-state messages of buttons and the click notification, which
// the dialog's data exchange sends to check boxes. Button windows answer
// them (the controls area defines the button class itself).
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
