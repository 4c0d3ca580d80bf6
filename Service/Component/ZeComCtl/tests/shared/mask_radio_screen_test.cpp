// The mask edit and the radio group as the screen shows them, read back
// from the screenshot PNG: a String-mode template and a right-aligned
// number, the radio marks checked and not, the focus frame, the disabled
// text colour, and Korean item texts drawn full width.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "edit/edit_test_support.h"
#include "ink_test_support.h"
#include "mask_edit/mask_edit.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/paint.h"
#include "radio/radio.h"

namespace {

using ink_testing::Ink;
using ink_testing::InkIn;

constexpr osl::COLORREF kWhite = osl::RGB(255, 255, 255);
using Attrs = std::vector<std::pair<const char16_t*, const char16_t*>>;

// Tests make one control through MakeMask or MakeRadio, call Repaint, and then measure a fresh
// screenshot. A control made twice in one test is destroyed by hand in between, since TearDown
// sees just the last pointer.
class ScreenTest : public ReflectingFormTest {
protected:
    void SetUp() override {
        // The display goes in before the base class sets up the form, so the form and its controls
        // are created with it in place.
        osl::display::Install();
        ReflectingFormTest::SetUp();
        osl::InitCommonControls();
    }
    void TearDown() override {
        // The casts give both pointers the common base type the list needs. A control the test did
        // not make is null and is skipped.
        for (auto* component : {static_cast<Ze_Component*>(mask.get()), static_cast<Ze_Component*>(radio.get())})
            if (component != nullptr)
                (void)component->DestroyComponent();
        mask.reset();
        radio.reset();
        ReflectingFormTest::TearDown();
    }
    // Turns the pairs into the attribute list, then runs InitObject before SuperCreateComponent.
    // The result is checked with EXPECT because ASSERT cannot be used in a function that returns a
    // value, so after a failed creation the component is still returned.
    template <class T>
    std::unique_ptr<T> Create(const Attrs& attrs, const Ze_DOMElement* contents) {
        Ze_NamedStrList list;
        for (const auto& [name, value] : attrs)
            list.AddStr(Ze_WString(name), Ze_WString(value), 0);
        auto component = std::make_unique<T>();
        (void)component->InitObject(&context);
        EXPECT_EQ(component->SuperCreateComponent(u"c1", &list, contents, 20, 0).GetLastCode(), 0);
        return component;
    }
    // Left and Top are not set here, and kField relies on the edit standing at the form's corner.
    void MakeMask(Attrs attrs) {
        attrs.insert(attrs.end(), {{u"Width", u"120"}, {u"Height", u"24"}, {u"FontSize", u"12"}});
        mask = Create<Ze_MaskEdit>(attrs, nullptr);
    }
    // Two items 100 wide and 20 high side by side at (10, 10).
    void MakeRadio(const char16_t* first, const char16_t* second, Attrs attrs = {}) {
        // The first operand is a u16string so that + joins the raw pointers. The item texts go in
        // unescaped, so they must not hold quotes, ampersands or angle brackets.
        const std::u16string xml =
            std::u16string(
                u"<Contents><Layout Code=\"1\" Left=\"0\" Top=\"0\" Width=\"100\" "
                u"Height=\"20\" Default=\"TRUE\" Text=\"") +
            first + u"\"/><Layout Code=\"2\" Left=\"110\" Top=\"0\" Width=\"100\" Height=\"20\" Text=\"" + second +
            u"\"/></Contents>";
        Ze_XmlDOM document;
        document.Load(xml.c_str(), static_cast<int>(xml.size()));
        // The width of 220 leaves room for both items, as the second ends at 110 + 100 = 210.
        attrs.insert(attrs.end(),
                     {{u"Left", u"10"}, {u"Top", u"10"}, {u"Width", u"220"}, {u"Height", u"24"}, {u"FontSize", u"12"}});
        radio = Create<Ze_Radio>(attrs, document.GetItem(0));
    }
    // UpdateWindow paints at once instead of waiting for a message loop, so a screenshot taken
    // next shows the current state. The form is painted first and its direct children after it, so
    // the form's background cannot cover them.
    void Repaint() {
        osl::InvalidateRect(context.window, nullptr, 1);
        osl::UpdateWindow(context.window);
        for (osl::HWND child = osl::GetWindow(context.window, osl::GW_CHILD); child != nullptr;
             child = osl::GetWindow(child, osl::GW_HWNDNEXT)) {
            osl::InvalidateRect(child, nullptr, 1);
            osl::UpdateWindow(child);
        }
    }
    osl::HWND MaskWindow() const { return static_cast<osl::HWND>(const_cast<void*>(mask->GetHandle())); }

    std::unique_ptr<Ze_MaskEdit> mask;
    std::unique_ptr<Ze_Radio> radio;
};

// The mask edit sits at the form's top-left corner, which is the screen's.
constexpr osl::RECT kField{2, 2, 118, 22};
// Mark centres of the two radio items, and the text area of the first.
constexpr int kMarkY = 10 + 10;
// The mark's centre lies 6 pixels inside the item, here at x = 16.
constexpr int kFirstMarkX = 10 + 6;
// 120 is the radio's Left of 10 plus the second item's Left of 110.
constexpr int kSecondMarkX = 120 + 6;
// The text starts 17 pixels into the item, to the right of the mark, so the mark's own pixels are
// not measured as text.
constexpr osl::RECT kFirstText{10 + 17, 10, 10 + 100, 30};

TEST_F(ScreenTest, MaskTemplateShowsItsPlaceholdersAndNumbersStandRight) {
    MakeMask({{u"Type", u"String"}, {u"Mask", u"##-##"}});
    Repaint();
    const Ink shape = InkIn(Screenshot("comctl_mask_"), kField, kWhite);
    // The box is compared further down, which means something just when ink was found.
    ASSERT_TRUE(shape.any);
    (void)mask->SetProperty(nullptr, u"Value", nullptr, Ze_Variant(u"1234"));
    Repaint();
    const Ink digits = InkIn(Screenshot("comctl_mask_"), kField, kWhite);
    // The underscores of the empty positions reach below the digits.
    ASSERT_TRUE(digits.any);
    // Screen y grows downwards, so the larger bottom is the lower one.
    EXPECT_GT(shape.box.bottom, digits.box.bottom);
    mask->DestroyComponent();

    // Without Type and Mask the edit shows a plain number.
    MakeMask({{u"Value", u"1234"}});
    Repaint();
    const Ink number = InkIn(Screenshot("comctl_mask_"), kField, kWhite);
    ASSERT_TRUE(number.any);
    // With kField from 2 to 118, the ink has to reach x = 108 and start beyond x = 32, which
    // left-aligned digits would not do.
    EXPECT_GE(number.box.right, kField.right - 10);
    EXPECT_GT(number.box.left, kField.left + 30);
}

TEST_F(ScreenTest, RadioMarksShowWhichItemIsChecked) {
    MakeRadio(u"One", u"Two");
    Repaint();
    Screenshot shot("comctl_radio_");
    // The checked mark only has to come close to the text colour, while the unchecked centre must
    // match the window colour exactly.
    EXPECT_LT(ink_testing::ColourDistance(shot.At(kFirstMarkX, kMarkY), osl::GetSysColor(osl::COLOR_WINDOWTEXT)), 60);
    EXPECT_EQ(shot.At(kSecondMarkX, kMarkY), osl::GetSysColor(osl::COLOR_WINDOW));
}

TEST_F(ScreenTest, RadioFocusFramesTheText) {
    MakeRadio(u"One", u"Two");
    Repaint();
    // The point (108, 11) is near the top right corner of the text area, where a text as short as
    // "One" does not reach, so it gives the background.
    const osl::COLORREF back = Screenshot("comctl_radio_").At(kFirstText.right - 2, kFirstText.top + 1);
    const Ink plain = InkIn(Screenshot("comctl_radio_"), kFirstText, back);
    ASSERT_TRUE(plain.any);
    osl::HWND first = osl::GetWindow(context.window, osl::GW_CHILD);
    osl::SetFocus(first);
    Repaint();
    // The background is still the one sampled before the focus came, as the frame may run through
    // the sample point.
    const Ink focused = InkIn(Screenshot("comctl_radio_"), kFirstText, back);
    EXPECT_GT(focused.Width(), plain.Width());
}

TEST_F(ScreenTest, DisabledRadioDrawsGreyTextAndADisabledFormItsDisabledColours) {
    MakeRadio(u"One", u"Two", {{u"Enable", u"FALSE"}});
    Repaint();
    Screenshot shot("comctl_radio_");
    const osl::COLORREF back = shot.At(kFirstText.right - 2, kFirstText.top + 1);
    EXPECT_EQ(back, static_cast<osl::COLORREF>(radio->GetRealBKColor()));
    const Ink ink = InkIn(shot, kFirstText, back, 40);
    ASSERT_TRUE(ink.any);
    EXPECT_LT(ink_testing::ColourDistance(ink.strongest, osl::GetSysColor(osl::COLOR_GRAYTEXT)), 60);
    radio->DestroyComponent();

    // This time the radio itself stays enabled and the form is disabled, after creation, so the
    // green must come from DisableBKColor.
    MakeRadio(u"One", u"Two", {{u"DisableBKColor", u"#00FF00"}});
    form.SetEnable(0);
    Repaint();
    EXPECT_EQ(Screenshot("comctl_radio_").At(kFirstText.right - 2, kFirstText.top + 1), osl::RGB(0, 255, 0));
}

TEST_F(ScreenTest, KoreanRadioTextsAreDrawnFullWidth) {
    MakeRadio(u"\uB0A8\uC790", u"ab");
    Repaint();
    Screenshot shot("comctl_radio_");
    const osl::COLORREF back = shot.At(kFirstText.right - 2, kFirstText.top + 1);
    const Ink korean = InkIn(shot, kFirstText, back);
    // The same text area as kFirstText, moved to the second item: x from 137 to 220.
    const Ink latin = InkIn(shot, {120 + 17, 10, 120 + 100, 30}, back);
    ASSERT_TRUE(korean.any);
    ASSERT_TRUE(latin.any);
    // Two syllables about as wide as they are high give twice the height, less 4 pixels of slack:
    // a height of 11 asks for a width of 18.
    EXPECT_GE(korean.Width(), 2 * korean.Height() - 4);
    EXPECT_GT(korean.Width(), latin.Width());
}

}  // namespace
