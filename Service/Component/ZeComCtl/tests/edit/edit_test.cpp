// The edit on a form: the character veto (limit, OnChar, Tab, the full
// stop told from the Delete key), the commit when the focus leaves (event
// order, CanChange putting the column's value back), the input method and
// soft keyboard with the focus, paste rules, long texts and the properties
// pushed to the window.
#include <string>
#include <vector>

#include "edit/edit_test_support.h"
#include "osl/controls/edit.h"
#include "osl/ui/clipboard.h"
#include "osl/ui/ime.h"
#include "osl/ui/keys.h"

namespace {

using edit_testing::EditTest;
using edit_testing::kCanChange;

TEST_F(EditTest, MaxLengthDropsACharacterBeforeOnChar) {
    MakeEdit({{u"MaxLength", u"5"}});
    Focus();
    Type(u"abcdef");
    // The f is dropped before the event, hence five OnChar calls for six characters.
    EXPECT_EQ(Text(), "abcde");
    EXPECT_EQ(Count(ZE_EVENT_ONCHAR), 5);
    // Typing over a selection of the same length is allowed.
    osl::SendMessage(Window(), osl::EM_SETSEL, 4, 5);
    // The e is selected, and what counts is the length after it has been replaced: 5 - 1 + 1 is
    // still 5.
    Type(u"z");
    EXPECT_EQ(Text(), "abcdz");
}

TEST_F(EditTest, OnCharAnswerDecidesTheCharacter) {
    struct Case {
        const char* what;
        bool answers;
        Ze_Variant answer;
        bool fails;
        const char* text;
    };
    // 0 drops the character both as a number and as text. The last case also answers 0, but there
    // the event fails, and then the answer does not count.
    const Case cases[] = {
        {"0 drops", true, Ze_Variant(0), false, ""},           {"\"0\" drops", true, Ze_Variant(u"0"), false, ""},
        {"1 lets in", true, Ze_Variant(u"1"), false, "x"},     {"nothing lets in", false, Ze_Variant(), false, "x"},
        {"a failure lets in", true, Ze_Variant(0), true, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The context belongs to the fixture and outlives each edit. An answer left over from one
        // case would decide the next, such as the one where OnChar answers nothing.
        context.answers.clear();
        context.failingEvents.clear();
        if (c.answers)
            context.answers[ZE_EVENT_ONCHAR] = c.answer;
        if (c.fails)
            context.failingEvents.insert(ZE_EVENT_ONCHAR);
        MakeEdit({});
        Focus();
        Type(u"x");
        EXPECT_EQ(Text(), c.text);
        edit->DestroyComponent();
        edit.reset();
    }
}

TEST_F(EditTest, OnCharSeesTextsAndTellsTheFullStopFromDelete) {
    MakeEdit({});
    Focus();
    Type(u"ab\t.");
    EXPECT_EQ(Text(), "ab.");
    const RecordedEvent* typed = Last(ZE_EVENT_ONCHAR);
    ASSERT_NE(typed, nullptr);
    // 46 is the code of the full stop and also of VK_DELETE. The two texts tell them apart: here
    // the second is longer, "ab" and "ab.", while for the Delete key below it is shorter, "b." and
    // ".".
    EXPECT_EQ(typed->args, (std::vector<std::string>{"ab", "46", "ab."}));
    EXPECT_EQ(Count(ZE_EVENT_ONCHAR), 3) << "Tab never reaches OnChar";
    // The Delete key itself: the character after the caret goes, and OnChar
    // comes once the key has been applied.
    osl::SendMessage(Window(), osl::EM_SETSEL, 0, 0);
    osl::SendMessage(Window(), osl::WM_KEYDOWN, osl::VK_DELETE, 1);
    EXPECT_EQ(Text(), "b.");
    EXPECT_EQ(Last(ZE_EVENT_ONCHAR)->args, (std::vector<std::string>{"b.", "46", "."}));
}

TEST_F(EditTest, LeavingABoundEditCommitsInOrder) {
    MakeEdit({{u"BindDataset", u"ds"}, {u"Column", u"name"}});
    EXPECT_EQ(Text(), "Ann");
    Focus();
    // Typed characters go in at the caret, so it is set behind Ann first; ie then makes Annie.
    osl::SendMessage(Window(), osl::EM_SETSEL, 3, 3);
    Type(u"ie");
    Leave();
    // Each character brings OnChar and then OnCharChanged. The commit waits until the focus
    // leaves: first the question whether the value may change, then the change, and the loss of
    // focus last.
    EXPECT_EQ(EventIds(),
              (std::vector<int>{ZE_EVENT_ONFOCUS, ZE_EVENT_ONCHAR, ZE_EVENT_ONCHARCHANGED, ZE_EVENT_ONCHAR,
                                ZE_EVENT_ONCHARCHANGED, kCanChange, ZE_EVENT_ONCHANGED, ZE_EVENT_ONKILLFOCUS}));
    EXPECT_EQ(Last(ZE_EVENT_ONCHARCHANGED)->args, (std::vector<std::string>{"Anni", "Annie"}));
    EXPECT_EQ(Last(kCanChange)->args, (std::vector<std::string>{"Ann", "Annie"}));
    EXPECT_EQ(context.writeBacks, std::vector<std::string>{"e1:name=Annie"});
    EXPECT_EQ(Last(ZE_EVENT_ONCHANGED)->args, std::vector<std::string>{"Annie"});
}

TEST_F(EditTest, CanChangeZeroShowsTheColumnValueAgain) {
    MakeEdit({{u"BindDataset", u"ds"}, {u"Column", u"name"}});
    context.answers[kCanChange] = Ze_Variant(0);
    Focus();
    Type(u"x");
    Leave();
    EXPECT_EQ(Text(), "Ann");
    // The window is read directly as well, because Text() asks the edit object; both have to show
    // the old value again.
    std::u16string shown(16, u'\0');
    shown.resize(static_cast<std::size_t>(osl::GetWindowText(Window(), shown.data(), 16)));
    EXPECT_EQ(shown, u"Ann");
    EXPECT_TRUE(context.writeBacks.empty());
    EXPECT_EQ(Count(ZE_EVENT_ONCHANGED), 0);
}

TEST_F(EditTest, AScriptWriteIsNoTypedChange) {
    MakeEdit({});
    Focus();
    (void)edit->SetText(Ze_Variant(u"set"));
    // The text differs from what it was at the focus, but a change made by SetText does not lead
    // to the CanChange question.
    Leave();
    EXPECT_EQ(Count(ZE_EVENT_ONCHARCHANGED), 0);
    EXPECT_EQ(Count(kCanChange), 0);
}

TEST_F(EditTest, ImeModeSetsTheConversionOnFocusAndRestoresIt) {
    struct Case {
        const char16_t* words;
        osl::DWORD conversion;
    };
    // The words are separated by commas, an empty one is passed over and case does not count. An
    // unknown word gives 0, just like english.
    const Case cases[] = {{u"hangul,full", 9}, {u"english", 0}, {u"Katakana,,FULL", 10}, {u"klingon", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.words));
        MakeEdit({{u"ImeMode", c.words}});
        const osl::HIMC context = osl::ImmGetContext(Window());
        // 4 is none of the expected values, so both the change on focus and the return to the
        // earlier state can be seen.
        osl::ImmSetConversionStatus(context, 4, 0);
        Focus();
        osl::DWORD conversion = 99;
        osl::DWORD sentence = 99;
        osl::ImmGetConversionStatus(context, &conversion, &sentence);
        EXPECT_EQ(conversion, c.conversion);
        Leave();
        osl::ImmGetConversionStatus(context, &conversion, &sentence);
        EXPECT_EQ(conversion, 4u) << "restored when leaving";
        osl::ImmReleaseContext(Window(), context);
        edit->DestroyComponent();
        edit.reset();
    }
}

TEST_F(EditTest, SoftKeyboardFollowsTheFocusUnlessReadonly) {
    MakeEdit({});
    Focus();
    EXPECT_TRUE(osl::IsSipShown());
    Leave();
    EXPECT_FALSE(osl::IsSipShown());
    edit->DestroyComponent();
    MakeEdit({{u"Readonly", u"TRUE"}});
    Focus();
    EXPECT_FALSE(osl::IsSipShown());
    Type(u"x");
    EXPECT_EQ(Text(), "");
    // UseIME off takes the input context away for the focus only.
    edit->DestroyComponent();
    MakeEdit({{u"UseIME", u"FALSE"}});
    Focus();
    EXPECT_EQ(osl::ImmGetContext(Window()), nullptr);
    Leave();
    const osl::HIMC back = osl::ImmGetContext(Window());
    EXPECT_NE(back, nullptr);
    osl::ImmReleaseContext(Window(), back);
}

TEST_F(EditTest, PasteKeepsTheFirstLineAndObeysMaxLengthAndNumber) {
    struct Case {
        const char16_t* clipboard;
        const char16_t* number;
        const char16_t* maxLength;
        const char* text;
    };
    // Too long a text is cut to the limit, but one with a wrong character is refused whole: 1x2
    // does not become 12. The cut to the first line comes before the digit check, or the line
    // break after 12 would have the text refused. A limit of 0 means none.
    const Case cases[] = {
        {u"ab\r\ncd", u"FALSE", u"0", "ab"},
        {u"abcdef", u"FALSE", u"4", "abcd"},
        {u"12\n34", u"TRUE", u"0", "12"},
        {u"1x2", u"TRUE", u"0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.clipboard));
        osl::OpenClipboard(nullptr);
        osl::EmptyClipboard();
        osl::SetClipboardText(c.clipboard);
        osl::CloseClipboard();
        MakeEdit({{u"Number", c.number}, {u"MaxLength", c.maxLength}});
        Focus();
        osl::SendMessage(Window(), osl::WM_PASTE, 0, 0);
        EXPECT_EQ(Text(), c.text);
        edit->DestroyComponent();
        edit.reset();
    }
}

TEST_F(EditTest, ALongTextIsReadWhole) {
    MakeEdit({});
    Focus();
    const std::u16string text(300, u'q');
    // All 300 characters go in with one message; GetText and the GetLength action must both report
    // them in full.
    osl::SendMessage(Window(), osl::EM_REPLACESEL, 0, reinterpret_cast<osl::LPARAM>(text.c_str()));
    EXPECT_EQ(edit->GetText().GetLength(), 300);
    Ze_Variant length;
    ASSERT_EQ(edit->Action(u"GetLength", 0, nullptr, &length).GetLastCode(), 0);
    EXPECT_EQ(length.ToInteger(), 300);
}

TEST_F(EditTest, PropertiesReachTheWindow) {
    MakeEdit({{u"Align", u"Center"}, {u"Number", u"1"}});
    // The style is read anew at each call, because the properties set below change it on the live
    // window.
    const auto style = [this] {
        return static_cast<osl::DWORD>(osl::GetWindowLong(Window(), osl::GWL_STYLE));
    };
    EXPECT_EQ(style() & (osl::ES_CENTER | osl::ES_MULTILINE), osl::ES_CENTER | osl::ES_MULTILINE);
    EXPECT_TRUE(style() & osl::ES_NUMBER);
    Ze_Variant out;
    (void)edit->GetProperty(nullptr, u"Align", nullptr, out);
    EXPECT_EQ(Utf8(out.ToString()), "CENTER");
    (void)edit->SetProperty(nullptr, u"Align", nullptr, Ze_Variant(u"right"));
    // Both bits are masked, so this also fails if the centre style is left on next to the right
    // one.
    EXPECT_EQ(style() & (osl::ES_CENTER | osl::ES_RIGHT), osl::ES_RIGHT);
    (void)edit->SetProperty(nullptr, u"Password", nullptr, Ze_Variant(u"true"));
    EXPECT_TRUE(style() & osl::ES_PASSWORD);
    (void)edit->SetProperty(nullptr, u"MaxLength", nullptr, Ze_Variant(u"3"));
    EXPECT_EQ(osl::SendMessage(Window(), osl::EM_GETLIMITTEXT, 0, 0), 3);
    (void)edit->SetProperty(nullptr, u"MaxLength", nullptr, Ze_Variant(u"0"));
    EXPECT_EQ(osl::SendMessage(Window(), osl::EM_GETLIMITTEXT, 0, 0), 3) << "0 does not lift a limit";
    (void)edit->SetText(Ze_Variant(u"hello"));
    // Without parameters SetSel selects everything. The 5 below also shows that SetText is not
    // held to the limit of 3 set above.
    ASSERT_EQ(edit->Action(u"SetSel", 0, nullptr, nullptr).GetLastCode(), 0);
    int start = -1;
    int end = -1;
    osl::SendMessage(Window(), osl::EM_GETSEL, reinterpret_cast<osl::WPARAM>(&start),
                     reinterpret_cast<osl::LPARAM>(&end));
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 5));
}

TEST_F(EditTest, ForwardedKeysNumberSwallowsPunctuationAndEnterStaysHere) {
    MakeEdit({{u"Number", u"TRUE"}});
    // Offers the edit a key the way a message loop does and returns the answer: 1 if the edit used
    // it up, 0 if it is to be dispatched as usual.
    const auto forward = [this](int key) {
        osl::MSG msg{};
        msg.hwnd = Window();
        msg.message = osl::WM_KEYDOWN;
        msg.wParam = static_cast<osl::WPARAM>(key);
        return osl::SendMessage(Window(), osl::WM_FORWARDMSG, 0, reinterpret_cast<osl::LPARAM>(&msg));
    };
    EXPECT_EQ(forward(osl::VK_OEM_PERIOD), 1);
    EXPECT_EQ(forward(osl::VK_OEM_COMMA), 1);
    EXPECT_EQ(forward('5'), 0);
    EXPECT_EQ(forward(osl::VK_RETURN), 1);
    ASSERT_GE(Count(ZE_EVENT_ONKEYDOWN), 1) << "Enter was handed to the edit itself";
    // Creation cleared the list and this test sets no focus, so the first event is the first thing
    // the four keys caused: the two swallowed ones and the 5 recorded nothing.
    EXPECT_EQ(context.events[0].args.at(0), std::to_string(osl::VK_RETURN));
}

}  // namespace
