// The grid as the screen shows it: whole pictures against goldens (head,
// alternate rows, texts aligned left and right, check boxes, the selected
// row, merged group cells; the "no data" text; pictures of the image list
// in image cells; Korean texts), where texts sit in their cells, and a
// repaint of one cell that leaves every other pixel alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image_list_test_support.h"
#include "osl/ui/input.h"
#include "window/grid_screen_support.h"

namespace {

using grid_testing::GridScreenTest;

// The colour only has to be near navy, so small differences in drawing do not fail a test.
bool IsNavy(osl::COLORREF c) {
    return ColourDistance(c, osl::RGB(0, 0, 128)) < 60;
}

TEST_F(GridScreenTest, GridMatchesItsGolden) {
    // With no attributes added, Show still sets a white background, no border and font size 9. The
    // selected row in the picture is row 1, where SetUp put the row position.
    Show({});
    const auto picture = Picture();
    EXPECT_EQ(pngdiff::CheckGolden(picture.get(), Golden("grid_rows")), "");
}

TEST_F(GridScreenTest, NoDataTextMatchesItsGolden) {
    // The rows go before the grid is made, so its first painting already finds an empty dataset.
    while (rows.GetRowCount() > 0)
        rows.DeleteRow(0);
    Show({{u"NoDataText", u"Nothing here"}});
    const auto picture = Picture();
    EXPECT_EQ(pngdiff::CheckGolden(picture.get(), Golden("grid_no_data")), "");
}
// Contents of three columns, 60, middle and 56 pixels wide, with the head
// and body cells given.
std::u16string ThreeColumns(int middle, const char16_t* head, const char16_t* body) {
    // The outer widths are fixed, so a caller's middle width decides the total: 50 gives 166 and
    // 40 gives 156 pixels, both within the default window width of 200.
    std::u16string text = u"<Contents><columns><col width='60'/><col width='";
    text += std::u16string(Ze_WString::FromInteger(middle));
    text += u"'/><col width='56'/></columns><head>";
    text += head;
    text += u"</head><body>";
    text += body;
    text += u"</body></Contents>";
    return text;
}

TEST_F(GridScreenTest, KoreanTextsMatchTheirGolden) {
    // Names, a head and merged group cells in Hangul.
    const char16_t* names[] = {u"\uAE40\uBBFC\uC218", u"\uC774\uC601\uD76C", u"\uBC15\uC9C0\uC131",
                               u"\uCD5C\uC720\uB9AC", u"\uD55C\uAE00 ab"};
    const char16_t* groups[] = {u"\uC11C\uC6B8", u"\uC11C\uC6B8", u"\uC11C\uC6B8", u"\uBD80\uC0B0", u"\uBD80\uC0B0"};
    // Only the names and groups are replaced. The quantities from SetUp stay, so number cells are
    // drawn beside the Hangul ones.
    for (int row = 0; row < 5; ++row) {
        rows.SetColumn(row, u"NAME", Ze_WString(names[row]));
        rows.SetColumn(row, u"GRP", Ze_WString(groups[row]));
    }
    const std::u16string contents = ThreeColumns(
        50,
        u"<cell col='0' text='\uC774\uB984'/><cell col='1' text='\uC218\uB7C9'/><cell col='2' text='\uC9C0\uC5ED'/>",
        u"<cell col='0' colid='NAME' bkcolor='white' bkcolor2='#D0E8FF'/>"
        u"<cell col='1' colid='QTY' display='number' mask='#,##0'/><cell col='2' colid='GRP' suppress='1'/>");
    Show({}, contents.c_str());
    const auto picture = Picture();
    EXPECT_EQ(pngdiff::CheckGolden(picture.get(), Golden("grid_korean")), "");
}

// Two 12 x 12 pictures: a red square framed in black and a blue one
// framed in yellow.
constexpr int kPictureSize = 12;
// The two fills are each other's mirror in red and blue, so a picture drawn with those channels
// swapped would show up as the wrong one.
constexpr osl::COLORREF kNorthFill = osl::RGB(200, 0, 0);
constexpr osl::COLORREF kSouthFill = osl::RGB(0, 0, 200);

std::vector<unsigned char> FramedSquare(osl::COLORREF frame, osl::COLORREF fill) {
    return image_list_testing::PackedDib(kPictureSize, kPictureSize, [=](int x, int y) {
        // The frame is one pixel wide, at 0 and 11 on both axes, which leaves the centre in the
        // fill colour that the test probes.
        const bool edge = x == 0 || y == 0 || x == kPictureSize - 1 || y == kPictureSize - 1;
        return edge ? frame : fill;
    });
}

// The pictures outlive the grid, which gives its bitmaps back as it goes.
class GridImageTest : public GridScreenTest {
protected:
    image_list_testing::ListImages images{application};
};

TEST_F(GridImageTest, ImageCellsShowThePicturesOfTheImageList) {
    // The pictures are listed under the very values that the GRP column holds, which is how a cell
    // finds its own.
    images.Add(u"North", FramedSquare(osl::RGB(0, 0, 0), kNorthFill));
    images.Add(u"South", FramedSquare(osl::RGB(255, 220, 0), kSouthFill));
    // A row whose picture is not in the list shows none.
    rows.SetColumn(2, u"GRP", Ze_WString(u"West"));
    // GRP is shown twice, as a picture and as plain text, so the golden also tells which value
    // each picture belongs to.
    const std::u16string contents = ThreeColumns(
        40, u"<cell col='0' text='Name'/><cell col='1' text='Pic'/><cell col='2' text='Group'/>",
        u"<cell col='0' colid='NAME'/><cell col='1' colid='GRP' display='image'/><cell col='2' colid='GRP'/>");
    Show({}, contents.c_str());
    const auto picture = Picture();
    EXPECT_EQ(pngdiff::CheckGolden(picture.get(), Golden("grid_images")), "");

    // Each picture is copied as it is, centred in its cell.
    Screenshot shot("grid_images_");
    // The probe takes the middle of the picture cell, well inside the 12 x 12 square when it is
    // centred, so it meets the fill and not the frame.
    const auto centre = [this, &shot](int row) {
        const osl::RECT cell = grid->GetCellRect(row, 1, 1);
        return shot.At((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    };
    // The comparison is exact: a scaled or blended picture could miss the fill colour by a little
    // and would fail here.
    EXPECT_EQ(centre(0), kNorthFill);
    EXPECT_EQ(centre(1), kNorthFill) << "the selected row shows its picture too";
    EXPECT_EQ(centre(3), kSouthFill);
    // Row 2 held North until the test wrote West, so a picture taken from the old value or from a
    // neighbour would be caught.
    EXPECT_NE(centre(2), kNorthFill);
    EXPECT_NE(centre(2), kSouthFill);
    int notFound = 0;
    for (int code : FormErrorCodes())
        notFound += code == static_cast<int>(ze_ErrImageNotFound) ? 1 : 0;
    EXPECT_EQ(notFound, 1) << "the missing picture is reported once";
}

}  // namespace

namespace {

using grid_testing::AttributePairs;
using grid_testing::Text8;

constexpr osl::COLORREF kWhite = 0x00FFFFFF;
constexpr osl::COLORREF kLine = osl::RGB(223, 223, 223);

class GridPixelTest : public GridScreenTest {
protected:
    // The last argument asks for the cell with its grid lines, which lie in the rightmost and the
    // bottom row of pixels. The line probes below rely on that.
    osl::RECT Whole(int row, int cell) const { return grid->GetCellRect(row, cell, 1); }
    // The ink of a white body cell, its grid lines left out.
    osl::RECT Ink(const Screenshot& shot, int row, int cell) const {
        // One pixel is cut off at the right and at the bottom, or the grid lines would count as
        // ink. The cell must have a white background: on a coloured one the whole cell would be
        // ink.
        const osl::RECT r = Whole(row, cell);
        return InkBox(shot, osl::RECT{r.left, r.top, r.right - 1, r.bottom - 1}, kWhite);
    }
};

TEST_F(GridPixelTest, TextsSitInsideTheirCellsAndAreCentredVertically) {
    Show({});
    Screenshot shot("grid_text_");
    const osl::RECT name = Whole(0, 0);
    const osl::RECT nameInk = Ink(shot, 0, 0);
    // An empty ink box has its left at or beyond its right. Checking this first keeps the position
    // tests from judging a cell where nothing was drawn.
    ASSERT_LT(nameInk.left, nameInk.right);
    // Two start positions are accepted, 2 and 3 pixels in, because a letter need not have ink in
    // its very first column.
    EXPECT_GE(nameInk.left, name.left + 2) << "left text starts 2 pixels inside";
    EXPECT_LE(nameInk.left, name.left + 3);
    const osl::RECT qty = Whole(0, 1);
    const osl::RECT qtyInk = Ink(shot, 0, 1);
    ASSERT_LT(qtyInk.left, qtyInk.right);
    // The right edge of a rectangle is exclusive, so the last inked column may lie one pixel
    // further left than this number suggests.
    EXPECT_LE(qtyInk.right, qty.right - 3) << "right text ends 3 pixels inside";
    EXPECT_GE(qtyInk.right, qty.right - 4);
    // Ink is rarely even above and below the middle of a line of text, hence the slack of 3
    // pixels.
    EXPECT_NEAR((nameInk.top + nameInk.bottom) / 2, (name.top + name.bottom) / 2, 3);
}

TEST_F(GridPixelTest, SelectionColoursFollowTheSelectionMode) {
    struct Case {
        AttributePairs attrs;
        bool rowOneName;
        bool rowOneQty;
        bool rowThreeName;
    };
    // Row 1 is current from SetUp. By default the whole row is coloured, with ColSelect only its
    // current cell, the name, and without UseSelColor nothing. MultiSelect adds row 3, which is
    // marked below.
    const Case cases[] = {
        {{}, true, true, false},
        {{{u"ColSelect", u"TRUE"}}, true, false, false},
        {{{u"UseSelColor", u"FALSE"}}, false, false, false},
        {{{u"MultiSelect", u"TRUE"}}, true, true, true},
    };
    for (const Case& c : cases) {
        Show(c.attrs);
        if (grid->Settings().multiSelect != 0) {
            // The dataset is shared by all the cases and nothing takes this mark back, so a case
            // added after this one would start with row 3 marked.
            rows.SetSelect(3, 1);
            // Show has painted already, before the mark was set, so the picture needs painting
            // again.
            PaintNow();
        }
        Screenshot shot("grid_selection_");
        const osl::RECT name = Whole(1, 0);
        const osl::RECT qty = Whole(1, 1);
        const osl::RECT third = Whole(3, 0);
        // One pixel in from the corner lies on the background: the cell's text starts at least 2
        // pixels inside.
        EXPECT_EQ(IsNavy(shot.At(name.left + 1, name.top + 1)), c.rowOneName);
        EXPECT_EQ(IsNavy(shot.At(qty.left + 1, qty.top + 1)), c.rowOneQty);
        EXPECT_EQ(IsNavy(shot.At(third.left + 1, third.top + 1)), c.rowThreeName);
        (void)grid->DestroyComponent();
        // The old grid is destroyed and let go before the next case makes its own on the same
        // form.
        grid.reset();
    }
}

TEST_F(GridPixelTest, CheckBoxesShowTheirMarkAndMergedCellsTheirOpenLines) {
    Show({});
    Screenshot shot("grid_check_");
    // Rows 0 and 3: checked and not.
    for (int row : {0, 3}) {
        const osl::RECT box = Whole(row, 2);
        const int x = (box.left + box.right) / 2;
        const int y = (box.top + box.bottom) / 2;
        // The square of 8 x 8 pixels around the centre is meant to hold the mark without the
        // outline of the box, which is drawn for unchecked rows too.
        const osl::RECT inner{x - 4, y - 4, x + 4, y + 4};
        const osl::RECT ink = InkBox(shot, inner, kWhite);
        EXPECT_EQ(ink.left < ink.right, row == 0) << "row " << row;
    }
    // The group column: North on rows 0..2 merges, South on 3..4 too.
    const osl::RECT group = Whole(0, 3);
    const int x = (group.left + group.right) / 2;
    // The probe meets the bottom line of row 2, where North changes to South, so the line must be
    // there. Between equal values it is left out.
    EXPECT_EQ(shot.At(x, Whole(2, 3).bottom - 1), kLine) << "rows 2 and 3 differ";
    EXPECT_NE(shot.At(x, Whole(0, 3).bottom - 1), kLine) << "rows 0 and 1 merge";
    EXPECT_NE(shot.At(x, Whole(3, 3).bottom - 1), kLine) << "rows 3 and 4 merge";
    const osl::RECT name = Whole(0, 0);
    EXPECT_EQ(shot.At((name.left + name.right) / 2, name.bottom - 1), kLine) << "unsuppressed cells keep their lines";
    // Row 4 repeats the South of row 3, so the text belongs to the merged cell above and this one
    // must stay empty.
    const osl::RECT mergedInk = Ink(shot, 4, 3);
    EXPECT_GE(mergedInk.left, mergedInk.right) << "a repeated value is not drawn";
}

TEST_F(GridPixelTest, TallTextsStartAtTheTopAndCellFontsApply) {
    Show({});
    Screenshot plain("grid_plain_");
    // This is measured on the first screenshot, which keeps its pixels while the grid is changed
    // and painted again below.
    const osl::RECT plainInk = Ink(plain, 0, 0);
    // Three lines do not fit into 18 pixels: the text starts at the top.
    rows.SetColumn(0, u"NAME", Ze_WString(u"Ab\nc\nd"));
    // The number cell takes a font of its own.
    const std::vector<Ze_Variant> font{Ze_Variant(u"body"), Ze_Variant(1), Ze_Variant(u"font"),
                                       Ze_Variant(u"Default,16")};
    // The arguments are the band, the cell's index in it, the property and its value: body cell 1
    // is the quantity.
    ASSERT_EQ(Call(u"SETCELLPROP", font).GetLastCode(), 0);
    PaintNow();
    Screenshot shot("grid_tall_");
    const osl::RECT cell = Whole(0, 0);
    const osl::RECT tallInk = Ink(shot, 0, 0);
    ASSERT_LT(tallInk.top, tallInk.bottom);
    // Centring three lines in a lower cell would put the first one above the cell. The slack of 4
    // pixels allows for the space over the letters.
    EXPECT_LE(tallInk.top, cell.top + 4) << "starts at the cell's top";
    const osl::RECT bigInk = Ink(shot, 0, 1);
    const osl::RECT smallInk = Ink(plain, 0, 1);
    ASSERT_LT(bigInk.top, bigInk.bottom);
    // The grid's own size is 9 and the cell's is 16. Only the ink heights are compared, so the
    // test does not depend on exact letter shapes.
    EXPECT_GT(bigInk.bottom - bigInk.top, smallInk.bottom - smallInk.top) << "the cell's own font is larger";
    EXPECT_LT(plainInk.top, plainInk.bottom);
}

TEST_F(GridPixelTest, TheFocusedGridFramesItsCurrentRow) {
    Show({});
    Screenshot before("grid_unfocused_");
    osl::SetFocus(Window());
    PaintNow();
    Screenshot after("grid_focused_");
    const osl::RECT current = grid->GetRowRect(1, 0);
    const osl::RECT other = grid->GetRowRect(2, 0);
    int framed = 0;
    int elsewhere = 0;
    for (int x = 0; x < grid->View().clientWidth; ++x) {
        // Both pictures are compared at the same pixels, so what the selected row shows anyway
        // cancels out and only changes made by the focus count.
        framed += before.At(x, current.top + 1) != after.At(x, current.top + 1) ? 1 : 0;
        elsewhere += before.At(x, other.top + 1) != after.At(x, other.top + 1) ? 1 : 0;
    }
    // One changed pixel is enough, so the test holds for a dotted frame as well as for a solid
    // one.
    EXPECT_GT(framed, 0) << "a focus frame 1 pixel inside the current row";
    EXPECT_EQ(elsewhere, 0);
    EXPECT_EQ(before.At(0, current.top + 1), after.At(0, current.top + 1)) << "inset by 1 at the left";
}

TEST_F(GridPixelTest, AnImageThatDoesNotLoadIsAskedForOnce) {
    while (rows.GetRowCount() > 0)
        rows.DeleteRow(0);
    Show({{u"NoDataImage", u"missing.bmp"}, {u"NoDataText", u"not shown"}});
    // Show painted once already, so with these two the missing image is met in three paintings and
    // may still be reported only once.
    PaintNow();
    PaintNow();
    int reports = 0;
    for (int code : FormErrorCodes())
        reports += code == static_cast<int>(ze_ErrImageNotFound) ? 1 : 0;
    EXPECT_EQ(reports, 1);
    // The image is preferred: the text is not drawn even though the image
    // is missing.
    Screenshot shot("grid_no_image_");
    // Row -1 is the head, so the area runs from its bottom edge to the end of the client area,
    // where the image or the text would appear.
    const osl::RECT body{0, grid->GetRowRect(-1, 0).bottom, grid->View().clientWidth, grid->View().clientHeight};
    const osl::RECT ink = InkBox(shot, body, kWhite);
    EXPECT_GE(ink.left, ink.right);
}

TEST_F(GridPixelTest, FillAreaDrawsEmptyRowsInsteadOfTheNoDataText) {
    while (rows.GetRowCount() > 0)
        rows.DeleteRow(0);
    Show({{u"NoDataText", u"Nothing"}, {u"FillArea", u"TRUE"}});
    Screenshot shot("grid_fill_");
    // The dataset has no row 0, yet the grid still gives it a place, and its lines at the bottom
    // and the right must be drawn there.
    const osl::RECT first = grid->GetCellRect(0, 0, 1);
    EXPECT_EQ(shot.At((first.left + first.right) / 2, first.bottom - 1), kLine);
    EXPECT_EQ(shot.At(first.right - 1, (first.top + first.bottom) / 2), kLine);
}

TEST_F(GridPixelTest, RedrawingOneCellChangesNoPixelOutsideIt) {
    Show({{u"ColSelect", u"TRUE"}});
    const auto before = Picture();
    rows.SetColumn(1, u"NAME", Ze_WString(u"Zachary"));
    // PaintNow would invalidate the whole window and hide whether one cell can be redrawn alone,
    // so the test asks for the part only.
    Win32().RedrawPart(0, 0, 1, 0);
    const auto after = Picture();
    const osl::RECT cell = grid->GetCellRect(1, 0, 0);
    int inside = 0;
    int outside = 0;
    // One stride serves both pictures, because the window keeps its size between them.
    const int stride = cairo_image_surface_get_stride(before.get());
    const unsigned char* a = cairo_image_surface_get_data(before.get());
    const unsigned char* b = cairo_image_surface_get_data(after.get());
    for (int y = 0; y < cairo_image_surface_get_height(before.get()); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(before.get()); ++x) {
            // A pixel takes four bytes in this format, but only three carry colour, so the unused
            // one is left out of the comparison.
            const bool differs = std::memcmp(a + y * stride + 4 * x, b + y * stride + 4 * x, 3) != 0;
            // Right and bottom are exclusive, so a change on the first pixel beyond the cell
            // counts as outside.
            const bool in = x >= cell.left && x < cell.right && y >= cell.top && y < cell.bottom;
            (in ? inside : outside) += differs ? 1 : 0;
        }
    EXPECT_GT(inside, 0) << "the new text shows";
    EXPECT_EQ(outside, 0);
}

TEST_F(GridPixelTest, BorderStylesRemakeTheWindow) {
    struct Case {
        const char16_t* border;
        osl::DWORD style;
        osl::DWORD exStyle;
    };
    // NONE comes last, so it also shows that the frames of the styles before it are taken off
    // again.
    const Case cases[] = {
        {u"RAISED", 0, osl::WS_EX_DLGMODALFRAME},
        {u"SUNKEN", 0, osl::WS_EX_CLIENTEDGE},
        {u"FLAT", osl::WS_BORDER, 0},
        {u"NONE", 0, 0},
    };
    Show({});
    for (const Case& c : cases) {
        ASSERT_EQ(Write(u"Border", Ze_Variant(c.border)).GetLastCode(), 0);
        // The handle is fetched anew in each round, since a change of border may replace the
        // window and the old handle would then be dead.
        const osl::HWND window = Window();
        const auto style = static_cast<osl::DWORD>(osl::GetWindowLong(window, osl::GWL_STYLE));
        const auto exStyle = static_cast<osl::DWORD>(osl::GetWindowLong(window, osl::GWL_EXSTYLE));
        // Only the border bits are compared; the window carries other style bits that do not
        // matter here.
        EXPECT_EQ(style & osl::WS_BORDER, c.style) << Text8(Ze_WString(c.border));
        EXPECT_EQ(exStyle & (osl::WS_EX_DLGMODALFRAME | osl::WS_EX_CLIENTEDGE), c.exStyle);
        // The head's top left sits inside the frame, painted again.
        osl::POINT origin{0, 0};
        // A frame moves the client area away from the window's corner, and the screenshot is read
        // in screen coordinates, so the head's place has to be converted.
        osl::ClientToScreen(window, &origin);
        osl::UpdateWindow(window);
        Screenshot shot("grid_border_");
        EXPECT_LT(ColourDistance(shot.At(origin.x + 3, origin.y + 3), osl::RGB(192, 192, 192)), 60);
    }
}

}  // namespace
