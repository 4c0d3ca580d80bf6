// The spin on a form: its starting state, the value rules of its
// properties and SetRange, typing judged against the range (with and
// without separators), the arrows, the commit when the focus leaves, and
// the Enter key.
#include <memory>
#include <string>
#include <vector>

#include "control_form_test_support.h"
#include "osl/controls/controls.h"
#include "osl/ui/dialog.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "spin/spin.h"
#include "ze_component_codes.h"
#include "ze_dataset.h"

namespace {

// Event id under which the spin's question before a change is recorded. A test sets the reply
// through context.answers, where 0 refuses the change.
constexpr int kCanChange = 99902;

// Tests drive the spin by messages to its edit and arrows and read it back in two ways: Shown
// takes the edit's window text, Get asks the component. The two can differ, as after a refused
// step.
class SpinTest : public control_testing::ControlFormTest {
protected:
    void SetUp() override {
        ControlFormTest::SetUp();
        // Leave needs a second window that can take the focus from the edit.
        MakeFocusTarget(100);
    }
    void TearDown() override {
        // A test may already have destroyed and reset the spin itself.
        if (spin)
            (void)spin->DestroyComponent();
        spin.reset();
        ControlFormTest::TearDown();
    }
    void MakeSpin(std::initializer_list<std::pair<const char16_t*, const char16_t*>> attrs) {
        Ze_NamedStrList list = Attributes({{u"Width", u"100"}, {u"Height", u"24"}});
        for (const auto& [name, value] : attrs)
            list.AddStr(Ze_WString(name), Ze_WString(value), 0);
        spin = std::make_unique<Ze_Spin>();
        (void)spin->InitObject(&context);
        ASSERT_EQ(spin->SuperCreateComponent(u"s1", &list, nullptr, 10, 0).GetLastCode(), 0);
        // Drops the events of the creation, so that Last and EventIds report what the test itself
        // caused.
        context.events.clear();
    }
    osl::HWND Container() const { return static_cast<osl::HWND>(const_cast<void*>(spin->GetHandle())); }
    // Inside the container the edit has id 1 and the arrows id 2.
    osl::HWND Edit() const { return osl::GetDlgItem(Container(), 1); }
    osl::HWND Arrows() const { return osl::GetDlgItem(Container(), 2); }
    // The second argument of Action picks the kind of call: 1 reads a property here, 2 writes one
    // in Set, and 0 calls a method in SetRange.
    std::string Get(const char16_t* name) {
        Ze_Variant out;
        EXPECT_EQ(spin->Action(name, 1, nullptr, &out).GetLastCode(), 0) << Utf8(Ze_WString(name));
        return Utf8(out.ToString());
    }
    void Set(const char16_t* name, const char16_t* value) {
        Ze_VariantList list;
        list.Add(Ze_Variant(value));
        EXPECT_EQ(spin->Action(name, 2, &list, nullptr).GetLastCode(), 0) << Utf8(Ze_WString(name));
    }
    // Hands back the code instead of expecting 0, because a call without arguments is meant to
    // fail. In that case a null list is passed, not an empty one.
    int SetRange(std::vector<Ze_Variant> args) {
        Ze_VariantList list;
        for (const Ze_Variant& a : args)
            list.Add(a);
        return spin->Action(u"SetRange", 0, args.empty() ? nullptr : &list, nullptr).GetLastCode();
    }
    std::string Shown() const {
        char16_t buffer[256] = {};
        osl::GetWindowText(Edit(), buffer, 256);
        return Utf8(Ze_WString(buffer));
    }
    void Focus() { osl::SetFocus(Edit()); }
    void Leave() { osl::SetFocus(other); }
    // Equal start and end place the caret without selecting anything.
    void CaretAt(int position) { osl::SendMessage(Edit(), osl::EM_SETSEL, position, position); }
    // Returns the start of the selection, which is the caret's position as long as nothing is
    // selected.
    int Caret() const {
        int start = 0;
        int end = 0;
        osl::SendMessage(Edit(), osl::EM_GETSEL, reinterpret_cast<osl::WPARAM>(&start),
                         reinterpret_cast<osl::LPARAM>(&end));
        return start;
    }
    // Sends WM_CHAR alone, with no key-down message before it. A backspace is typed as the
    // character \b.
    void Type(const std::u16string& text) {
        for (char16_t c : text)
            osl::SendMessage(Edit(), osl::WM_CHAR, c, 1);
    }
    // The spin is 24 high, so y = 2 hits the upper arrow and y = 20 the lower one.
    void Press(bool up) {
        const osl::LPARAM at = osl::MAKELPARAM(4, up ? 2 : 20);
        osl::SendMessage(Arrows(), osl::WM_LBUTTONDOWN, osl::MK_LBUTTON, at);
        osl::SendMessage(Arrows(), osl::WM_LBUTTONUP, 0, at);
    }

    std::unique_ptr<Ze_Spin> spin;
};

TEST_F(SpinTest, ANewSpinHoldsItsStartingState) {
    MakeSpin({});
    EXPECT_EQ(Get(u"Min"), "1");
    EXPECT_EQ(Get(u"Max"), "10000") << "not the table's 31";
    EXPECT_EQ(Get(u"EditAlign"), "CENTER") << "not the table's LEFT";
    EXPECT_EQ(Get(u"Align"), "RIGHT");
    EXPECT_EQ(Get(u"DisplayComma"), "0");
    EXPECT_EQ(Get(u"Readonly"), "0");
    EXPECT_EQ(Get(u"Increment"), "1");
    EXPECT_EQ(Get(u"Value"), "1") << "no text is raised to Min";
    EXPECT_EQ(Shown(), "1");
    EXPECT_EQ(spin->GetBorder(), 1) << "flat";
}

TEST_F(SpinTest, IncrementAndSeparatorsShapeTheText) {
    // The increment has one digit after its point, so values get one as well and 3 reads "3.0".
    MakeSpin({{u"Increment", u"0.5"}, {u"Value", u"3"}});
    EXPECT_EQ(Get(u"Value"), "3.0");
    Set(u"Increment", u".5");
    EXPECT_EQ(Get(u"Value"), "3") << "a leading point keeps whole numbers";

    // Max is raised because 1234567 would lie above the default of 10000.
    MakeSpin({{u"Max", u"2000000"}, {u"DisplayComma", u"TRUE"}, {u"Value", u"1234567"}});
    EXPECT_EQ(Get(u"Text"), "1,234,567");
    EXPECT_EQ(Get(u"Value"), "1234567");
    EXPECT_EQ(Shown(), "1,234,567");
    // A Text write takes the separators out before converting, unlike the Value write after it.
    Set(u"Text", u"1,234");
    EXPECT_EQ(Get(u"Value"), "1234");
    Set(u"Value", u"1,234");
    EXPECT_EQ(Get(u"Value"), "1") << "a Value text converts only up to the separator";
}

TEST_F(SpinTest, RangeWritesKeepTheValueInsideOrResetItToMin) {
    MakeSpin({{u"Min", u"1"}, {u"Max", u"100"}, {u"Value", u"20"}});
    // The value 20 is now below Min and is raised to 50.
    Set(u"Min", u"50");
    EXPECT_EQ(Get(u"Value"), "50");
    // Min goes back first, since 20 would be out of range while Min is 50.
    Set(u"Min", u"1");
    Set(u"Value", u"20");
    Set(u"Max", u"10");
    EXPECT_EQ(Get(u"Value"), "1") << "a Max below the value sets Min, not Max";

    Set(u"Max", u"100");
    // 7 lies inside the coming range of 5 to 9, so the reset to 5 cannot be mistaken for a mere
    // clamp.
    Set(u"Value", u"7");
    EXPECT_EQ(SetRange({Ze_Variant(5), Ze_Variant(9)}), 0);
    EXPECT_EQ(Get(u"Value"), "5") << "SetRange always resets to the new Min";
    // The failed call leaves both bounds as they were, which the next two reads confirm.
    EXPECT_EQ(SetRange({}), ze_ErrArgumentCount);
    EXPECT_EQ(Get(u"Min"), "5");
    EXPECT_EQ(Get(u"Max"), "9");
    EXPECT_EQ(SetRange({Ze_Variant(2)}), 0);
    EXPECT_EQ(Get(u"Min"), "2");
    EXPECT_EQ(Get(u"Max"), "9") << "one argument keeps the other bound";

    // 8 differs from the Min of 2, so a reset to Min would be noticed.
    Set(u"Value", u"8");
    Set(u"Redraw", u"FALSE");
    Set(u"Redraw", u"TRUE");
    EXPECT_EQ(Get(u"Value"), "8") << "Redraw off and on keeps the value";
}

// Switching Redraw off and on keeps the value, so that a bound spin still
// shows what its column holds.
TEST_F(SpinTest, RedrawOffAndOnKeepsTheValueAndTheBoundColumn) {
    Ze_Dataset data;
    control_testing::ViewDatasetComp datasetComp{&data};
    data.AddColumn(u"qty", ZE_COL_STRING, 0, 1);
    const int row = data.AppendRow(0);
    data.SetColumn(row, u"qty", Ze_WString(u"8"));
    (void)datasetComp.SetRowPosition(row);
    context.dataset = &datasetComp;
    // Min is 2 and the column holds 8, so a reset to Min would show up in the value, the edit or
    // the column.
    MakeSpin({{u"Min", u"2"}, {u"Max", u"20"}, {u"BindDataset", u"ds"}, {u"Column", u"qty"}});
    spin->SetText(Ze_Variant(8));
    ASSERT_EQ(Get(u"Value"), "8");

    Set(u"Redraw", u"FALSE");
    Set(u"Redraw", u"TRUE");
    EXPECT_EQ(Get(u"Value"), "8");
    EXPECT_EQ(Shown(), "8");
    EXPECT_EQ(Utf8(data.GetColumn(row, u"qty")->ToString()), "8") << "the column and the spin agree";
    // The dataset and its component are locals that end before TearDown runs, so the spin has to
    // go first. The context outlives them too, hence its pointer is cleared.
    spin->DestroyComponent();
    spin.reset();
    context.dataset = nullptr;
}

TEST_F(SpinTest, TypingIsJudgedAgainstMax) {
    MakeSpin({{u"Min", u"1"}, {u"Max", u"31"}, {u"Value", u"3"}});
    Focus();
    // The caret stands behind the 3, so a typed 4 would give 34 and a typed 1 gives 31, which is
    // exactly Max.
    CaretAt(1);
    Type(u"4");
    EXPECT_EQ(Shown(), "3") << "34 is above Max";
    EXPECT_EQ(Last(ZE_EVENT_ONCHAR), nullptr) << "a dropped key fires no OnChar";
    Type(u"1");
    EXPECT_EQ(Shown(), "31");
    const RecordedEvent* typed = Last(ZE_EVENT_ONCHAR);
    ASSERT_NE(typed, nullptr);
    // The arguments are the text before the key, the character code (49 is "1") and the text after
    // it.
    EXPECT_EQ(typed->args, (std::vector<std::string>{"3", "49", "31"}));
    Type(u"a");
    EXPECT_EQ(Shown(), "31") << "letters never go in";
}

TEST_F(SpinTest, ALargeMinCanBeTypedAndIsRaisedToOnCommit) {
    // With no Value given the spin starts at Min, which is why the question below names 10 as the
    // old text.
    MakeSpin({{u"Min", u"10"}, {u"Max", u"100"}});
    Focus();  // everything selected: the first digit replaces it
    Type(u"15");
    EXPECT_EQ(Shown(), "15") << "1 alone is below Min but may be typed on the way to 15";
    // The typed text is committed when the focus leaves, and the question with the old and new
    // text is asked on the way.
    Leave();
    EXPECT_EQ(Get(u"Value"), "15");
    const RecordedEvent* asked = Last(kCanChange);
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->args, (std::vector<std::string>{"10", "15"}));

    Focus();
    Type(u"5");
    Leave();
    EXPECT_EQ(Get(u"Value"), "10") << "a value below Min is raised to it when committed";
    EXPECT_EQ(Shown(), "10");
}

TEST_F(SpinTest, SeparatorsFollowTyping) {
    MakeSpin({{u"Max", u"99999"}, {u"DisplayComma", u"TRUE"}, {u"Value", u"1234"}});
    Focus();
    // Position 5 is the end of "1,234", counting the separator.
    CaretAt(5);
    Type(u"5");
    EXPECT_EQ(Shown(), "12,345");
    // The separator moves when the text is regrouped, and the caret stays behind the digit just
    // typed.
    EXPECT_EQ(Caret(), 6);
    EXPECT_EQ(Get(u"Value"), "12345");

    Set(u"Value", u"1234");
    CaretAt(2);  // right after the ","
    Type(u"\b");
    EXPECT_EQ(Shown(), "234") << "backspace after a separator takes the digit before it";

    MakeSpin({{u"DisplayComma", u"TRUE"}, {u"Value", u"1234"}});
    Focus();
    CaretAt(5);
    Type(u"5");
    EXPECT_EQ(Shown(), "1,234") << "12345 is above the default Max";
}

TEST_F(SpinTest, ArrowsStepByTheIncrementWithinTheRange) {
    MakeSpin({{u"Max", u"31"}, {u"Increment", u"5"}, {u"Value", u"30"}});
    // 30 + 5 would be 35, so the step stops at Max. The next step down counts from there: 31 - 5 =
    // 26.
    Press(true);
    EXPECT_EQ(Shown(), "31");
    Press(false);
    EXPECT_EQ(Shown(), "26");
    const RecordedEvent* asked = Last(kCanChange);
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->args[0], "30") << "the old text is the one saved at creation, not the last arrow's";

    Set(u"Value", u"1");
    context.events.clear();
    Press(false);
    EXPECT_EQ(Shown(), "1");
    EXPECT_EQ(EventIds(), (std::vector<int>{kCanChange, ZE_EVENT_ONCHANGED})) << "at Min the step still reports";

    // The saved text is still the 30 from creation, as neither the arrow steps nor the Value write
    // replaced it. Refusing the step therefore brings back 30 as the Value, while the edit goes on
    // showing 1.
    context.answers[kCanChange] = Ze_Variant(0);
    Press(true);
    EXPECT_EQ(Shown(), "1") << "a refused step leaves the edit as it was";
    EXPECT_EQ(Get(u"Value"), "30") << "the saved text is put back";
}

TEST_F(SpinTest, EnterGoesToTheSpinNotTheFormsDefaultButton) {
    MakeSpin({});
    Focus();
    context.events.clear();
    // The key message is filled in by hand and sent wrapped in WM_FORWARDMSG. The answer 1 says
    // that the spin has dealt with it.
    osl::MSG key{};
    key.hwnd = Edit();
    key.message = osl::WM_KEYDOWN;
    key.wParam = osl::VK_RETURN;
    // The form offers the key to its direct child, the spin's container.
    EXPECT_EQ(osl::SendMessage(Container(), osl::WM_FORWARDMSG, 0, reinterpret_cast<osl::LPARAM>(&key)), 1);
    ASSERT_FALSE(context.events.empty());
    EXPECT_EQ(context.events[0].eventId, ZE_EVENT_ONKEYDOWN);
    EXPECT_EQ(context.events[0].args.at(0), "13");
    EXPECT_EQ(Shown(), "1") << "no line break goes in";
}

TEST_F(SpinTest, ReadOnlyDisablesTheArrowsAndDropsTyping) {
    MakeSpin({{u"Readonly", u"TRUE"}, {u"Value", u"5"}});
    EXPECT_FALSE(osl::IsWindowEnabled(Arrows()));
    Focus();
    // The focus selects the whole text, so without Readonly the 7 would replace the 5.
    Type(u"7");
    EXPECT_EQ(Shown(), "5");
    Set(u"Readonly", u"FALSE");
    EXPECT_TRUE(osl::IsWindowEnabled(Arrows()));
}

}  // namespace
