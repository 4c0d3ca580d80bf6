// Drawing one line of text with the DC's font: glyphs from the chosen face
// and the CJK face, the font's underline and strike-out, and the underlines
// of prefixed characters.
#pragma once

#include <string_view>
#include <vector>

#include "dc_internal.h"

namespace osl::gdi_detail {

struct TextLineStyle {
    const int* dx = nullptr;                           // advance of each unit, when given
    const std::vector<std::size_t>* marked = nullptr;  // units to underline
};

// Draws text with its cell's top-left at (x, top), surface coordinates,
// inside the clip. Only the part of the line the clip can show is shaped,
// so a line of any length costs memory by what shows.
void RenderTextLine(DeviceContext& dc, Font& font, int x, int top, std::u16string_view text, const Region& clip,
                    const TextLineStyle& style = {});

// Length of a text given with a count of -1 (null-terminated) or a count.
// False for a negative count other than -1 or a null text with a count.
bool TextLength(const char16_t* text, long long count, std::size_t* length);

}  // namespace osl::gdi_detail
