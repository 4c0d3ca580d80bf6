// PNG pictures through libpng, read a row at a time into a row sink, so a
// picture wanted smaller is never held at its own size. An interlaced
// picture is read pass by pass, each pass's pixels put where they stand.
// libpng reports errors by a long jump: it lands in ReadRows, whose frame
// and callees between it and the library own nothing with a destructor.
#include <png.h>

#include <cstring>
#include <vector>

#include "image_pixels_internal.h"
#include "image_rows_internal.h"

namespace osl::image_detail {

namespace {

struct MemoryInput {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t offset;
};

[[noreturn]] void OnError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* input = static_cast<MemoryInput*>(png_get_io_ptr(png));
    if (length > input->size - input->offset)
        png_error(png, "cut short");
    std::memcpy(out, input->data + input->offset, length);
    input->offset += length;
}

// The reader's state, freed on every path out.
class PngReader {
public:
    PngReader(const std::uint8_t* data, std::size_t size) : input_{data, size, 0} {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
        if (png_)
            info_ = png_create_info_struct(png_);
    }
    ~PngReader() { png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    // Reads the header and sets the library to give rows of blue, green,
    // red and alpha, eight bits each; false for bytes that are no PNG.
    bool Begin() {
        if (!info_)
            return false;
        if (setjmp(png_jmpbuf(png_)))
            return false;
        png_set_read_fn(png_, &input_, ReadFromMemory);
        png_set_user_limits(png_, 0x7FFFFFFF, 0x7FFFFFFF);
        png_read_info(png_, info_);
        png_set_expand(png_);
        png_set_scale_16(png_);
        png_set_gray_to_rgb(png_);
        png_set_bgr(png_);
        png_set_add_alpha(png_, 0xFF, PNG_FILLER_AFTER);
        png_read_update_info(png_, info_);
        width_ = png_get_image_width(png_, info_);
        height_ = png_get_image_height(png_, info_);
        interlaced_ = png_get_interlace_type(png_, info_) != PNG_INTERLACE_NONE;
        return width_ > 0 && height_ > 0 && width_ <= 0x7FFFFFFF && height_ <= 0x7FFFFFFF &&
               png_get_rowbytes(png_, info_) == static_cast<png_size_t>(width_) * 4;
    }

    int width() const { return static_cast<int>(width_); }
    int height() const { return static_cast<int>(height_); }
    bool interlaced() const { return interlaced_; }

    // Every row into the sink, blended over the background; the passes of
    // an interlaced picture go through `row`, one row of its width.
    bool ReadRows(RowSink& sink, Background background, std::uint8_t* row) {
        if (setjmp(png_jmpbuf(png_)))
            return false;
        const int passes = interlaced_ ? 7 : 1;
        for (int pass = 0; pass < passes; ++pass) {
            const png_uint_32 columns = interlaced_ ? PNG_PASS_COLS(width_, pass) : width_;
            const png_uint_32 rows = interlaced_ ? PNG_PASS_ROWS(height_, pass) : height_;
            if (columns == 0 || rows == 0)
                continue;
            const int first = interlaced_ ? static_cast<int>(PNG_PASS_START_COL(pass)) : 0;
            const int step = interlaced_ ? 1 << PNG_PASS_COL_SHIFT(pass) : 1;
            for (png_uint_32 r = 0; r < rows; ++r) {
                const int y = static_cast<int>(interlaced_ ? PNG_ROW_FROM_PASS_ROW(r, pass) : r);
                std::uint8_t* into = interlaced_ ? row : sink.RowFor(y);
                png_read_row(png_, into, nullptr);
                BlendRow(into, static_cast<int>(columns), background);
                sink.Add(y, into, first, step, static_cast<int>(columns));
            }
        }
        // What follows the pixels (the end chunk, text) is not needed.
        return true;
    }

private:
    // Transparent pixels are blended over the background in the picture's
    // own (sRGB) values, as pages and drawing surfaces blend them.
    static void BlendRow(std::uint8_t* pixel, int count, Background background) {
        const std::uint8_t fill[3] = {background.blue, background.green, background.red};
        for (int x = 0; x < count; ++x, pixel += 4) {
            const unsigned alpha = pixel[3];
            if (alpha == 255)
                continue;
            for (int c = 0; c < 3; ++c)
                pixel[c] = static_cast<std::uint8_t>((pixel[c] * alpha + fill[c] * (255 - alpha) + 127) / 255);
        }
    }

    MemoryInput input_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    png_uint_32 width_ = 0;
    png_uint_32 height_ = 0;
    bool interlaced_ = false;
};

}  // namespace

std::optional<ImageHeader> ReadPngHeader(const std::uint8_t* data, std::size_t size) {
    PngReader reader(data, size);
    if (!reader.Begin())
        return std::nullopt;
    return ImageHeader{ImageKind::kPng, reader.width(), reader.height()};
}

bool DecodePng(const std::uint8_t* data, std::size_t size, Background background, const PixelRows& rows,
               ImageDecodeReport& report) {
    PngReader reader(data, size);
    if (!reader.Begin())
        return false;
    RowSink sink(reader.width(), reader.height(), rows, !reader.interlaced());
    std::vector<std::uint8_t> passRow(reader.interlaced() ? static_cast<std::size_t>(reader.width()) * 4 : 0);
    const bool read = reader.ReadRows(sink, background, passRow.data());
    report.decodedWidth = reader.width();
    report.decodedHeight = reader.height();
    report.workBytes = sink.WorkBytes() + passRow.size();
    if (!read)
        return false;
    sink.Finish();
    return true;
}

}  // namespace osl::image_detail
