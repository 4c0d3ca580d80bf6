// The file object: its methods and argument forms as scripts call them, the
// sandbox every path is taken inside, and the read limit.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "com_file/com_file.h"
#include "context_test_support.h"
#include "ze_codepage.h"
#include "ze_component_codes.h"

namespace {

namespace fs = std::filesystem;

// A file object "f" over a fresh device root whose sandbox is "\Box".
class ComFileTest : public FormTest {
protected:
    // The sandbox variables and the Box folder are in place before the object is created, so no
    // step of its creation sees an unset sandbox. The object ends up with no FileName; tests that
    // need one call Name first.
    void SetUp() override {
        FormTest::SetUp();
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/comfile-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
        ::setenv("ZE_DEVICE_ROOT", root_.c_str(), 1);
        ::setenv("ZE_FILE_SANDBOX", "\\Box", 1);
        fs::create_directories(Host("Box"));
        file = std::make_unique<Ze_ComFile>();
        (void)file->InitObject(&context);
        Ze_NamedStrList none;
        ASSERT_EQ(file->SuperCreateComponent(u"f", &none, nullptr, 10, 0).GetLastCode(), 0);
    }
    // The object goes first, while its folder and the context it was given still exist, and the
    // base tears down last. The environment belongs to the whole process, so the read limit is
    // cleared here as well, although just some tests set it; a leftover value would reach the next
    // test.
    void TearDown() override {
        (void)file->DestroyComponent();
        file.reset();
        ::unsetenv("ZE_FILE_SANDBOX");
        ::unsetenv("ZE_FILE_READ_LIMIT");
        ::unsetenv("ZE_DEVICE_ROOT");
        // With an error code passed in, remove_all reports failure through it instead of throwing,
        // so a folder that can't be removed does not break the teardown.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
        FormTest::TearDown();
    }

    std::string Host(const std::string& relative) const { return root_ + "/" + relative; }
    // Puts content on the disk without going through the file object. The temporary stream is
    // closed at the end of its statement, so the bytes are there before the next call of a test.
    void WriteHost(const std::string& relative, const std::string& content) const {
        fs::create_directories(fs::path(Host(relative)).parent_path());
        std::ofstream(Host(relative), std::ios::binary) << content;
    }
    // A file that can't be opened also gives "", so an expected empty result does not prove that
    // the file exists.
    std::string ReadHost(const std::string& relative) const {
        std::ifstream in(Host(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Calls a method; null args stands for "no list".
    struct Answer {
        int code;
        Ze_Variant ret;
    };
    // A null args passes a null list, while an empty vector passes a list with no entries; the
    // methods are tested with both forms. The answer starts as an empty variant, so a method that
    // sets no answer shows as ZE_VT_EMPTY.
    Answer Call(const char16_t* method, const std::vector<Ze_Variant>* args) {
        Ze_VariantList list;
        if (args != nullptr)
            for (const Ze_Variant& a : *args)
                list.Add(a);
        Answer answer{0, {}};
        answer.code = file->Action(method, 0, args != nullptr ? &list : nullptr, &answer.ret).GetLastCode();
        return answer;
    }
    Answer Call(const char16_t* method, std::vector<Ze_Variant> args) { return Call(method, &args); }
    // Drops the result code. Tests that care about the code use Call and look at both parts of the
    // answer.
    int CallInt(const char16_t* method, std::vector<Ze_Variant> args) { return Call(method, &args).ret.ToInteger(); }
    // Action's second argument tells the kinds of access apart: 0 for a method call, 2 to write a
    // property as here, 1 to read it as in the rename test. A failed ASSERT leaves just this
    // helper, and the calling test runs on.
    void Name(const char16_t* name) {
        ASSERT_EQ(file->Action(u"FileName", 2, AsList(Ze_Variant(name)).get(), nullptr).GetLastCode(), 0);
    }
    // The caller holds the list as a temporary, which lives to the end of the full expression, so
    // the raw pointer passed to Action stays valid during the call.
    static std::unique_ptr<Ze_VariantList> AsList(const Ze_Variant& v) {
        auto list = std::make_unique<Ze_VariantList>();
        list->Add(v);
        return list;
    }

    std::string root_;
    std::unique_ptr<Ze_ComFile> file;
};

// Converts to UTF-8 (65001). The null check is needed because building a std::string from a null
// pointer is undefined.
std::string Utf8Of(const Ze_Variant& v) {
    const Ze_AString text(v.ToString(), -1, 65001);
    const char* bytes = text;
    return bytes != nullptr ? std::string(bytes) : std::string();
}

TEST_F(ComFileTest, OpensWritesReadsAndSeeks) {
    Name(u"a.txt");
    EXPECT_EQ(CallInt(u"Open", {Ze_Variant(u"r")}), 0) << "a missing file does not open for reading";
    EXPECT_EQ(CallInt(u"Open", {Ze_Variant(u"w")}), 1);
    EXPECT_EQ(CallInt(u"Write", {Ze_Variant(u"abc")}), 3);
    // The size cuts the text to "ab". With the writes before and after it the file holds 3 + 2 +
    // 10 = 15 bytes.
    EXPECT_EQ(CallInt(u"Write", {Ze_Variant(u"abc"), Ze_Variant(2)}), 2);
    EXPECT_EQ(CallInt(u"Write", {Ze_Variant(u"0123456789")}), 10);
    EXPECT_EQ(CallInt(u"Close", {}), 1);
    EXPECT_EQ(ReadHost("Box/a.txt"), "abcab0123456789");

    EXPECT_EQ(CallInt(u"Open", {Ze_Variant(u"r")}), 1);
    // Four back from the end of 15 bytes is offset 11, where "6789" starts. The mode word is taken
    // in upper and lower case, as the next Seek shows.
    EXPECT_EQ(CallInt(u"Seek", {Ze_Variant(-4), Ze_Variant(u"END")}), 1);
    EXPECT_EQ(Utf8Of(Call(u"Read", {Ze_Variant(4)}).ret), "6789");
    EXPECT_EQ(CallInt(u"Seek", {Ze_Variant(0), Ze_Variant(u"begin")}), 1);
    // From offset 0 this moves to 2, and the three bytes there are the "c" of the first write and
    // the "ab" of the second.
    EXPECT_EQ(CallInt(u"Seek", {Ze_Variant(2)}), 1) << "one argument moves from the current position";
    EXPECT_EQ(Utf8Of(Call(u"Read", {Ze_Variant(3)}).ret), "cab");
    EXPECT_EQ(CallInt(u"Seek", {Ze_Variant(0), Ze_Variant(u"BEGIN")}), 1);
    EXPECT_EQ(Utf8Of(Call(u"Read", nullptr).ret), "abcab0123456789") << "no size reads the whole file";
    EXPECT_EQ(Call(u"Read", nullptr).ret.vt, ZE_VT_EMPTY) << "at the end nothing is read";

    Name(u"b.txt");
    // Nothing was opened under the new name, so Read leaves its answer empty. The next two lines
    // show that the other methods report the same state differently: Write with -1 and Seek with
    // 0.
    EXPECT_EQ(Call(u"Read", {Ze_Variant(4)}).ret.vt, ZE_VT_EMPTY) << "a new FileName closes the file";
    EXPECT_EQ(CallInt(u"Write", {Ze_Variant(u"x")}), -1);
    EXPECT_EQ(CallInt(u"Seek", {Ze_Variant(0), Ze_Variant(u"BEGIN")}), 0);
}

TEST_F(ComFileTest, BinaryDataRoundTrips) {
    Name(u"\\bin\\data.bin");
    ASSERT_EQ(CallInt(u"MakeDir", {Ze_Variant(u"\\bin")}), 1);
    ASSERT_EQ(CallInt(u"Open", {Ze_Variant(u"wb")}), 1);
    const unsigned char bytes[] = {0, 1, 2, 0xff, 0};
    Ze_Variant binary;
    binary.SetBinary(bytes, 5);
    // A size of -1 writes the whole binary; the next call's 2 writes just its first two bytes, 0
    // and 1.
    EXPECT_EQ(CallInt(u"WriteBinary", {binary, Ze_Variant(-1)}), 5);
    EXPECT_EQ(CallInt(u"WriteBinary", {binary, Ze_Variant(2)}), 2);
    EXPECT_EQ(CallInt(u"WriteBinary", {Ze_Variant(u"abc"), Ze_Variant(-1)}), -1) << "text is not binary";
    // There is no Close between writing and this Open, so opening again has to finish the earlier
    // write: the read must find 5 + 2 = 7 bytes. The refused text write added none, and the byte
    // at index 6 is the 1 that ended the two-byte write.
    ASSERT_EQ(CallInt(u"Open", {Ze_Variant(u"rb")}), 1);
    const Ze_Variant read = Call(u"ReadBinary", nullptr).ret;
    ASSERT_EQ(read.vt, ZE_VT_BINARY);
    ASSERT_EQ(read.GetConstBinary()->GetLength(), 7);
    EXPECT_EQ(read.GetConstBinary()->GetAt(3), 0xff);
    EXPECT_EQ(read.GetConstBinary()->GetAt(6), 1);
}

TEST_F(ComFileTest, ArgumentFormsOfEachMethod) {
    WriteHost("Box/a.txt", "0123456789");
    struct Case {
        const char* what;
        const char16_t* method;
        bool noList;
        std::vector<Ze_Variant> args;
        int code;
        int ret;  // -99: untouched (empty)
    };
    // Name is not called in this test, so FileName is empty for each row, and a row that finds
    // a.txt does so through its own argument. Some rows fail with a code and leave the answer
    // untouched; others return code 0 and report failure in the answer, such as -1 from Write.
    const Case cases[] = {
        {"GetLength with an empty FileName", u"GetLength", true, {}, ze_ErrArgumentCount, -99},
        {"GetLength by path", u"GetLength", false, {Ze_Variant(u"\\a.txt")}, 0, 10},
        {"GetLength of a missing file", u"GetLength", false, {Ze_Variant(u"none.txt")}, 0, 0},
        {"Write without a list", u"Write", true, {}, ze_ErrArgumentCount, -99},
        {"Write with an empty FileName", u"Write", false, {Ze_Variant(u"abc")}, 0, -1},
        {"WriteBinary without a list", u"WriteBinary", true, {}, ze_ErrArgumentCount, -99},
        {"WriteBinary with one argument", u"WriteBinary", false, {Ze_Variant(u"x")}, ze_ErrArgumentCount, -99},
        {"Seek without a list", u"Seek", true, {}, ze_ErrArgumentCount, -99},
        {"MakeDir without a path", u"MakeDir", true, {}, ze_ErrArgumentCount, -99},
        {"ReName without a list", u"ReName", true, {}, ze_ErrArgumentCount, -99},
        {"ReName one argument, no FileName", u"ReName", false, {Ze_Variant(u"b")}, ze_ErrArgumentCount, -99},
        {"IsExistFile with an empty FileName", u"IsExistFile", true, {}, ze_ErrArgumentCount, -99},
        {"IsExistFile with two arguments", u"IsExistFile", false, {Ze_Variant(u"a.txt"), Ze_Variant(1)}, 0, -99},
        {"IsExistFile by path", u"IsExistFile", false, {Ze_Variant(u"a.txt")}, 0, 1},
        {"Open without a list", u"Open", true, {}, 0, -99},
        {"Open with an empty FileName", u"Open", false, {Ze_Variant(u"w")}, 0, 0},
    };
    for (const Case& c : cases) {
        const Answer answer = c.noList ? Call(c.method, nullptr) : Call(c.method, c.args);
        EXPECT_EQ(answer.code, c.code) << c.what;
        // Checking the type keeps "no answer" apart from a real answer of 0, which GetLength gives
        // for a missing file.
        if (c.ret == -99) {
            EXPECT_EQ(answer.ret.vt, ZE_VT_EMPTY) << c.what;
        } else {
            EXPECT_EQ(answer.ret.ToInteger(), c.ret) << c.what;
        }
    }
}

TEST_F(ComFileTest, RenamesDeletesAndMakesFolders) {
    WriteHost("Box/a.txt", "abc");
    // This name has no file behind it. The two-argument ReName below must work from its arguments
    // alone and then replace it.
    Name(u"other.txt");
    EXPECT_EQ(CallInt(u"ReName", {Ze_Variant(u"a.txt"), Ze_Variant(u"b.txt")}), 1);
    Ze_Variant name;
    ASSERT_EQ(file->Action(u"FileName", 1, nullptr, &name).GetLastCode(), 0);
    EXPECT_EQ(Utf8Of(name), "b.txt") << "FileName follows the moved file, whichever it was";
    EXPECT_EQ(ReadHost("Box/b.txt"), "abc");
    // FileName is b.txt after the first move, so the single argument is the new name and b.txt
    // becomes c.txt.
    EXPECT_EQ(CallInt(u"ReName", {Ze_Variant(u"c.txt")}), 1) << "one argument moves FileName";
    EXPECT_EQ(CallInt(u"ReName", {Ze_Variant(u"missing"), Ze_Variant(u"d.txt")}), 0);
    EXPECT_EQ(CallInt(u"Delete", {Ze_Variant(u"c.txt")}), 1);
    EXPECT_FALSE(fs::exists(Host("Box/c.txt")));
    // Neither x nor y exists yet, so one call has to create both levels.
    EXPECT_EQ(CallInt(u"MakeDir", {Ze_Variant(u"\\x\\y")}), 1);
    EXPECT_TRUE(fs::is_directory(Host("Box/x/y")));
}

TEST_F(ComFileTest, EveryPathStaysInsideTheSandbox) {
    // This file lies beside Box, directly under the device root, so one step up from the sandbox
    // would reach it. The checks further down read it again to show that its content is unchanged.
    WriteHost("secret.txt", "root secret");
    WriteHost("Box/in.txt", "inside");
    fs::create_symlink("/tmp", Host("Box/tmp_link"));
    // This link leads to an existing file outside the sandbox, while in_link stays inside it. Only
    // the second may open, so the decision has to depend on where a link ends and not on its being
    // a link.
    fs::create_symlink(Host("secret.txt"), Host("Box/out_file"));
    fs::create_symlink("in.txt", Host("Box/in_link"));
    struct Case {
        const char16_t* path;
        bool opens;
    };
    // A refused path and a missing file both answer 0. The row for /etc/passwd is false because
    // Box has no etc folder yet; the same name opens for writing further down, once MakeDir has
    // created that folder inside Box.
    const Case reads[] = {
        {u"..\\secret.txt", false}, {u"\\..\\secret.txt", false}, {u"c:\\secret.txt", false},
        {u"\\\\srv\\x", false},     {u"tmp_link\\x", false},      {u"out_file", false},
        {u"in_link", true},         {u"/in.txt", true},           {u"/etc/passwd", false},
    };
    // Open and IsExistFile have to agree on each path, one taking it from FileName and the other
    // from its argument.
    for (const Case& c : reads) {
        Name(c.path);
        EXPECT_EQ(CallInt(u"Open", {Ze_Variant(u"r")}), c.opens ? 1 : 0) << Utf8Of(Ze_Variant(c.path));
        EXPECT_EQ(CallInt(u"IsExistFile", {Ze_Variant(c.path)}), c.opens ? 1 : 0) << Utf8Of(Ze_Variant(c.path));
    }
    Name(u"/etc/passwd");
    EXPECT_EQ(CallInt(u"MakeDir", {Ze_Variant(u"/etc")}), 1);
    EXPECT_EQ(CallInt(u"Open", {Ze_Variant(u"w")}), 1) << "an absolute path is a path in the sandbox";
    EXPECT_EQ(CallInt(u"Write", {Ze_Variant(u"mine")}), 4);
    EXPECT_EQ(ReadHost("Box/etc/passwd"), "mine");

    Name(u"..\\escape.txt");
    EXPECT_EQ(CallInt(u"Open", {Ze_Variant(u"w")}), 0);
    EXPECT_FALSE(fs::exists(Host("escape.txt")));
    // Delete acts on the link and not on its target, unlike Open, which refused this name above.
    // The next line shows that the file behind the link is still there.
    EXPECT_EQ(CallInt(u"Delete", {Ze_Variant(u"out_file")}), 1) << "a link out is removed itself";
    EXPECT_EQ(ReadHost("secret.txt"), "root secret");
    EXPECT_EQ(CallInt(u"GetLength", {Ze_Variant(u"..\\secret.txt")}), 0);
    // The source is a valid file, so it is the target outside the sandbox that makes this fail,
    // and the source must stay in place.
    EXPECT_EQ(CallInt(u"ReName", {Ze_Variant(u"in.txt"), Ze_Variant(u"..\\moved.txt")}), 0);
    EXPECT_TRUE(fs::exists(Host("Box/in.txt")));
}

TEST_F(ComFileTest, ReadsAboveTheLimitAnswerEmptyAndKeepThePosition) {
    ::setenv("ZE_FILE_READ_LIMIT", "8", 1);
    // The file has ten bytes against a limit of eight. The limit is set after SetUp created the
    // object, so it must be looked up later than that for this test to pass.
    WriteHost("Box/a.txt", "0123456789");
    Name(u"a.txt");
    ASSERT_EQ(CallInt(u"Open", {Ze_Variant(u"r")}), 1);
    EXPECT_EQ(Call(u"Read", {Ze_Variant(9)}).ret.vt, ZE_VT_EMPTY);
    EXPECT_EQ(Call(u"Read", nullptr).ret.vt, ZE_VT_EMPTY) << "the whole file is above the limit";
    EXPECT_EQ(Call(u"ReadBinary", {Ze_Variant(2000000000)}).ret.vt, ZE_VT_EMPTY);
    // Exactly the limit is allowed. Text from the first byte on proves that none of the three
    // refused reads moved the position.
    EXPECT_EQ(Utf8Of(Call(u"Read", {Ze_Variant(8)}).ret), "01234567") << "the position did not move";
}

// Text is read and written in the process code page: the bytes on the disk
// are exactly these, bad and cut-off input included, and a read stops at
// the first zero byte. Long texts repeat a piece across the converters'
// batches.
class ComFileCodePageTest : public ComFileTest {
protected:
    // ZeSetLocaleCP returns the code page it replaces. It is kept here and put back in TearDown,
    // so the tests may switch code pages freely without restoring them.
    void SetUp() override {
        ComFileTest::SetUp();
        previousCp_ = ZeSetLocaleCP(1252);
    }
    void TearDown() override {
        ZeSetLocaleCP(previousCp_);
        ComFileTest::TearDown();
    }
    // This and the UTF-16 overload build the two sides of a long case with the same count, so the
    // expected text matches the bytes piece by piece.
    static std::string Repeat(const std::string& piece, int times) {
        std::string all;
        for (int i = 0; i < times; ++i)
            all += piece;
        return all;
    }
    static std::u16string Repeat(const std::u16string& piece, int times) {
        std::u16string all;
        for (int i = 0; i < times; ++i)
            all += piece;
        return all;
    }
    // Sets the process code page and opens "cp.txt", holding bytes, to read.
    void OpenForReading(unsigned int codePage, const std::string& bytes) {
        // The caller must have set FileName to cp.txt and closed the file after the previous case,
        // since the content is replaced here before the Open.
        ZeSetLocaleCP(codePage);
        WriteHost("Box/cp.txt", bytes);
        ASSERT_EQ(CallInt(u"Open", {Ze_Variant(u"r")}), 1);
    }
    // Takes the text by its length and not up to a zero, so a zero unit left in the result would
    // show as a difference. A variant without a string gives an empty text.
    static std::u16string TextOf(const Ze_Variant& v) {
        const Ze_WString* text = v.GetConstStr();
        return text != nullptr && text->GetLength() > 0 ? std::u16string(*text, text->GetLength()) : std::u16string();
    }

private:
    unsigned int previousCp_ = 0;
};

TEST_F(ComFileCodePageTest, ReadTextIsTheBytesInTheProcessCodePage) {
    struct Case {
        unsigned int codePage;
        std::string bytes;
        std::u16string text;
    };
    const std::string ascii33(33, 'x');
    // In 65001 each byte that can't be decoded becomes its own U+FFFD: E2 82 before "x" gives two,
    // and ED A0 80 gives three. Literals with a zero inside carry an explicit length, as they
    // would otherwise end there. The repeated pieces are 35 or 39 bytes long; both are odd, so
    // their multi-byte characters fall at shifting offsets against any power-of-two boundary.
    const Case cases[] = {
        {1252, "plain", u"plain"},
        {1252, "caf\xE9 \x80 \x81\x8D\x9F\xA0\xFF", u"caf\u00e9 \u20ac \u0081\u008d\u0178\u00a0\u00ff"},
        {1252, std::string("ab\0cd", 5), u"ab"},
        {1252, std::string("\0cd", 3), u""},
        {1252, Repeat(ascii33 + "\xE9\x80", 4000), Repeat(std::u16string(33, u'x') + u"\u00e9\u20ac", 4000)},
        {65001, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", u"\u00e9\u20ac\U0001F600"},
        {65001, "a\xFF\xC3", u"a\uFFFD\uFFFD"},
        {65001, "\xE2\x82x\xED\xA0\x80", u"\uFFFD\uFFFDx\uFFFD\uFFFD\uFFFD"},
        {65001, std::string("\xC3\xA9\0\xC3\xA9", 5), u"\u00e9"},
        {65001, Repeat(ascii33 + "\xC3\xA9\xF0\x9F\x98\x80", 4000),
         Repeat(std::u16string(33, u'x') + u"\u00e9\U0001F600", 4000)},
        {949, "\xB0\xA1 \xC7\xD1", u"\uac00 \ud55c"},
        {949, Repeat("\xB0\xA1" + ascii33, 2000), Repeat(u"\uac00" + std::u16string(33, u'x'), 2000)},
    };
    Name(u"cp.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code page " << c.codePage << ", " << c.bytes.size() << " bytes");
        OpenForReading(c.codePage, c.bytes);
        const Ze_Variant read = Call(u"Read", nullptr).ret;
        // This holds for the row that starts with a zero byte too: bytes were read, so the answer
        // is an empty string and not an empty variant.
        EXPECT_EQ(read.vt, ZE_VT_STRING);
        EXPECT_EQ(TextOf(read), c.text);
        EXPECT_EQ(CallInt(u"Close", {}), 1);
    }
}

// Reads of a given size take just those bytes, even when they cut a
// sequence; text long enough to be read in pieces has sequences across the
// pieces' edges; a zero byte ends the text but not the read.
TEST_F(ComFileCodePageTest, ReadsOfAGivenSizeAndLongReadsKeepTheBytesAndThePosition) {
    struct Case {
        unsigned int codePage;
        std::string bytes;
        std::vector<int> sizes;  // one Read each, -1 for no size
        std::vector<std::u16string> texts;
    };
    // Two bytes short of 128 KiB, so a four-byte sequence appended to it has two bytes on each
    // side of that mark.
    const std::string piece(128 * 1024 - 2, 'x');
    const std::u16string pieceText(piece.size(), u'x');
    // A cut sequence is not joined again by the next read: size 3 on C3 A9 C3 A9 gives the first
    // character and one U+FFFD, and the lone A9 left over gives another. In the row with a zero in
    // the middle, the text ends after "ab" but the read goes on to the end of the file, so the
    // one-byte read after it finds nothing.
    const Case cases[] = {
        {65001, "\xC3\xA9\xC3\xA9", {3, -1}, {u"\u00e9\uFFFD", u"\uFFFD"}},
        {65001, "ab\xF0\x9F\x98\x80", {5, 1, 5}, {u"ab\uFFFD\uFFFD\uFFFD", u"\uFFFD", u""}},
        {1252, "\x80\x81z", {2, -1}, {u"\u20ac\u0081", u"z"}},
        {65001, piece + "\xF0\x9F\x98\x80" + "y", {-1}, {pieceText + u"\U0001F600y"}},
        {65001, piece + "\xF0\x9F\x98", {-1}, {pieceText + u"\uFFFD\uFFFD\uFFFD"}},
        {1252, piece + std::string("ab\0cd", 5) + piece, {-1, 1}, {pieceText + u"ab", u""}},
        {65001, "", {-1, 4}, {u"", u""}},
    };
    Name(u"cp.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code page " << c.codePage << ", " << c.bytes.size() << " bytes");
        OpenForReading(c.codePage, c.bytes);
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            const Ze_Variant read =
                c.sizes[i] < 0 ? Call(u"Read", nullptr).ret : Call(u"Read", {Ze_Variant(c.sizes[i])}).ret;
            // Comparing inside EXPECT_TRUE keeps a mismatch from printing texts of more than
            // 131000 characters.
            EXPECT_TRUE(TextOf(read) == c.texts[i]) << "read " << i;
            if (c.texts[i].empty()) {
                EXPECT_EQ(read.vt, ZE_VT_EMPTY) << "read " << i << " is at the end";
            }
        }
        EXPECT_EQ(CallInt(u"Close", {}), 1);
    }
}

TEST_F(ComFileCodePageTest, AFileJustAtTheReadLimitIsReadWhole) {
    ::setenv("ZE_FILE_READ_LIMIT", "6", 1);
    Name(u"cp.txt");
    // ASCII text has the same bytes in these three code pages, so the limit of 6 has to act alike
    // in each. Six bytes are read whole; with seven, a read without a size is refused, yet one of
    // size 6 still starts at the first byte.
    for (const unsigned int codePage : {65001u, 1252u, 949u}) {
        SCOPED_TRACE(codePage);
        OpenForReading(codePage, "abcdef");
        EXPECT_EQ(TextOf(Call(u"Read", nullptr).ret), u"abcdef");
        EXPECT_EQ(CallInt(u"Close", {}), 1);
        OpenForReading(codePage, "abcdefg");
        EXPECT_EQ(Call(u"Read", nullptr).ret.vt, ZE_VT_EMPTY);
        EXPECT_EQ(TextOf(Call(u"Read", {Ze_Variant(6)}).ret), u"abcdef");
        EXPECT_EQ(CallInt(u"Close", {}), 1);
    }
}

TEST_F(ComFileCodePageTest, WrittenTextIsItsBytesInTheProcessCodePage) {
    struct Case {
        unsigned int codePage;
        std::u16string text;
        int size;
        std::string bytes;
    };
    const std::u16string ascii33(33, u'x');
    // The size counts converted bytes and not characters: 3 bytes of the two-character 65001 text
    // keep C3 A9 and only the first byte of the second character. A character missing from 1252
    // becomes one "?", even when it takes two UTF-16 units, and a lone surrogate is written in
    // 65001 as U+FFFD, EF BF BD.
    const Case cases[] = {
        {1252, u"caf\u00e9 \u20ac \u0178", -1, "caf\xE9 \x80 \x9F"},
        {1252, u"\u4e2d\U0001F600|\u0081", -1, "??|\x81"},
        {1252, std::u16string(u"ab\0cd", 5), -1, "ab"},
        {1252, u"\u00e9\u20acxyz", 3, "\xE9\x80x"},
        {1252, Repeat(ascii33 + u"\u00e9\u4e2d", 4000), -1, Repeat(std::string(33, 'x') + "\xE9?", 4000)},
        {65001, u"\u00e9\u20ac\U0001F600", -1, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {65001, std::u16string{u'a', char16_t{0xD83D}, u'b'}, -1,
         "a\xEF\xBF\xBD"
         "b"},
        {65001, u"\u00e9\u20ac", 3, "\xC3\xA9\xE2"},
        {65001, Repeat(ascii33 + u"\u00e9\U0001F600", 4000), -1,
         Repeat(std::string(33, 'x') + "\xC3\xA9\xF0\x9F\x98\x80", 4000)},
        {949, u"\uac00 \ud55c", -1, "\xB0\xA1 \xC7\xD1"},
    };
    Name(u"out.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code page " << c.codePage << ", " << c.text.size() << " units");
        ZeSetLocaleCP(c.codePage);
        // Opening with "w" empties the file, so each case compares just its own bytes although all
        // share one name.
        ASSERT_EQ(CallInt(u"Open", {Ze_Variant(u"w")}), 1);
        const Ze_Variant text(Ze_WString(c.text.data(), static_cast<int>(c.text.size())));
        // The answer is the number of bytes, not units: the first 65001 row has 4 units and
        // answers 9.
        EXPECT_EQ(CallInt(u"Write", {text, Ze_Variant(c.size)}), static_cast<int>(c.bytes.size()));
        EXPECT_EQ(CallInt(u"Close", {}), 1);
        EXPECT_EQ(ReadHost("Box/out.txt"), c.bytes);
    }
}

// Text that converts to no bytes is refused, as a missing text is; a size
// of 0 writes nothing and answers 0.
TEST_F(ComFileCodePageTest, EmptyTextIsRefusedAndSizeZeroWritesNothing) {
    struct Case {
        std::u16string text;
        int size;
        int answer;
    };
    // The second row has three units, but conversion stops at the leading zero, so it counts as
    // empty. A size above the length is cut to it: 5 on "abc" writes 3.
    const Case cases[] = {
        {u"", -1, -1},
        {std::u16string(u"\0ab", 3), -1, -1},
        {u"abc", 0, 0},
        {u"abc", 5, 3},
    };
    Name(u"out.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text.size() << " units, size " << c.size);
        ASSERT_EQ(CallInt(u"Open", {Ze_Variant(u"w")}), 1);
        const Ze_Variant text(Ze_WString(c.text.data(), static_cast<int>(c.text.size())));
        EXPECT_EQ(CallInt(u"Write", {text, Ze_Variant(c.size)}), c.answer);
        EXPECT_EQ(CallInt(u"Close", {}), 1);
        EXPECT_EQ(ReadHost("Box/out.txt"), c.answer > 0 ? "abc" : "");
    }
}

}  // namespace
