// The check box on a form: its start state and align words, Value writes
// on bound and unbound boxes (what reaches the column and OnClick), a
// click the bound column refuses putting the box back and reaching
// OnError, and a refused Value write keeping box and value.
#include <string>
#include <vector>

#include "check_box/check_box_test_support.h"
#include "osl/ui/keys.h"

namespace {

using check_box_testing::CheckBoxTest;
using check_box_testing::kRefused;

osl::DWORD Style(osl::HWND window) {
    return static_cast<osl::DWORD>(osl::GetWindowLong(window, osl::GWL_STYLE));
}

TEST_F(CheckBoxTest, StartsCheckedWithItsTextRightAndTakesOnlyLeftOrRight) {
    MakeBox({{u"Text", u"Agree"}});
    EXPECT_EQ(Checked(), osl::BST_CHECKED);
    EXPECT_EQ(Value(), 1);
    EXPECT_FALSE(Style(Window()) & osl::BS_LEFTTEXT);
    EXPECT_EQ(Utf8(box->GetText()), "") << "the caption is the box's own";
    struct Case {
        const char16_t* written;
        const char* read;
        bool leftText;
    };
    const Case cases[] = {{u"left", "LEFT", true}, {u"CENTER", "LEFT", true}, {u"Right", "RIGHT", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.written));
        (void)box->SetProperty(nullptr, u"Align", nullptr, Ze_Variant(c.written));
        Ze_Variant out;
        (void)box->GetProperty(nullptr, u"Align", nullptr, out);
        EXPECT_EQ(Utf8(out.ToString()), c.read);
        EXPECT_EQ((Style(Window()) & osl::BS_LEFTTEXT) != 0, c.leftText);
    }
    Ze_Variant caption;
    (void)box->GetProperty(nullptr, u"Text", nullptr, caption);
    EXPECT_EQ(Utf8(caption.ToString()), "Agree");
}

TEST_F(CheckBoxTest, ValueWritesReachTheColumnOnlyWhenTheyChangeIt) {
    AddRow(0);
    MakeBox({{u"BindDataset", u"ds"}, {u"Column", u"flag"}});
    struct Step {
        const char16_t* written;
        int checked;
        std::vector<std::string> writeBacks;
        std::vector<std::string> clicks;
    };
    // The stub column does not take the write, so it keeps 0 throughout.
    const Step steps[] = {
        {u"1", 1, {"c1:flag=1"}, {"1"}},
        {u"TRUE", 1, {"c1:flag=TRUE"}, {"1"}},
        {u"0", 0, {}, {}},
        {u"no", 0, {}, {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(Utf8(s.written));
        context.writeBacks.clear();
        context.events.clear();
        EXPECT_EQ(box->SetProperty(nullptr, u"Value", nullptr, Ze_Variant(s.written)).GetLastCode(), 0);
        EXPECT_EQ(Checked(), s.checked);
        EXPECT_EQ(Value(), s.checked);
        EXPECT_EQ(context.writeBacks, s.writeBacks);
        EXPECT_EQ(Clicks(), s.clicks);
    }
}

TEST_F(CheckBoxTest, AnUnboundBoxNeverClicksFromAValueWrite) {
    MakeBox({{u"Value", u"0"}});
    EXPECT_EQ(Checked(), osl::BST_UNCHECKED);
    (void)box->SetProperty(nullptr, u"Value", nullptr, Ze_Variant(u"1"));
    EXPECT_EQ(Checked(), osl::BST_CHECKED);
    EXPECT_TRUE(Clicks().empty());
    // The user's tap does fire, with the new state.
    Tap();
    EXPECT_EQ(Value(), 0);
    EXPECT_EQ(Clicks(), std::vector<std::string>{"0"});
    osl::SetFocus(Window());
    osl::SendMessage(Window(), osl::WM_KEYDOWN, osl::VK_SPACE, 0);
    osl::SendMessage(Window(), osl::WM_KEYUP, osl::VK_SPACE, 0);
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"0", "1"}));
}

TEST_F(CheckBoxTest, AClickTheColumnRefusesPutsTheBoxBackAndReportsIt) {
    MakeBox({{u"BindDataset", u"ds"}, {u"Column", u"flag"}, {u"Value", u"0"}});
    ASSERT_EQ(Checked(), osl::BST_UNCHECKED);
    Tap();
    EXPECT_EQ(Checked(), osl::BST_UNCHECKED);
    EXPECT_EQ(Value(), 0);
    EXPECT_TRUE(context.writeBacks.empty());
    EXPECT_TRUE(Clicks().empty());
    EXPECT_EQ(Errors(), std::vector<std::string>{kRefused});
}

TEST_F(CheckBoxTest, ARefusedValueWriteKeepsBoxAndValueAndStillAnswersSuccess) {
    MakeBox({{u"BindDataset", u"ds"}, {u"Column", u"flag"}});
    const int before = Value();
    EXPECT_EQ(box->SetProperty(nullptr, u"Value", nullptr, Ze_Variant(before != 0 ? u"0" : u"1")).GetLastCode(), 0);
    EXPECT_EQ(Value(), before);
    EXPECT_EQ(Checked(), before);
    EXPECT_EQ(Errors(), std::vector<std::string>{kRefused});
    EXPECT_FALSE(osl::IsWindowEnabled(Window())) << "locked while the column refuses";
    // Once the column has a row again, an accepted write unlocks the box.
    AddRow(0);
    (void)box->SetProperty(nullptr, u"Value", nullptr, Ze_Variant(u"1"));
    EXPECT_TRUE(osl::IsWindowEnabled(Window()));
    EXPECT_EQ(Value(), 1);
}

}  // namespace
