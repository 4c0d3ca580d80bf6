// Borders, lines and transparent bitmaps drawn on a small memory bitmap and
// read back pixel by pixel as a picture: '.' is the untouched background,
// W, G, D and K the border colours, R the caller's colour.
#include <gtest/gtest.h>

#include <string>

#include "osl/gdi/gdi.h"
#include "ze_helper_block.h"

namespace {

// Draws with the helpers into an off-screen bitmap and compares the result with pictures made of
// letters. Canvas owns the device context and its bitmap, and its Picture method turns every pixel
// into a letter, so a failure shows both pictures as text. The two border tests run over tables of
// BorderCase, with CanvasFor sizing each canvas from the expected picture, and ImageBitmap
// supplies the source for the transparent blits. The background value differs from the colours of
// the other letters, so a pixel nobody painted stays visible as '.'.
constexpr osl::COLORREF kBackground = osl::RGB(1, 2, 3);
// Passed as the caller's colour for every border style. Styles with fixed colours must show no R
// in their pictures, which proves that they ignore it.
constexpr osl::COLORREF kRed = osl::RGB(255, 0, 0);
// Destination fill of the transparent blits, different from both the red image pixels and the key
// colour.
constexpr osl::COLORREF kBlue = osl::RGB(0, 0, 255);

// A memory DC over a 32-bit bitmap filled with one colour.
class Canvas {
public:
    // The fill comes last because it paints through the device context and so needs the bitmap
    // selected. A bitmap created without initial bits has no defined content until then.
    Canvas(int width, int height, osl::COLORREF fill = kBackground) : width_(width), height_(height) {
        dc_ = osl::CreateCompatibleDC(nullptr);
        bitmap_ = osl::CreateBitmap(width, height, 1, 32, nullptr);
        previous_ = osl::SelectObject(dc_, bitmap_);
        Fill(osl::RECT{0, 0, width, height}, fill);
    }
    // The bitmap is taken out of the device context before it is deleted, since GDI does not
    // delete a bitmap that is still selected.
    ~Canvas() {
        osl::SelectObject(dc_, previous_);
        osl::DeleteObject(bitmap_);
        osl::DeleteDC(dc_);
    }
    // A copy would release the same handles twice. CanvasFor can still return a Canvas by value,
    // because the returned temporary is built directly in the caller's variable.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    osl::HDC dc() const { return dc_; }
    osl::HBITMAP bitmap() const { return bitmap_; }

    void Fill(const osl::RECT& rect, osl::COLORREF color) const {
        osl::HBRUSH brush = osl::CreateSolidBrush(color);
        osl::FillRect(dc_, &rect, brush);
        osl::DeleteObject(brush);
    }

    // One text row per pixel row, one letter per pixel.
    std::string Picture() const {
        // Every row ends with a newline, the last one included, so the expected pictures need that
        // final newline too.
        std::string out;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x)
                out.push_back(Letter(osl::GetPixel(dc_, x, y)));
            out.push_back('\n');
        }
        return out;
    }

private:
    static char Letter(osl::COLORREF c) {
        if (c == kBackground)
            return '.';
        if (c == osl::RGB(0xFF, 0xFF, 0xFF))
            return 'W';
        if (c == osl::RGB(0x8C, 0x8E, 0x8C))
            return 'G';
        if (c == osl::RGB(0x52, 0x4D, 0x52))
            return 'D';
        if (c == osl::RGB(0, 0, 0))
            return 'K';
        if (c == kRed)
            return 'R';
        if (c == kBlue)
            return 'B';
        // No expected picture holds a '?', so a pixel of an unlisted colour fails the comparison.
        return '?';
    }

    int width_;
    int height_;
    osl::HDC dc_;
    osl::HBITMAP bitmap_;
    // The bitmap the device context held before ours, kept so that the destructor can put it back.
    osl::HGDIOBJ previous_;
};

// A background canvas as large as the expected picture.
Canvas CanvasFor(const std::string& picture) {
    const auto width = static_cast<int>(picture.find('\n'));
    // Each row takes its width plus one newline: 35 characters at width 6 give 35 / 7 = 5 rows.
    // Rows must be equally long, and at least one newline is required, since find would otherwise
    // give npos and npos + 1 wraps to a zero divisor.
    const auto height = static_cast<int>(picture.size() / (picture.find('\n') + 1));
    return Canvas(width, height);
}

// One border call and its result. The right and bottom of rect are exclusive, so {1, 1, 5, 4}
// covers columns 1 to 4 and rows 1 to 3. The picture also sets the canvas size, and name only
// labels a failure.
struct BorderCase {
    const char* name;
    osl::RECT rect;
    int style;
    const char* picture;
};

TEST(DrawBorder, PaintsEachStyle) {
    // Swapped corners must give the same picture as ordered ones. A rectangle one pixel wide or
    // high becomes a black line whatever the style, with its last pixel left out: {1, 2, 5, 3}
    // paints columns 1 to 3 and not 4.
    const BorderCase cases[] = {
        {"etched",
         {0, 0, 6, 5},
         0,
         "GGGGGW\n"
         "GWWWGW\n"
         "GW..GW\n"
         "GGGGGW\n"
         "WWWWWW\n"},
        {"etched, reversed corners",
         {6, 5, 0, 0},
         0,
         "GGGGGW\n"
         "GWWWGW\n"
         "GW..GW\n"
         "GGGGGW\n"
         "WWWWWW\n"},
        {"etched, two rows",
         {0, 0, 10, 2},
         0,
         "GGGGGGGGGW\n"
         "WWWWWWWWWW\n"},
        {"etched, three rows: grey inner line, no white",
         {0, 0, 10, 3},
         0,
         "GGGGGGGGGW\n"
         "GGGGGGGGGW\n"
         "WWWWWWWWWW\n"},
        {"plain frame",
         {1, 1, 5, 4},
         1,
         "......\n"
         ".RRRR.\n"
         ".R..R.\n"
         ".RRRR.\n"
         "......\n"},
        {"button",
         {0, 0, 6, 5},
         2,
         "KKKKKK\n"
         "KWWWWK\n"
         "KW..WK\n"
         "KWWWWK\n"
         "KKKKKK\n"},
        {"thin sunken",
         {1, 1, 5, 4},
         3,
         "......\n"
         ".GGGG.\n"
         ".G..W.\n"
         ".WWWW.\n"
         "......\n"},
        {"raised",
         {0, 0, 6, 5},
         4,
         ".....D\n"
         ".WWWGD\n"
         ".W..GD\n"
         ".GGGGD\n"
         "DDDDDD\n"},
        {"pressed button",
         {0, 0, 6, 5},
         5,
         "WWWWWW\n"
         "WKKKKW\n"
         "WK..KW\n"
         "WKKKKW\n"
         "WWWWWW\n"},
        {"unknown style",
         {0, 0, 6, 5},
         6,
         "......\n"
         "......\n"
         "......\n"
         "......\n"
         "......\n"},
        {"one pixel wide: one black line",
         {2, 1, 3, 5},
         1,
         "......\n"
         "..K...\n"
         "..K...\n"
         "..K...\n"
         "......\n"},
        {"one pixel high",
         {1, 2, 5, 3},
         0,
         "......\n"
         "......\n"
         ".KKK..\n"
         "......\n"
         "......\n"},
    };
    for (const BorderCase& c : cases) {
        // A new canvas for each case keeps pixels of one style out of the next picture.
        Canvas canvas = CanvasFor(c.picture);
        ZeDrawBorder(canvas.dc(), c.rect, c.style, kRed);
        EXPECT_EQ(canvas.Picture(), c.picture) << c.name;
    }
}

TEST(DrawGapBorder, LeavesTheTopRowsOpenForTheCaption) {
    // All cases use a gap from column 3 that is 4 wide, so columns 3 to 6 of the top row stay
    // background. In the etched case the white inner row stays open through column 7. Style 5
    // exists only for ZeDrawBorder and must paint nothing here.
    const BorderCase cases[] = {
        {"plain frame",
         {0, 0, 10, 3},
         1,
         "RRR....RRR\n"
         "R........R\n"
         "RRRRRRRRRR\n"},
        {"thin sunken",
         {0, 0, 10, 3},
         3,
         "GGG....GGG\n"
         "G........W\n"
         "WWWWWWWWWW\n"},
        {"etched",
         {0, 0, 10, 5},
         0,
         "GGG....GGW\n"
         "GWW.....GW\n"
         "GW......GW\n"
         "GGGGGGGGGW\n"
         "WWWWWWWWWW\n"},
        {"no style 5",
         {0, 0, 10, 3},
         5,
         "..........\n"
         "..........\n"
         "..........\n"},
    };
    for (const BorderCase& c : cases) {
        Canvas canvas = CanvasFor(c.picture);
        ZeDrawGapBorder(canvas.dc(), c.rect, c.style, 3, 4, kRed);
        EXPECT_EQ(canvas.Picture(), c.picture) << c.name;
    }
}

TEST(DrawLine, LeavesTheEndOutAndRestoresTheDC) {
    Canvas canvas(5, 1);
    // ZeDrawLine switches the mode to TRANSPARENT while it draws, so the test starts from the
    // other mode; otherwise a missing restore would go unnoticed.
    osl::SetBkMode(canvas.dc(), osl::OPAQUE);
    EXPECT_EQ(ZeDrawLine(canvas.dc(), 0, 0, 3, 0, kRed, 1, 0), 0);
    EXPECT_EQ(canvas.Picture(), "RRR..\n");
    EXPECT_EQ(osl::GetBkMode(canvas.dc()), osl::OPAQUE);
}

// A 4x3 image in the key colour with a red middle pixel pair, selected
// into no device context, as callers hand bitmaps over.
class ImageBitmap {
public:
    explicit ImageBitmap(osl::COLORREF key) : bitmap_(osl::CreateBitmap(4, 3, 1, 32, nullptr)) {
        osl::HDC dc = osl::CreateCompatibleDC(nullptr);
        osl::HGDIOBJ previous = osl::SelectObject(dc, bitmap_);
        FillWith(dc, osl::RECT{0, 0, 4, 3}, key);
        // Covers columns 1 and 2 of row 1, leaving a ring of key colour around the pair.
        FillWith(dc, osl::RECT{1, 1, 3, 2}, kRed);
        // A bitmap can be selected into only one device context at a time, and
        // ZeDrawTransparentBitmap selects this one into its own, so it has to be released here
        // first.
        osl::SelectObject(dc, previous);
        osl::DeleteDC(dc);
    }
    // The drawing function leaves the bitmap to its caller, so it is deleted here.
    ~ImageBitmap() { osl::DeleteObject(bitmap_); }
    ImageBitmap(const ImageBitmap&) = delete;
    ImageBitmap& operator=(const ImageBitmap&) = delete;

    osl::HBITMAP bitmap() const { return bitmap_; }

private:
    static void FillWith(osl::HDC dc, const osl::RECT& rect, osl::COLORREF color) {
        osl::HBRUSH brush = osl::CreateSolidBrush(color);
        osl::FillRect(dc, &rect, brush);
        osl::DeleteObject(brush);
    }

    osl::HBITMAP bitmap_;
};

TEST(DrawTransparentBitmap, LeavesTheKeyColourOut) {
    // This colour has no letter of its own, so a key pixel copied by mistake would appear as '?'.
    const osl::COLORREF key = osl::RGB(0, 128, 128);
    const ImageBitmap image(key);

    Canvas whole(6, 4, kBlue);
    // Both colours differ from the white and black that the function sets on the destination, so
    // the checks at the end can tell a restored value from a leftover one.
    osl::SetBkColor(whole.dc(), kRed);
    osl::SetTextColor(whole.dc(), key);
    // The zero width and height stand for the bitmap's own 4 by 3. Drawn at (1, 1), the red pair
    // from columns 1 and 2 of row 1 lands on columns 2 and 3 of row 2.
    ZeDrawTransparentBitmap(whole.dc(), image.bitmap(), 1, 1, key, 0, 0, 0, 0);
    EXPECT_EQ(whole.Picture(),
              "BBBBBB\n"
              "BBBBBB\n"
              "BBRRBB\n"
              "BBBBBB\n");
    EXPECT_EQ(osl::GetBkColor(whole.dc()), kRed);
    EXPECT_EQ(osl::GetTextColor(whole.dc()), key);

    // Only the source area from (2, 1), two by one pixels.
    Canvas part(3, 1, kBlue);
    // Source pixel (2, 1) is red and (3, 1) is key colour, which gives "RB". The third canvas
    // pixel lies outside the blit and stays blue.
    ZeDrawTransparentBitmap(part.dc(), image.bitmap(), 0, 0, key, 2, 1, 2, 1);
    EXPECT_EQ(part.Picture(), "RBB\n");
}

}  // namespace
