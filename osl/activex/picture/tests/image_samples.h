// Small pictures made by the image libraries' own encoders, for the decoder
// tests, its fuzz seeds and its benchmark. Pixels are given as 0xAARRGGBB.
// Include it after the platform's headers: the JPEG library's header defines
// TRUE and FALSE as macros.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <gif_lib.h>
#include <png.h>

#include <jpeglib.h>

namespace osl::image_samples {

using Bytes = std::vector<std::uint8_t>;

// Rows are packed with no gap between them, so argb has to hold exactly width x height entries.
// The encoders size their buffers from width and height and then read or walk argb without
// checking it against them.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;  // rows top first

    // Neither coordinate is checked. In a picture 4 wide, At(1, 2) is entry 2 * 4 + 1 = 9, while
    // an x equal to the width lands on the first pixel of the next row.
    std::uint32_t& At(int x, int y) { return argb[static_cast<std::size_t>(y) * width + x]; }
};

inline Picture Solid(int width, int height, std::uint32_t argb) {
    return Picture{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, argb)};
}

// A smooth picture with detail everywhere, as photographs have.
inline Picture Gradient(int width, int height) {
    Picture p = Solid(width, height, 0);
    // Red grows from left to right and green from top to bottom, both stopping short of 255: at
    // width 256 the last column gives 255 * 255 / 256 = 254. Blue stays within 96 to 159 and
    // changes from pixel to pixel, which keeps neighbours different.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.At(x, y) = 0xFF000000u | (static_cast<std::uint32_t>(x * 255 / width) << 16) |
                         (static_cast<std::uint32_t>(y * 255 / height) << 8) |
                         static_cast<std::uint32_t>(((x ^ y) & 0x3F) + 96);
    return p;
}

inline Bytes EncodePng(const Picture& picture, bool withAlpha) {
    png_image image;
    // libpng's simplified interface needs the structure zeroed before use, with the version set,
    // or it would read its private pointer and flags as garbage.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    // The BGR layouts store blue first, which is the order the loop below writes the bytes in; the
    // two have to change together.
    image.format = withAlpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
    const int channels = withAlpha ? 4 : 3;
    Bytes raw(static_cast<std::size_t>(picture.width) * picture.height * channels);
    for (std::size_t i = 0; i < picture.argb.size(); ++i) {
        const std::uint32_t v = picture.argb[i];
        // A pixel 0xFF102030 becomes the bytes 30 20 10, followed by FF when alpha is kept.
        raw[i * channels] = v & 0xFF;
        raw[i * channels + 1] = (v >> 8) & 0xFF;
        raw[i * channels + 2] = (v >> 16) & 0xFF;
        if (withAlpha)
            raw[i * channels + 3] = (v >> 24) & 0xFF;
    }
    png_alloc_size_t size = 0;
    // With a null buffer nothing is stored and only the needed size comes back, so the picture is
    // encoded twice: once to measure and once to write. The row stride of 0 tells libpng that the
    // rows are packed tightly, as raw is.
    png_image_write_to_memory(&image, nullptr, &size, 0, raw.data(), 0, nullptr);
    Bytes out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, raw.data(), 0, nullptr))
        out.clear();
    out.resize(size);
    return out;
}

// libpng hands over its output in pieces, in file order, and each is added to the end of the
// vector that was registered with png_set_write_fn.
inline void AppendPngBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// An opaque PNG stored interlaced (seven passes), through libpng's writer.
inline Bytes EncodeInterlacedPng(const Picture& picture) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point with a nonzero result, so the jump
    // buffer has to be set before the writing calls below.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    // The writer has to be in place before png_write_info, which already sends out the signature
    // and the header.
    png_set_write_fn(png, &out, AppendPngBytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // An interlaced write goes over the picture once for each pass, so all rows have to stay in
    // memory until png_write_image returns. The outer vector gets its full size here and does not
    // grow later.
    std::vector<std::vector<png_byte>> rows(static_cast<std::size_t>(picture.height));
    std::vector<png_bytep> pointers;
    for (int y = 0; y < picture.height; ++y) {
        std::vector<png_byte>& row = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t v = picture.argb[static_cast<std::size_t>(y) * picture.width + x];
            // Red goes first here, unlike in EncodePng: 0xFF102030 becomes 10 20 30, and the alpha
            // is dropped by the casts.
            row.insert(row.end(),
                       {static_cast<png_byte>(v >> 16), static_cast<png_byte>(v >> 8), static_cast<png_byte>(v)});
        }
        // The pointer is taken only once the row is full, because an insert may move the row's
        // storage.
        pointers.push_back(row.data());
    }
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Feeds the picture to the library one row at a time as RGB, ignoring alpha. The library's
// standard error handler ends the process on a fatal error, so there is no failure result to check
// for.
inline Bytes EncodeJpeg(const Picture& picture, int quality, bool progressive = false) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error handler has to be set before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // A null buffer of size 0 makes jpeg_mem_dest allocate the memory itself and enlarge it as
    // needed; freeing it is then up to this function.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(picture.width);
    info.image_height = static_cast<JDIMENSION>(picture.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first. They also reset the quality and
    // the scan layout, so both of those are chosen afterwards.
    jpeg_set_defaults(&info);
    // TRUE keeps the quantisation values within the 8 bits that baseline JPEG allows, even at a
    // low quality.
    jpeg_set_quality(&info, quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    Bytes row(static_cast<std::size_t>(picture.width) * 3);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t v = picture.argb[static_cast<std::size_t>(y) * picture.width + x];
            row[x * 3] = (v >> 16) & 0xFF;
            row[x * 3 + 1] = (v >> 8) & 0xFF;
            row[x * 3 + 2] = v & 0xFF;
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Only after this call has flushed the last bytes do buffer and size describe the whole file.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Destroying the compressor leaves the output buffer alone, so it can still be copied here
    // before it is freed.
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// A GIF whose first frame (of frameWidth x frameHeight at left, top) uses the
// given palette; index `transparent` (or -1) is transparent.
struct GifFrame {
    // The frame is placed at left, top on a screen that may be larger than it; the part of the
    // screen outside the frame gets no pixels from the file.
    int screenWidth, screenHeight, left, top, width, height;
    std::vector<std::uint32_t> palette;  // 0xRRGGBB, a power of two entries
    std::vector<std::uint8_t> indexes;   // width x height
    int transparent = -1;
    bool interlaced = false;
};

// giflib takes any result other than count as a failed write. UserData is the vector pointer that
// was passed to EGifOpen.
inline int WriteToBytes(GifFileType* file, const GifByteType* data, int count) {
    auto* out = static_cast<Bytes*>(file->UserData);
    out->insert(out->end(), data, data + count);
    return count;
}

inline Bytes EncodeGif(const GifFrame& frame) {
    Bytes out;
    int error = 0;
    GifFileType* file = EGifOpen(&out, WriteToBytes, &error);
    std::vector<GifColorType> colours;
    for (std::uint32_t c : frame.palette)
        colours.push_back(GifColorType{static_cast<GifByteType>(c >> 16), static_cast<GifByteType>(c >> 8),
                                       static_cast<GifByteType>(c)});
    // giflib makes a map only for a power of two entries and gives null otherwise. The screen
    // descriptor takes its own copy, so this one is freed at the end.
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
    // The graphics control extension belongs to GIF89, and the version has to be chosen before the
    // screen descriptor writes the file's header.
    EGifSetGifVersion(file, true);
    EGifPutScreenDesc(file, frame.screenWidth, frame.screenHeight, 8, 0, map);
    if (frame.transparent >= 0) {
        // Bit 0 of the first byte says that the last byte holds a transparent index; the two bytes
        // between are a delay of zero. The block applies to the image that follows, so it has to
        // come before the image descriptor.
        const GifByteType control[4] = {0x01, 0, 0, static_cast<GifByteType>(frame.transparent)};
        EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, 4, control);
    }
    // With no colour map of its own the frame uses the screen's.
    EGifPutImageDesc(file, frame.left, frame.top, frame.width, frame.height, frame.interlaced, nullptr);
    std::vector<std::vector<GifPixelType>> rows(static_cast<std::size_t>(frame.height));
    // Row y is entries y * width up to (y + 1) * width, so row 2 of a frame 4 wide is entries 8 to
    // 11. The rows are copied because EGifPutLine wants pixels it may change, and the frame is
    // const.
    for (int y = 0; y < frame.height; ++y)
        rows[static_cast<std::size_t>(y)].assign(frame.indexes.begin() + y * frame.width,
                                                 frame.indexes.begin() + (y + 1) * frame.width);
    auto put = [&](int y) {
        EGifPutLine(file, rows[static_cast<std::size_t>(y)].data(), frame.width);
    };
    // giflib stores lines in the order it gets them, so the interlaced order has to be made here.
    // For a height of 10 the rows go out as 0 8, then 4, then 2 6, then 1 3 5 7 9.
    if (frame.interlaced) {
        constexpr int kStart[] = {0, 4, 2, 1};
        constexpr int kStep[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = kStart[pass]; y < frame.height; y += kStep[pass])
                put(y);
    } else {
        for (int y = 0; y < frame.height; ++y)
            put(y);
    }
    // Closing writes the end of the file and releases the giflib handle, so out is complete only
    // after this.
    EGifCloseFile(file, &error);
    GifFreeMapObject(map);
    return out;
}

}  // namespace osl::image_samples
