// The picture decompressor: PNG, JPEG, GIF (its first frame) and BMP bytes
// turned into device bitmaps. Pictures come from servers, so every decode
// reads the header first and refuses a picture whose pixels or file would
// pass the limits before any pixel memory is taken. Transparent pixels are
// blended over a background colour, since device bitmaps carry no alpha.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "osl/activex/com.h"
#include "osl/types.h"

namespace osl {

enum class ImageKind { kPng, kJpeg, kGif, kBmp };

struct ImageLimits {
    std::uint64_t maxPixelBytes = 0;  // width x height x 4
    std::uint64_t maxFileBytes = 0;
    int maxWidth = 0;
    int maxHeight = 0;
};

// The layer's settings ZE_IMAGE_MEMORY_CAP and ZE_IMAGE_FILE_CAP (bytes,
// 64 MiB each unless set), with no limit of their own on either side.
ImageLimits DefaultImageLimits();

// Whether a picture of this size stays within the limits.
bool ImageWithinLimits(std::int64_t width, std::int64_t height, const ImageLimits& limits);

struct ImageHeader {
    ImageKind kind;
    int width;
    int height;
};

// The kind and size of a picture from its first bytes; nothing for bytes of
// no known kind or a header that is cut or damaged.
std::optional<ImageHeader> ReadImageHeader(const void* data, std::size_t size);

// Decodes a whole picture into a new bitmap (the caller deletes it). Null for
// bytes of no known kind, a damaged picture, or one beyond the limits.
HBITMAP DecodeImage(const void* data, std::size_t size, COLORREF background, const ImageLimits& limits);

// What a decode took: the size the format's library gave rows at (a JPEG
// wanted smaller is decoded by the library at a fraction of its size), and
// the bytes held beside the bitmap while decoding.
struct ImageDecodeReport {
    int decodedWidth = 0;
    int decodedHeight = 0;
    std::uint64_t workBytes = 0;
};

// Decodes a picture into a new bitmap of width x height, at most its own
// size on each side (a larger size gives its own). A picture wanted smaller
// is made smaller as its rows are decoded, each pixel the mean of the
// pixels it stands for, so it is never held at its own size (BMP, whose
// bytes are the picture, excepted). The limits apply to the picture's own
// size. Null as for DecodeImage.
HBITMAP DecodeImageScaled(const void* data, std::size_t size, COLORREF background, const ImageLimits& limits, int width,
                          int height, ImageDecodeReport* report = nullptr);

// The device decompressor's call: the picture's bytes are pulled through a
// caller's buffer by the read callback until it answers 0.
using ImageReadCallback = DWORD (*)(void* buffer, DWORD size, LPARAM userValue);
using ImageProgressCallback = void (*)(HBITMAP bitmap, BOOL complete, LPARAM userValue);

struct ImageDecompressRequest {
    DWORD recordSize = sizeof(ImageDecompressRequest);
    BYTE* buffer = nullptr;  // work buffer the callback fills
    DWORD bufferSize = 0;
    DWORD bufferBytes = 0;
    HBITMAP* bitmapOut = nullptr;  // receives the decoded bitmap, or null
    void* render = nullptr;        // unused
    int bitDepth = 0;
    LPARAM userValue = 0;
    HDC dc = nullptr;  // its background colour fills transparent pixels
    int scalePercent = 100;
    int maxWidth = 0;
    int maxHeight = 0;
    ImageReadCallback read = nullptr;
    ImageProgressCallback progress = nullptr;
    COLORREF transparentOverride = 0xFFFFFFFF;  // none
};

// S_OK with *bitmapOut set; E_INVALIDARG for a record without buffer, read
// callback or output; E_FAIL (and *bitmapOut null) for a picture that cannot
// be decoded or passes the limits or the record's maximum size.
HRESULT DecompressImage(ImageDecompressRequest* request);

}  // namespace osl
