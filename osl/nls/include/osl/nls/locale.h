// Locale information: the user's date pictures, in the letters of the date
// controls (d, dd, ddd, dddd; M, MM, MMM, MMMM; y, yy, yyyy; quoted
// literals). The user's locale follows the process code page: 949 Korean,
// 932 Japanese, anything else English (United States).
#pragma once

#include "osl/types.h"

namespace osl {

using LCID = DWORD;
using LCTYPE = DWORD;

inline constexpr LCID LOCALE_USER_DEFAULT = 0x0800;
inline constexpr LCTYPE LOCALE_SSHORTDATE = 0x001F;
inline constexpr LCTYPE LOCALE_SLONGDATE = 0x0020;

// Copies the item's text with its terminator into data and answers the
// units written; with dataLen 0 answers the units needed and writes
// nothing. 0 for an unknown locale or item, or a buffer too small.
int GetLocaleInfoW(LCID locale, LCTYPE item, char16_t* data, int dataLen);

}  // namespace osl
