// The picture decompressor: each kind decoded to its pixels, transparency
// over the background, the limits checked from the header, damaged bytes,
// and the decompressor's record-driven call.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "osl/activex/image_decoder.h"
#include "decoded_bitmap.h"
#include "osl/gdi/gdi.h"

// After the platform's headers (see the file).
#include "image_samples.h"

namespace osl {
namespace {

using namespace image_samples;

ImageLimits Unlimited() {
    return ImageLimits{};
}

HBITMAP Decode(const Bytes& bytes, COLORREF background = RGB(255, 255, 255), const ImageLimits& limits = Unlimited()) {
    return DecodeImage(bytes.data(), bytes.size(), background, limits);
}

COLORREF FromArgb(std::uint32_t argb) {
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

bool Near(COLORREF a, COLORREF b, int tolerance) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

Bytes Bmp24(int width, int height, std::uint32_t rgb) {
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    Bytes out(54 + stride * height, 0);
    out[0] = 'B';
    out[1] = 'M';
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out[at + i] = (v >> (8 * i)) & 0xFF;
    };
    put32(2, static_cast<std::uint32_t>(out.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    out[26] = 1;
    out[28] = 24;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &out[54 + y * stride + x * 3];
            p[0] = rgb & 0xFF;
            p[1] = (rgb >> 8) & 0xFF;
            p[2] = (rgb >> 16) & 0xFF;
        }
    return out;
}

Picture FourColours() {
    Picture p = Solid(8, 6, 0xFFFF0000);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            p.At(x, y) = x < 4 ? (y < 3 ? 0xFFFF0000 : 0xFF00FF00) : (y < 3 ? 0xFF0000FF : 0xFFFFFF00);
    return p;
}

struct KindCase {
    const char* name;
    Bytes bytes;
    ImageKind kind;
    int tolerance;  // lossy kinds come back near, not exact
};

TEST(ImageDecoderTest, EachKindDecodesToItsSizeAndColours) {
    const Picture picture = FourColours();
    GifFrame gif{8, 6, 0, 0, 8, 6, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00}, {}, -1, false};
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            gif.indexes.push_back(static_cast<std::uint8_t>(x < 4 ? (y < 3 ? 0 : 1) : (y < 3 ? 2 : 3)));
    const KindCase cases[] = {
        {"png", EncodePng(picture, false), ImageKind::kPng, 0},
        {"png with alpha", EncodePng(picture, true), ImageKind::kPng, 0},
        {"jpeg", EncodeJpeg(picture, 100), ImageKind::kJpeg, 40},
        {"progressive jpeg", EncodeJpeg(picture, 100, true), ImageKind::kJpeg, 40},
        {"gif", EncodeGif(gif), ImageKind::kGif, 0},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ImageHeader> header = ReadImageHeader(c.bytes.data(), c.bytes.size());
        ASSERT_TRUE(header);
        EXPECT_EQ(header->kind, c.kind);
        EXPECT_EQ(header->width, 8);
        EXPECT_EQ(header->height, 6);
        Decoded decoded(Decode(c.bytes));
        ASSERT_TRUE(decoded.ok());
        EXPECT_EQ(decoded.Size().cx, 8);
        EXPECT_EQ(decoded.Size().cy, 6);
        // Corners sit well inside each quarter, away from lossy edges.
        for (auto [x, y] : {std::pair{0, 0}, {7, 0}, {0, 5}, {7, 5}})
            EXPECT_PRED3(Near, decoded.At(x, y), FromArgb(picture.argb[y * 8 + x]), c.tolerance) << x << "," << y;
    }

    const Bytes bmp = Bmp24(5, 3, 0x336699);
    Decoded decoded(Decode(bmp));
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(ReadImageHeader(bmp.data(), bmp.size())->kind, ImageKind::kBmp);
    EXPECT_EQ(decoded.At(4, 2), RGB(0x33, 0x66, 0x99));
}

TEST(ImageDecoderTest, TransparencyShowsTheBackground) {
    Picture picture = Solid(4, 1, 0xFF102030);
    picture.At(1, 0) = 0x00FFFFFF;  // fully transparent
    picture.At(2, 0) = 0x80000000;  // half black
    const COLORREF background = RGB(200, 100, 50);
    Decoded png(Decode(EncodePng(picture, true), background));
    ASSERT_TRUE(png.ok());
    EXPECT_EQ(png.At(0, 0), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(png.At(1, 0), background);
    EXPECT_PRED3(Near, png.At(2, 0), RGB(100, 50, 25), 3);

    // A GIF frame smaller than its screen, with a transparent index: the
    // uncovered screen and the transparent pixels show the background.
    const GifFrame frame{6, 4, 2, 1, 2, 2, {0x000000, 0xFF0000}, {1, 0, 0, 1}, 0, false};
    Decoded gif(Decode(EncodeGif(frame), background));
    ASSERT_TRUE(gif.ok());
    EXPECT_EQ(gif.Size().cx, 6);
    EXPECT_EQ(gif.Size().cy, 4);
    EXPECT_EQ(gif.At(0, 0), background);
    EXPECT_EQ(gif.At(2, 1), RGB(255, 0, 0));
    EXPECT_EQ(gif.At(3, 1), background);
    EXPECT_EQ(gif.At(3, 2), RGB(255, 0, 0));
}

TEST(ImageDecoderTest, InterlacedGifRowsLandInPlace) {
    GifFrame frame{1, 11, 0, 0, 1, 11, {0x000000, 0xFFFFFF}, {}, -1, true};
    for (int y = 0; y < 11; ++y)
        frame.indexes.push_back(static_cast<std::uint8_t>(y % 3 == 0 ? 1 : 0));
    Decoded gif(Decode(EncodeGif(frame)));
    ASSERT_TRUE(gif.ok());
    for (int y = 0; y < 11; ++y)
        EXPECT_EQ(gif.At(0, y), y % 3 == 0 ? RGB(255, 255, 255) : RGB(0, 0, 0)) << y;
}

// A header that claims a huge picture over a few bytes: the limits refuse it
// from the header alone.
Bytes WithJpegSize(Bytes jpeg, std::uint16_t width, std::uint16_t height) {
    for (std::size_t i = 0; i + 8 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            jpeg[i + 5] = height >> 8;
            jpeg[i + 6] = height & 0xFF;
            jpeg[i + 7] = width >> 8;
            jpeg[i + 8] = width & 0xFF;
            break;
        }
    return jpeg;
}

TEST(ImageDecoderTest, LimitsRefuseFromTheHeader) {
    const Picture small = Gradient(20, 10);  // 800 bytes of pixels
    const Bytes png = EncodePng(small, false);
    struct Case {
        const char* name;
        ImageLimits limits;
        bool decodes;
    } cases[] = {
        {"pixels at the cap", {800, 0, 0, 0}, true},
        {"pixels over the cap", {799, 0, 0, 0}, false},
        {"file over its cap", {0, png.size() - 1, 0, 0}, false},
        {"file at its cap", {0, png.size(), 0, 0}, true},
        {"wider than allowed", {0, 0, 19, 0}, false},
        {"taller than allowed", {0, 0, 0, 9}, false},
        {"at the largest size", {0, 0, 20, 10}, true},
    };
    for (const Case& c : cases) {
        Decoded decoded(Decode(png, RGB(0, 0, 0), c.limits));
        EXPECT_EQ(decoded.ok(), c.decodes) << c.name;
    }

    const ImageLimits defaults = DefaultImageLimits();
    EXPECT_EQ(defaults.maxPixelBytes, 64u << 20);
    const Bytes hugeJpeg = WithJpegSize(EncodeJpeg(small, 80), 60000, 60000);
    ASSERT_EQ(ReadImageHeader(hugeJpeg.data(), hugeJpeg.size())->width, 60000);
    EXPECT_EQ(Decode(hugeJpeg, 0, defaults), nullptr);
    GifFrame bigScreen{60000, 60000, 0, 0, 1, 1, {0, 0xFFFFFF}, {1}, -1, false};
    EXPECT_EQ(Decode(EncodeGif(bigScreen), 0, defaults), nullptr);
}

TEST(ImageDecoderTest, CapSettingsTakeOnlyPositiveNumbers) {
    struct Case {
        const char* text;
        std::uint64_t cap;
    } cases[] = {
        {"1000", 1000},      {"-1", 64u << 20},
        {"+5", 64u << 20},   {" 5", 64u << 20},
        {"0", 64u << 20},    {"12MB", 64u << 20},
        {"many", 64u << 20}, {"18446744073709551616", 64u << 20},  // one past 64 bits
    };
    for (const Case& c : cases) {
        ASSERT_EQ(setenv("ZE_IMAGE_MEMORY_CAP", c.text, 1), 0);
        ASSERT_EQ(setenv("ZE_IMAGE_FILE_CAP", c.text, 1), 0);
        const ImageLimits limits = DefaultImageLimits();
        EXPECT_EQ(limits.maxPixelBytes, c.cap) << c.text;
        EXPECT_EQ(limits.maxFileBytes, c.cap) << c.text;
    }
    unsetenv("ZE_IMAGE_MEMORY_CAP");
    unsetenv("ZE_IMAGE_FILE_CAP");
}

struct Source {
    const Bytes* bytes;
    std::size_t offset = 0;
    int calls = 0;
};

DWORD ReadSource(void* buffer, DWORD size, LPARAM user) {
    auto* source = reinterpret_cast<Source*>(user);
    ++source->calls;
    const std::size_t take = std::min<std::size_t>(size, source->bytes->size() - source->offset);
    if (take == 0)
        return 0;  // an empty vector may hold no storage at all
    std::memcpy(buffer, source->bytes->data() + source->offset, take);
    source->offset += take;
    return static_cast<DWORD>(take);
}

// What both entries make of some bytes: the size of the picture, or nothing
// when they refuse them. The direct call and the record-driven call agree,
// and a refusal is E_FAIL with no bitmap.
std::optional<SIZE> DecodedSize(const Bytes& bytes) {
    const Decoded direct(Decode(bytes));
    Source source{&bytes};
    std::vector<BYTE> work(64);
    HBITMAP bitmap = reinterpret_cast<HBITMAP>(1);
    ImageDecompressRequest request;
    request.buffer = work.data();
    request.bufferSize = static_cast<DWORD>(work.size());
    request.bitmapOut = &bitmap;
    request.userValue = reinterpret_cast<LPARAM>(&source);
    request.maxWidth = 10000;
    request.maxHeight = 10000;
    request.read = ReadSource;
    const HRESULT answer = DecompressImage(&request);
    const Decoded throughRecord(answer == S_OK ? bitmap : nullptr);
    EXPECT_EQ(answer == S_OK, direct.ok()) << "both entries refuse the same bytes";
    if (!direct.ok()) {
        EXPECT_EQ(answer, E_FAIL);
        EXPECT_EQ(bitmap, nullptr);
        return std::nullopt;
    }
    return direct.Size();
}

// The size the header of some bytes gives.
std::optional<SIZE> HeaderSize(const Bytes& bytes) {
    const std::optional<ImageHeader> header = ReadImageHeader(bytes.data(), bytes.size());
    if (!header)
        return std::nullopt;
    return SIZE{header->width, header->height};
}

bool SameSize(const std::optional<SIZE>& a, const std::optional<SIZE>& b) {
    return a.has_value() == b.has_value() && (!a || (a->cx == b->cx && a->cy == b->cy));
}

// What a cut picture gives once its header is whole but some of its pixels
// are missing.
enum class CutPixels {
    refused,   // PNG, GIF and BMP: nothing
    finished,  // the JPEG library finishes a cut picture (its warnings are not fatal)
    either,    // a progressive JPEG: finished, or refused when the cut spoils a scan's header
};

// Every cut short of the whole file, and every 13th byte flipped alone. Bytes
// with no readable header are refused; a cut that keeps the header gives what
// the kind's CutPixels says, and a cut that leaves all the pixels (a PNG
// without its end chunk) the whole picture. A flipped byte either spoils the
// picture, which is then refused, or leaves one of the size its header gives.
TEST(ImageDecoderTest, DamagedBytesAreRefusedOrKeepTheirHeadersSize) {
    const Picture picture = Gradient(24, 16);
    GifFrame gif{4, 4, 0, 0, 4, 4, {0, 0xFF0000, 0x00FF00, 0x0000FF}, {}, -1, false};
    for (int i = 0; i < 16; ++i)
        gif.indexes.push_back(static_cast<std::uint8_t>(i % 4));
    struct Sample {
        const char* name;
        Bytes bytes;
        CutPixels cut;
        std::size_t trailer = 0;  // bytes after the last pixel
    };
    constexpr std::size_t kPngEndChunk = 12;
    const Sample samples[] = {
        {"png", EncodePng(picture, true), CutPixels::refused, kPngEndChunk},
        {"jpeg", EncodeJpeg(picture, 90), CutPixels::finished},
        {"progressive jpeg", EncodeJpeg(picture, 90, true), CutPixels::either},
        {"gif", EncodeGif(gif), CutPixels::refused},
        {"bmp", Bmp24(7, 5, 0x123456), CutPixels::refused},
    };
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.name);
        const std::optional<SIZE> whole = HeaderSize(sample.bytes);
        ASSERT_TRUE(whole);
        ASSERT_TRUE(SameSize(DecodedSize(sample.bytes), whole)) << "the whole file decodes";
        for (std::size_t cut = 0; cut < sample.bytes.size(); cut += 7) {
            SCOPED_TRACE("cut at " + std::to_string(cut));
            const Bytes part(sample.bytes.begin(), sample.bytes.begin() + static_cast<std::ptrdiff_t>(cut));
            const std::optional<SIZE> header = HeaderSize(part);
            const std::optional<SIZE> size = DecodedSize(part);
            if (!header) {
                EXPECT_FALSE(size);
                continue;
            }
            if (cut + sample.trailer >= sample.bytes.size()) {
                EXPECT_TRUE(SameSize(size, whole)) << "every pixel is there";
                continue;
            }
            switch (sample.cut) {
            case CutPixels::refused: EXPECT_FALSE(size); break;
            case CutPixels::finished: EXPECT_TRUE(SameSize(size, header)); break;
            case CutPixels::either: EXPECT_TRUE(!size || SameSize(size, header)); break;
            }
        }
        for (std::size_t at = 0; at < sample.bytes.size(); at += 13) {
            Bytes flipped = sample.bytes;
            flipped[at] ^= 0x5A;
            const std::optional<SIZE> size = DecodedSize(flipped);
            EXPECT_TRUE(!size || SameSize(size, HeaderSize(flipped))) << "flipped at " << at;
            if (at == 0)
                EXPECT_FALSE(size) << "with its first byte flipped no kind is known";
        }
    }
    const Bytes junk = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};
    EXPECT_FALSE(ReadImageHeader(junk.data(), junk.size()));
    EXPECT_FALSE(DecodedSize(junk));
    EXPECT_EQ(DecodeImage(nullptr, 0, 0, Unlimited()), nullptr);
}

TEST(ImageDecoderTest, DecompressPullsBytesThroughTheCallersBuffer) {
    Picture picture = Gradient(40, 30);
    picture.At(0, 0) = 0x00000000;  // transparent: the DC's background shows
    const Bytes png = EncodePng(picture, true);
    Source source{&png};
    std::vector<BYTE> work(1024);
    HBITMAP bitmap = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    SetBkColor(dc, RGB(1, 2, 3));
    ImageDecompressRequest request;
    request.buffer = work.data();
    request.bufferSize = static_cast<DWORD>(work.size());
    request.bitmapOut = &bitmap;
    request.userValue = reinterpret_cast<LPARAM>(&source);
    request.dc = dc;
    request.maxWidth = 10000;
    request.maxHeight = 10000;
    request.read = ReadSource;
    EXPECT_EQ(DecompressImage(&request), S_OK);
    EXPECT_EQ(source.calls, static_cast<int>(png.size() / 1024) + 2);  // full buffers, the rest, then 0
    DeleteDC(dc);
    {
        Decoded decoded(bitmap);
        ASSERT_TRUE(decoded.ok());
        EXPECT_EQ(decoded.Size().cx, 40);
        EXPECT_EQ(decoded.At(0, 0), RGB(1, 2, 3));
    }

    // The record's own largest size, and records that cannot be served.
    Source again{&png};
    request.userValue = reinterpret_cast<LPARAM>(&again);
    request.maxWidth = 39;
    EXPECT_EQ(DecompressImage(&request), E_FAIL);
    EXPECT_EQ(bitmap, nullptr);
    ImageDecompressRequest noBuffer = request;
    noBuffer.buffer = nullptr;
    EXPECT_EQ(DecompressImage(&noBuffer), E_INVALIDARG);
    EXPECT_EQ(DecompressImage(nullptr), E_INVALIDARG);
}

}  // namespace
}  // namespace osl
