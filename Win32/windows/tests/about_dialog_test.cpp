// The About box run modally: the program's own text and image without a
// container, the application's text, version and placed image with one, the
// image given back once at closing, and the box fitted to the screen with
// its text wrapped.
#include "about_dialog.h"

#include <vector>
#include "modal_run.h"

#include "osl/gdi/gdi.h"
#include "osl/ui/metrics.h"
#include "osl/ui/paint.h"
#include "windows_test_support.h"

namespace {

using namespace osl;
using ze_windows_testing::PostCommand;
using ze_windows_testing::RunModal;

constexpr COLORREF kRed = RGB(255, 0, 0);

// The square is deselected before it is returned, so that the dialog can select it into a context
// of its own.
HBITMAP RedSquare() {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    HBRUSH red = CreateSolidBrush(kRed);
    RECT all{0, 0, 8, 8};
    FillRect(memory, &all, red);
    DeleteObject(red);
    SelectObject(memory, old);
    DeleteDC(memory);
    return bitmap;
}

// Plays the container and records what the dialog asks of it: requested holds the image ids, made
// the latest bitmap, and given every handle that came back. Comparing given with made shows
// whether the right image was returned, and how often.
class FakeHost : public Ze_AboutHost {
public:
    // On false the caller's settings stay untouched, as when no application is loaded.
    bool GetAboutSettings(Ze_AboutSettings* out) const override {
        if (!hasApplication)
            return false;
        *out = settings;
        return true;
    }
    HBITMAP CreateBitmap(const Ze_WString& id) override {
        requested.emplace_back(static_cast<const char16_t*>(id));
        made = RedSquare();
        return made;
    }
    void DestroyBitmap(HBITMAP bitmap) override {
        // The handle is recorded before the bitmap is deleted. Afterwards it serves only for
        // comparison and must not be drawn with.
        given.push_back(bitmap);
        DeleteObject(bitmap);
    }
    bool hasApplication = true;
    Ze_AboutSettings settings;
    std::vector<std::u16string> requested;
    std::vector<HBITMAP> given;
    HBITMAP made = nullptr;
};

// Forces the pending paint first; otherwise the pixel could be read before the dialog has drawn
// its image.
COLORREF PixelAt(HWND dialog, int x, int y) {
    UpdateWindow(dialog);
    HDC hdc = GetDC(dialog);
    COLORREF colour = GetPixel(hdc, x, y);
    ReleaseDC(dialog, hdc);
    return colour;
}

// The buffer holds 63 characters and the terminator, so a longer text would be cut off.
std::u16string ItemText(HWND dialog, int id) {
    char16_t buffer[64] = {};
    GetWindowText(GetDlgItem(dialog, id), buffer, 64);
    return buffer;
}

class About : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(InitCommonControls()); }
    ze_windows_testing::RecordingOpener opener_;
    FakeHost host_;
};

TEST_F(About, WithoutContainerShowsTheProgramsTextAndImage) {
    CAboutDialog dialog(nullptr, &opener_);
    COLORREF emblem = 0;
    std::u16string version;
    // The callback runs while the dialog is open. Pixels and texts are copied to locals there,
    // because the window is gone once RunModal returns; the posted command is what closes it.
    LONG_PTR result = RunModal(dialog, [&](HWND hwnd) {
        // The image's default place is 15, 35, and the emblem is 32 wide and high. Adding 16
        // reaches its centre, well inside the circle and clear of the transparent corners.
        emblem = PixelAt(hwnd, 15 + 16, 35 + 16);
        version = ItemText(hwnd, CAboutDialog::kVersionId);
        PostCommand(hwnd, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(emblem, RGB(34, 110, 60));
    EXPECT_EQ(version, u"ver 3.0");
    // A value of 1 marks the image as the program's own, which the dialog deletes itself and does
    // not hand to a host.
    EXPECT_EQ(dialog.m_fromResource, 1);
    EXPECT_GT(dialog.m_aboutText.Lines().Count(), 1);
    EXPECT_EQ(dialog.m_makerLink.GetURL().Compare(CAboutDialog::MakerAddress()), 0);
    EXPECT_EQ(dialog.m_image, nullptr);  // deleted at closing
}

TEST_F(About, ApplicationImageIsDrawnWhereItsValueSaysAndGivenBackOnce) {
    struct Case {
        const char16_t* value;
        int x, y;
    };
    // The first value carries an id and a position. The second has only the id and has to fall
    // back to 15, 35.
    for (Case c : {Case{u"logo|40|60", 40, 60}, Case{u"logo", 15, 35}}) {
        host_.settings.image = Ze_WString(c.value);
        host_.given.clear();
        CAboutDialog dialog(nullptr, &opener_);
        dialog.m_context = &host_;
        COLORREF at = 0;
        COLORREF beside = 0;
        RunModal(dialog, [&](HWND hwnd) {
            // The square is 8 wide and high. For the first case the pixel at 42, 62 lies inside it
            // and the one at 38, 58 just outside, so the pair pins down the top left corner to
            // within a few pixels.
            at = PixelAt(hwnd, c.x + 2, c.y + 2);
            beside = PixelAt(hwnd, c.x - 2, c.y - 2);
            PostCommand(hwnd, IDOK);
        });
        EXPECT_EQ(at, kRed) << c.x;
        EXPECT_NE(beside, kRed) << c.x;
        EXPECT_EQ(dialog.m_imageX, c.x);
        EXPECT_EQ(dialog.m_imageY, c.y);
        EXPECT_EQ(dialog.m_fromResource, 0);
        // Exactly one return per run: none would leak the bitmap, two would delete it twice. The
        // check is an ASSERT because the next line reads the first element.
        ASSERT_EQ(host_.given.size(), 1u);
        EXPECT_EQ(host_.given[0], host_.made);
    }
    // The host is asked for the bare id, with the position already cut off.
    EXPECT_EQ(host_.requested, (std::vector<std::u16string>{u"logo", u"logo"}));
}

TEST_F(About, ApplicationTextVersionAndScrollFlag) {
    // A line break separates the items and a bar separates text, link and offset. The quotes keep
    // the bar in A|B as part of the text, so the second item has three fields and not four.
    host_.settings.text = Ze_WString(u"Hello\n\"A|B\"|http://x.example|7");
    host_.settings.version = Ze_WString(u"2.1");
    host_.settings.scroll = 1;
    CAboutDialog dialog(nullptr, &opener_);
    dialog.m_context = &host_;
    std::u16string version;
    RunModal(dialog, [&](HWND hwnd) {
        version = ItemText(hwnd, CAboutDialog::kVersionId);
        PostCommand(hwnd, IDCANCEL);
    });
    EXPECT_EQ(version, u"Ver 2.1");
    // A scroll setting of 1 has to switch the static mode off.
    EXPECT_EQ(dialog.m_aboutText.m_staticMode, 0);
    const Ze_StaticItemList& lines = dialog.m_aboutText.Lines();
    ASSERT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines.GetItemNN(1).Text().Compare(u"A|B"), 0);
    EXPECT_EQ(lines.GetItemNN(1).Link().Compare(u"http://x.example"), 0);
    EXPECT_EQ(lines.GetItemNN(1).Value1(), 7);
    // An empty image value takes the program's image, which is deleted, not given back.
    EXPECT_EQ(dialog.m_fromResource, 1);
    EXPECT_TRUE(host_.given.empty());
}

// With a host that has no application the box stays empty: the program's own text and image are
// not used as a fallback, and no image is requested.
TEST_F(About, ContainerWithoutApplicationChangesNothing) {
    host_.hasApplication = false;
    CAboutDialog dialog(nullptr, &opener_);
    dialog.m_context = &host_;
    RunModal(dialog, [&](HWND hwnd) { PostCommand(hwnd, IDOK); });
    EXPECT_EQ(dialog.m_aboutText.Lines().Count(), 0);
    EXPECT_EQ(dialog.m_fromResource, 0);
    EXPECT_TRUE(host_.requested.empty());
}

// On the device's screen the box fits: it lies on the screen with its OK
// button inside it, and its text is wrapped into its text box, each line
// one line high (none wraps over the next) and inside the box; a long
// address breaks where the box ends.
TEST_F(About, FitsTheScreenWithItsTextWrapped) {
    // Three items: a short one, a sentence that has to wrap at its spaces, and a link whose long
    // text has no space to break at.
    host_.settings.text = Ze_WString(
        u"Orders\nKeeps the orders of every branch of the company on this device, also when no network is near."
        u"\nhttps://orders.example.com/branches/north-east/handbook.html|https://orders.example.com/");
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // The first run checks the program's own text, the second the text of the host.
    for (const bool withApplication : {false, true}) {
        SCOPED_TRACE(withApplication);
        CAboutDialog dialog(nullptr, &opener_);
        if (withApplication)
            dialog.m_context = &host_;
        RECT window{};
        RECT ok{};
        RECT box{};
        std::vector<RECT> lines;
        RunModal(dialog, [&](HWND hwnd) {
            const HWND text = GetDlgItem(hwnd, CAboutDialog::kAboutTextId);
            // The text box needs a finished paint, because GetLineRect knows only lines that have
            // been drawn. The loop below ends at the first index without a rectangle.
            UpdateWindow(hwnd);
            UpdateWindow(text);
            GetWindowRect(hwnd, &window);
            GetWindowRect(GetDlgItem(hwnd, IDOK), &ok);
            GetClientRect(text, &box);
            RECT line{};
            for (int i = 0; dialog.m_aboutText.GetLineRect(i, &line); ++i)
                lines.push_back(line);
            PostCommand(hwnd, IDOK);
        });
        EXPECT_GE(window.left, screen.left);
        EXPECT_GE(window.top, screen.top);
        EXPECT_LE(window.right, screen.right);
        EXPECT_LE(window.bottom, screen.bottom);
        EXPECT_GE(ok.left, window.left);
        EXPECT_LE(ok.right, window.right);
        EXPECT_LE(ok.bottom, window.bottom);
        const int lineHeight = dialog.m_aboutText.LineHeight();
        // A height of zero or less would make the position checks below meaningless, so the test
        // stops here.
        ASSERT_GT(lineHeight, 0);
        // The host's text has three items, so a fourth line shows that wrapping has split one of
        // them into items of its own.
        ASSERT_GE(lines.size(), 4u);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(lines[i].top, static_cast<LONG>(i) * lineHeight);
            EXPECT_LE(lines[i].bottom - lines[i].top, lineHeight);
            EXPECT_LE(lines[i].right, box.right);
            EXPECT_LE(lines[i].bottom, box.bottom);
        }
    }
}

// The size is in dialog units, so these numbers hold whatever font or screen the test runs with.
TEST_F(About, TemplateDescribesTheBox) {
    DialogTemplate t = CAboutDialog::DefaultTemplate();
    EXPECT_EQ(t.id, 100u);
    EXPECT_EQ(t.caption, u"About Aldervane");
    EXPECT_EQ(t.size.cx, 155);
    EXPECT_EQ(t.size.cy, 90);
}

}  // namespace
