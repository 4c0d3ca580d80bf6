// The tab item painter on a device context of its own: three tabs in their
// normal, hover and selected colours, a four-state picture strip drawn at
// its size and stretched, the selected tab's own font, and the frame around
// the pages. Each picture is checked pixel by pixel and against its golden
// PNG (ZE_UPDATE_GOLDEN=1 writes them anew; look at each before committing).
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "osl/gdi/gdi.h"
#include "osl/gdi/surface_dc.h"
#include "osl/ui/metrics.h"
#include "osl/ui/paint.h"
#include "pngdiff/golden.h"
#include "screenshot_test_support.h"
#include "tab/tab_win32_painter.h"

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 60;
constexpr int kTabWidth = 70;
constexpr osl::COLORREF kRow = osl::RGB(200, 220, 255);
constexpr osl::COLORREF kRed = osl::RGB(255, 0, 0);
constexpr osl::COLORREF kTabFace = osl::RGB(230, 230, 230);
constexpr osl::COLORREF kBlue = osl::RGB(0, 0, 255);
constexpr osl::COLORREF kBlack = osl::RGB(0, 0, 0);
constexpr osl::COLORREF kWhite = osl::RGB(255, 255, 255);
// The cells of the picture strip: normal, hover, selected, unused.
const osl::COLORREF kCells[4] = {osl::RGB(0, 160, 0), osl::RGB(0, 200, 200), osl::RGB(160, 0, 160),
                                 osl::RGB(90, 90, 90)};
constexpr int kCell = 30;
constexpr int kStripHeight = 20;

Ze_TabItemColours Colours() {
    Ze_TabItemColours c;
    c.selectedText = kWhite;
    c.normalText = kBlack;
    c.hoverText = kBlue;
    c.selectedFill = kRed;
    c.normalFill = kTabFace;
    c.rowBackground = kRow;
    return c;
}

osl::RECT ItemRect(int index) {
    return osl::RECT{2 + index * kTabWidth, 2, 2 + (index + 1) * kTabWidth, 24};
}

// A white picture with a device context drawing into it.
class Canvas {
public:
    Canvas()
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight)),
          dc_(osl::CreateSurfaceDC(surface_, 0, 0, osl::RECT{0, 0, kWidth, kHeight})) {
        const osl::RECT all{0, 0, kWidth, kHeight};
        const osl::HBRUSH white = osl::CreateSolidBrush(kWhite);
        osl::FillRect(dc_, &all, white);
        osl::DeleteObject(white);
    }
    ~Canvas() {
        osl::ReleaseSurfaceDC(dc_);
        cairo_surface_destroy(surface_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    osl::HDC dc() const { return dc_; }
    osl::COLORREF At(int x, int y) const { return osl::GetPixel(dc_, x, y); }
    std::string Golden(const char* name) {
        cairo_surface_flush(surface_);
        return pngdiff::CheckGolden(surface_, std::string(ZE_TABDIV_GOLDEN_DIR) + "/" + name + ".png");
    }
    // The box of the pixels inside area whose colour is ink.
    osl::RECT InkOf(const osl::RECT& area, osl::COLORREF ink) const {
        osl::RECT box{area.right, area.bottom, area.left, area.top};
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (Near(At(x, y), ink)) {
                    box = {std::min<int>(box.left, x), std::min<int>(box.top, y), std::max<int>(box.right, x + 1),
                           std::max<int>(box.bottom, y + 1)};
                }
        return box;
    }
    static bool Near(osl::COLORREF a, osl::COLORREF b) { return ColourDistance(a, b) < 90; }

private:
    cairo_surface_t* surface_;
    osl::HDC dc_;
};

// A strip of four cells of their own colours, each with a square of the
// transparent colour in its top-left corner.
class Strip {
public:
    Strip() {
        const osl::HDC screen = osl::GetDC(nullptr);
        bitmap_ = osl::CreateCompatibleBitmap(screen, 4 * kCell, kStripHeight);
        const osl::HDC memory = osl::CreateCompatibleDC(screen);
        osl::ReleaseDC(nullptr, screen);
        const osl::HGDIOBJ old = osl::SelectObject(memory, bitmap_);
        for (int i = 0; i < 4; ++i) {
            Paint(memory, osl::RECT{i * kCell, 0, (i + 1) * kCell, kStripHeight}, kCells[i]);
            Paint(memory, osl::RECT{i * kCell, 0, i * kCell + 4, 4}, kZeTabPictureTransparent);
        }
        osl::SelectObject(memory, old);
        osl::DeleteDC(memory);
    }
    ~Strip() { osl::DeleteObject(bitmap_); }
    Strip(const Strip&) = delete;
    Strip& operator=(const Strip&) = delete;
    osl::HBITMAP get() const { return bitmap_; }

private:
    static void Paint(osl::HDC dc, const osl::RECT& r, osl::COLORREF colour) {
        const osl::HBRUSH brush = osl::CreateSolidBrush(colour);
        osl::FillRect(dc, &r, brush);
        osl::DeleteObject(brush);
    }
    osl::HBITMAP bitmap_ = nullptr;
};

// The item of a three-tab row as the window hands it to the painter: the
// selected one drawn larger, the others a little shorter.
Ze_TabItemPicture Item(int index, Ze_TabItemState state, const char16_t* label) {
    Ze_TabItemPicture p;
    p.item = ItemRect(index);
    p.drawn = p.item;
    if (state == Ze_TabItemState::Selected) {
        p.drawn.top -= 2;
        p.drawn.bottom += 2;
    } else {
        p.drawn.bottom -= 2;
    }
    p.lastItem = ItemRect(2);
    p.client = osl::RECT{0, 0, kWidth, kHeight};
    p.display = osl::RECT{2, 28, kWidth - 2, kHeight - 2};
    p.first = index == 0;
    p.last = index == 2;
    p.state = state;
    p.label = label;
    return p;
}

void PaintRow(Canvas& canvas, const std::vector<Ze_TabItemPicture>& items) {
    for (const Ze_TabItemPicture& item : items)
        Ze_PaintTabItem(canvas.dc(), item, Colours());
}

osl::RECT Inside(const osl::RECT& r, int inset) {
    return osl::RECT{r.left + inset, r.top + inset, r.right - inset, r.bottom - inset};
}

TEST(TabItemPainter, ThreeTabsInTheirNormalHoverAndSelectedColours) {
    Canvas canvas;
    PaintRow(canvas, {Item(0, Ze_TabItemState::Hover, u"Hover"), Item(2, Ze_TabItemState::Normal, u"Normal"),
                      Item(1, Ze_TabItemState::Selected, u"Chosen")});

    // The selected tab is filled red, two pixels in from its sides.
    EXPECT_EQ(canvas.At(ItemRect(1).left + 4, 6), kRed);
    EXPECT_NE(canvas.At(ItemRect(1).left + 1, 6), kRed);
    EXPECT_EQ(canvas.At(ItemRect(0).left + 4, 6), kTabFace);
    EXPECT_EQ(canvas.At(ItemRect(2).right - 4, 6), kTabFace);
    // Right of the last tab and above the pages lies the form's background.
    EXPECT_EQ(canvas.At(kWidth - 6, 10), kRow);
    // Each label in its state's colour, inside its own tab.
    const osl::RECT hover = canvas.InkOf(Inside(ItemRect(0), 1), kBlue);
    const osl::RECT normal = canvas.InkOf(Inside(ItemRect(2), 1), kBlack);
    const osl::RECT chosen = canvas.InkOf(Inside(ItemRect(1), 1), kWhite);
    for (const osl::RECT& ink : {hover, normal, chosen})
        EXPECT_LT(ink.left, ink.right);
    EXPECT_GE(canvas.InkOf(Inside(ItemRect(2), 1), kBlue).left, canvas.InkOf(Inside(ItemRect(2), 1), kBlue).right);
    EXPECT_EQ(canvas.Golden("tab_items_colours"), "");
}

TEST(TabItemPainter, EachStateDrawsItsCellOfTheStrip) {
    Strip strip;
    Canvas canvas;
    std::vector<Ze_TabItemPicture> items = {Item(0, Ze_TabItemState::Normal, u"One"),
                                            Item(2, Ze_TabItemState::Hover, u"Three"),
                                            Item(1, Ze_TabItemState::Selected, u"Two")};
    for (Ze_TabItemPicture& item : items)
        item.strip = strip.get();
    PaintRow(canvas, items);

    const int edge = osl::GetSystemMetrics(osl::SM_CXEDGE);
    // Drawn at each item's top-left corner; the transparent corner shows
    // the row's background.
    const int cellOf[3] = {0, 2, 1};
    for (int i = 0; i < 3; ++i) {
        const osl::RECT r = ItemRect(i);
        EXPECT_EQ(canvas.At(r.left + 10, r.top + 17), kCells[cellOf[i]]) << "tab " << i;
        EXPECT_EQ(canvas.At(r.left + 1, r.top + 1), kRow) << "tab " << i;
    }
    // The selected cell is drawn whole, the others an edge narrower, and
    // no tab with a picture is filled.
    EXPECT_EQ(canvas.At(ItemRect(1).left + kCell - 1, 12), kCells[2]);
    EXPECT_EQ(canvas.At(ItemRect(0).left + kCell - edge, 12), kRow);
    EXPECT_EQ(canvas.At(ItemRect(0).left + kCell - edge - 1, 12), kCells[0]);
    EXPECT_EQ(canvas.Golden("tab_items_strip"), "");
}

TEST(TabItemPainter, WithoutFixedImageTheCellIsStretchedOverTheTab) {
    Strip strip;
    Canvas canvas;
    Ze_TabItemPicture item = Item(0, Ze_TabItemState::Hover, u"");
    item.strip = strip.get();
    item.fixedImage = false;
    PaintRow(canvas, {item});
    const int edge = osl::GetSystemMetrics(osl::SM_CXEDGE);
    const osl::RECT r = ItemRect(0);
    // Whole, transparent corner included, from half an edge in to the right.
    EXPECT_EQ(canvas.At(r.left + edge / 2, r.top), kZeTabPictureTransparent);
    EXPECT_EQ(canvas.At(r.right - 1, r.top + 10), kCells[1]);
    EXPECT_NE(canvas.At(r.left + 10, r.top + kStripHeight), kCells[1]);
}

TEST(TabItemPainter, TheSelectedTabTakesItsOwnFont) {
    osl::LOGFONTW big{};
    big.lfHeight = -18;
    big.lfWeight = osl::FW_BOLD;
    const osl::HFONT font = osl::CreateFontIndirectW(&big);
    Canvas canvas;
    std::vector<Ze_TabItemPicture> items = {Item(0, Ze_TabItemState::Normal, u"Tab"),
                                            Item(1, Ze_TabItemState::Selected, u"Tab")};
    for (Ze_TabItemPicture& item : items)
        item.selectedFont = font;
    PaintRow(canvas, items);
    const osl::RECT plain = canvas.InkOf(Inside(ItemRect(0), 1), kBlack);
    osl::RECT chosen = canvas.InkOf(osl::RECT{ItemRect(1).left + 1, 0, ItemRect(1).right - 1, 28}, kWhite);
    EXPECT_GT(chosen.bottom - chosen.top, plain.bottom - plain.top);
    EXPECT_GT(chosen.right - chosen.left, plain.right - plain.left);
    EXPECT_EQ(canvas.Golden("tab_items_font"), "");
    osl::DeleteObject(font);
}

// Korean labels in the pinned CJK face (its family named, as the program's
// font settings would): every tab shows its syllables, full width, in the
// colours of its state.
TEST(TabItemPainter, KoreanLabelsInTheCjkFace) {
    osl::LOGFONTW korean{};
    korean.lfHeight = -13;
    korean.lfCharSet = osl::HANGUL_CHARSET;
    const std::u16string face = u"Noto Sans CJK KR";
    std::copy(face.begin(), face.end(), korean.lfFaceName);
    const osl::HFONT font = osl::CreateFontIndirectW(&korean);
    Canvas canvas;
    const osl::HGDIOBJ old = osl::SelectObject(canvas.dc(), font);
    std::vector<Ze_TabItemPicture> items = {Item(0, Ze_TabItemState::Normal, u"\uD55C\uAE00"),
                                            Item(1, Ze_TabItemState::Selected, u"\uC870\uD68C"),
                                            Item(2, Ze_TabItemState::Hover, u"ab")};
    PaintRow(canvas, items);
    const osl::RECT hangul = canvas.InkOf(Inside(ItemRect(0), 1), kBlack);
    const osl::RECT selected = canvas.InkOf(osl::RECT{ItemRect(1).left + 1, 0, ItemRect(1).right - 1, 28}, kWhite);
    const osl::RECT latin = canvas.InkOf(Inside(ItemRect(2), 1), kBlue);
    ASSERT_GT(hangul.right, hangul.left);
    ASSERT_GT(selected.right, selected.left);
    ASSERT_GT(latin.right, latin.left);
    // Two syllables stand about two squares wide, wider than two Latin letters.
    EXPECT_GE(hangul.right - hangul.left, 2 * (hangul.bottom - hangul.top) - 4);
    EXPECT_GT(hangul.right - hangul.left, latin.right - latin.left + 4);
    EXPECT_EQ(canvas.Golden("tab_items_korean"), "");
    osl::SelectObject(canvas.dc(), old);
    osl::DeleteObject(font);
}

TEST(TabItemPainter, AStateByTheSelectionAndTheHoverItem) {
    struct Case {
        bool selected, tracking, hoverItem, cursorOver;
        Ze_TabItemState state;
    };
    const Case cases[] = {
        {true, true, true, true, Ze_TabItemState::Selected}, {false, true, true, true, Ze_TabItemState::Hover},
        {false, false, true, true, Ze_TabItemState::Normal}, {false, true, false, true, Ze_TabItemState::Normal},
        {false, true, true, false, Ze_TabItemState::Normal},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ze_TabItemStateOf(c.selected, c.tracking, c.hoverItem, c.cursorOver), c.state);
}

TEST(TabItemPainter, TheFrameIsLighterAboveAndLeftDarkerBelowAndRight) {
    EXPECT_EQ(Ze_TabLightColour(osl::RGB(192, 100, 0)), osl::RGB(255, 150, 0));
    EXPECT_EQ(Ze_TabDarkColour(osl::RGB(192, 101, 3)), osl::RGB(144, 75, 2));
    Canvas canvas;
    const osl::COLORREF face = osl::RGB(160, 160, 160);
    Ze_PaintTabBodyFrame(canvas.dc(), osl::RECT{10, 10, 50, 40}, face);
    EXPECT_EQ(canvas.At(20, 10), Ze_TabLightColour(face));
    EXPECT_EQ(canvas.At(10, 20), Ze_TabLightColour(face));
    EXPECT_EQ(canvas.At(49, 20), Ze_TabDarkColour(face));
    EXPECT_EQ(canvas.At(20, 39), Ze_TabDarkColour(face));
    EXPECT_EQ(canvas.At(20, 20), kWhite);
}

}  // namespace
