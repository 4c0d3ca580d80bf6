// URL joining against a base and path splitting, case by case.
#include <gtest/gtest.h>

#include <string>

#include "ze_helper_block.h"

namespace {

// Runs the URL joiner and the path splitter over tables of inputs and expected outputs. Text turns
// a result into a standard string that gtest can compare, and Narrow makes the inputs printable
// for the failure messages. Outputs start from known contents, so the tests also see which of them
// a call leaves alone.
std::u16string Text(const Ze_WString& s) {
    const char16_t* data = s;
    // A null pointer from the conversion is mapped to an empty string, because building a
    // u16string from null with a length is not allowed.
    return data ? std::u16string(data, static_cast<std::size_t>(s.GetLength())) : std::u16string();
}

// ASCII text of a case for the failure messages.
std::string Narrow(const char16_t* text) {
    std::string out;
    for (; *text; ++text)
        out.push_back(*text < 0x80 ? static_cast<char>(*text) : '?');
    return out;
}

struct UrlCase {
    const char16_t* base;
    const char16_t* url;
    const char16_t* scheme;
    const char16_t* path;
};

TEST(SplitURL, JoinsAndSplits) {
    // A slash is put between base and url only where neither supplies a separator: "srv/app" and
    // "a.xml" gain one, "srv/q?id=" and "7" do not, and "srv/app/" with "/a.xml" keeps both. A url
    // with its own scheme, a drive letter or a leading backslash replaces the base. Under the file
    // scheme, in any letter case, slashes in the path become backslashes.
    const UrlCase cases[] = {
        {u"abc://srv/app/", u"form/a.xml", u"abc", u"srv/app/form/a.xml"},
        {u"abc://srv/app", u"/a.xml", u"abc", u"srv/app/a.xml"},
        {u"abc://srv/app/", u"/a.xml", u"abc", u"srv/app//a.xml"},
        {u"abc://srv/app", u"a.xml", u"abc", u"srv/app/a.xml"},
        {u"abc://srv/q?id=", u"7", u"abc", u"srv/q?id=7"},
        {u"abc://srv/app/", u"xyz://other/b.xml", u"xyz", u"other/b.xml"},
        {u"abc://srv/app/", u"C:\\forms\\a.xml", u"file", u"C:\\forms\\a.xml"},
        {u"abc://srv/app/", u"\\forms\\a.xml", u"file", u"\\forms\\a.xml"},
        {u"", u"file://\\forms/a.xml", u"file", u"\\forms\\a.xml"},
        {u"", u"FILE://x/y", u"FILE", u"x\\y"},
        {u"\\Storage\\app", u"a.xml", u"file", u"\\Storage\\app\\a.xml"},
        {u"\\Storage\\app", u"sub/a.xml", u"file", u"\\Storage\\app\\sub\\a.xml"},
        {u"\\Storage\\app\\", u"\\a.xml", u"file", u"\\a.xml"},
        {u"File://c:/dir", u"a.xml", u"File", u"c:\\dir\\a.xml"},
        {u"file://c:/dir", u"", u"file", u"c:\\dir"},
        {u"abc://srv/app", u"", u"abc", u"srv/app"},
        {u"", u"form/a.xml", u"", u""},
        {u"srv/app", u"a.xml", u"", u"srv/app/a.xml"},
        {u"://srv", u"a.xml", u"", u"://srv/a.xml"},
        {u"", u"://a", u"", u""},
    };
    for (const UrlCase& c : cases) {
        // Declared inside the loop because scheme is written only when one is found; a value from
        // the previous case would otherwise remain.
        Ze_WString scheme;
        Ze_WString path;
        ZeSplitURL(scheme, path, Ze_WString(c.base), Ze_WString(c.url));
        const std::string where = "base " + Narrow(c.base) + " url " + Narrow(c.url);
        EXPECT_EQ(Text(scheme), std::u16string(c.scheme)) << where;
        EXPECT_EQ(Text(path), std::u16string(c.path)) << where;
    }
}

// With no scheme in either input the given one survives, while path is still overwritten, here
// with an empty text.
TEST(SplitURL, RelativeUrlLeavesAGivenSchemeAlone) {
    Ze_WString scheme(u"kept");
    Ze_WString path(u"old");
    ZeSplitURL(scheme, path, Ze_WString(), Ze_WString(u"a.xml"));
    EXPECT_EQ(Text(scheme), u"kept");
    EXPECT_EQ(Text(path), u"");
}

struct PathCase {
    const char16_t* text;
    int result;
    const char16_t* directory;
    const char16_t* name;
    int kind;
};

TEST(SplitPath, CutsAfterTheLastSeparator) {
    // The separator stays with the directory part, so "dir\" leaves an empty name. A '/' in first
    // place does not count for kind: "/a.xml" gives 1, "srv/q?id=7" gives 2.
    const PathCase cases[] = {
        {u"abc://srv/a/b.xml", 1, u"abc://srv/a/", u"b.xml", 2},
        {u"a.xml", 0, u"unchanged", u"unchanged", 1},
        {u"", 0, u"unchanged", u"unchanged", 1},
        {u"dir\\", 1, u"dir\\", u"", 1},
        {u"\\a\\b.xml", 1, u"\\a\\", u"b.xml", 1},
        {u"/a.xml", 1, u"/", u"a.xml", 1},
        {u"srv/q?id=7", 1, u"srv/q?id=", u"7", 2},
        {u"q?a=1&b", 1, u"q?a=1&", u"b", 1},
    };
    for (const PathCase& c : cases) {
        // The marker text shows that a call without a separator touches neither output.
        Ze_WString directory(u"unchanged");
        Ze_WString name(u"unchanged");
        // Zero is not a valid kind, so the check also proves that kind is set when the result is
        // 0.
        int kind = 0;
        EXPECT_EQ(ZeSplitPath(Ze_WString(c.text), directory, name, kind), c.result) << Narrow(c.text);
        EXPECT_EQ(Text(directory), std::u16string(c.directory));
        EXPECT_EQ(Text(name), std::u16string(c.name));
        EXPECT_EQ(kind, c.kind);
    }
}

// The outputs may be the very string that is split.
TEST(SplitPath, OutputMayBeTheInput) {
    Ze_WString text(u"dir/name");
    Ze_WString name;
    int kind = 0;
    // The first argument and the directory output are one object, so the name has to be taken from
    // the text before the directory overwrites it.
    ASSERT_EQ(ZeSplitPath(text, text, name, kind), 1);
    EXPECT_EQ(Text(text), u"dir/");
    EXPECT_EQ(Text(name), u"name");
}

}  // namespace
