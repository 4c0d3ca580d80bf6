// The mask edit on a form: typing through the window and the keystroke
// engine in both modes, the value read from the shown text, the settings
// reformatting at once, the script's veto, read-only, forwarded hardware
// keys, and the commit when the focus leaves (event order, CanChange
// putting the old value back, no commit without a change).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "edit/edit_test_support.h"
#include "mask_edit/mask_edit.h"
#include "osl/controls/edit.h"
#include "osl/ui/keys.h"
#include "shared/comctl_types.h"
#include "ze_dataset.h"

namespace {

using edit_testing::kCanChange;

// Make creates the control, the tests type through window messages, and a move of the focus to the
// second window sets off the commit. The dataset stays unconnected until a test assigns it to
// context.dataset itself.
class MaskEditTest : public control_testing::ControlFormTest {
protected:
    void SetUp() override {
        ControlFormTest::SetUp();
        // The commit runs when the focus leaves, so a second window is needed to receive it.
        MakeFocusTarget(100);
    }
    // The control is destroyed before the base removes the form under it.
    void TearDown() override {
        if (mask)
            (void)mask->DestroyComponent();
        mask.reset();
        ControlFormTest::TearDown();
    }
    // Replaces the pointer without calling DestroyComponent on an earlier control, so a test that
    // calls Make twice has to destroy the first one itself. A failing ASSERT ends this helper, not
    // the test.
    void Make(std::vector<std::pair<const char16_t*, const char16_t*>> attrs) {
        Ze_NamedStrList list = Attributes({{u"Width", u"120"}, {u"Height", u"24"}});
        for (const auto& [name, value] : attrs)
            list.AddStr(Ze_WString(name), Ze_WString(value), 0);
        mask = std::make_unique<Ze_MaskEdit>();
        (void)mask->InitObject(&context);
        ASSERT_EQ(mask->SuperCreateComponent(u"m1", &list, nullptr, 11, 0).GetLastCode(), 0);
        // Leaves out what creation recorded, so the event lists compared later hold the test's own
        // actions.
        context.events.clear();
    }
    osl::HWND Window() const { return static_cast<osl::HWND>(const_cast<void*>(mask->GetHandle())); }
    void Type(const std::u16string& keys) {
        for (char16_t c : keys)
            osl::SendMessage(Window(), osl::WM_CHAR, c, 1);
    }
    // Delete arrives as a key press and not as a character, so Type cannot send it.
    void PressDelete() { osl::SendMessage(Window(), osl::WM_KEYDOWN, osl::VK_DELETE, 1); }
    // Equal start and end place the caret without selecting text. Positions count separators and
    // mask characters too.
    void Select(int start, int end) { osl::SendMessage(Window(), osl::EM_SETSEL, start, end); }
    // Reads the window's text, with separators and placeholders, where Property(u"Value") gives
    // the bare value. The buffer holds up to 127 characters.
    std::string Shown() const {
        char16_t buffer[128] = {};
        osl::GetWindowText(Window(), buffer, 128);
        return Utf8(Ze_WString(buffer));
    }
    // Answers -1 when a range is selected. The start values of -1 also give -1 if the message
    // fills in nothing, so that cannot be mistaken for a caret at 0.
    int Caret() const {
        int start = -1;
        int end = -1;
        osl::SendMessage(Window(), osl::EM_GETSEL, reinterpret_cast<osl::WPARAM>(&start),
                         reinterpret_cast<osl::LPARAM>(&end));
        return start == end ? start : -1;
    }
    std::string Property(const char16_t* name) {
        Ze_Variant out;
        EXPECT_EQ(mask->GetProperty(nullptr, name, nullptr, out).GetLastCode(), 0);
        return Utf8(out.ToString());
    }
    void Set(const char16_t* name, const char16_t* value) {
        EXPECT_EQ(mask->SetProperty(nullptr, name, nullptr, Ze_Variant(value)).GetLastCode(), 0);
    }

    // Declared before the component that holds its address, so that it is destroyed after it.
    Ze_Dataset data;
    edit_testing::NameDatasetComp dataset{&data};
    std::unique_ptr<Ze_MaskEdit> mask;
};

TEST(MaskEditType, PluginMakesMaskEditsByTypeName) {
    // The temporary pointer keeps the component alive until the end of the whole expression. If
    // the name were unknown and the pointer null, the cast would give null too and the check would
    // fail.
    EXPECT_NE(dynamic_cast<Ze_MaskEdit*>(ZeComCtlCreateComponent(u"zemaskedit").get()), nullptr);
}

TEST_F(MaskEditTest, NumberModeGroupsTheFourthDigitAndKeepsTheCaretBesideIt) {
    Make({{u"DecimalLen", u"0"}});
    osl::SetFocus(Window());
    Type(u"1234");
    EXPECT_EQ(Shown(), "1,234");
    // Five characters are shown for four digits; the caret has moved along with the added comma
    // and still stands behind the 4.
    EXPECT_EQ(Caret(), 5);
    EXPECT_EQ(Property(u"Value"), "1234");
    EXPECT_EQ(Property(u"Text"), "1,234");
}

TEST_F(MaskEditTest, NumberModeTypesIntoTheFixedDecimals) {
    Make({{u"DecimalLen", u"2"}, {u"Text", u"12"}});
    EXPECT_EQ(Shown(), "12.00");
    osl::SetFocus(Window());
    // Between the 2 and the point, where a digit still belongs to the whole part: 12.00 becomes
    // 125.00 with the caret at 3.
    Select(2, 2);
    Type(u"5");
    EXPECT_EQ(Shown(), "125.00");
    // The point is not inserted a second time; it moves the caret from 3 to 4. The 7 then replaces
    // the first decimal, which leaves the caret at 5.
    Type(u".7");
    EXPECT_EQ(Shown(), "125.70");
    EXPECT_EQ(Caret(), 5);
    // Directly behind the point. Backspace keeps the point and just steps over it, from 4 to 3.
    Select(4, 4);
    Type(u"\b");
    EXPECT_EQ(Shown(), "125.70");
    EXPECT_EQ(Caret(), 3);
}

TEST_F(MaskEditTest, StringModeFillsTheMaskAndReadsOnlyWhatWasTyped) {
    Make({{u"Type", u"String"}, {u"Mask", u"##-##"}});
    EXPECT_EQ(Shown(), "__-__");
    osl::SetFocus(Window());
    Select(0, 0);
    // The 1 and 2 fill the first two slots, the letter is refused at a digit slot, and the 3 lands
    // behind the dash at position 3, leaving the caret at 4.
    Type(u"12a3");
    EXPECT_EQ(Shown(), "12-3_");
    EXPECT_EQ(Caret(), 4);
    // The dash and the open slot are not part of the value.
    EXPECT_EQ(Property(u"Value"), "123");
    // The caret stands on an open slot, so there is nothing to clear.
    PressDelete();
    EXPECT_EQ(Shown(), "12-3_");
    // Delete at the first slot puts the placeholder back; the remaining characters keep their
    // places instead of moving left.
    Select(0, 0);
    PressDelete();
    EXPECT_EQ(Shown(), "_2-3_");
}

TEST_F(MaskEditTest, SettingsReformatTheTextAtOnce) {
    Make({{u"Type", u"String"}, {u"Mask", u"##/##"}, {u"Value", u"1234"}});
    EXPECT_EQ(Shown(), "12/34");
    Set(u"DisplayMaskchar", u"*");
    // With the value emptied, the slots show the new placeholder while the slash stays.
    Set(u"Value", u"");
    EXPECT_EQ(Shown(), "**/**");
    Set(u"Mask", u"###-@@@");
    // The x lands in a digit slot. A value that is set is laid over the mask without the check
    // that typing goes through.
    Set(u"Value", u"12x");
    EXPECT_EQ(Shown(), "12x-***");
    Set(u"Type", u"Number");
    Set(u"Value", u"1234567");
    EXPECT_EQ(Shown(), "1,234,567");
    // The text already shown is reformatted, without a new Value.
    Set(u"DisplayComma", u"FALSE");
    EXPECT_EQ(Shown(), "1234567");
    EXPECT_EQ(Property(u"DisplayMaskchar"), "*");
    // Read back in capitals although it was set as "Number".
    EXPECT_EQ(Property(u"Type"), "NUMBER");
    // A DecimalLen change waits for the next formatting.
    Set(u"DecimalLen", u"2");
    EXPECT_EQ(Shown(), "1234567");
    // Text that is not a number is shown as nothing, not as its digits.
    Set(u"Value", u"1a2");
    EXPECT_EQ(Shown(), "");
}

TEST_F(MaskEditTest, LeavingWithoutAChangeFiresOnlyOnKillFocus) {
    Make({{u"Text", u"5"}});
    osl::SetFocus(Window());
    osl::SetFocus(other);
    // The whole list is compared, so a CanChange or OnChanged event would make it fail.
    EXPECT_EQ(EventIds(), (std::vector<int>{ZE_EVENT_ONFOCUS, ZE_EVENT_ONKILLFOCUS}));
}

TEST_F(MaskEditTest, LeavingAfterAChangeAsksCanChangeThenFiresOnChanged) {
    Make({{u"Text", u"5"}});
    osl::SetFocus(Window());
    // Places the caret behind the 5, so that the typed digits extend the old value to 5,234.
    Select(1, 1);
    Type(u"234");
    EXPECT_EQ(Shown(), "5,234");
    osl::SetFocus(other);
    const RecordedEvent* asked = Last(kCanChange);
    // Stops the test before the null pointer is read.
    ASSERT_NE(asked, nullptr);
    ASSERT_EQ(asked->args.size(), 2u);
    // The old value first, then the new one, both without separators: the window shows 5,234 but
    // the script is given 5234.
    EXPECT_EQ(asked->args[0], "5");
    EXPECT_EQ(asked->args[1], "5234");
    const RecordedEvent* changed = Last(ZE_EVENT_ONCHANGED);
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->args[0], "5234");
}

TEST_F(MaskEditTest, CanChangeAnsweringZeroPutsTheOldValueBack) {
    Make({{u"Text", u"5"}});
    // The recorded form answers the question with this value; 0 refuses the change from 5 to 59.
    context.answers[kCanChange] = Ze_Variant(0);
    osl::SetFocus(Window());
    Select(1, 1);
    Type(u"9");
    osl::SetFocus(other);
    EXPECT_EQ(Property(u"Value"), "5");
    EXPECT_EQ(Last(ZE_EVENT_ONCHANGED), nullptr);
}

TEST_F(MaskEditTest, BoundValueShowsFormattedAndCommitsWithoutSeparators) {
    data.AddColumn(u"amount", ZE_COL_STRING, 0, 1);
    const int row = data.AppendRow(0);
    data.SetColumn(row, u"amount", Ze_WString(u"1234"));
    (void)dataset.SetRowPosition(row);
    // Has to be assigned before Make, so that the bound value is there when the control is
    // created.
    context.dataset = &dataset;
    Make({{u"BindDataset", u"ds"}, {u"Column", u"amount"}});
    EXPECT_EQ(Shown(), "1,234");
    osl::SetFocus(Window());
    // The end of "1,234" is 5, counting the comma. The digit typed there makes 12345.
    Select(5, 5);
    Type(u"5");
    osl::SetFocus(other);
    const RecordedEvent* asked = Last(kCanChange);
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->args, (std::vector<std::string>{"1234", "12345"}));
    // The value reaches the dataset's side without the comma that the window shows.
    EXPECT_EQ(context.writeBacks, (std::vector<std::string>{"m1:amount=12345"}));
    ASSERT_NE(Last(ZE_EVENT_ONCHANGED), nullptr);
    // Make does not destroy an earlier control, so it is done here before the second Make.
    mask->DestroyComponent();
    mask.reset();

    // A bound column the dataset lacks stops the commit.
    context.writeBacks.clear();
    Make({{u"BindDataset", u"ds"}, {u"Column", u"missing"}});
    osl::SetFocus(Window());
    // The text has changed, so the missing commit below is due to the column and not to an
    // unchanged value.
    Type(u"7");
    osl::SetFocus(other);
    EXPECT_EQ(Last(kCanChange), nullptr);
    EXPECT_TRUE(context.writeBacks.empty());
}

TEST_F(MaskEditTest, OnCharVetoReadOnlyAndHardwareKeysStopTyping) {
    Make({});
    // An answer of 0 to OnChar drops the character before it reaches the text.
    context.answers[ZE_EVENT_ONCHAR] = Ze_Variant(0);
    osl::SetFocus(Window());
    Type(u"7");
    EXPECT_EQ(Shown(), "");
    // Without this the veto would still hold back the 7 below, and the read-only check would prove
    // nothing.
    context.answers.clear();
    Set(u"Readonly", u"TRUE");
    osl::SetFocus(other);
    osl::SetFocus(Window());
    Type(u"7");
    EXPECT_EQ(Shown(), "");
    // The message travels as a pointer to this local, which is enough because SendMessage returns
    // after it has been handled.
    osl::MSG hardware{};
    hardware.hwnd = Window();
    hardware.message = osl::WM_KEYDOWN;
    hardware.wParam = 0x85;
    // A result of 1 means the control took the key. The period key below gives 0, so it is left to
    // be handled as ordinary input.
    EXPECT_EQ(osl::SendMessage(Window(), osl::WM_FORWARDMSG, 0, reinterpret_cast<osl::LPARAM>(&hardware)), 1);
    hardware.wParam = osl::VK_OEM_PERIOD;
    EXPECT_EQ(osl::SendMessage(Window(), osl::WM_FORWARDMSG, 0, reinterpret_cast<osl::LPARAM>(&hardware)), 0);
}

TEST_F(MaskEditTest, DigitLimitRefusesTypingButCutsStoredValuesForDisplay) {
    Make({{u"DigitLen", u"3"}, {u"Value", u"123456"}});
    // A stored value that is too long loses its leading digits, 123456 to 456. Typing meets the
    // limit from the other side: the fourth digit is refused and 123 stays.
    EXPECT_EQ(Shown(), "456");
    Set(u"Value", u"");
    osl::SetFocus(Window());
    Type(u"1234");
    EXPECT_EQ(Shown(), "123");
    EXPECT_EQ(Property(u"Value"), "123");
}

}  // namespace
