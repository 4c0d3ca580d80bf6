// Message texts by code page, the display and log layouts of messages and
// results, and system error texts.
#include "ze_msgview.h"

#include <gtest/gtest.h>

#include <string>

#include "ze_codepage.h"

namespace {

// Checks how a message code becomes text, first through Ze_ErrorMsg, which picks a table by code
// page, then through Ze_MsgView, which lays out a message, a list or a result with optional fields
// in front. Output strings often start with a marker such as "stale" or "kept", because whether a
// failed call empties its output or leaves it alone is part of what is tested. Wide turns the
// library string into a standard one for comparison, and the last test covers the system error
// texts.
std::u16string Wide(const Ze_WString& s) {
    return s.IsEmpty() ? std::u16string() : std::u16string(s);
}

constexpr int kNoText = 12345;  // a code no table has

// ---- Ze_ErrorMsg

TEST(ErrorMsg, PicksTheTableByCodePage) {
    struct Case {
        unsigned int codePage;
        int code;
        int found;
        std::u16string text;
    };
    const Case cases[] = {
        {1252, -1, 1, u"Failed."},
        {1250, 0, 1, u"Succeeded."},                               // no table: English
        {50225, -1, 1, u"\uC2E4\uD328\uD588\uC2B5\uB2C8\uB2E4."},  // its active code page, 949
        {949, ze_MsgCode(0x81A90101), 0, u""},                     // Korean lacks it: no English fallback
        {1252, ze_MsgCode(0x83B03009), 1, u"Failed to call the CreateFrameObject function."},  // first row
        {1252, kNoText, 0, u""},
    };
    const Ze_ErrorMsg messages;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.codePage << " " << std::hex << c.code);
        // A code without text must empty the output, not leave the marker in it.
        Ze_WString out(u"stale");
        EXPECT_EQ(messages.GetMsg(c.codePage, out, c.code), c.found);
        EXPECT_EQ(Wide(out), c.text);
    }
}

TEST(ErrorMsg, ZeroMeansTheProcessCodePage) {
    // The setting is process-wide, so the old value is put back at the end, with 1252 standing in
    // for a previous value of 0. The checks between are EXPECT, which lets the restoring line run
    // even when one fails.
    const unsigned int saved = ZeSetLocaleCP(949);
    const Ze_ErrorMsg messages;
    Ze_WString out;
    EXPECT_EQ(messages.GetMsg(0, out, -1), 1);
    EXPECT_EQ(Wide(out), u"\uC2E4\uD328\uD588\uC2B5\uB2C8\uB2E4.");
    ZeSetLocaleCP(saved != 0 ? saved : 1252);
}

TEST(ErrorMsg, MsgPtrLooksOnlyForTheCodePageItself) {
    const Ze_ErrorMsg messages;
    // Unlike GetMsg, this does not turn 50225 into 949, so it ends up at the English text.
    EXPECT_EQ(std::u16string(messages.GetMsgPtr(50225, -1)), u"Failed.");
    EXPECT_EQ(std::u16string(messages.GetMsgPtr(949, 0)), u"\uC131\uACF5\uD588\uC2B5\uB2C8\uB2E4.");
    EXPECT_EQ(messages.GetMsgPtr(949, ze_MsgCode(0x81A90101)), nullptr);
}

TEST(ErrorMsg, DirectoryRowWithoutTable) {
    // Three outcomes are kept apart: a listed code page with a null table gives no text, an
    // unlisted one such as 932 falls back to the table passed first, and the entry with code page
    // 0 ends the list.
    const Ze_MsgTableDir directory[] = {{1252, nullptr}, {0, nullptr}};
    const Ze_ErrorMsg messages(ze_MsgTableEnglish, directory);
    Ze_WString out(u"stale");
    EXPECT_EQ(messages.GetMsg(1252, out, -1), 0);
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_EQ(messages.GetMsgPtr(1252, -1), nullptr);
    EXPECT_EQ(std::u16string(messages.GetMsgPtr(932, -1)), u"Failed.");
}

TEST(ErrorMsg, PMsgFormatsTheText) {
    const Ze_ErrorMsg messages;
    Ze_WString out(u"kept");
    // "%- 14s" aligns to the left in 14 places, so "key" is followed by 11 spaces.
    EXPECT_EQ(messages.GetPMsg(1252, out, ze_MsgCode(0x21A90001), u"key", u"value"), 1);
    EXPECT_EQ(Wide(out), u"key           =[value]");
    EXPECT_EQ(messages.GetPMsg(1252, out, ze_MsgCode(0x83AA0102), 17), 1);
    EXPECT_EQ(Wide(out), u"[17 line]Script Grammer Fail.");
    out = u"kept";
    // On a missing text GetPMsg leaves the output as it was, whereas GetMsg empties it.
    EXPECT_EQ(messages.GetPMsg(1252, out, kNoText, 1), 0);
    EXPECT_EQ(Wide(out), u"kept");
}

// ---- Ze_MsgView

Ze_Message MessageOf(int code, std::initializer_list<const char16_t*> args = {}) {
    Ze_Message m;
    m.code = code;
    for (const char16_t* a : args)
        m.args.Add(a);
    return m;
}

TEST(MsgView, Layouts) {
    struct Case {
        const char* name;
        Ze_Message message;
        int flags;
        char16_t separator;
        int quote;
        std::u16string expected;
    };
    // The only case with a source file and line; the other messages show zeros for date, time and
    // numbers because MessageOf sets just code and arguments.
    Ze_Message sourced = MessageOf(-1);
    sourced.sourceFile = "C:\\work\\src\\engine.cpp";
    sourced.line = 42;
    // Fields come out in a fixed order, with the text last. A decimal code is signed, so
    // 0x83AA0102 prints as -2086010622. Arguments replace plain "%s" and "%d" as text, and a
    // missing one shows as "(null)". "%- 14s" is copied as it stands and uses up no argument, so
    // "a" goes to the "%s" behind it.
    const Case cases[] = {
        {"decimal code", MessageOf(-1, {u"ignored"}), ZE_MSG_CODE_DECIMAL, u':', ZE_MSG_UNQUOTED, u"-1:Failed."},
        {"hex code", MessageOf(-1), ZE_MSG_CODE_HEX, u':', ZE_MSG_UNQUOTED, u"0xffffffff:Failed."},
        {"quoted", MessageOf(-1), ZE_MSG_CODE_DECIMAL, u',', ZE_MSG_QUOTED, u"\"-1\",\"Failed.\""},
        {"log line", MessageOf(ze_MsgCode(0x83B03031)),
         ZE_MSG_CODE_HEX | ZE_MSG_NUMBER1 | ZE_MSG_NUMBER2 | ZE_MSG_TIME | ZE_MSG_MILLISECONDS | ZE_MSG_DATE, u',',
         ZE_MSG_QUOTED,
         u"\"00-00-00,00-00-00.000\",\"0:0\",\"0x83b03031\",\"Transaction Argument Count not correct.\n"
         u"Usage: Transaction(url,SvcID,InDataset,OutDataset,argument)\""},
        {"milliseconds behind the date", MessageOf(0), ZE_MSG_MILLISECONDS | ZE_MSG_DATE, u':', ZE_MSG_UNQUOTED,
         u"00-00-00:000:Succeeded."},
        {"milliseconds alone", MessageOf(0), ZE_MSG_MILLISECONDS, u':', ZE_MSG_UNQUOTED, u"000:Succeeded."},
        {"second number alone", MessageOf(0), ZE_MSG_NUMBER2, u':', ZE_MSG_UNQUOTED, u"0:Succeeded."},
        {"source, file name and line", sourced, ZE_MSG_SOURCE_FILE | ZE_MSG_SOURCE_NAME | ZE_MSG_LINE, u'|',
         ZE_MSG_UNQUOTED, u"C:\\work\\src\\engine.cpp|engine.cpp|42|Failed."},
        {"text only", MessageOf(0), 0, u':', ZE_MSG_QUOTED, u"\"Succeeded.\""},
        {"placeholders in order", MessageOf(ze_MsgCode(0x83B10001), {u"svc"}), 0, u':', ZE_MSG_UNQUOTED,
         u"Fail to Load BUSINESS SERVICE [svc/(null)]."},
        {"other percent sequences stay", MessageOf(ze_MsgCode(0x21A90001), {u"a", u"b"}), 0, u':', ZE_MSG_UNQUOTED,
         u"%- 14s=[a]"},
        {"a number's place", MessageOf(ze_MsgCode(0x83AA0102), {u"7"}), ZE_MSG_CODE_DECIMAL, u':', ZE_MSG_UNQUOTED,
         u"-2086010622:[7 line]Script Grammer Fail."},
        {"numbers among texts", MessageOf(ze_MsgCode(0x83B01106), {u"ds", u"2", u"NAME", u"Cy", u"Zed"}), 0, u':',
         ZE_MSG_UNQUOTED,
         u"Fail to Call SetColumn in Ze_Dataset.\nDatasetID=ds,Row=2,ColumnID=NAME,OldValue=Cy,Value=Zed"},
    };
    const Ze_MsgView view;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ze_WString out(u"stale");
        EXPECT_EQ(view.GetMsgStr(1252, out, &c.message, c.flags, c.separator, c.quote, u'"'), 1);
        EXPECT_EQ(Wide(out), c.expected);
    }
}

TEST(MsgView, FileNameIsCutTo63Characters) {
    Ze_Message m = MessageOf(0);
    // The directory is cut off first, so all 63 characters kept come from the 70 of the name.
    m.sourceFile = ("dir\\" + std::string(70, 'x')).c_str();
    Ze_WString out;
    const Ze_MsgView view;
    ASSERT_EQ(view.GetMsgStr(1252, out, &m, ZE_MSG_SOURCE_NAME, u':', ZE_MSG_UNQUOTED, u'"'), 1);
    EXPECT_EQ(Wide(out), std::u16string(63, u'x') + u":Succeeded.");
}

TEST(MsgView, MissingMessageOrText) {
    const Ze_MsgView view;
    Ze_WString out(u"stale");
    // GetMsgStr is overloaded on the pointer type, so a null needs the cast to pick a form. A null
    // message leaves the output alone, while a code without text empties it.
    EXPECT_EQ(view.GetMsgStr(1252, out, static_cast<const Ze_Message*>(nullptr), ZE_MSG_CODE_DECIMAL, u':',
                             ZE_MSG_UNQUOTED, u'"'),
              0);
    EXPECT_EQ(Wide(out), u"stale");
    const Ze_Message unknown = MessageOf(kNoText);
    EXPECT_EQ(view.GetMsgStr(1252, out, &unknown, ZE_MSG_CODE_DECIMAL, u':', ZE_MSG_UNQUOTED, u'"'), 0);
    EXPECT_TRUE(out.IsEmpty());
}

TEST(MsgView, ListAndResultForms) {
    Ze_Result r;
    r.AddMsg(-1);
    // An entry without text does not fail the list: it becomes a "(null)" line with no code in
    // front, and the call still returns 1.
    r.AddMsg(kNoText, u"x");
    r.AddMsg(0);
    const Ze_MsgView view;
    Ze_WString out(u"stale");
    EXPECT_EQ(view.GetMsgStr(1252, out, r.GetMessageList(), ZE_MSG_CODE_DECIMAL, u':', ZE_MSG_UNQUOTED, u'"'), 1);
    EXPECT_EQ(Wide(out), u"-1:Failed.\n(null)\n0:Succeeded.\n");
    Ze_WString viaResult;
    EXPECT_EQ(view.GetMsgStr(1252, viaResult, &r, ZE_MSG_CODE_DECIMAL, u':', ZE_MSG_UNQUOTED, u'"'), 1);
    EXPECT_EQ(Wide(viaResult), Wide(out));

    out = u"untouched";
    // A result that carries a code but no added message counts as having nothing to show, so the
    // output stays untouched.
    const Ze_Result noMessages(-1);
    EXPECT_EQ(view.GetMsgStr(1252, out, &noMessages, ZE_MSG_CODE_DECIMAL, u':', ZE_MSG_UNQUOTED, u'"'), 0);
    EXPECT_EQ(view.GetMsgStr(1252, out, static_cast<const Ze_Result*>(nullptr), ZE_MSG_CODE_DECIMAL, u':',
                             ZE_MSG_UNQUOTED, u'"'),
              0);
    EXPECT_EQ(view.GetMsgStr(1252, out, static_cast<const Ze_MessageList*>(nullptr), ZE_MSG_CODE_DECIMAL, u':',
                             ZE_MSG_UNQUOTED, u'"'),
              0);
    EXPECT_EQ(Wide(out), u"untouched");
}

// ---- system error texts

TEST(SysError, Texts) {
    EXPECT_EQ(Wide(ZeSysErrorStr(5)), u"Access is denied.");
    EXPECT_EQ(Wide(ZeSysErrorStr(10061)),
              u"No connection could be made because the target machine actively refused it.");
    EXPECT_EQ(Wide(ZeSysErrorStr(4242)), u"Unknown error.");
    Ze_WString out;
    // The form with an output string puts the number and a colon in front of the text, also for
    // unknown codes.
    EXPECT_EQ(std::u16string(ZeSysErrorStr(-7, out)), u"-7:Unknown error.");
    EXPECT_EQ(std::u16string(ZeSysErrorStr(2, out)), u"2:The system cannot find the file specified.");

    // Filled with a marker so that a write past the given size would show.
    char16_t buffer[8] = {u'x', u'x', u'x', u'x', u'x', u'x', u'x', u'x'};
    EXPECT_EQ(ze_syserrstr(4242, buffer, 1), buffer);
    EXPECT_EQ(buffer[0], 0);
    // The size includes the closing zero: of "4242:Unknown error." a size of 4 keeps "424", and
    // the marker at index 4 survives. A size of 1 leaves room for the zero alone, and a size of 0
    // or a null buffer returns null.
    EXPECT_EQ(ze_syserrstr(4242, buffer, 4), buffer);
    EXPECT_EQ(std::u16string(buffer), u"424");
    EXPECT_EQ(buffer[4], u'x');
    EXPECT_EQ(ze_syserrstr(5, buffer, 5), buffer);
    EXPECT_EQ(std::u16string(buffer), u"5:Ac");
    EXPECT_EQ(ze_syserrstr(5, buffer, 0), nullptr);
    EXPECT_EQ(ze_syserrstr(5, nullptr, 8), nullptr);
}

}  // namespace
