// English texts of error numbers. The kernel knows the texts of its own
// numbers (the kernel, file and module numbers of osl/kernel/event_errors.h);
// an area with numbers of its own keeps their texts in a table of the same
// shape, and osl/net/error_text.h answers for every number of the layer.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "osl/types.h"

namespace osl {

struct ErrorText {
    DWORD code;
    const char16_t* text;
};

// Tables are sorted by number so that the lookup can halve them.
template <std::size_t N>
constexpr bool IsSortedByCode(const ErrorText (&table)[N]) {
    for (std::size_t i = 1; i < N; ++i)
        if (table[i - 1].code >= table[i].code)
            return false;
    return true;
}

// The text of code in a table sorted by number; empty when it has none.
std::u16string FindErrorText(std::span<const ErrorText> table, DWORD code);

// One sentence without a line break for a number of event_errors.h; empty
// for another number.
std::u16string KernelErrorText(DWORD code);

}  // namespace osl
