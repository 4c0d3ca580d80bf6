// Pictures decoded smaller than their own size: a JPEG is decoded by the
// library at a fraction of its size, PNG and GIF rows are averaged into the
// smaller picture as they are decoded, and no kind holds the picture at its
// own size on the way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "osl/activex/image_decoder.h"
#include "decoded_bitmap.h"
#include "osl/gdi/gdi.h"

// After the platform's headers (see the file).
#include "image_samples.h"

namespace osl {
namespace {

using namespace image_samples;

bool Near(COLORREF a, COLORREF b, int tolerance) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// Four quarters of red, green, blue and yellow.
Picture Quarters(int width, int height) {
    Picture p = Solid(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.At(x, y) =
                x < width / 2 ? (y < height / 2 ? 0xFFFF0000 : 0xFF00FF00) : (y < height / 2 ? 0xFF0000FF : 0xFFFFFF00);
    return p;
}

GifFrame QuartersGif(int width, int height, bool interlaced) {
    GifFrame gif{width, height, 0, 0, width, height, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00}, {}, -1, interlaced};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            gif.indexes.push_back(
                static_cast<std::uint8_t>(x < width / 2 ? (y < height / 2 ? 0 : 1) : (y < height / 2 ? 2 : 3)));
    return gif;
}

std::uint64_t PixelBytes(int width, int height) {
    return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4;
}

// Each kind of a 256 x 192 picture in four quarters, wanted at sizes below
// its own: the bitmap has the size asked for and each quarter its colour,
// the JPEG library was asked for the least eighth that covers it, and the
// decode held far less than the picture's own pixels beside the bitmap.
TEST(ImageScaledDecode, EachKindComesAtTheSizeAskedWithoutItsOwnSizeHeld) {
    constexpr int kWidth = 256;
    constexpr int kHeight = 192;
    const Picture picture = Quarters(kWidth, kHeight);
    struct Case {
        const char* name;
        Bytes bytes;
        int width;
        int height;
        SIZE library;   // the size the format's library gave rows at
        int tolerance;  // lossy kinds come back near
    } cases[] = {
        {"png", EncodePng(picture, false), 16, 12, {kWidth, kHeight}, 0},
        {"png with alpha", EncodePng(picture, true), 64, 48, {kWidth, kHeight}, 0},
        {"interlaced png", EncodeInterlacedPng(picture), 16, 12, {kWidth, kHeight}, 0},
        {"jpeg at an eighth", EncodeJpeg(picture, 95), 32, 24, {32, 24}, 12},
        {"jpeg between eighths", EncodeJpeg(picture, 95), 40, 20, {64, 48}, 12},
        {"jpeg wider than tall", EncodeJpeg(picture, 95), 100, 10, {128, 96}, 12},
        {"progressive jpeg", EncodeJpeg(picture, 95, true), 32, 24, {32, 24}, 12},
        {"gif", EncodeGif(QuartersGif(kWidth, kHeight, false)), 16, 12, {kWidth, kHeight}, 0},
        {"interlaced gif", EncodeGif(QuartersGif(kWidth, kHeight, true)), 16, 12, {kWidth, kHeight}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageDecodeReport report;
        Decoded decoded(DecodeImageScaled(c.bytes.data(), c.bytes.size(), RGB(255, 255, 255), ImageLimits{}, c.width,
                                          c.height, &report));
        ASSERT_TRUE(decoded.ok());
        EXPECT_EQ(decoded.Size().cx, c.width);
        EXPECT_EQ(decoded.Size().cy, c.height);
        EXPECT_EQ(report.decodedWidth, c.library.cx);
        EXPECT_EQ(report.decodedHeight, c.library.cy);
        EXPECT_LT(report.workBytes, PixelBytes(kWidth, kHeight) / 4);
        const int right = c.width - 1;
        const int bottom = c.height - 1;
        EXPECT_PRED3(Near, decoded.At(0, 0), RGB(255, 0, 0), c.tolerance);
        EXPECT_PRED3(Near, decoded.At(0, bottom), RGB(0, 255, 0), c.tolerance);
        EXPECT_PRED3(Near, decoded.At(right, 0), RGB(0, 0, 255), c.tolerance);
        EXPECT_PRED3(Near, decoded.At(right, bottom), RGB(255, 255, 0), c.tolerance);
    }
}

// Each pixel of the smaller picture is the mean of those it stands for: a
// one-pixel checkerboard of black and white halved is grey everywhere (a
// decode that picked pixels would give black or white), and a frame placed
// on a larger screen averages with the screen's background.
TEST(ImageScaledDecode, PixelsAreTheMeanOfThoseTheyStandFor) {
    Picture board = Solid(64, 64, 0xFF000000);
    GifFrame gifBoard{64, 64, 0, 0, 64, 64, {0x000000, 0xFFFFFF}, {}, -1, false};
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool white = (x + y) % 2 == 1;
            board.At(x, y) = white ? 0xFFFFFFFF : 0xFF000000;
            gifBoard.indexes.push_back(white ? 1 : 0);
        }
    GifFrame interlacedBoard = gifBoard;
    interlacedBoard.interlaced = true;
    const struct {
        const char* name;
        Bytes bytes;
    } boards[] = {
        {"png", EncodePng(board, false)},
        {"interlaced png", EncodeInterlacedPng(board)},
        {"gif", EncodeGif(gifBoard)},
        {"interlaced gif", EncodeGif(interlacedBoard)},
    };
    for (const auto& c : boards) {
        SCOPED_TRACE(c.name);
        Decoded decoded(DecodeImageScaled(c.bytes.data(), c.bytes.size(), 0, ImageLimits{}, 32, 32));
        ASSERT_TRUE(decoded.ok());
        for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {13, 17}, {31, 31}})
            EXPECT_PRED3(Near, decoded.At(x, y), RGB(128, 128, 128), 1) << x << "," << y;
    }

    // A 2 x 2 red frame in the middle of a 4 x 4 screen of background blue,
    // brought to 2 x 2: each pixel is one red and three blue.
    const GifFrame framed{4, 4, 1, 1, 2, 2, {0xFF0000, 0x000000}, {0, 0, 0, 0}, -1, false};
    const Bytes gif = EncodeGif(framed);
    Decoded decoded(DecodeImageScaled(gif.data(), gif.size(), RGB(0, 0, 252), ImageLimits{}, 2, 2));
    ASSERT_TRUE(decoded.ok());
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
        EXPECT_PRED3(Near, decoded.At(x, y), RGB(64, 0, 189), 1) << x << "," << y;
}

// Asked for more than its own size, or with its own size, a picture comes
// whole; the limits still hold for its own size however small it is wanted.
TEST(ImageScaledDecode, OwnSizeAndLimits) {
    const Picture picture = Quarters(40, 30);
    const Bytes png = EncodePng(picture, false);
    for (SIZE asked : {SIZE{40, 30}, SIZE{400, 300}, SIZE{400, 10}}) {
        ImageDecodeReport report;
        Decoded decoded(DecodeImageScaled(png.data(), png.size(), 0, ImageLimits{}, asked.cx, asked.cy, &report));
        ASSERT_TRUE(decoded.ok());
        EXPECT_EQ(decoded.Size().cx, std::min<LONG>(asked.cx, 40));
        EXPECT_EQ(decoded.Size().cy, std::min<LONG>(asked.cy, 30));
    }
    ImageLimits tight;
    tight.maxPixelBytes = PixelBytes(40, 30) - 1;
    EXPECT_EQ(DecodeImageScaled(png.data(), png.size(), 0, tight, 4, 3), nullptr);
    EXPECT_EQ(DecodeImageScaled(png.data(), png.size(), 0, ImageLimits{}, 0, 3), nullptr);
}

}  // namespace
}  // namespace osl
