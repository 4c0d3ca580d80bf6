// Breaking a DrawText text into lines: paragraphs at line breaks, '&'
// prefixes turned into underline marks, word breaks to a width and an
// ellipsis at the end of lines that stay too wide.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "osl/types.h"

namespace osl::gdi_detail {

struct LaidOutLine {
    std::u16string text;
    std::vector<std::size_t> marked;  // units drawn underlined
    int width = 0;
};

// The most units of one line laid out; the rest of a longer line is not
// drawn.
inline constexpr std::size_t kMaxLineUnits = 32768;

// Fills the advance of every UTF-16 unit of a text.
using AdvanceFn = std::function<void(std::u16string_view, std::vector<int>&)>;

// Hands each line to `take` in order as it is laid out: a text of many
// lines is never held laid out whole.
void ForEachLaidOutLine(std::u16string_view text, UINT format, int maxWidth, const AdvanceFn& advances,
                        const std::function<void(const LaidOutLine&)>& take);
// Every line at once, for texts known to be short.
std::vector<LaidOutLine> LayoutText(std::u16string_view text, UINT format, int maxWidth, const AdvanceFn& advances);

}  // namespace osl::gdi_detail
