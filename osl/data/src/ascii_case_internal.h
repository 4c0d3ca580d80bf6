// Comparing keys and words of the data objects without regard to ASCII
// letter case.
#pragma once

#include <string_view>

namespace osl {

bool EqualIgnoringAsciiCase(std::u16string_view a, std::u16string_view b);

}  // namespace osl
