// UTF-16 text of the system to and from the UTF-8 names of the host.
#pragma once

#include <string>
#include <string_view>

#include "osl/kernel/utf8.h"
#include "osl/types.h"

namespace osl {

// One UTF-16 unit folded for comparisons that ignore letter case: Latin
// (ASCII, Latin-1, full-width), Greek and Cyrillic capitals become small.
char16_t FoldCase(char16_t unit);

bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b);

}  // namespace osl
