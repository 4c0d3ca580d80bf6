// JPEG pictures through libjpeg-turbo. The library reports fatal errors by a
// long jump; every jump lands in a function that owns no object with a
// destructor between its setjmp and the library calls, and the library's
// state is released on every path out.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

#include "image_pixels_internal.h"
#include "image_rows_internal.h"

// After the platform's types: the library's header defines TRUE and FALSE
// as macros, and needs size_t and FILE declared before it.
#include <jpeglib.h>

namespace osl::image_detail {

namespace {

// A progressive picture may hold any number of scans, each a pass over the
// whole picture; far more than any encoder writes is refused.
constexpr int kMaxScans = 500;

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void OnFatal(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

// Warnings (damaged data the library can go past) are neither printed nor fatal.
void OnMessage(j_common_ptr, int) {}

void OnProgress(j_common_ptr info) {
    if (info->is_decompressor) {
        auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
        if (decompress->input_scan_number > kMaxScans)
            OnFatal(info);
    }
}

class JpegReader {
public:
    JpegReader() {
        info_.err = jpeg_std_error(&errors_.manager);
        errors_.manager.error_exit = OnFatal;
        errors_.manager.emit_message = OnMessage;
        progress_.progress_monitor = OnProgress;
    }
    ~JpegReader() {
        if (created_)
            jpeg_destroy_decompress(&info_);
    }
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    // Reads the header; false for bytes that are not a readable JPEG.
    bool ReadHeader(const std::uint8_t* data, std::size_t size, std::uint64_t memoryCap) {
        if (setjmp(errors_.jump))
            return false;
        jpeg_create_decompress(&info_);
        created_ = true;
        info_.progress = &progress_;
        if (memoryCap > 0)
            info_.mem->max_memory_to_use = static_cast<long>(
                std::min<std::uint64_t>(memoryCap, static_cast<std::uint64_t>(std::numeric_limits<long>::max())));
        jpeg_mem_src(&info_, data, static_cast<unsigned long>(size));
        return jpeg_read_header(&info_, TRUE) == JPEG_HEADER_OK;
    }

    int width() const { return static_cast<int>(info_.image_width); }
    int height() const { return static_cast<int>(info_.image_height); }
    bool HasDimensions() const {
        return info_.image_width > 0 && info_.image_height > 0 && info_.image_width <= 0x7FFFFFFF &&
               info_.image_height <= 0x7FFFFFFF;
    }

    // Decodes every row into rows of at most the header's size: the library
    // decodes at the smallest eighth of the picture's size that is at least
    // as large as the rows, and the sink takes it down the rest of the way.
    bool ReadRows(const PixelRows& rows, ImageDecodeReport& report) {
        const bool cmyk = info_.jpeg_color_space == JCS_CMYK || info_.jpeg_color_space == JCS_YCCK;
        if (setjmp(errors_.jump))
            return false;
        info_.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
        info_.scale_num = ScaleFor(rows);
        info_.scale_denom = kScaleDenominator;
        jpeg_start_decompress(&info_);
        report.decodedWidth = static_cast<int>(info_.output_width);
        report.decodedHeight = static_cast<int>(info_.output_height);
        if (report.decodedWidth < rows.width || report.decodedHeight < rows.height)
            return false;
        return ReadInto(rows, cmyk, report);
    }

private:
    static constexpr unsigned kScaleDenominator = 8;

    // The least eighth of the picture's size that still covers the rows.
    unsigned ScaleFor(const PixelRows& rows) const {
        for (unsigned eighths = 1; eighths < kScaleDenominator; ++eighths) {
            const std::uint64_t width = (std::uint64_t{info_.image_width} * eighths + 7) / 8;
            const std::uint64_t height = (std::uint64_t{info_.image_height} * eighths + 7) / 8;
            if (width >= static_cast<std::uint64_t>(rows.width) && height >= static_cast<std::uint64_t>(rows.height))
                return eighths;
        }
        return kScaleDenominator;
    }

    // Runs below the setjmp of ReadRows, which any error of the library
    // jumps back to: the sink and the scratch row belong to the reader.
    bool ReadInto(const PixelRows& rows, bool cmyk, ImageDecodeReport& report) {
        RowSink& sink =
            sink_.emplace(static_cast<int>(info_.output_width), static_cast<int>(info_.output_height), rows, true);
        if (cmyk)
            scratch_.resize(static_cast<std::size_t>(info_.output_width) * 4);
        while (info_.output_scanline < info_.output_height) {
            const int y = static_cast<int>(info_.output_scanline);
            std::uint8_t* out = sink.RowFor(y);
            JSAMPROW row = cmyk ? scratch_.data() : out;
            if (jpeg_read_scanlines(&info_, &row, 1) != 1)
                return false;
            if (cmyk)
                FromCmyk(scratch_.data(), out, info_.output_width);
            sink.AddRow(y, out);
        }
        jpeg_finish_decompress(&info_);
        sink.Finish();
        report.workBytes = sink.WorkBytes() + scratch_.size();
        return true;
    }

    // Four-channel pictures are stored with their ink values inverted, as
    // the common encoders write them.
    static void FromCmyk(const std::uint8_t* inks, std::uint8_t* out, std::size_t width) {
        for (std::size_t x = 0; x < width; ++x, inks += 4, out += 4) {
            const unsigned c = inks[0], m = inks[1], yel = inks[2], k = inks[3];
            out[0] = static_cast<std::uint8_t>(yel * k / 255);
            out[1] = static_cast<std::uint8_t>(m * k / 255);
            out[2] = static_cast<std::uint8_t>(c * k / 255);
        }
    }

    jpeg_decompress_struct info_{};
    JpegErrors errors_{};
    jpeg_progress_mgr progress_{};
    bool created_ = false;
    std::vector<std::uint8_t> scratch_;
    std::optional<RowSink> sink_;
};

}  // namespace

std::optional<ImageHeader> ReadJpegHeader(const std::uint8_t* data, std::size_t size) {
    JpegReader reader;
    if (!reader.ReadHeader(data, size, 0) || !reader.HasDimensions())
        return std::nullopt;
    return ImageHeader{ImageKind::kJpeg, reader.width(), reader.height()};
}

bool DecodeJpeg(const std::uint8_t* data, std::size_t size, const ImageLimits& limits, const PixelRows& rows,
                ImageDecodeReport& report) {
    JpegReader reader;
    return reader.ReadHeader(data, size, limits.maxPixelBytes) && reader.HasDimensions() &&
           reader.ReadRows(rows, report);
}

}  // namespace osl::image_detail
