// The button on a form: its own properties, OnClick from a press and
// release and from the reflected click notification, the focus rule, and
// what it paints for each state (image strip quarters with teal left out, 3-D and flat frames, the pressed text
// offset) read back pixel by pixel from a memory surface.
#include <optional>
#include <string>
#include <vector>

#include "button/button_test_support.h"

namespace {

using button_testing::ColourBitmap;
using button_testing::kHeight;
using button_testing::kQuarterColors;
using button_testing::kUnder;
using button_testing::kWidth;

// A white memory surface of the button's size to paint into.
class Surface {
public:
    Surface() : m_dc(osl::CreateCompatibleDC(nullptr)), m_bitmap(ColourBitmap(kWidth, kHeight)) {
        // A drawing call paints into whichever bitmap is selected, so this must come before the
        // fill. The previous bitmap is kept for the destructor.
        m_old = osl::SelectObject(m_dc, m_bitmap);
        const osl::RECT all{0, 0, kWidth, kHeight};
        const osl::HBRUSH white = osl::CreateSolidBrush(kUnder);
        osl::FillRect(m_dc, &all, white);
        osl::DeleteObject(white);
    }
    ~Surface() {
        // GDI does not delete a bitmap that is still selected into a device context, so the old
        // one goes back first.
        osl::SelectObject(m_dc, m_old);
        osl::DeleteObject(m_bitmap);
        osl::DeleteDC(m_dc);
    }
    // A copy would release the same device context and bitmap a second time.
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    osl::HDC dc() const { return m_dc; }
    osl::COLORREF At(int x, int y) const { return osl::GetPixel(m_dc, x, y); }
    // Top-left of the pixels that look like strong red text, if any.
    std::optional<std::pair<int, int>> RedOrigin() const {
        // Finds the corner of the box around all red pixels by taking the smallest x and the
        // smallest y separately, so the corner itself need not be red. Red at (12, 5) and then at
        // (10, 8) gives (10, 5). Stays empty when no pixel qualifies.
        std::optional<std::pair<int, int>> origin;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const osl::COLORREF c = At(x, y);
                // A COLORREF keeps red in its lowest byte, then green, then blue. The limits below
                // accept slightly blended red, while the white ground fails on green and blue.
                const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
                if (r > 150 && g < 100 && b < 100 && (!origin || x < origin->first))
                    origin = std::make_pair(x, origin ? std::min(origin->second, y) : y);
                if (r > 150 && g < 100 && b < 100 && origin && y < origin->second)
                    origin->second = y;
            }
        return origin;
    }

private:
    osl::HDC m_dc;
    osl::HBITMAP m_bitmap;
    osl::HGDIOBJ m_old = nullptr;
};

class ButtonTest : public button_testing::ButtonFormTest {
protected:
    // Sends the reflected draw request straight to the button with the memory surface as its
    // target, so the form and the screen take no part. SendMessage returns only after the button
    // has handled it, which keeps the local `item` valid and lets the caller read pixels at once.
    void Paint(Surface& s, osl::UINT state) {
        osl::DRAWITEMSTRUCT item;
        item.CtlType = osl::ODT_BUTTON;
        item.itemState = state;
        item.hwndItem = Window();
        item.hDC = s.dc();
        item.rcItem = osl::RECT{0, 0, kWidth, kHeight};
        osl::SendMessage(Window(), osl::OCM_DRAWITEM, 10, reinterpret_cast<osl::LPARAM>(&item));
    }
};

TEST_F(ButtonTest, ReflectedClickFiresOnClick) {
    Make(Attributes({{u"Width", u"40"}, {u"Height", u"30"}, {u"OnClick", u"b1_click"}}));
    ASSERT_NE(Window(), nullptr);
    // The low word is the control id that Make assigns, the high word the notification code; 0 is
    // BN_CLICKED.
    osl::SendMessage(Window(), osl::OCM_COMMAND, osl::MAKEWPARAM(10, 0), reinterpret_cast<osl::LPARAM>(Window()));
    ASSERT_EQ(context.events.size(), 1u);
    EXPECT_EQ(context.events[0].eventId, ZE_EVENT_ONCLICK);
    EXPECT_EQ(Utf8(context.events[0].functionName), "b1_click");
    // Another notification code is not a click.
    osl::SendMessage(Window(), osl::OCM_COMMAND, osl::MAKEWPARAM(10, 5), reinterpret_cast<osl::LPARAM>(Window()));
    EXPECT_EQ(context.events.size(), 1u);
}

TEST_F(ButtonTest, PressTakesTheFocusAndReleaseInsideClicksOnce) {
    Make(Attributes({{u"Width", u"40"}, {u"Height", u"30"}}));
    osl::SendMessage(Window(), osl::WM_LBUTTONDOWN, osl::MK_LBUTTON, osl::MAKELPARAM(5, 5));
    // A second press while pressed is swallowed.
    osl::SendMessage(Window(), osl::WM_LBUTTONDOWN, osl::MK_LBUTTON, osl::MAKELPARAM(5, 5));
    osl::SendMessage(Window(), osl::WM_LBUTTONUP, 0, osl::MAKELPARAM(5, 5));
    // Comparing the whole trail checks the order as well as the count: press, press, release
    // leaves two entries, so the second press added none.
    EXPECT_EQ(context.EventTrail(), (std::vector<std::string>{"b1:99905", "b1:99907"}));
}

TEST_F(ButtonTest, OwnPropertiesReadBackAsIntegersAndTexts) {
    Make(Attributes({{u"AutoDraw", u"false"},
                     {u"ButtonStyle", u"1"},
                     {u"DefaultButton", u"TRUE"},
                     {u"Appearance", u"flat"},
                     {u"ImageStatus", u"select"},
                     {u"LeftMargin", u"4"}}));
    struct Case {
        const char16_t* name;
        const char* value;
    };
    // EscapeButton and ImageID are not among the attributes above, so their rows check the
    // defaults. The flags are given as words and read back as 0 or 1.
    const Case cases[] = {{u"AutoDraw", "0"},     {u"ButtonStyle", "1"},   {u"DefaultButton", "1"},
                          {u"EscapeButton", "0"}, {u"Appearance", "flat"}, {u"ImageStatus", "select"},
                          {u"LeftMargin", "4"},   {u"ImageID", ""}};
    for (const Case& c : cases) {
        Ze_Variant out;
        ASSERT_EQ(button->GetProperty(&context, c.name, nullptr, out).GetLastCode(), 0);
        EXPECT_EQ(Utf8(out.ToString()), c.value) << Utf8(Ze_WString(c.name));
    }
    EXPECT_EQ(button->GetImageState(), Ze_Button::kSelect);
    EXPECT_FALSE(button->IsThreeD());
    Ze_Variant ret;
    Ze_VariantList args;
    args.Add(Ze_Variant(1));
    // Only acceptance is checked here: both actions must return code 0 when given one integer.
    EXPECT_EQ(button->Action(u"BeginPaint", 3, &args, &ret).GetLastCode(), 0);
    EXPECT_EQ(button->Action(u"EndPaint", 3, &args, &ret).GetLastCode(), 0);
}

TEST_F(ButtonTest, ImageStripShowsTheQuarterOfEachState) {
    Make(Attributes({{u"Width", u"40"}, {u"Height", u"30"}, {u"ImageID", u"strip"}}));
    struct Case {
        const char* state;
        osl::UINT flags;
        int quarter;
    };
    const Case cases[] = {{"pop", 0, 0},
                          {"push", osl::ODS_SELECTED, 1},
                          {"select", osl::ODS_FOCUS, 2},
                          {"disable", osl::ODS_DISABLED, 3}};
    // Each state gets a fresh white surface, so nothing painted for the previous state can satisfy
    // the checks. Point (20, 20) lies clear of the 4-pixel teal square, while (1, 1) lies inside
    // it and must still show the white ground. For "select", quarter 2 starts at x = 80 in the
    // strip, so the button's x = 20 shows strip column 100, which is blue.
    for (const Case& c : cases) {
        Surface s;
        Paint(s, c.flags);
        EXPECT_EQ(s.At(20, 20), kQuarterColors[c.quarter]) << c.state;
        EXPECT_EQ(s.At(1, 1), kUnder) << c.state << ": teal is left out";
    }
}

TEST_F(ButtonTest, AutoDrawOffShowsTheImageStatusQuarter) {
    Make(Attributes({{u"Width", u"40"},
                     {u"Height", u"30"},
                     {u"ImageID", u"strip"},
                     {u"AutoDraw", u"0"},
                     {u"ImageStatus", u"DISABLE"}}));
    // With AutoDraw on, these flags select quarters 0, 1 and 2; here all three must give quarter
    // 3, the one named by ImageStatus.
    for (osl::UINT flags : {0u, osl::ODS_SELECTED, osl::ODS_FOCUS}) {
        Surface s;
        Paint(s, flags);
        EXPECT_EQ(s.At(20, 20), kQuarterColors[3]) << flags;
    }
}

TEST_F(ButtonTest, PressedTextMovesByTwoIn3DAndOneFlat) {
    struct Case {
        const char16_t* appearance;
        int shift;
    };
    for (const Case& c : {Case{u"3D", 2}, Case{u"Flat", 1}}) {
        // Make replaces the fixture's button, and TearDown destroys only the last one, so each
        // pass destroys its own at the end.
        Make(Attributes({{u"Width", u"40"},
                         {u"Height", u"30"},
                         {u"Text", u"H"},
                         {u"Color", u"#FF0000"},
                         {u"Appearance", c.appearance}}));
        Surface up;
        Surface down;
        Paint(up, 0);
        Paint(down, osl::ODS_SELECTED);
        const auto a = up.RedOrigin();
        const auto b = down.RedOrigin();
        // Both origins are dereferenced below, so the test stops here if either painting shows no
        // red text.
        ASSERT_TRUE(a && b);
        // Comparing the two origins keeps the check independent of where the font places the
        // letter: text starting at (15, 9) must move to (17, 11) in 3-D and to (16, 10) when flat.
        EXPECT_EQ(b->first - a->first, c.shift);
        EXPECT_EQ(b->second - a->second, c.shift);
        (void)button->DestroyComponent();
    }
}

TEST_F(ButtonTest, FlatFrameSwapsItsColoursWhenPressed) {
    Make(Attributes({{u"Width", u"40"}, {u"Height", u"30"}, {u"Appearance", u"flat"}}));
    Surface up;
    Surface down;
    Paint(up, 0);
    Paint(down, osl::ODS_SELECTED);
    // Row 10 is well away from the corners, so x = 0 and x = 1 read the outer and inner lines of
    // the left edge alone.
    EXPECT_EQ(up.At(0, 10), osl::RGB(0, 0, 0));
    EXPECT_EQ(up.At(1, 10), osl::RGB(255, 255, 255));
    EXPECT_EQ(down.At(0, 10), osl::RGB(255, 255, 255));
    EXPECT_EQ(down.At(1, 10), osl::RGB(0, 0, 0));
}

// Needs no form or window, because the line count depends on the text alone.
TEST(ButtonLines, BreaksCountOncePerPair) {
    struct Case {
        const char16_t* text;
        int lines;
    };
    // A carriage return and a line feed side by side make one break in either order, but two equal
    // characters make two: "A\n\nB" has 3 lines. In "A\rB\nC" the letter between them keeps the
    // two from pairing, so it also has 3. Empty text still counts as one line.
    for (const Case& c :
         {Case{u"A", 1}, Case{u"A\r\nB", 2}, Case{u"A\n\rB", 2}, Case{u"A\n\nB", 3}, Case{u"A\rB\nC", 3}, Case{u"", 1}})
        EXPECT_EQ(ZeButtonLineCount(Ze_WString(c.text)), c.lines);
}

}  // namespace
