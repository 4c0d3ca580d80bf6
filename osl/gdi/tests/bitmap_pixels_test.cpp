// Bitmaps written in place: the words the writer stores are the pixels read
// back, and a writer that fails or a size that cannot be made gives nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "osl/gdi/bitmap_pixels.h"
#include "osl/gdi/gdi.h"

namespace osl {
namespace {

TEST(BitmapPixels, WrittenWordsAreThePixels) {
    HBITMAP bitmap = CreateBitmapWithPixels(3, 2, [](std::uint8_t* rows, std::size_t stride) {
        EXPECT_GE(stride, 12u);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                const std::uint32_t word = 0x00102030u + static_cast<std::uint32_t>(y * 3 + x);
                std::memcpy(rows + y * stride + x * 4, &word, 4);
            }
        return true;
    });
    ASSERT_NE(bitmap, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(GetPixel(dc, 2, 1), RGB(0x10, 0x20, 0x35));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

TEST(BitmapPixels, FailedWriterOrBadSizeGivesNothing) {
    int calls = 0;
    auto refuse = [&](std::uint8_t*, std::size_t) {
        ++calls;
        return false;
    };
    EXPECT_EQ(CreateBitmapWithPixels(4, 4, refuse), nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(CreateBitmapWithPixels(0, 4, refuse), nullptr);
    EXPECT_EQ(CreateBitmapWithPixels(-3, 4, refuse), nullptr);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace osl
