// A page as the screen shows it: a heading, a link in the link colour, a
// picture the page names (fetched through the form's loader and handed to
// the browser) and Korean text, each where the page lays it out.
#include <string>

#include "browser_settle.h"
#include "context_test_support.h"
#include "osl/display/display.h"
#include "osl/ui/paint.h"
#include "screenshot_test_support.h"
#include "web_browser.h"

namespace {

// A 24-bit BMP of 8 x 8 pure green.
std::string GreenBmp() {
    // The pieces hold zero bytes, so each is given its length; without it the string would end at
    // the first zero.
    std::string bytes = std::string("BM") + std::string("\xF6\x00\x00\x00", 4) + std::string(4, '\0') +
                        std::string("\x36\x00\x00\x00", 4) + std::string("\x28\x00\x00\x00", 4) +
                        std::string("\x08\x00\x00\x00", 4) + std::string("\x08\x00\x00\x00", 4) +
                        std::string("\x01\x00\x18\x00", 4) + std::string(4, '\0') + std::string("\xC0\x00\x00\x00", 4) +
                        std::string(16, '\0');
    // The 64 pixels follow one another without padding because a row of 8 x 3 = 24 bytes is
    // already a multiple of four, as BMP rows must be.
    for (int i = 0; i < 64; ++i)
        bytes += std::string("\x00\xFF\x00", 3);
    return bytes;
}

class WebBrowserScreenTest : public FormTest {
protected:
    void SetUp() override {
        // Installed before the base class sets up and the browser is created, so that the display
        // is there when the first window is made.
        osl::display::Install();
        FormTest::SetUp();
        Ze_NamedStrList attrs = Attributes(
            {{u"Left", u"0"}, {u"Top", u"0"}, {u"Width", u"240"}, {u"Height", u"200"}, {u"Border", u"NONE"}});
        (void)browser.InitObject(&context);
        ASSERT_EQ(browser.SuperCreateComponent(u"web", &attrs, nullptr, 10, 0).GetLastCode(), 0);
    }
    // The browser was given the form's context, so it is taken down before the base class is.
    void TearDown() override {
        (void)browser.DestroyComponent();
        FormTest::TearDown();
    }
    Ze_WebBrowser browser;
};

bool IsBlueish(osl::COLORREF c) {
    // A COLORREF keeps red in its lowest byte, so pure blue is 0xFF0000. An edge pixel half
    // blended with white, about (127, 127, 255), fails the red limit; one solid pixel of the link
    // is enough.
    const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    return b > 120 && r < 100 && g < 100;
}

TEST_F(WebBrowserScreenTest, PageShowsHeadingLinkPictureAndKoreanText) {
    ASSERT_EQ(browser.SetProperty(nullptr, u"PageUrl", nullptr, Ze_Variant(u"http://h/p.html")).GetLastCode(), 0);
    Ze_VariantList none;
    ASSERT_EQ(browser.Action(u"run", 3, &none, nullptr).GetLastCode(), 0);
    browser.Receive("http://h/p.html",
                    "<html><body style=\"margin:0;font-size:14px\">"
                    "<div style=\"height:40px\"><h1 style=\"margin:0;font-size:28px\">Heading</h1></div>"
                    "<div style=\"height:30px\"><a href=\"n.html\">a link here</a></div>"
                    "<div style=\"height:30px\"><img src=\"g.bmp\" width=\"8\" height=\"8\"></div>"
                    "<div style=\"height:30px\">\xED\x95\x9C\xEA\xB8\x80 \xEB\xAC\xB8\xEC\x9E\xA5</div>"
                    "</body></html>");
    // The page has to be laid out before its picture is handed over, since only then has the
    // browser met the name g.bmp.
    ASSERT_TRUE(SettleBrowser(browser));
    browser.Receive("http://h/g.bmp", GreenBmp());
    ASSERT_TRUE(SettleBrowser(browser));
    const osl::HWND window = browser.GetBrowser()->Handle();
    // The repaint is forced so that the shot taken next holds the picture too.
    osl::InvalidateRect(window, nullptr, 1);
    osl::UpdateWindow(window);
    Screenshot shot("browser_page_");
    const osl::COLORREF white = 0xFFFFFF;
    const osl::RECT heading = InkBox(shot, osl::RECT{0, 0, 220, 40}, white);
    EXPECT_GT(heading.bottom - heading.top, 14) << "a large heading";
    bool blue = false;
    // The rows follow the heights of the page's blocks: heading 0 to 40, link to 70, picture to
    // 100, Korean text to 130.
    for (int y = 40; y < 70 && !blue; ++y)
        for (int x = 0; x < 120 && !blue; ++x)
            blue = IsBlueish(shot.At(x, y));
    EXPECT_TRUE(blue) << "the link shows in the link colour";
    int green = 0;
    for (int y = 70; y < 100; ++y)
        for (int x = 0; x < 40; ++x)
            green += ColourDistance(shot.At(x, y), 0x00FF00) < 60 ? 1 : 0;
    // Exactly 8 x 8 pixels, so the picture is neither scaled nor clipped.
    EXPECT_EQ(green, 64) << "the picture, fetched after the page";
    const osl::RECT korean = InkBox(shot, osl::RECT{0, 100, 220, 130}, white);
    EXPECT_GT(korean.right - korean.left, 20) << "the Korean text shows";
}

}  // namespace
