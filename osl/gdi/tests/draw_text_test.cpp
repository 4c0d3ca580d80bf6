// DrawText and its line layout: breaking, prefixes, ellipses, measuring,
// alignment, clipping and bad arguments.
#include <gtest/gtest.h>

#include "canvas.h"
#include "text_layout_internal.h"

namespace osl {
namespace {

using testing::Canvas;
using testing::kBlue;
using testing::kWhite;

// Every unit 10 pixels wide, so line breaks can be worked out by hand.
void TenEach(std::u16string_view text, std::vector<int>& out) {
    out.assign(text.size(), 10);
}

// Keeps just the text of each line, dropping widths and underline marks, so a result compares
// directly with a list of strings.
std::vector<std::u16string> Lines(std::u16string_view text, UINT format, int width) {
    std::vector<std::u16string> out;
    for (const gdi_detail::LaidOutLine& line : gdi_detail::LayoutText(text, format, width, TenEach))
        out.push_back(line.text);
    return out;
}

TEST(TextLayout, BreaksLinesAsFormatAsks) {
    struct Case {
        const char16_t* text;
        UINT format;
        int width;
        std::vector<std::u16string> lines;
    };
    // At 10 pixels a unit, a width of 75 holds seven units: "one two" fits, and the space at the
    // break is dropped. A carriage return and a line feed next to each other make one break in
    // either order, but two line feeds leave an empty line between them. The literals with a
    // surrogate pair are split because a hex escape would otherwise swallow the letters c and d as
    // further digits.
    const Case cases[] = {
        {u"one two three", DT_WORDBREAK, 75, {u"one two", u"three"}},
        {u"one two three", DT_WORDBREAK, 1000, {u"one two three"}},
        {u"one two three", 0, 50, {u"one two three"}},
        {u"one two three", DT_WORDBREAK | DT_SINGLELINE, 50, {u"one two three"}},
        {u"a\r\nb\nc\rd\n\re", 0, 100, {u"a", u"b", u"c", u"d", u"e"}},
        {u"a\r\nb", DT_SINGLELINE, 100, {u"ab"}},
        {u"x\n\ny", 0, 100, {u"x", u"", u"y"}},
        // A word wider than the line stays whole on its own line.
        {u"abcdefgh ij", DT_WORDBREAK, 40, {u"abcdefgh", u"ij"}},
        // As an edit control breaks it, it is cut where the line ends; the
        // words around it break as before.
        {u"abcdefgh ij", DT_WORDBREAK | DT_EDITCONTROL, 40, {u"abcd", u"efgh", u"ij"}},
        {u"go http://a.example/bcd",
         DT_WORDBREAK | DT_EDITCONTROL,
         60,
         {u"go", u"http:/", u"/a.exa", u"mple/b", u"cd"}},
        // A surrogate pair stays whole; a line narrower than one character
        // still takes one.
        {u"ab\xD83D\xDE00"
         u"cd",
         DT_WORDBREAK | DT_EDITCONTROL,
         30,
         {u"ab",
          u"\xD83D\xDE00"
          u"c",
          u"d"}},
        {u"abc", DT_WORDBREAK | DT_EDITCONTROL, 5, {u"a", u"b", u"c"}},
        // Korean breaks between any two characters.
        {u"\xD55C\xAD6D\xC5B4\xD55C\xAD6D", DT_WORDBREAK, 30, {u"\xD55C\xAD6D\xC5B4", u"\xD55C\xAD6D"}},
        {u"", DT_WORDBREAK, 30, {}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(Lines(k.text, k.format, k.width), k.lines) << std::u16string(k.text).size();
}

TEST(TextLayout, PrefixesBecomeUnderlineMarks) {
    const auto lines = gdi_detail::LayoutText(u"&File && E&xit&", 0, 1000, TenEach);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, u"File & Exit");
    // Marks are positions in the finished text, after the prefixes are removed: F is at 0 and x at
    // 8. The doubled & leaves one, and the & at the very end disappears.
    EXPECT_EQ(lines[0].marked, (std::vector<std::size_t>{0, 8}));
    EXPECT_EQ(lines[0].width, 110);
    const auto plain = gdi_detail::LayoutText(u"&File", DT_NOPREFIX, 1000, TenEach);
    EXPECT_EQ(plain[0].text, u"&File");
    EXPECT_TRUE(plain[0].marked.empty());
}

TEST(TextLayout, EllipsisKeepsLinesWithinWidth) {
    const auto lines = gdi_detail::LayoutText(u"abcdefghij", DT_SINGLELINE | DT_END_ELLIPSIS, 65, TenEach);
    ASSERT_EQ(lines.size(), 1u);
    // The three dots take 30 of the 65 pixels, and the remaining 35 hold three more units.
    EXPECT_EQ(lines[0].text, u"abc...");
    EXPECT_EQ(lines[0].width, 60);
    EXPECT_EQ(gdi_detail::LayoutText(u"abc", DT_END_ELLIPSIS, 65, TenEach)[0].text, u"abc");
    // Not even the ellipsis fits: it is all that is left.
    EXPECT_EQ(gdi_detail::LayoutText(u"abcdef", DT_END_ELLIPSIS, 5, TenEach)[0].text, u"...");
}

TEST(DrawText, CalcRectMeasuresWithoutDrawing) {
    Canvas c(200, 100);
    TEXTMETRIC tm{};
    // Expected sizes come from the DC's own font, so the test does not depend on which font is
    // installed.
    GetTextMetrics(c.dc(), &tm);
    SIZE extent{};
    GetTextExtentPoint32(c.dc(), u"Label", 5, &extent);

    RECT single{10, 10, 200, 10};
    EXPECT_EQ(DrawText(c.dc(), u"Label", -1, &single, DT_SINGLELINE | DT_CALCRECT), tm.tmHeight);
    // The right edge is pulled in from 200 to the end of the text, and the bottom moves down from
    // 10 by one line.
    EXPECT_EQ(single.right, 10 + extent.cx);
    EXPECT_EQ(single.bottom, 10 + tm.tmHeight);

    // Two pixels wider than one word, too narrow for two, so each word gets its own line.
    RECT wrapped{0, 0, extent.cx + 2, 0};
    const int height = DrawText(c.dc(), u"Label Label Label", -1, &wrapped, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(height, 3 * tm.tmHeight);
    EXPECT_EQ(wrapped.bottom, 3 * tm.tmHeight);
    // The width shrinks to the widest line, losing the two spare pixels.
    EXPECT_EQ(wrapped.right, extent.cx);
    EXPECT_EQ(c.CountAll(kWhite), 0);
}

TEST(DrawText, AlignsInsideTheRectangle) {
    struct Case {
        UINT format;
        char horizontal;  // 'l', 'c', 'r'
        char vertical;    // 't', 'c', 'b'
    };
    const Case cases[] = {
        {DT_LEFT | DT_TOP | DT_SINGLELINE, 'l', 't'},
        {DT_CENTER | DT_VCENTER | DT_SINGLELINE, 'c', 'c'},
        {DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, 'r', 'b'},
        {DT_CENTER | DT_BOTTOM | DT_SINGLELINE, 'c', 'b'},
        // Vertical placement is for single lines only.
        {DT_RIGHT | DT_VCENTER, 'r', 't'},
    };
    const RECT area{20, 10, 180, 90};
    for (const Case& k : cases) {
        // A fresh canvas for each case, so that the box found below belongs to this text alone.
        Canvas c(200, 100);
        SetBkColor(c.dc(), kBlue);  // the opaque cell shows where the line went
        SIZE extent{};
        GetTextExtentPoint32(c.dc(), u"Mid", 3, &extent);
        // DrawText takes a rectangle it may change, so it gets a copy and the expectations use the
        // original.
        RECT r = area;
        const int result = DrawText(c.dc(), u"Mid", 3, &r, k.format);
        const RECT cell = c.InkBox(kWhite);
        // Centring halves the space left over: a text 40 wide in the 160-pixel area would start at
        // 20 + 60 = 80.
        const LONG left = k.horizontal == 'l'   ? area.left
                          : k.horizontal == 'c' ? area.left + (area.right - area.left - extent.cx) / 2
                                                : area.right - extent.cx;
        const LONG top = k.vertical == 't'   ? area.top
                         : k.vertical == 'c' ? area.top + (area.bottom - area.top - extent.cy) / 2
                                             : area.bottom - extent.cy;
        EXPECT_EQ(cell.left, left) << k.format;
        EXPECT_EQ(cell.top, top) << k.format;
        EXPECT_EQ(cell.right - cell.left, extent.cx);
        // The result runs from the top of the rectangle to the bottom of the text, not just over
        // the text: for bottom alignment it is the full 80.
        EXPECT_EQ(result, top - area.top + extent.cy);
    }
}

TEST(DrawText, ClipsToTheRectangleUnlessAskedNotTo) {
    for (UINT noClip : {0u, DT_NOCLIP}) {
        Canvas c(200, 40);
        // The rectangle is 20 pixels wide, too narrow for the label, so unclipped text has to run
        // past x = 30.
        RECT r{10, 5, 30, 35};
        DrawText(c.dc(), u"A long label", -1, &r, DT_SINGLELINE | noClip);
        const RECT ink = c.InkBox(kWhite);
        if (noClip)
            EXPECT_GT(ink.right, 30);
        else
            EXPECT_LE(ink.right, 30);
    }
}

TEST(DrawText, PrefixUnderlinesTheCharacter) {
    // Returns how many pixels the text darkens, which allows comparing two drawings without
    // knowing the glyph shapes.
    auto ink = [](const char16_t* text, UINT format) {
        Canvas c(100, 30);
        // Leaves the cell behind the glyphs unpainted, so that just the letters and the underline
        // count.
        SetBkMode(c.dc(), TRANSPARENT);
        RECT r{0, 0, 100, 30};
        DrawText(c.dc(), text, -1, &r, format | DT_SINGLELINE);
        return c.CountAll(kWhite);
    };
    // Both draw the same two letters, so the extra pixels can come only from the underline.
    EXPECT_GT(ink(u"&nn", 0), ink(u"nn", 0));
    EXPECT_GT(ink(u"&nn", DT_NOPREFIX), ink(u"&nn", 0));  // the '&' itself shows
}

TEST(DrawText, RefusesBadArguments) {
    Canvas c(10, 10);
    // 0 is the failure result here, whether the rectangle, the text or the DC is missing.
    EXPECT_EQ(DrawText(c.dc(), u"x", 1, nullptr, 0), 0);
    RECT r{0, 0, 10, 10};
    EXPECT_EQ(DrawText(c.dc(), nullptr, 4, &r, 0), 0);
    EXPECT_EQ(DrawText(nullptr, u"x", 1, &r, 0), 0);
}

}  // namespace
}  // namespace osl
