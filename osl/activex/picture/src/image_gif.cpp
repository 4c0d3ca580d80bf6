// GIF pictures through giflib: the first frame only, drawn at its place on
// the logical screen; the screen's uncovered area and the frame's
// transparent colour show the background.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <optional>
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

int ReadFromMemory(GifFileType* file, GifByteType* buffer, int count) {
    auto* input = static_cast<MemoryInput*>(file->UserData);
    if (count <= 0)
        return 0;
    const std::size_t take = std::min(static_cast<std::size_t>(count), input->size - input->offset);
    std::memcpy(buffer, input->data + input->offset, take);
    input->offset += take;
    return static_cast<int>(take);
}

class GifReader {
public:
    GifReader(const std::uint8_t* data, std::size_t size) : input_{data, size, 0} {
        int error = 0;
        file_ = DGifOpen(&input_, ReadFromMemory, &error);
    }
    ~GifReader() {
        if (file_) {
            int error = 0;
            DGifCloseFile(file_, &error);
        }
    }
    GifReader(const GifReader&) = delete;
    GifReader& operator=(const GifReader&) = delete;

    GifFileType* file() const { return file_; }

    // Moves to the first frame's descriptor, noting the transparent colour
    // of a graphic control block on the way; false when there is none.
    bool FindFirstFrame(int& transparentIndex) {
        transparentIndex = -1;
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        do {
            if (DGifGetRecordType(file_, &type) != GIF_OK)
                return false;
            if (type == EXTENSION_RECORD_TYPE && !ReadExtension(transparentIndex))
                return false;
            if (type == TERMINATE_RECORD_TYPE)
                return false;
        } while (type != IMAGE_DESC_RECORD_TYPE);
        return DGifGetImageDesc(file_) == GIF_OK;
    }

private:
    bool ReadExtension(int& transparentIndex) {
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(file_, &code, &block) != GIF_OK)
            return false;
        while (block) {
            if (code == GRAPHICS_EXT_FUNC_CODE && block[0] >= 4 && (block[1] & 0x01))
                transparentIndex = block[4];
            if (DGifGetExtensionNext(file_, &block) != GIF_OK)
                return false;
            code = 0;  // only the first block of a control extension holds its fields
        }
        return true;
    }

    MemoryInput input_;
    GifFileType* file_ = nullptr;
};

void FillRow(std::uint8_t* pixel, int width, Background background) {
    for (int x = 0; x < width; ++x, pixel += 4) {
        pixel[0] = background.blue;
        pixel[1] = background.green;
        pixel[2] = background.red;
        pixel[3] = 0xFF;
    }
}

// The first frame's place and colours, read up to its pixels.
struct FirstFrame {
    const GifImageDesc* frame = nullptr;
    const ColorMapObject* colours = nullptr;
    int transparent = -1;
    int width = 0;  // of the whole picture: the screen, widened to hold the frame
    int height = 0;
};

std::optional<FirstFrame> ReadFirstFrame(GifReader& reader) {
    GifFileType* file = reader.file();
    FirstFrame first;
    if (!file || !reader.FindFirstFrame(first.transparent))
        return std::nullopt;
    first.frame = &file->Image;
    first.colours = first.frame->ColorMap ? first.frame->ColorMap : file->SColorMap;
    if (!first.colours || first.frame->Width <= 0 || first.frame->Height <= 0 || first.frame->Left < 0 ||
        first.frame->Top < 0)
        return std::nullopt;
    // Screen and frame sides are 16-bit, so the sums stay small.
    first.width = std::max(file->SWidth, first.frame->Left + first.frame->Width);
    first.height = std::max(file->SHeight, first.frame->Top + first.frame->Height);
    return first;
}

// The order in which an interlaced frame stores its rows.
std::vector<int> RowOrder(int height, bool interlaced) {
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            order.push_back(y);
        return order;
    }
    constexpr int kStart[] = {0, 4, 2, 1};
    constexpr int kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < height; y += kStep[pass])
            order.push_back(y);
    return order;
}

}  // namespace

std::optional<ImageHeader> ReadGifHeader(const std::uint8_t* data, std::size_t size) {
    GifReader reader(data, size);
    const std::optional<FirstFrame> first = ReadFirstFrame(reader);
    if (!first)
        return std::nullopt;
    return ImageHeader{ImageKind::kGif, first->width, first->height};
}

bool DecodeGif(const std::uint8_t* data, std::size_t size, Background background, const PixelRows& rows,
               ImageDecodeReport& report) {
    GifReader reader(data, size);
    const std::optional<FirstFrame> first = ReadFirstFrame(reader);
    if (!first || first->width < rows.width || first->height < rows.height)
        return false;
    report.decodedWidth = first->width;
    report.decodedHeight = first->height;
    const GifImageDesc& frame = *first->frame;
    // Rows of an interlaced frame come in passes: the screen's rows are
    // put together in a row of their own and added where they stand.
    const bool interlaced = frame.Interlace;
    RowSink sink(first->width, first->height, rows, !interlaced);
    std::vector<std::uint8_t> composed(interlaced ? static_cast<std::size_t>(first->width) * 4 : 0);
    auto rowFor = [&](int y) {
        return interlaced ? composed.data() : sink.RowFor(y);
    };
    auto uncovered = [&](int from, int to) {
        for (int y = from; y < to; ++y) {
            std::uint8_t* out = rowFor(y);
            FillRow(out, first->width, background);
            sink.AddRow(y, out);
        }
    };
    std::vector<GifPixelType> line(static_cast<std::size_t>(frame.Width));
    uncovered(0, frame.Top);
    if (interlaced)
        uncovered(frame.Top + frame.Height, first->height);
    for (int y : RowOrder(frame.Height, frame.Interlace)) {
        if (DGifGetLine(reader.file(), line.data(), frame.Width) != GIF_OK)
            return false;
        std::uint8_t* row = rowFor(frame.Top + y);
        FillRow(row, first->width, background);
        std::uint8_t* out = row + static_cast<std::size_t>(frame.Left) * 4;
        for (int x = 0; x < frame.Width; ++x, out += 4) {
            const int index = line[static_cast<std::size_t>(x)];
            if (index == first->transparent || index >= first->colours->ColorCount)
                continue;
            const GifColorType& colour = first->colours->Colors[index];
            out[0] = colour.Blue;
            out[1] = colour.Green;
            out[2] = colour.Red;
        }
        sink.AddRow(frame.Top + y, row);
    }
    if (!interlaced)
        uncovered(frame.Top + frame.Height, first->height);
    sink.Finish();
    report.workBytes = sink.WorkBytes() + composed.size() + line.size();
    return true;
}

}  // namespace osl::image_detail
