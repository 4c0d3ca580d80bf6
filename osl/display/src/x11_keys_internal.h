// Key codes of X key symbols.
#pragma once

namespace osl::display_detail {

// The virtual key of an X key symbol, 0 when it has none.
int VirtualKeyOfKeysym(unsigned long keysym);
// The character an X key symbol types, 0 when it types none.
char16_t CharacterOfKeysym(unsigned long keysym);

}  // namespace osl::display_detail
