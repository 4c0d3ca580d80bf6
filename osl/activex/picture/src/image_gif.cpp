// GIF pictures through giflib: the first frame only, drawn at its place on
// the logical screen; the screen's uncovered area and the frame's
// transparent colour show the background.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "image_pixels_internal.h"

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

void Fill(const PixelRows& rows, Background background) {
    for (int y = 0; y < rows.height; ++y) {
        std::uint8_t* pixel = rows.Row(y);
        for (int x = 0; x < rows.width; ++x, pixel += 4) {
            pixel[0] = background.blue;
            pixel[1] = background.green;
            pixel[2] = background.red;
        }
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

bool DecodeGif(const std::uint8_t* data, std::size_t size, Background background, const PixelRows& rows) {
    GifReader reader(data, size);
    const std::optional<FirstFrame> first = ReadFirstFrame(reader);
    if (!first || first->width != rows.width || first->height != rows.height)
        return false;
    Fill(rows, background);
    const GifImageDesc& frame = *first->frame;
    std::vector<GifPixelType> line(static_cast<std::size_t>(frame.Width));
    for (int y : RowOrder(frame.Height, frame.Interlace)) {
        if (DGifGetLine(reader.file(), line.data(), frame.Width) != GIF_OK)
            return false;
        std::uint8_t* out = rows.Row(frame.Top + y) + static_cast<std::size_t>(frame.Left) * 4;
        for (int x = 0; x < frame.Width; ++x, out += 4) {
            const int index = line[static_cast<std::size_t>(x)];
            if (index == first->transparent || index >= first->colours->ColorCount)
                continue;
            const GifColorType& colour = first->colours->Colors[index];
            out[0] = colour.Blue;
            out[1] = colour.Green;
            out[2] = colour.Red;
        }
    }
    return true;
}

}  // namespace osl::image_detail
