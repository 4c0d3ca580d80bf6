// Paths split into drive, directory, name and extension, and joined again.
#include "io/path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks how Ze_Path cuts a text into parts and how the full path follows when one part changes.
// Of reads five getters into a Parts value that the tests compare as a whole, and PrintTo shows it
// on a mismatch. Text turns a null pointer into an empty string, so an unset part and an empty one
// compare equal here. The setter test is one running sequence, so each expectation depends on the
// calls before it.
std::u16string Text(const Ze_WString& s) {
    const char16_t* p = s;
    return p ? std::u16string(p) : std::u16string();
}

struct Parts {
    std::u16string drive, dir, name, ext, full;
    bool operator==(const Parts&) const = default;
};

Parts Of(const Ze_Path& p) {
    return {Text(p.GetDrive()), Text(p.GetDirPath()), Text(p.GetFileName()), Text(p.GetFileExt()),
            Text(p.GetFullPath())};
}

void PrintTo(const Parts& p, std::ostream* os) {
    *os << '[' << std::string(p.drive.begin(), p.drive.end()) << '|' << std::string(p.dir.begin(), p.dir.end()) << '|'
        << std::string(p.name.begin(), p.name.end()) << '|' << std::string(p.ext.begin(), p.ext.end()) << '|'
        << std::string(p.full.begin(), p.full.end()) << ']';
}

TEST(Path, SetSplitsAndRejoins) {
    // Rejoining need not give the input back: "c:b/x" returns as "c:/b/x", and "/dir/name." loses
    // its final dot. The extension starts at the last dot, so "archive.tar.gz" has the name
    // "archive.tar".
    const struct {
        const char16_t* text;
        Parts parts;
    } cases[] = {
        {u"c:/a/b.c", {u"c", u"/a", u"b", u"c", u"c:/a/b.c"}},
        {u"b.c", {u"", u"b.c", u"", u"", u"b.c"}},  // without "/" it is all directory path
        {u"/b.c", {u"", u"/", u"b", u"c", u"/b.c"}},
        {u"c:b/x", {u"c", u"b", u"x", u"", u"c:/b/x"}},
        {u"/dir/archive.tar.gz", {u"", u"/dir", u"archive.tar", u"gz", u"/dir/archive.tar.gz"}},
        {u"/dir/name.", {u"", u"/dir", u"name", u"", u"/dir/name"}},
        {u"/dir/", {u"", u"/dir", u"", u"", u"/dir"}},
        {u"http://host/a/\uD55C\uAE00.xml",
         {u"http", u"//host/a", u"\uD55C\uAE00", u"xml", u"http://host/a/\uD55C\uAE00.xml"}},
        {u"", {}},
        {nullptr, {}},
    };
    for (const auto& c : cases) {
        Ze_Path p(c.text);
        EXPECT_EQ(Of(p), c.parts);
    }
}

TEST(Path, SettersReplaceOnePartAndKeepTheFullPath) {
    Ze_Path p(u"c:/a/b.c");
    p.SetDrive(u"d");
    EXPECT_EQ(Text(p.GetFullPath()), u"d:/a/b.c");
    // An empty or null value leaves its part as it was.
    p.SetDrive(u"");
    p.SetFileExt(nullptr);
    EXPECT_EQ(Text(p.GetFullPath()), u"d:/a/b.c");
    p.SetFileExt(u"txt");
    EXPECT_EQ(Text(p.GetFullPath()), u"d:/a/b.txt");
    p.SetFileName(u"readme");  // no "." keeps the extension
    EXPECT_EQ(Text(p.GetFullPath()), u"d:/a/readme.txt");
    p.SetFileName(u"data.v2.xml");
    EXPECT_EQ(Of(p), (Parts{u"d", u"/a", u"data.v2", u"xml", u"d:/a/data.v2.xml"}));
    p.SetPath(u"e:/x/y");
    EXPECT_EQ(Of(p), (Parts{u"e", u"/x/y", u"data.v2", u"xml", u"e:/x/y/data.v2.xml"}));
    // No drive in the new path drops the old "e", and the trailing "/" is not doubled when the
    // name is joined on.
    p.SetPath(u"rel/dir/");
    EXPECT_EQ(Text(p.GetFullPath()), u"rel/dir/data.v2.xml");
    EXPECT_EQ(Text(p.GetPurePath()), u"rel/dir/");

    const Ze_Path copy = p;
    p.Clear();
    EXPECT_EQ(Of(p), Parts{});
    EXPECT_EQ(Text(copy.GetFullPath()), u"rel/dir/data.v2.xml");
    Ze_Path assigned;
    assigned = copy;
    EXPECT_EQ(Of(assigned), Of(copy));
    EXPECT_EQ(Text(Ze_Path(u"c:/a/b.c").GetPurePath()), u"c:/a");
}

}  // namespace
