// Files below a temporary device root: modes, names, reading, writing,
// seeking, path classification and whole-file helpers.
#include "ze_file.h"

#include <gtest/gtest.h>

#include <string>

#include "temp_device_root.h"
#include "ze_codepage.h"

namespace {

// A null string reads as empty, so the tests cannot tell the two apart through this helper.
std::u16string Text(const Ze_WString& s) {
    const char16_t* p = s;
    return p ? std::u16string(p) : std::u16string();
}

// The length comes from the buffer, so zero bytes within the content are kept.
std::string Bytes(const Ze_Buffer& b) {
    const char* p = b;
    return p ? std::string(p, static_cast<std::size_t>(b.GetLength())) : std::string();
}

std::string ReadAll(Ze_File& f) {
    char buf[256];
    // Read takes the room in len and returns the count in it. One byte is held back because Read
    // puts a terminator behind the data, so at most 255 bytes come back.
    int len = static_cast<int>(sizeof buf) - 1;
    return f.Read(buf, len, 0) < 0 ? std::string("<failed>") : std::string(buf, static_cast<std::size_t>(len));
}

class FileTest : public ::testing::Test {
protected:
    TempDeviceRoot root;
};

// The expected error depends on what is wrong: 87 for a malformed mode, 123 for a null or empty
// name, 50 for an http or ftp address, 2 for a missing file in an existing folder and 3 when the
// folder is missing too.
TEST_F(FileTest, ModesAndNamesThatAreRefused) {
    root.Write("x.txt", "x");
    const struct {
        const char16_t* path;
        const char* mode;
        int error;
    } cases[] = {
        {u"\\x.txt", "tb", 87},
        {u"\\x.txt", "+r", 87},
        {u"\\x.txt", "", 87},
        {u"\\x.txt", "rwab", 87},
        {u"\\x.txt", "wa", 87},
        {u"\\x.txt", "rx", 87},
        {u"\\x.txt", nullptr, 87},
        {nullptr, "r", 123},
        {u"", "r", 123},
        {u"HTTP://host/x", "r", 50},
        {u"ftp://host/x", "rb", 50},
        {u"\\missing.txt", "rb", 2},
        {u"\\nodir\\missing.txt", "r", 3},
    };
    for (const auto& c : cases) {
        Ze_File f;
        // One case has a null mode, which must not be streamed as a C string, hence the substitute
        // text.
        EXPECT_EQ(f.Open(c.path, c.mode), -1) << (c.mode ? c.mode : "(null)");
        EXPECT_EQ(f.GetError(), c.error) << (c.mode ? c.mode : "(null)");
        EXPECT_EQ(f.IsOpen(), 0);
    }
    Ze_File both;
    // The overload with flags refuses text and binary together, just as the mode strings do.
    EXPECT_EQ(both.Open(u"\\x.txt", Ze_File::kRead | Ze_File::kText | Ze_File::kBinary, 0), -1);
    EXPECT_EQ(both.GetError(), 87);
}

TEST_F(FileTest, WriteModesCreateTruncateAndAppend) {
    {
        // Each block ends the life of its Ze_File before the bytes are checked or the file is
        // opened again in another mode.
        Ze_File f;
        ASSERT_EQ(f.Open(u"\\new.txt", "wb"), 0);
        EXPECT_EQ(f.Write("hello", 5, 0), 5);
    }
    EXPECT_EQ(root.Read("new.txt"), "hello");
    {
        Ze_File f;  // "w" truncates what was there
        ASSERT_EQ(f.Open(u"\\new.txt", "w"), 0);
        EXPECT_EQ(f.Write("ab", 2, 0), 2);
    }
    EXPECT_EQ(root.Read("new.txt"), "ab");
    {
        Ze_File f;  // "a" writes behind the existing bytes
        ASSERT_EQ(f.Open(u"\\new.txt", "a"), 0);
        EXPECT_EQ(f.Write("cd", 2, 0), 2);
        // Seek reports position 0, yet the next write lands behind "abcd": in append mode the
        // position does not decide where bytes go.
        EXPECT_EQ(f.Seek(0, Ze_File::Seek_Begin), 0);
        EXPECT_EQ(f.Write("ef", 2, 0), 2);  // still at the end after a seek
    }
    EXPECT_EQ(root.Read("new.txt"), "abcdef");
    {
        Ze_File f;  // "a+" reads from the start and appends
        ASSERT_EQ(f.Open(u"\\new.txt", "a+"), 0);
        EXPECT_EQ(ReadAll(f), "abcdef");
        EXPECT_EQ(f.Write("g", 1, 0), 1);
    }
    EXPECT_EQ(root.Read("new.txt"), "abcdefg");
}

TEST_F(FileTest, ReadPlusOpensAnExistingFile) {
    root.Write("r.txt", "hello");
    Ze_File f;
    ASSERT_EQ(f.Open(u"\\r.txt", "r+"), 0);
    EXPECT_EQ(f.Write("J", 1, 0), 1);
    // Reading and writing share one position: after "J" replaced the "h" it stands at 1, so the
    // read starts at "e".
    EXPECT_EQ(ReadAll(f), "ello");
    f.Close();
    EXPECT_EQ(root.Read("r.txt"), "Jello");
}

TEST_F(FileTest, ReadWriteSeekAndSize) {
    root.Write("data.bin", "0123456789");
    Ze_File f;
    ASSERT_EQ(f.Open(u"\\data.bin", "rb"), 0);
    EXPECT_EQ(f.GetSize(), 10);
    // Seek returns the new position from the start of the file: 10 - 3 = 7 here, and 2 + 3 = 5 for
    // the relative move below.
    EXPECT_EQ(f.Seek(-3, Ze_File::Seek_End), 7);
    EXPECT_EQ(ReadAll(f), "789");
    EXPECT_EQ(f.Seek(2, Ze_File::Seek_Begin), 2);
    EXPECT_EQ(f.Seek(3, Ze_File::Seek_Current), 5);

    // The x's make a missing terminator visible: without one the text would read "5678xxx".
    char buf[8] = "xxxxxxx";
    int len = 4;
    EXPECT_EQ(f.Read(buf, len, 0), 4);
    EXPECT_EQ(len, 4);
    EXPECT_STREQ(buf, "5678");  // terminated behind the bytes read
    // A length of zero is a valid request that moves nothing; a negative length or a null buffer
    // is refused.
    len = 0;
    EXPECT_EQ(f.Read(buf, len, 0), 0);
    len = -1;
    EXPECT_EQ(f.Read(buf, len, 0), -1);
    EXPECT_EQ(f.GetError(), 87);
    len = 3;
    EXPECT_EQ(f.Read(nullptr, len, 0), -1);
    EXPECT_EQ(f.Write(nullptr, 3, 0), -1);
    EXPECT_EQ(f.Write("abc", -1, 0), -1);
    // Writing nothing succeeds even on a file opened for reading only; the refusal comes with the
    // first real byte.
    EXPECT_EQ(f.Write("abc", 0, 0), 0);
    EXPECT_EQ(f.Write("abc", 3, 0), -1);  // opened for reading only
    osl::FILETIME when;
    EXPECT_EQ(f.GetFileDate(when, nullptr), 1);
    // A FILETIME counts 100-nanosecond steps from 1601, so a present-day date needs the high half
    // as well.
    EXPECT_NE(when.dwHighDateTime, 0u);

    f.Close();
    // A closed file reports failure differently by method: size 0, seek -1 and date 0. A size of 0
    // therefore does not prove an empty file.
    EXPECT_EQ(f.GetSize(), 0);
    EXPECT_EQ(f.Seek(0, Ze_File::Seek_Begin), -1);
    EXPECT_EQ(f.GetFileDate(when, nullptr), 0);
}

TEST_F(FileTest, SharingViolationFallsBackToReadingWhenAsked) {
    root.Write("shared.txt", "abc");
    Ze_File writer;
    ASSERT_EQ(writer.Open(u"\\shared.txt", "a"), 0);
    Ze_File second;
    EXPECT_EQ(second.Open(u"\\shared.txt", Ze_File::kRead | Ze_File::kWrite, 0), -1);
    EXPECT_EQ(second.GetError(), 32);
    Ze_File third;
    // The last argument permits the fallback. The result 1 instead of 0 tells the caller that the
    // file is open but only for reading; with the argument at 0 the same request fails with error
    // 32.
    EXPECT_EQ(third.Open(u"\\shared.txt", Ze_File::kRead | Ze_File::kWrite, 1), 1);
    EXPECT_EQ(ReadAll(third), "abc");
}

TEST_F(FileTest, DevicePathsLiveBelowTheRootAndIgnoreCase) {
    ASSERT_EQ(Ze_File::MakeDir(u"\\Temp"), 0);
    EXPECT_EQ(Ze_File::WriteFile(u"\\Temp\\Note.txt", "device", 6), 6);
    EXPECT_EQ(root.Read("Temp/Note.txt"), "device");
    EXPECT_EQ(Ze_File::IsExist(u"\\TEMP\\NOTE.TXT"), 1);
    EXPECT_EQ(Ze_File::IsExist(u"file://\\temp\\note.txt"), 1);
    EXPECT_EQ(Ze_File::IsExist(u"/Temp/Note.txt"), 1);
    EXPECT_EQ(Ze_File::GetFileSize(u"\\temp\\note.txt"), 6);
    // A missing file has size 0, the same as an empty one, so IsExist is needed to tell them
    // apart.
    EXPECT_EQ(Ze_File::GetFileSize(u"\\temp\\none.txt"), 0);
    EXPECT_EQ(Ze_File::IsExist(u"\\..\\outside.txt"), 0);
    // Delete returns nonzero for success and 0 for failure, the opposite of MakeDir, where 0 is
    // success.
    EXPECT_NE(Ze_File::Delete(u"\\temp\\note.txt"), 0);
    EXPECT_FALSE(root.Exists("Temp/Note.txt"));
    EXPECT_EQ(Ze_File::Delete(u"\\temp\\note.txt"), 0);
}

TEST_F(FileTest, MakeDirMakesParentsAndAcceptsExistingDirectories) {
    root.MakeDir("a");
    EXPECT_EQ(Ze_File::MakeDir(u"\\a\\b\\c"), 0);
    EXPECT_TRUE(root.IsDir("a/b/c"));
    EXPECT_EQ(Ze_File::MakeDir(u"\\a\\b"), 0);  // already there
    EXPECT_EQ(Ze_File::MakeDir(u"\\a"), 0);
    EXPECT_EQ(Ze_File::MakeDir(u"\\x\\y"), 0);  // parent missing below the root
    EXPECT_TRUE(root.IsDir("x/y"));

    root.Write("plain", "not a directory");
    // The value exceeds the range of int, so it is written as unsigned and cast; as an int it is
    // negative.
    const int notMade = static_cast<int>(0x80004005u);
    // A plain file blocks the path both as a parent and as the last name.
    EXPECT_EQ(Ze_File::MakeDir(u"\\plain\\sub"), notMade);
    EXPECT_EQ(Ze_File::MakeDir(u"\\plain"), notMade);
    EXPECT_EQ(Ze_File::MakeDir(u""), notMade);
    EXPECT_EQ(Ze_File::MakeDir(nullptr), notMade);
}

TEST_F(FileTest, WholeFileReadAndWrite) {
    // The conversions between bytes and wide text below rely on this code page, in which the byte
    // E9 is U+00E9 and EF is U+00EF.
    ZeSetLocaleCP(1252);
    root.Write("text.txt", "caf\xE9");
    root.Write("empty.txt", "");

    Ze_Buffer buffer(reinterpret_cast<const unsigned char*>("keep"), 4);
    // An empty file returns 1 and leaves the buffer as it was, so this result is not a byte count,
    // and old content must not be taken for the file's.
    EXPECT_EQ(Ze_File::ReadFile(u"\\empty.txt", buffer), 1);
    EXPECT_EQ(Bytes(buffer), "keep");
    EXPECT_EQ(Ze_File::ReadFile(u"\\text.txt", buffer), 4);
    EXPECT_EQ(Bytes(buffer), "caf\xE9");
    EXPECT_EQ(Ze_File::ReadFile(u"\\missing.txt", buffer), -1);
    // On failure the target receives a message in place of data, so callers have to test for -1
    // before using it.
    EXPECT_EQ(Bytes(buffer), "File Not Exist: \\missing.txt");

    Ze_WString wide;
    EXPECT_EQ(Ze_File::ReadFile(u"\\text.txt", wide), 4);
    EXPECT_EQ(Text(wide), u"caf\u00E9");
    EXPECT_EQ(Ze_File::ReadFile(u"\\missing.txt", wide), -1);
    EXPECT_EQ(Text(wide), u"File Not Exist: \\missing.txt");
    Ze_AString narrow;
    EXPECT_EQ(Ze_File::ReadFile(u"\\text.txt", narrow), 4);
    EXPECT_STREQ(narrow, "caf\xE9");

    // With -1 the text is written up to its terminator: five characters, five bytes in code page
    // 1252. A given length cuts it, so 2 writes "ab" and replaces the longer file.
    EXPECT_EQ(Ze_File::WriteFile(u"\\out.txt", u"na\u00EFve", -1), 5);
    EXPECT_EQ(root.Read("out.txt"), "na\xEFve");
    EXPECT_EQ(Ze_File::WriteFile(u"\\out.txt", u"abc", 2), 2);
    EXPECT_EQ(root.Read("out.txt"), "ab");
    // Unlike MakeDir, WriteFile does not create the missing folder.
    EXPECT_EQ(Ze_File::WriteFile(u"\\nodir\\out.txt", "x", 1), -1);
    EXPECT_EQ(Ze_File::WriteFile(u"http://host/out.txt", "x", 1), -1);
}

// A file whose relative names resolve against a work path of its own.
class WorkPathFile : public Ze_File {
public:
    explicit WorkPathFile(const char16_t* work) : work_(work) {}
    // Gives the tests access to CheckPath, which they could not call from outside the class.
    int Check(const char16_t* path, int& kind, Ze_WString& out) { return CheckPath(path, kind, out); }

protected:
    const char16_t* GetWorkPath() override {
        // The text is kept in m_workPath so that the returned pointer stays valid after the call.
        m_workPath = work_;
        return m_workPath;
    }

private:
    Ze_WString work_;
};

TEST_F(FileTest, CheckPathClassifiesAndResolvesNames) {
    // These files have to exist, because for device names the result depends on it: missing.xml is
    // resolved in full and keeps kind 0, but returns -1.
    root.Write("app/a.xml", "");
    root.Write("app/forms/a.xml", "");
    root.Write("app/forms/sub/b.xml", "");
    // In the table kind is 0 for device paths, 1 for paths led by a slash, 2 for http, 3 for ftp
    // and -1 for undecided. With hint 0, "..\a.xml" against "\app\forms\" loses "forms\" and
    // becomes "\app\a.xml"; with hint -1 a bare "a.xml" is left unresolved.
    const struct {
        const char16_t* work;
        const char16_t* path;
        int hint;
        int result;
        int kind;
        const char16_t* out;
    } cases[] = {
        {u"\\app\\forms\\", u"./a.xml", 0, 0, 0, u"\\app\\forms\\a.xml"},
        {u"\\app\\forms\\", u"../a.xml", 0, 0, 0, u"\\app\\a.xml"},
        {u"\\app\\forms\\", u"..\\a.xml", 0, 0, 0, u"\\app\\a.xml"},
        {u"\\app\\forms\\", u"sub/b.xml", 0, 0, 0, u"\\app\\forms\\sub\\b.xml"},
        {u"\\app\\forms\\", u"missing.xml", 0, -1, 0, u"\\app\\forms\\missing.xml"},
        {u"\\app\\forms\\", u"a.xml", -1, -1, -1, u"a.xml"},
        {u"", u"a.xml", 0, -1, 0, u"a.xml"},
        {u"/app/forms/", u"..\\a.xml", 1, 1, 1, u"/app/a.xml"},
        {u"http://host/app/forms/", u"../x.xml", 2, 2, 2, u"http://host/app/x.xml"},
        {u"http://host/app/forms/", u"./x.xml", 2, 2, 2, u"http://host/app/forms/x.xml"},
        {u"", u"Http://host/a", -1, 2, 2, u"Http://host/a"},
        {u"", u"ftp://host/x", 0, 3, 3, u"ftp://host/x"},
        {u"", u"file://\\app\\a.xml", -1, 0, 0, u"\\app\\a.xml"},
        {u"", u"file://c:\\app\\a.xml", -1, 0, 0, u"\\app\\a.xml"},
        {u"", u"file://c/app/a.xml", -1, 0, 0, u"\\app\\a.xml"},
        {u"", u"c:/app/a.xml", -1, -1, 0, u"c:\\app\\a.xml"},  // the device has no drives
        {u"", u"\\app/forms/a.xml", -1, 0, 0, u"\\app\\forms\\a.xml"},
        {u"", u"/app/a.xml", -1, 1, 1, u"/app/a.xml"},
        // Names too short for the forms tested must not be read past their end.
        {u"\\app\\", u"a", 0, -1, 0, u"\\app\\a"},
        {u"\\app\\", u"..", 0, 0, 0, u"\\app\\.."},
        {u"x", u"../a.xml", 0, -1, 0, u"a.xml"},
        {u"", u"file://", -1, -1, 0, u""},
        {u"", u"file://c", -1, -1, 0, u"c"},
    };
    for (const auto& c : cases) {
        WorkPathFile f(c.work);
        // The argument works both ways, carrying the hint in and the kind found out, so each case
        // needs a fresh copy.
        int kind = c.hint;
        Ze_WString out;
        SCOPED_TRACE(std::string(Ze_AString(c.path, -1, 65001)));
        EXPECT_EQ(f.Check(c.path, kind, out), c.result);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(Text(out), c.out);
    }
    WorkPathFile f(u"\\app\\");
    int kind = 0;
    Ze_WString out;
    EXPECT_EQ(f.Check(nullptr, kind, out), -1);
    // A null path also resets the kind, here from the hint 0 to -1.
    EXPECT_EQ(kind, -1);
}

TEST_F(FileTest, OpenDoesNotResolveRelativeNames) {
    root.Write("app/forms/a.xml", "form");
    WorkPathFile f(u"\\app\\forms\\");
    // The file does exist below the work path, so the refusal shows that Open takes the name as
    // given and leaves resolving to its caller.
    EXPECT_EQ(f.Open(u"a.xml", "r"), -1);
    EXPECT_EQ(f.Open(u"\\app\\forms\\a.xml", "r"), 0);
    EXPECT_EQ(Text(f.GetFullPath()), u"\\app\\forms\\a.xml");
}

}  // namespace
