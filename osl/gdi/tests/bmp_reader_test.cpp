// The BMP reader: the common pixel formats, packed DIBs, damaged files and
// palette indexes out of range.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "canvas.h"

namespace osl {
namespace {

using testing::kBlue;
using testing::kRed;
using testing::kWhite;

// Builds BMP files byte by byte in memory, feeds them to the reader and checks the result pixel by
// pixel. The two Put helpers write little-endian fields into a buffer that must already be large
// enough, and BmpFile uses them to lay out a whole file. A bitmap that loads goes to a Probe,
// which selects it into a memory DC so that its colours can be read whatever its depth. Damaged
// input is mostly made by changing or cutting a file that is known to load, and must give a null
// handle.
void PutU16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    out[at] = v & 0xFF;
    out[at + 1] = (v >> 8) & 0xFF;
}
void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = (v >> (8 * i)) & 0xFF;
}

// A bitmap file: file header, 40-byte info header, extra (masks or colour
// table) and pixel rows.
std::vector<std::uint8_t> BmpFile(std::int32_t width, std::int32_t height, int bits, std::uint32_t compression,
                                  const std::vector<std::uint8_t>& extra, const std::vector<std::uint8_t>& pixels,
                                  std::uint32_t colorsUsed = 0) {
    constexpr std::size_t kHeaders = 14 + 40;
    // The vector starts zeroed, so header fields not written below, such as the image size, read
    // as 0.
    std::vector<std::uint8_t> out(kHeaders + extra.size() + pixels.size());
    out[0] = 'B';
    out[1] = 'M';
    // Pixels start right after the extra bytes: with an 8-byte palette the offset is 14 + 40 + 8 =
    // 62.
    PutU32(out, 10, static_cast<std::uint32_t>(14 + 40 + extra.size()));
    PutU32(out, 14, 40);
    // The cast keeps the bits of a negative number, so a height of -2 is stored as 0xFFFFFFFE and
    // marks a top-down file.
    PutU32(out, 18, static_cast<std::uint32_t>(width));
    PutU32(out, 22, static_cast<std::uint32_t>(height));
    PutU16(out, 26, 1);
    PutU16(out, 28, static_cast<std::uint32_t>(bits));
    PutU32(out, 30, compression);
    PutU32(out, 46, colorsUsed);
    std::copy(extra.begin(), extra.end(), out.begin() + static_cast<std::ptrdiff_t>(kHeaders));
    std::copy(pixels.begin(), pixels.end(), out.begin() + static_cast<std::ptrdiff_t>(kHeaders + extra.size()));
    PutU32(out, 2, static_cast<std::uint32_t>(out.size()));
    return out;
}

// Owns the bitmap it is given: the destructor deletes it, so a caller must not delete it as well.
struct Probe {
    explicit Probe(HBITMAP bitmap) : bitmap(bitmap), dc(CreateCompatibleDC(nullptr)) { old = SelectObject(dc, bitmap); }
    ~Probe() {
        // The bitmap has to leave the DC before either of them is deleted.
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
    HBITMAP bitmap;
    HDC dc;
    HGDIOBJ old = nullptr;
};

TEST(BmpReader, ReadsTheCommonFormats) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
    };
    // Each file is 2x2: top-left red, the rest blue (rows bottom-up unless top-down).
    const std::vector<std::uint8_t> palette = {255, 0, 0, 0, 0, 0, 255, 0};  // 0 blue, 1 red
    // Rows are padded to 4 bytes, and colours are stored blue, green, red. Below 8 bits the
    // leftmost pixel sits in the highest bits: 0x10 is red then blue at 4 bits, and 0x80 is the
    // same at 1 bit. The 1-bit case leaves the colour count at 0, which stands for the full table
    // of two.
    const Case cases[] = {
        {"24-bit", BmpFile(2, 2, 24, BI_RGB, {}, {255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 255, 255, 0, 0, 255, 0})},
        {"32-bit", BmpFile(2, 2, 32, BI_RGB, {}, {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0})},
        {"top-down 24-bit", BmpFile(2, -2, 24, BI_RGB, {}, {0, 0, 255, 255, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0})},
        {"8-bit", BmpFile(2, 2, 8, BI_RGB, palette, {0, 0, 0, 0, 1, 0, 0, 0}, 2)},
        {"4-bit", BmpFile(2, 2, 4, BI_RGB, palette, {0x00, 0, 0, 0, 0x10, 0, 0, 0}, 2)},
        {"1-bit", BmpFile(2, 2, 1, BI_RGB, palette, {0x00, 0, 0, 0, 0x80, 0, 0, 0})},
        {"16-bit 5-6-5", BmpFile(2, 2, 16, BI_BITFIELDS, {0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0},
                                 {0x1F, 0x00, 0x1F, 0x00, 0x00, 0xF8, 0x1F, 0x00})},
    };
    for (const Case& k : cases) {
        HBITMAP bitmap = CreateBitmapFromBmp(k.file.data(), k.file.size());
        ASSERT_NE(bitmap, nullptr) << k.name;
        BITMAP bm;
        GetObject(bitmap, sizeof(bm), &bm);
        EXPECT_EQ(bm.bmWidth, 2) << k.name;
        // The top-down file stores -2, but the bitmap must still report a positive height.
        EXPECT_EQ(bm.bmHeight, 2) << k.name;
        Probe p(bitmap);
        EXPECT_EQ(p.At(0, 0), kRed) << k.name;
        EXPECT_EQ(p.At(1, 0), kBlue) << k.name;
        EXPECT_EQ(p.At(0, 1), kBlue) << k.name;
        EXPECT_EQ(p.At(1, 1), kBlue) << k.name;
    }
}

TEST(BmpReader, PackedDibIsTheFileWithoutItsFileHeader) {
    const auto file = BmpFile(1, 1, 24, BI_RGB, {}, {0, 0, 255, 0});
    // A packed DIB carries no pixel offset, so the reader has to work out from the info header
    // where the pixels begin. Here 44 bytes remain: 40 of header and one padded row.
    HBITMAP bitmap = CreateBitmapFromPackedDib(file.data() + 14, file.size() - 14);
    ASSERT_NE(bitmap, nullptr);
    Probe p(bitmap);
    EXPECT_EQ(p.At(0, 0), kRed);
}

TEST(BmpReader, RejectsDamagedFiles) {
    // The file is 70 bytes long: 54 of headers and two rows of 8. It must load first, or the
    // rejections of its altered copies would prove nothing.
    const auto good = BmpFile(2, 2, 24, BI_RGB, {}, std::vector<std::uint8_t>(16, 0));
    HBITMAP readable = CreateBitmapFromBmp(good.data(), good.size());
    ASSERT_NE(readable, nullptr);
    DeleteObject(readable);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
    };
    // Sizes matter in several cases: the huge one would need 300000 * 100000 bytes of pixels, more
    // than 32 bits can count, and three colours are more than one bit can index.
    std::vector<Case> cases = {
        {"empty", {}},
        {"truncated pixels", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
        {"truncated header", std::vector<std::uint8_t>(good.begin(), good.begin() + 30)},
        {"run-length", BmpFile(2, 2, 8, 1, std::vector<std::uint8_t>(8, 0), std::vector<std::uint8_t>(8, 0))},
        {"zero width", BmpFile(0, 2, 24, BI_RGB, {}, {})},
        {"huge", BmpFile(100000, 100000, 24, BI_RGB, {}, {})},
        {"odd depth", BmpFile(2, 2, 7, BI_RGB, {}, std::vector<std::uint8_t>(16, 0))},
        {"too many colours",
         BmpFile(2, 2, 1, BI_RGB, std::vector<std::uint8_t>(12, 0), std::vector<std::uint8_t>(8, 0), 3)},
        {"bit fields on 24 bits",
         BmpFile(2, 2, 24, BI_BITFIELDS, std::vector<std::uint8_t>(12, 0), std::vector<std::uint8_t>(16, 0))},
    };
    auto badMagic = good;
    badMagic[0] = 'X';
    cases.push_back({"bad magic", badMagic});
    auto offsetPastEnd = good;
    // Adding the 16 bytes of pixels to this offset gives exactly 2^32, which wraps to 0 in 32-bit
    // arithmetic, so a bounds check on such a sum would let it through.
    PutU32(offsetPastEnd, 10, 0xFFFFFFF0u);
    cases.push_back({"pixel offset past the end", offsetPastEnd});
    auto offsetInHeader = good;
    PutU32(offsetInHeader, 10, 20);
    cases.push_back({"pixel offset inside the header", offsetInHeader});
    auto hugeHeader = good;
    PutU32(hugeHeader, 14, 0x7FFFFFFF);
    cases.push_back({"header size beyond the data", hugeHeader});
    for (const Case& k : cases)
        EXPECT_EQ(CreateBitmapFromBmp(k.file.data(), k.file.size()), nullptr) << k.name;
    EXPECT_EQ(CreateBitmapFromBmp(nullptr, 100), nullptr);
    // Twenty bytes are just half of the 40-byte info header.
    EXPECT_EQ(CreateBitmapFromPackedDib(good.data() + 14, 20), nullptr);
}

TEST(BmpReader, PaletteIndexBeyondTheTableReadsBlack) {
    const std::vector<std::uint8_t> palette = {255, 255, 255, 0};  // one entry: white
    // Index 7 fits in 8 bits but lies outside the one-entry table; the file still loads and that
    // pixel turns black.
    const auto file = BmpFile(2, 1, 8, BI_RGB, palette, {0, 7, 0, 0}, 1);
    Probe p(CreateBitmapFromBmp(file.data(), file.size()));
    EXPECT_EQ(p.At(0, 0), kWhite);
    EXPECT_EQ(p.At(1, 0), RGB(0, 0, 0));
}

}  // namespace
}  // namespace osl
