// Decoders write straight into a bitmap's rows: 32-bit words of blue, green,
// red and an unused byte, top row first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "osl/activex/image_decoder.h"

namespace osl::image_detail {

struct PixelRows {
    std::uint8_t* data;
    std::size_t stride;
    int width;
    int height;

    std::uint8_t* Row(int y) const { return data + static_cast<std::size_t>(y) * stride; }
};

struct Background {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

// Each format's header reader (the picture's own size) and decoder, which
// fills rows of at most that size, made smaller when they are smaller, and
// notes in the report what it took; false for damaged data.
std::optional<ImageHeader> ReadPngHeader(const std::uint8_t* data, std::size_t size);
bool DecodePng(const std::uint8_t* data, std::size_t size, Background background, const PixelRows& rows,
               ImageDecodeReport& report);
std::optional<ImageHeader> ReadJpegHeader(const std::uint8_t* data, std::size_t size);
bool DecodeJpeg(const std::uint8_t* data, std::size_t size, const ImageLimits& limits, const PixelRows& rows,
                ImageDecodeReport& report);
std::optional<ImageHeader> ReadGifHeader(const std::uint8_t* data, std::size_t size);
bool DecodeGif(const std::uint8_t* data, std::size_t size, Background background, const PixelRows& rows,
               ImageDecodeReport& report);
std::optional<ImageHeader> ReadBmpHeader(const std::uint8_t* data, std::size_t size);

}  // namespace osl::image_detail
