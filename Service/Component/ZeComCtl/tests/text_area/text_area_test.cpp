// The text area on a form: line breaks held as CR LF, the script methods
// (insert, delete, caret line, argument counts), the commit when the focus
// leaves (CanChange's integer 0 restoring with the caret at the end, the
// text "0" not refusing, long typed texts reaching the column whole), the
// character rules (OnChar veto, Tab, Enter, MaxLength, typing dropped
// while the bound column refuses editing) and the input method on focus.
#include <string>
#include <vector>

#include "osl/ui/ime.h"
#include "text_area/text_area_test_support.h"

namespace {

using edit_testing::kCanChange;
using text_area_testing::TextAreaTest;

// Drives a live text area through its script interface and through window messages, then compares
// the held text, the window's text, the recorded events and the column write-backs. MakeArea
// destroys the previous area and clears the events, so one test can build several areas in turn.
// It leaves the context's answers and write-backs alone, so a test sets or clears those itself.
// Typing tests focus the area first and then send characters; the commit tests end with Leave,
// because the commit runs when the focus goes.
TEST_F(TextAreaTest, TextHoldsCrLfBreaks) {
    MakeArea({});
    struct Case {
        const char16_t* written;
        const char* held;
    };
    // A lone LF grows into CR LF, an existing CR LF is not doubled, and a lone CR stays as
    // written. So the two characters of "\n\n" become four, while "a\rb" keeps its three.
    const Case cases[] = {{u"a\nb", "a\r\nb"}, {u"a\r\nb", "a\r\nb"}, {u"\n\n", "\r\n\r\n"}, {u"a\rb", "a\rb"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.written));
        EXPECT_EQ(area->SetProperty(nullptr, u"Text", nullptr, Ze_Variant(c.written)).GetLastCode(), 0);
        EXPECT_EQ(AreaText(), c.held);
        // The window is read as well as the property, so a break converted on only one of the two
        // sides would show.
        EXPECT_EQ(Utf8(Ze_WString(Shown().c_str())), c.held);
    }
    (void)area->SetProperty(nullptr, u"Value", nullptr, Ze_Variant(u"x\ny"));
    // Value writes the same text as Text and goes through the same break rule.
    EXPECT_EQ(AreaText(), "x\r\ny");
}

TEST_F(TextAreaTest, MethodsInsertDeleteAndCheckTheirArguments) {
    MakeArea({{u"Text", u"abcd"}});
    struct Step {
        const char16_t* method;
        std::vector<Ze_Variant> args;
        const char* text;
    };
    // The steps share one area, so each expected text is the start of the next step and their
    // order matters. Position 99 is past the end and appends; DeleteText(5, 1) takes the "x" at
    // index 5 of "yabcdxz"; without a count it removes all from index 2 on; and -4 counts as 0,
    // which takes the "y" of "ya". The lower-case "insertText" shows that method names match in
    // any case.
    const Step steps[] = {
        {u"InsertText", {Ze_Variant(u"x")}, "abcdx"},
        {u"insertText", {Ze_Variant(0), Ze_Variant(u"y")}, "yabcdx"},
        {u"InsertText", {Ze_Variant(99), Ze_Variant(u"z")}, "yabcdxz"},
        {u"DeleteText", {Ze_Variant(5), Ze_Variant(1)}, "yabcdz"},
        {u"DeleteText", {Ze_Variant(2)}, "ya"},
        {u"DeleteText", {Ze_Variant(-4), Ze_Variant(1)}, "a"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        Ze_VariantList list;
        for (const Ze_Variant& a : s.args)
            list.Add(a);
        EXPECT_EQ(area->Action(s.method, 3, &list, nullptr).GetLastCode(), 0);
        EXPECT_EQ(AreaText(), s.text);
        EXPECT_EQ(Utf8(Ze_WString(Shown().c_str())), s.text);
    }
    const Ze_Result tooMany = Call(u"InsertText", {Ze_Variant(0), Ze_Variant(u"a"), Ze_Variant(u"b")});
    // The code is above the int range as written, so it is cast to compare with the signed message
    // codes.
    EXPECT_EQ(MessageCodes(tooMany), std::vector<int>{static_cast<int>(0x83b01008)});
    Ze_Variant length;
    EXPECT_EQ(Call(u"GetLength", {}, &length).GetLastCode(), 0);
    // One character is left, the "a" of the last step, so the refused call inserted nothing.
    EXPECT_EQ(length.ToInteger(), 1);
    EXPECT_TRUE(context.events.empty()) << "script edits fire nothing";
}

TEST_F(TextAreaTest, TheCaretOnTheThirdLineAnswersLineTwo) {
    MakeArea({{u"Text", u"one\ntwo\nthree\nfour"}});
    // With CR LF breaks "one" starts at 0, "two" at 5, "three" at 10 and "four" at 17, so 10 is
    // the start of the third line.
    EXPECT_EQ(Call(u"SetSel", {Ze_Variant(10), Ze_Variant(10)}).GetLastCode(), 0);
    Ze_Variant at;
    EXPECT_EQ(Call(u"GetCursorPos", {}, &at).GetLastCode(), 0);
    // The answer packs two numbers: the line counted from 0 in the high word, and the caret's
    // offset from the start of the whole text, not of its line, in the low word.
    EXPECT_EQ(osl::HIWORD(static_cast<osl::DWORD>(at.ToInteger())), 2);
    EXPECT_EQ(osl::LOWORD(static_cast<osl::DWORD>(at.ToInteger())), 10);
    EXPECT_EQ(Call(u"DoScroll", {Ze_Variant(u"scrollbardown")}).GetLastCode(), 0);
    int start = -1;
    osl::SendMessage(AreaWindow(), osl::EM_GETSEL, reinterpret_cast<osl::WPARAM>(&start), 0);
    // The held text is 3+2+3+2+5+2+4 = 21 characters long, so scrolling down has put the caret at
    // the very end.
    EXPECT_EQ(start, 21);
    EXPECT_EQ(Call(u"DoScroll", {Ze_Variant(u"SCROLLBARUP")}).GetLastCode(), 0);
    osl::SendMessage(AreaWindow(), osl::EM_GETSEL, reinterpret_cast<osl::WPARAM>(&start), 0);
    EXPECT_EQ(start, 0);
}

TEST_F(TextAreaTest, CanChangeRefusesOnlyWithTheIntegerZero) {
    struct Case {
        const char* what;
        Ze_Variant answer;
        const char* text;
        std::vector<std::string> writeBacks;
    };
    const Case cases[] = {
        {"integer 0 restores", Ze_Variant(0), "Ann", {}},
        {"text \"0\" does not refuse", Ze_Variant(u"0"), "Annx", {"a1:name=Annx"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        context.answers[kCanChange] = c.answer;
        // Without this the second case would also see whatever the first one recorded.
        context.writeBacks.clear();
        MakeArea({{u"BindDataset", u"ds"}, {u"Column", u"name"}});
        FocusArea();
        // The caret is placed after the focus arrives, behind the three letters of "Ann", so that
        // the typed "x" gives "Annx".
        osl::SendMessage(AreaWindow(), osl::EM_SETSEL, 3, 3);
        TypeInArea(u"x");
        Leave();
        EXPECT_EQ(AreaText(), c.text);
        // A refused change records no write-back at all; an accepted one reads as component id,
        // column and new text.
        EXPECT_EQ(context.writeBacks, c.writeBacks);
    }
    // The restored text has the caret at its end.
    int start = -1;
    context.answers[kCanChange] = Ze_Variant(0);
    MakeArea({{u"BindDataset", u"ds"}, {u"Column", u"name"}});
    FocusArea();
    osl::SendMessage(AreaWindow(), osl::EM_SETSEL, 0, 0);
    TypeInArea(u"x");
    Leave();
    osl::SendMessage(AreaWindow(), osl::EM_GETSEL, reinterpret_cast<osl::WPARAM>(&start), 0);
    // Typing at the front left the caret at 1, so 3, the length of "Ann", can only come from the
    // restore.
    EXPECT_EQ(start, 3);
}

TEST_F(TextAreaTest, ALongTypedTextReachesTheColumnWhole) {
    MakeArea({{u"BindDataset", u"ds"}, {u"Column", u"name"}});
    FocusArea();
    // Selecting everything makes the first typed character replace "Ann"; otherwise 303 characters
    // would arrive.
    osl::SendMessage(AreaWindow(), osl::EM_SETSEL, 0, -1);
    const std::u16string typed(300, u'k');
    TypeInArea(typed);
    Leave();
    // Stops the test here when nothing was written, since the lines below read the first entry.
    ASSERT_EQ(context.writeBacks.size(), 1u);
    std::string expected = "a1:name=";
    expected.append(300, 'k');
    EXPECT_EQ(context.writeBacks[0], expected);
    EXPECT_EQ(area->GetText().GetLength(), 300);
}

TEST_F(TextAreaTest, CharacterRules) {
    // The text "1" lets characters through. The answer stays in force for the second area too,
    // until the integer 0 replaces it further down.
    context.answers[ZE_EVENT_ONCHAR] = Ze_Variant(u"1");
    MakeArea({{u"MaxLength", u"5"}});
    FocusArea();
    TypeInArea(u"ab\tcdef");
    // Seven characters are sent: the Tab is dropped, "abcde" fills the limit of five and "f" no
    // longer fits.
    EXPECT_EQ(AreaText(), "abcde");
    int onChars = 0;
    for (const RecordedEvent& e : context.events)
        onChars += e.eventId == ZE_EVENT_ONCHAR ? 1 : 0;
    EXPECT_EQ(onChars, 5) << "no OnChar for Tab or past the limit";
    // Enter breaks the line, and OnChar is told so.
    MakeArea({{u"Text", u"ab"}});
    FocusArea();
    osl::SendMessage(AreaWindow(), osl::EM_SETSEL, 1, 1);
    TypeInArea(u"\r");
    EXPECT_EQ(AreaText(), "a\r\nb");
    ASSERT_FALSE(context.events.empty());
    // OnChar gets the text before the key, the character code and the text as it would become,
    // with the typed CR already widened to CR LF.
    EXPECT_EQ(context.events.back().args, (std::vector<std::string>{"ab", "13", "a\r\nb"}));
    context.answers[ZE_EVENT_ONCHAR] = Ze_Variant(0);
    MakeArea({});
    FocusArea();
    TypeInArea(u"q");
    EXPECT_EQ(AreaText(), "");
}

TEST_F(TextAreaTest, TypingIsDroppedWhileTheBoundColumnRefusesEditing) {
    // The row goes before the area is bound, so the column refuses editing from the first key on.
    data.DeleteRow(0);
    MakeArea({{u"BindDataset", u"ds"}, {u"Column", u"name"}});
    FocusArea();
    TypeInArea(u"xy");
    EXPECT_EQ(AreaText(), "");
    // The window must be empty too: the characters are stopped before they are shown, not removed
    // afterwards.
    EXPECT_TRUE(Shown().empty());
    for (const RecordedEvent& e : context.events)
        EXPECT_NE(e.eventId, ZE_EVENT_ONCHAR);
}

TEST_F(TextAreaTest, ImeModeSetsTheConversionOnFocusAndRestoresIt) {
    struct Case {
        const char16_t* words;
        osl::DWORD conversion;
    };
    // The last case never writes ImeMode, so the conversion set before the focus has to stay at 4.
    const Case cases[] = {{u"native,full", 9}, {u"english", 0}, {nullptr, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words != nullptr ? Utf8(c.words) : "never written");
        if (c.words != nullptr)
            MakeArea({{u"ImeMode", c.words}});
        else
            MakeArea({});
        const osl::HIMC ime = osl::ImmGetContext(AreaWindow());
        // Set before the focus arrives and different from what both written modes give, so that
        // the change on focus and the return on leaving can both be seen.
        osl::ImmSetConversionStatus(ime, 4, 0);
        FocusArea();
        // 99 is none of the expected values, so a status call that fills nothing in fails the
        // comparison.
        osl::DWORD conversion = 99;
        osl::DWORD sentence = 99;
        osl::ImmGetConversionStatus(ime, &conversion, &sentence);
        EXPECT_EQ(conversion, c.conversion);
        Leave();
        osl::ImmGetConversionStatus(ime, &conversion, &sentence);
        EXPECT_EQ(conversion, 4u) << "restored when leaving";
        osl::ImmReleaseContext(AreaWindow(), ime);
    }
}

}  // namespace
