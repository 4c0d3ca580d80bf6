// Directory operations below a temporary device root: listing, making,
// testing and removing.
#include "ze_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temp_device_root.h"

namespace {

// A null entry is turned into an empty string, because building a std::u16string from a null
// pointer is undefined.
std::vector<std::u16string> Items(const Ze_WStrList& list) {
    std::vector<std::u16string> items;
    for (int i = 0; i < list.Count(); ++i) {
        const char16_t* p = list[i];
        items.emplace_back(p ? p : u"");
    }
    return items;
}

class DirTest : public ::testing::Test {
protected:
    TempDeviceRoot root;
};

TEST_F(DirTest, ListAppendsMatchingNames) {
    root.Write("dir/a.xml", "");
    root.Write("dir/b.XML", "");
    root.Write("dir/c.txt", "");
    root.MakeDir("dir/sub.xml");
    root.MakeDir("dir/plain");

    Ze_WStrList list;
    list.Add(u"held");
    // The result is the length of the whole list, not the number found: "held" plus three matches
    // is 4. The extension matches in any case, and a folder named sub.xml counts too.
    EXPECT_EQ(Ze_Dir::GetList(u"\\dir", list, u"xml"), 4);
    EXPECT_EQ(Items(list), (std::vector<std::u16string>{u"held", u"a.xml", u"b.XML", u"sub.xml"}));

    Ze_WStrList all;
    EXPECT_EQ(Ze_Dir::GetList(u"/dir/", all, nullptr), 5);  // "*.*": every entry, directories too

    Ze_WStrList none;
    // A folder without matches and a missing folder give the same -1, so a caller cannot tell them
    // apart by the result.
    EXPECT_EQ(Ze_Dir::GetList(u"\\dir", none, u"bin"), -1);
    EXPECT_EQ(Ze_Dir::GetList(u"\\missing", none, u"xml"), -1);
    EXPECT_EQ(none.Count(), 0);
}

TEST_F(DirTest, MakeTestAndRemove) {
    EXPECT_EQ(Ze_Dir::MakeDir(u"\\made"), 0);
    EXPECT_TRUE(root.IsDir("made"));
    EXPECT_EQ(Ze_Dir::MakeDir(u"\\made"), 0);  // already there
    // Parents are not created here, unlike with Ze_File::MakeDir; 0 means success and 1 failure.
    EXPECT_EQ(Ze_Dir::MakeDir(u"\\no\\parent"), 1);
    EXPECT_EQ(Ze_Dir::IsDir(u"\\MADE"), 1);
    EXPECT_EQ(Ze_Dir::IsExist(u"\\made"), 1);

    root.Write("file.txt", "x");
    EXPECT_EQ(Ze_Dir::IsDir(u"\\file.txt"), 0);
    // An existing folder counts as success, but a file of that name does not.
    EXPECT_EQ(Ze_Dir::MakeDir(u"\\file.txt"), 1);
    EXPECT_EQ(Ze_Dir::IsExist(u"\\missing"), 0);

    root.Write("made/inner.txt", "x");
    // DelDir does not empty a folder, so the test removes the inner file itself before the second
    // try.
    EXPECT_EQ(Ze_Dir::DelDir(u"\\made"), 1);  // not empty
    std::filesystem::remove(root.Host("made/inner.txt"));
    EXPECT_EQ(Ze_Dir::DelDir(u"\\made"), 0);
    EXPECT_FALSE(root.Exists("made"));
    EXPECT_EQ(Ze_Dir::MoveDir(u"\\a", u"\\b"), 1);
}

}  // namespace
