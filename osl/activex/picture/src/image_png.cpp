// PNG pictures through libpng's simplified reader, written straight into the
// bitmap's rows.
#include <png.h>

#include <cstring>

#include "image_pixels_internal.h"

namespace osl::image_detail {

namespace {

// The reader's state, freed on every path out.
class PngReader {
public:
    PngReader() {
        std::memset(&image_, 0, sizeof image_);
        image_.version = PNG_IMAGE_VERSION;
    }
    ~PngReader() { png_image_free(&image_); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    bool Begin(const std::uint8_t* data, std::size_t size) {
        return png_image_begin_read_from_memory(&image_, data, size) != 0 && image_.width > 0 && image_.height > 0 &&
               image_.width <= 0x7FFFFFFF && image_.height <= 0x7FFFFFFF;
    }
    png_image& image() { return image_; }

private:
    png_image image_;
};

// Transparent pixels are blended over the background in the picture's own
// (sRGB) values, as pages and drawing surfaces blend them.
void BlendOver(const PixelRows& rows, Background background) {
    const std::uint8_t fill[3] = {background.blue, background.green, background.red};
    for (int y = 0; y < rows.height; ++y) {
        std::uint8_t* pixel = rows.Row(y);
        for (int x = 0; x < rows.width; ++x, pixel += 4) {
            const unsigned alpha = pixel[3];
            if (alpha == 255)
                continue;
            for (int c = 0; c < 3; ++c)
                pixel[c] = static_cast<std::uint8_t>((pixel[c] * alpha + fill[c] * (255 - alpha) + 127) / 255);
        }
    }
}

}  // namespace

std::optional<ImageHeader> ReadPngHeader(const std::uint8_t* data, std::size_t size) {
    PngReader reader;
    if (!reader.Begin(data, size))
        return std::nullopt;
    const png_image& image = reader.image();
    return ImageHeader{ImageKind::kPng, static_cast<int>(image.width), static_cast<int>(image.height)};
}

bool DecodePng(const std::uint8_t* data, std::size_t size, Background background, const PixelRows& rows) {
    PngReader reader;
    if (!reader.Begin(data, size))
        return false;
    png_image& image = reader.image();
    if (static_cast<int>(image.width) != rows.width || static_cast<int>(image.height) != rows.height)
        return false;
    const bool transparent = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // An opaque picture comes out with every fourth byte 255, which the
    // bitmap ignores.
    image.format = PNG_FORMAT_BGRA;
    if (!png_image_finish_read(&image, nullptr, rows.data, static_cast<png_int_32>(rows.stride), nullptr))
        return false;
    if (transparent)
        BlendOver(rows, background);
    return true;
}

}  // namespace osl::image_detail
