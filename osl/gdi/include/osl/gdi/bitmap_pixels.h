// Bitmaps whose pixels the caller writes in place, for decoders that produce
// whole pictures: no second copy of the pixels is made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "osl/types.h"

namespace osl {

// Rows of 32-bit 0x00RRGGBB words (blue, green, red and an unused byte in
// memory), top row first, `stride` bytes apart, all zero at first.
using BitmapPixelWriter = std::function<bool(std::uint8_t* rows, std::size_t stride)>;

// A new width x height bitmap filled by `write`; null when the size is not
// acceptable, memory runs out, or `write` answers false.
HBITMAP CreateBitmapWithPixels(int width, int height, const BitmapPixelWriter& write);

}  // namespace osl
