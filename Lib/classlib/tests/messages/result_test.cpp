// Results and messages: codes, shared message lists, error searches and the
// text forms.
#include "ze_result.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ze_codepage.h"

namespace {

// An empty string is answered before the conversion runs, so the result never depends on what
// Ze_WString converts to when it holds nothing.
std::u16string Wide(const Ze_WString& s) {
    return s.IsEmpty() ? std::u16string() : std::u16string(s);
}

std::string Narrow(const Ze_AString& s) {
    return s.IsEmpty() ? std::string() : std::string(s);
}

std::vector<std::u16string> ArgsOf(const Ze_Message& m) {
    std::vector<std::u16string> out;
    for (int i = 0; i < m.args.Count(); ++i)
        out.push_back(Wide(m.args[i]));
    return out;
}

std::vector<int> CodesOf(const Ze_Result& r) {
    std::vector<int> out;
    for (int i = 0; i < r.Count(); ++i)
        out.push_back(r[i].code);
    return out;
}

// The constructor's code and the message list are separate. int() and GetLastCode report the
// object's own -1, while GetCode, Mask and GetFirstError answer from the messages and give 0 when
// there are none. Had Mask used the -1, it would return 0xFF.
TEST(Result, CodeWithoutMessages) {
    const Ze_Result r(-1);
    EXPECT_EQ(int(r), -1);
    EXPECT_EQ(r.GetLastCode(), -1);
    EXPECT_EQ(r.GetCode(), 0);
    EXPECT_EQ(r.Mask(0xFF), 0);
    EXPECT_EQ(r.GetFirstError(), 0);
    EXPECT_EQ(r.Count(), 0);
    EXPECT_EQ(r.GetMessageW(0), nullptr);
    EXPECT_EQ(r.GetMessageList(), nullptr);
    EXPECT_EQ(Wide(r.GetLastMsg()), u"");
}

TEST(Result, AddMsgStoresCodeAndArgumentsInOrder) {
    Ze_Result r;
    const Ze_WString shared(u"second");
    // A null argument must still take its place as an empty string; dropping it would shift the
    // position of later arguments.
    const char16_t* none = nullptr;
    r.AddMsg(-7, u"first", shared, none);
    r.AddMsg(12);
    EXPECT_EQ(r.GetLastCode(), 12);
    EXPECT_EQ(r.GetCode(), 12);
    ASSERT_EQ(r.Count(), 2);
    EXPECT_EQ(r[0].code, -7);
    EXPECT_EQ(ArgsOf(r[0]), (std::vector<std::u16string>{u"first", u"second", u""}));
    EXPECT_EQ(r[1].args.Count(), 0);
    EXPECT_EQ(r.Mask(0x0F), 12 & 0x0F);
}

// Copying a result shares the list itself and not its contents, so AddMsg on either object appends
// to what both see. The last code is held per object.
TEST(Result, CopiesShareOneListBothWays) {
    Ze_Result original;
    original.AddMsg(-1);
    Ze_Result copy(original);
    original.AddMsg(-2);
    copy.AddMsg(-3);
    EXPECT_EQ(CodesOf(original), (std::vector<int>{-1, -2, -3}));
    EXPECT_EQ(CodesOf(copy), (std::vector<int>{-1, -2, -3}));
    EXPECT_EQ(original.GetMessageList(), copy.GetMessageList());
    // Each keeps its own code.
    EXPECT_EQ(original.GetLastCode(), -2);
    EXPECT_EQ(copy.GetLastCode(), -3);
}

TEST(Result, AssignmentAccumulatesMessages) {
    Ze_Result a;
    a.AddMsg(-10, u"a");
    Ze_Result b;
    b.AddMsg(-20, u"b");
    b.AddMsg(-21);

    Ze_Result r;
    r = a;
    EXPECT_EQ(r.GetMessageList(), a.GetMessageList());
    // Assignment appends when r already has a list: {-10} followed by b's {-20, -21} gives three
    // messages, and r takes b's last code. b is only read and keeps its two.
    r = b;
    EXPECT_EQ(CodesOf(r), (std::vector<int>{-10, -20, -21}));
    EXPECT_EQ(r.GetLastCode(), -21);
    // The list is shared with a, which sees the appended messages too.
    EXPECT_EQ(a.Count(), 3);
    EXPECT_EQ(b.Count(), 2);

    // Self-assignment must not append the list to itself, or the three messages would become six.
    const Ze_Result& alias = r;
    r = alias;
    EXPECT_EQ(r.Count(), 3);
    // A result without messages passes only its code.
    r = Ze_Result(5);
    EXPECT_EQ(r.GetLastCode(), 5);
    EXPECT_EQ(r.Count(), 3);
}

TEST(Result, SetAndClearReplaceInsteadOfAccumulating) {
    Ze_Result a;
    a.AddMsg(-1);
    Ze_Result b;
    b.AddMsg(-2);
    Ze_Result r(a);
    // Unlike assignment, Set lets go of r's present list instead of appending to it. The list r
    // shared with a therefore keeps its single message.
    r.Set(b);
    EXPECT_EQ(CodesOf(r), (std::vector<int>{-2}));
    EXPECT_EQ(a.Count(), 1);
    // With a source that has no messages, Set leaves r without any, where operator= would have
    // kept the old ones and changed only the code.
    r.Set(Ze_Result(3));
    EXPECT_EQ(r.Count(), 0);
    EXPECT_EQ(r.GetLastCode(), 3);
    b.Clear();
    EXPECT_EQ(b.GetLastCode(), 0);
    EXPECT_EQ(b.Count(), 0);
}

TEST(Result, MovedFromResultIsEmpty) {
    Ze_Result a;
    a.AddMsg(-4);
    Ze_Result b(std::move(a));
    EXPECT_EQ(CodesOf(b), (std::vector<int>{-4}));
    EXPECT_EQ(b.GetLastCode(), -4);
    EXPECT_EQ(a.GetMessageList(), nullptr);  // NOLINT(bugprone-use-after-move)
}

TEST(Result, MarkStart) {
    // A mark on a result without messages adds nothing and leaves the code alone, so a mark always
    // has a message before it.
    Ze_Result empty(-3);
    empty.MarkStart();
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.GetLastCode(), -3);

    Ze_Result r;
    r.AddMsg(-3);
    r.MarkStart();
    EXPECT_EQ(r.Count(), 2);
    // The mark is stored as an ordinary message without arguments and becomes the last code, yet
    // the error search passes over it and still finds -3.
    EXPECT_EQ(r.GetLastCode(), ze_ResultStartMark);
    EXPECT_EQ(r[1].args.Count(), 0);
    EXPECT_EQ(r.GetLastError(), -3);
}

struct ErrorSearchCase {
    // Codes to add in order; an entry equal to ze_ResultStartMark stands for a MarkStart call.
    std::vector<int> codes;
    int first;
    int last;
    // Expected first error after the last mark, or after the beginning if there is no mark; 0
    // means none was found.
    int start;
};

TEST(Result, ErrorSearches) {
    const int mark = ze_ResultStartMark;
    // Errors are the negative codes. In {-1, mark, -2, mark, 4, -3, -4} the start search begins
    // behind the second mark, skips 4 and stops at -3, while the first and last searches ignore
    // marks and give -1 and -4. In {-5, mark} nothing follows the mark, so the start error is 0.
    const ErrorSearchCase cases[] = {
        {{-5, mark, 7, -9}, -5, -9, -9},
        {{-5, mark}, -5, -5, 0},
        {{-5, 3, -6}, -5, -6, -5},  // no mark: from the first message
        {{-1, mark, -2, mark, 4, -3, -4}, -1, -4, -3},
        {{1, 2}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        Ze_Result r;
        for (int code : c.codes) {
            // MarkStart does nothing on an empty list, so a case has to begin with a plain code
            // for its marks to count.
            if (code == mark)
                r.MarkStart();
            else
                r.AddMsg(code);
        }
        SCOPED_TRACE(testing::PrintToString(c.codes));
        EXPECT_EQ(r.GetFirstError(), c.first);
        EXPECT_EQ(r.GetLastError(), c.last);
        EXPECT_EQ(r.GetStartError(), c.start);
        // The pointer form must be null exactly when the code form gives 0, which is why the later
        // dereferences are guarded by the expected code.
        EXPECT_EQ(r.GetStartErrorMsg() == nullptr, c.start == 0);
        if (c.start != 0) {
            EXPECT_EQ(r.GetStartErrorMsg()->code, c.start);
        }
        if (c.first != 0) {
            EXPECT_EQ(r.GetFirstErrorMsg()->code, c.first);
            EXPECT_EQ(r.GetLastErrorMsg()->code, c.last);
        }
    }
}

TEST(Result, SafeMessageIsPrivateToItsList) {
    Ze_Result r;
    r.AddMsg(-1, u"x");
    // This copies the list object. A second Ze_Result would not do here, since it would share r's
    // list and see the change made through m.
    Ze_MessageList snapshot(*r.GetMessageList());
    // The returned message may be written to: the change shows in r but must not reach snapshot,
    // which was copied from the same list.
    Ze_Message* m = r.GetSafeMessage(0);
    ASSERT_NE(m, nullptr);
    m->code = -2;
    EXPECT_EQ(r[0].code, -2);
    EXPECT_EQ(snapshot[0].code, -1);
    EXPECT_EQ(r.GetSafeMessage(1), nullptr);
    EXPECT_EQ(r.GetSafeMessage(-1), nullptr);
}

TEST(Message, SetAppendsArgumentsAndKeepsTheRest) {
    Ze_Message a;
    a.Set(-1, u"a", u"b");
    Ze_Message b;
    b.Set(-2, u"c");
    // Set replaces the code but appends the arguments, so {c} followed by {a, b} gives {c, a, b}.
    b.Set(a);
    EXPECT_EQ(b.code, -1);
    EXPECT_EQ(ArgsOf(b), (std::vector<std::u16string>{u"c", u"a", u"b"}));
    b.Clear();
    EXPECT_EQ(b.code, 0);
    EXPECT_EQ(b.args.Count(), 0);
    EXPECT_EQ(ArgsOf(a).size(), 2u);
}

// ---- text forms

TEST(ResultText, MessageStrListsEveryMessage) {
    // Each message gives one line: the code as eight hex digits, the number of arguments, then the
    // arguments, with quotes and backslashes escaped by a backslash. The code -1 appears as
    // 0xffffffff.
    Ze_Result r;
    EXPECT_EQ(Wide(r.GetMessageStr()), u"");
    r.AddMsg(-1, u"a", u"b");
    r.AddMsg(0x21A90001, u"q\"t", u"back\\slash");
    EXPECT_EQ(Wide(r.GetMessageStr()),
              u"\"0xffffffff\",\"2\",\"a\",\"b\"\n"
              u"\"0x21a90001\",\"2\",\"q\\\"t\",\"back\\\\slash\"\n");
}

TEST(ResultText, ArgumentsOfOneMessage) {
    Ze_Result r;
    EXPECT_EQ(Wide(r.GetMessageStr(0, 0)), u"No Message");
    r.AddMsg(-1, u"a\"b", u"c\\d");
    r.AddMsg(-2);
    EXPECT_EQ(Wide(r.GetMessageStr(0, 0)), u"a\\\"b,c\\\\d");
    // An empty text means that the message exists but has no arguments; an index outside the list
    // gives "No Message" instead.
    EXPECT_EQ(Wide(r.GetMessageStr(1, 0)), u"");
    EXPECT_EQ(Wide(r.GetMessageStr(2, 0)), u"No Message");
    EXPECT_EQ(Wide(r.GetMessageStr(-1, 0)), u"No Message");
    r.AddMsg(-3, u"last", u"one");
    EXPECT_EQ(Wide(r.GetLastMsg()), u"last,one");
}

TEST(ResultText, MsgWithFormatPrintsTheUnfilledFields) {
    // The code is printed in decimal here and the arguments are joined into one last field. The
    // three fields between them are not set by AddMsg and show as 0 or (null).
    Ze_Result r;
    EXPECT_EQ(Wide(r.GetMsgWithFormat(0)), u"");
    r.AddMsg(-1, u"a", u"b");
    r.AddMsg(7);
    EXPECT_EQ(Wide(r.GetMsgWithFormat(0)),
              u"\"-1\",\"0\",\"(null)\",\"0\",\"a,b\"\n"
              u"\"7\",\"0\",\"(null)\",\"0\",\"\"\n");
}

// ---- stored form

TEST(ResultStore, SaveWritesOneLinePerMessage) {
    Ze_Result r;
    r.AddMsg(-1, u"a", u"b");
    r.AddMsg(0x13B04001);
    // Starting with old text shows that Save replaces the content of out and does not append to
    // it.
    Ze_AString out("stale");
    const int length = r.Save(out, 0);
    // The code is the seventh field, in decimal: 0x13B04001 is 330317825. An argument a is written
    // as "a""" with a comma behind it, while a message without arguments ends right after its
    // code.
    const std::string expected =
        "\"\",\"0\",\"0\",\"0\",\"0\",\"0\",\"-1\",\"a\"\"\",\"b\"\"\",\n"
        "\"\",\"0\",\"0\",\"0\",\"0\",\"0\",\"330317825\"";
    EXPECT_EQ(Narrow(out), expected);
    EXPECT_EQ(length, static_cast<int>(expected.size()));
}

TEST(ResultStore, SaveWithoutMessagesEmptiesOut) {
    Ze_AString out("stale");
    EXPECT_EQ(Ze_Result(-1).Save(out, 0), 0);
    EXPECT_TRUE(out.IsEmpty());
}

TEST(ResultStore, LoadReadsTheStoredForm) {
    Ze_Result r(-42);
    // The second line has fewer than seven fields and is skipped, leaving three messages. Fields
    // may be unquoted, the code "true" reads as 1, and the bare empty field in plain,,merged
    // yields no argument.
    const char* text =
        "\"\",\"0\",\"0\",\"0\",\"0\",\"0\",\"-1\",\"a\"\"\",\"b\"\"\",\r\n"
        "too,few,fields\n"
        "\"\",\"0\",\"0\",\"0\",\"0\",\"0\",\"12\"\n"
        "x,1,2,3,4,5,true,plain,,merged";
    EXPECT_EQ(r.Load(text, 0, 0), 3);
    EXPECT_EQ(r.GetLastCode(), -42);
    ASSERT_EQ(r.Count(), 3);
    EXPECT_EQ(r[0].code, -1);
    EXPECT_EQ(ArgsOf(r[0]), (std::vector<std::u16string>{u"a", u"b"}));
    EXPECT_EQ(r[1].code, 12);
    EXPECT_EQ(r[1].args.Count(), 0);
    EXPECT_EQ(r[2].code, 1);
    EXPECT_EQ(ArgsOf(r[2]), (std::vector<std::u16string>{u"plain", u"merged"}));
}

TEST(ResultStore, LoadAppendsOrClears) {
    Ze_Result r(-5);
    r.AddMsg(-5);
    const char* line = "\"\",\"0\",\"0\",\"0\",\"0\",\"0\",\"-6\"";
    // The return value is the number of messages held afterwards, not the number read: one old and
    // one new give 2. With 1 as the second argument the old ones are dropped first.
    EXPECT_EQ(r.Load(line, 0, 0), 2);
    EXPECT_EQ(CodesOf(r), (std::vector<int>{-5, -6}));
    EXPECT_EQ(r.Load(line, 1, 0), 1);
    EXPECT_EQ(CodesOf(r), (std::vector<int>{-6}));

    Ze_Result empty(-3);
    EXPECT_EQ(empty.Load("", 0, 0), 0);
    EXPECT_EQ(empty.Load(nullptr, 0, 0), 0);
    EXPECT_EQ(empty.GetLastCode(), -3);
    // Loading nothing must not even create a list.
    EXPECT_EQ(empty.GetMessageList(), nullptr);
}

TEST(ResultStore, RoundTripKeepsEveryArgument) {
    const std::vector<std::u16string> args = {
        u"plain",         u"",          u"with,comma", u"", u"quote\"inside", u"back\\slash\\", u"\\\"",
        u"line\r\nbreak", u"tab\there", u"'single'",   u"",
    };
    Ze_Result r;
    // Has room for exactly the 11 entries of args; the loop below writes args.size() elements, so
    // both must grow together.
    Ze_WString wide[11];
    for (size_t i = 0; i < args.size(); ++i)
        wide[i] = args[i].c_str();
    r.AddMsgv(-1, wide, static_cast<int>(args.size()));
    r.AddMsg(0);
    // One empty argument must stay distinct from no arguments, as in the message before it.
    r.AddMsg(0x30000000, u"");

    Ze_AString text;
    ASSERT_GT(r.Save(text, 0), 0);
    Ze_Result back;
    ASSERT_EQ(back.Load(text, 0, 0), 3);
    EXPECT_EQ(CodesOf(back), CodesOf(r));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ArgsOf(back[i]), ArgsOf(r[i])) << "message " << i;
}

TEST(ResultStore, RoundTripInTheGivenCodePage) {
    struct Case {
        unsigned int codePage;
        std::u16string arg;
    };
    // Save and Load must be given the same code page. The first text also carries a comma and
    // quotes, and the last holds a character that takes two UTF-16 units.
    const Case cases[] = {
        {949, u"\uD55C\uAE00, \"\uD14C\uC2A4\uD2B8\""},
        {932, u"\u8868\u793A\\\u80FD"},  // 0x955C 0x5C 0x945C: trail bytes that look like backslashes
        {65001, u"\u00E9\u4E2D\U0001F600"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codePage);
        Ze_Result r;
        r.AddMsg(-2, c.arg.c_str());
        Ze_AString text;
        ASSERT_GT(r.Save(text, c.codePage), 0);
        Ze_Result back;
        ASSERT_EQ(back.Load(text, 0, c.codePage), 1);
        EXPECT_EQ(ArgsOf(back[0]), std::vector<std::u16string>{c.arg});
    }
}

TEST(ResultStore, DamagedTextChangesNothing) {
    // The third text has a complete first line before the open quote, so a loader that stored
    // lines as it went would already have changed the list.
    const char* damaged[] = {
        "\"\",\"0\",\"0\",\"0\",\"0\",\"0\",\"-1\",\"open",
        "\"\",\"0\",\"0\",\"0\",\"0\",\"0\",\"-1\",\"ends in escape\\",
        "\"\",\"0\",\"0\",\"0\",\"0\",\"0\",\"-1\"\n\"",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        Ze_Result r(-8);
        r.AddMsg(-8, u"kept");
        // The call asks for the old messages to be cleared, so clearing has to wait until the
        // whole text has been read without error.
        EXPECT_LT(r.Load(text, 1, 0), 0);
        EXPECT_EQ(CodesOf(r), (std::vector<int>{-8}));
        EXPECT_EQ(r.GetLastCode(), -8);
    }
}

TEST(ResultStore, UnknownCodePageIsRefused) {
    Ze_Result r;
    r.AddMsg(-1, u"a");
    Ze_AString out;
    // No such code page exists; both directions report a negative result, and Load leaves the list
    // as it was.
    EXPECT_LT(r.Save(out, 12345), 0);
    EXPECT_LT(r.Load("\"\",\"0\",\"0\",\"0\",\"0\",\"0\",\"-1\"", 0, 12345), 0);
    EXPECT_EQ(r.Count(), 1);
}

}  // namespace
