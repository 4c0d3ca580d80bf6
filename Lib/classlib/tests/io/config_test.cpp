// Configurations: INI text files, items by section and id, and the binary
// stream with its refusal of damaged input.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "ze_config.h"

namespace {

// Empty strings take a branch of their own, so the conversion runs only on strings with content,
// and an absent value compares equal to u"".
std::u16string Wide(const Ze_WString& s) {
    return s.IsEmpty() ? std::u16string() : std::u16string(s);
}

// Sections and items as text: [id]k=v,k=v per section.
std::u16string Picture(const Ze_ConfigSectionList& config) {
    // Nothing is escaped, so an id or value that holds '=' or ',' can make two different
    // configurations look alike: id "w" with value "=v" and id "w=" with value "v" both give w==v.
    std::u16string out;
    for (int s = 0; s < config.Count(); ++s) {
        const Ze_ConfigSection& section = config[s];
        out += u'[';
        out += Wide(section.Id());
        out += u']';
        for (int i = 0; i < section.Count(); ++i) {
            if (i > 0)
                out += u',';
            out += Wide(section.Id(i));
            out += u'=';
            out += Wide(section.Str(i));
        }
    }
    return out;
}

// Each test gets its own host folder, announced as the device root through the environment. Write
// and Read reach files by host path, while Load and Save need the device path that WidePath
// derives from it.
class ConfigFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so the name has to be a writable array and is copied
        // to m_dir only afterwards.
        char dir[] = "/tmp/ze_config_XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        m_dir = dir;
        setenv("ZE_DEVICE_ROOT", dir, 1);  // configuration paths are device paths
    }
    // rmdir removes only an empty folder, so the files must go first. Only a.ini and b.ini are
    // cleared; a test that leaves another name behind would also leave its folder. Removing a file
    // that was never made just fails without effect.
    void TearDown() override {
        unsetenv("ZE_DEVICE_ROOT");
        std::remove(Path("a.ini").c_str());
        std::remove(Path("b.ini").c_str());
        rmdir(m_dir.c_str());
    }
    std::string Path(const std::string& name) const { return m_dir + "/" + name; }
    // The device path of a host file below the device root.
    Ze_WString WidePath(const std::string& path) const {
        // Cutting off the length of m_dir turns "/tmp/ze_config_ab12cd/a.ini" into "/a.ini". The
        // argument must therefore start with m_dir, as results of Path do. 65001 is the UTF-8 code
        // page.
        return Ze_WString(path.substr(m_dir.size()).c_str(), -1, 65001);
    }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(Path(name), std::ios::binary) << text;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string m_dir;
};

// Two sections come out of four bracket lines and strays: "orphan=1" precedes any section and is
// dropped, "[C" lacks its bracket and opens nothing, and "[a]" continues A because ids ignore
// case. So z and w join x in A, and y stays alone in B.
TEST_F(ConfigFile, LoadReadsSectionsAndItems) {
    Write("a.ini",
          "# c\n"
          "orphan=1\n"
          "[A]\n"
          "  x = 1  \r\n"
          "// note\n"
          "no equals here\n"
          "[B]\n"
          "y=2\n"
          "[C\n"
          "[a]\n"
          "z=3\n"
          "\n"
          "w==v\n");
    Ze_Config config;
    EXPECT_EQ(config.Load(WidePath(Path("a.ini"))), 2);
    EXPECT_EQ(Picture(config), u"[A]x=1,z=3,w==v[B]y=2");
    EXPECT_EQ(Wide(config.GetFileName()), Wide(WidePath(Path("a.ini"))));
    EXPECT_EQ(Wide(config.GetItemNN(u"b", u"Y")), u"2");
}

// The line has 1502 bytes before its newline. The first piece of 1023 gives "k=" and 1021 v's; the
// remaining 479 v's hold no '=' and so add no second item.
TEST_F(ConfigFile, LongLinesAreReadInPieces) {
    const std::string value(1500, 'v');
    Write("a.ini", "[S]\nk=" + value + "\n");
    Ze_Config config;
    EXPECT_EQ(config.Load(WidePath(Path("a.ini"))), 1);
    ASSERT_EQ(config[0].Count(), 1);
    EXPECT_EQ(config[0].Str(0).GetLength(), 1021);  // 1023 bytes less "k="
}

TEST_F(ConfigFile, SaveWritesIniText) {
    Ze_Config config;
    // The items go through different SetItem overloads: a number, an empty string and a single
    // character here, a floating-point value further down. An empty value is still written, as
    // "b=".
    config.SetItem(u"S", u"a", 1);
    config.SetItem(u"S", u"b", Ze_WString());
    config.SetItem(u"T", u"c", u'x');
    EXPECT_EQ(config.Save(WidePath(Path("b.ini"))), 2);
    EXPECT_EQ(Read("b.ini"), "[S]\na=1\nb=\n\n[T]\nc=x\n\n");
    EXPECT_NE(access(Path("b.ini.tmp").c_str(), F_OK), 0);  // written aside, then renamed
    Ze_Config again;
    EXPECT_EQ(again.Load(WidePath(Path("b.ini"))), 2);
    EXPECT_EQ(Picture(again), Picture(config));
    again.SetItem(u"T", u"c", 2.5);
    EXPECT_EQ(again.Save(nullptr), 2);  // the file of the last Load
    EXPECT_EQ(Read("b.ini"), "[S]\na=1\nb=\n\n[T]\nc=2.5\n\n");
}

TEST_F(ConfigFile, FailedOpensReportTheError) {
    Ze_Config config;
    config.SetItem(u"S", u"k", u"v");
    EXPECT_EQ(config.Load(WidePath(Path("missing.ini"))), -1);
    EXPECT_EQ(config.lastError, ENOENT);
    // A failed Load does not keep the earlier content: section S, set above, is gone.
    EXPECT_EQ(config.Count(), 0);
    EXPECT_EQ(config.Load(nullptr), -1);
    EXPECT_EQ(config.Save(WidePath(Path("no/such/dir.ini"))), -1);
    config.Clear();
    EXPECT_EQ(config.lastError, 0);
}

TEST(Config, ItemsBySectionAndId) {
    Ze_Config config;
    EXPECT_EQ(config.AddSection(u"S"), 0);
    EXPECT_EQ(config.AddSection(u"T"), 1);
    // Adding an id that exists, in whatever case, returns the index of the existing section
    // instead of making another.
    EXPECT_EQ(config.AddSection(u"s"), 0);
    EXPECT_EQ(config.SetItem(u"S", u"k", u'x'), 0);
    EXPECT_EQ(config.SetItem(u"S", u"k", 5), 0);
    EXPECT_EQ(Wide(*config.GetItem(u"s", u"K")), u"5");
    // GetItem and GetSafeItem answer a missing item with a null pointer, GetItemNN with an empty
    // string, so only the last can be used without a check.
    EXPECT_EQ(config.GetItem(u"S", u"none"), nullptr);
    EXPECT_EQ(config.GetItem(u"none", u"k"), nullptr);
    EXPECT_EQ(config.GetSafeItem(u"none", u"k"), nullptr);
    EXPECT_TRUE(config.GetItemNN(3, 0).IsEmpty());
    EXPECT_EQ(Wide(config.GetItemNN(0, 0)), u"5");

    // The copy must hold its own strings: the write through the pointer from GetSafeItem below
    // changes config and leaves the copy at "5".
    const Ze_Config copy(config);
    *config.GetSafeItem(u"S", u"k") = u"changed";
    EXPECT_EQ(Wide(config.GetItemNN(u"S", u"k")), u"changed");
    EXPECT_EQ(Wide(copy.GetItemNN(u"S", u"k")), u"5");

    config.ChangeSectionId(u"t", u"U");
    config.ChangeItemId(u"S", u"K", u"key");
    EXPECT_EQ(Picture(config), u"[S]key=changed[U]");
    config.DelItem(u"S", u"key");
    config.DelSection(u"U");
    config.DelSection(u"gone");
    EXPECT_EQ(Picture(config), u"[S]");

    Ze_Config other;
    other.fileName = u"keep.ini";
    // Assign returns the number of sections, S and T, and takes over the content but not the file
    // name.
    EXPECT_EQ(other.Assign(copy), 2);
    EXPECT_EQ(Picture(other), Picture(copy));
    EXPECT_EQ(Wide(other.fileName), u"keep.ini");

    Ze_ConfigSection section;
    EXPECT_EQ(section.SetId(static_cast<const char16_t*>(nullptr)), -1);
    EXPECT_EQ(section.AddItem(Ze_WString(), u"v"), -1);
    // AddItem appends even when the id is taken, giving indexes 0 and 1 for the two a's. SetItem
    // then replaces the first match, ignoring case.
    EXPECT_EQ(section.AddItem(u"a", u"1"), 0);
    EXPECT_EQ(section.AddItem(u"a", u"2"), 1);
    EXPECT_EQ(section.SetItem(u"A", u"3"), 0);
    EXPECT_EQ(Wide(section.Str(0)), u"3");
}

TEST(Config, StreamRoundTrip) {
    Ze_Config config;
    config.SetItem(u"A", u"x", u"1=2");
    config.SetItem(u"A", u"k", u"\uAC00");
    // A section without items must survive the trip too, so it counts among the three that are
    // saved and loaded.
    config.AddSection(u"Empty");
    config.SetItem(u"B", u"y", Ze_WString());
    Ze_Buffer stream;
    EXPECT_EQ(config.SaveToStream(stream), 3);
    const std::string head(static_cast<const char*>(stream), 16);
    // Numbers are four bytes, high byte first: 2 items in the section, then 1 for the length of
    // "A", whose closing zero is not counted. The explicit 16 is needed because the text holds
    // zero bytes.
    EXPECT_EQ(head, std::string("\0\0\0\2\0\0\0\1A\0\0\0\0\5x\0", 16));
    Ze_Config back;
    back.SetItem(u"old", u"v", 1);
    EXPECT_EQ(back.LoadFromStream(stream), 3);
    EXPECT_EQ(Picture(back), Picture(config));
}

TEST(Config, StreamReaderRefusesDamagedStreams) {
    Ze_Config config;
    config.SetItem(u"A", u"x", u"1");
    config.SetItem(u"B", u"y", u"2");
    Ze_Buffer stream;
    config.SaveToStream(stream);
    const long firstSection = 4 + 4 + 2 + 4 + 6;
    for (long cut = 1; cut < stream.GetLength(); ++cut) {
        if (cut == firstSection)
            continue;  // a whole section is a valid stream
        Ze_Config back;
        EXPECT_EQ(back.LoadFromStream(Ze_Buffer(stream.GetPtr(0), cut)), -1) << cut;
        // Past the first section a cut stream still starts with readable data, yet nothing of it
        // may remain: the load is all or nothing.
        EXPECT_EQ(back.Count(), 0) << cut;
    }
    // The id length claims 2147483647 bytes where two follow. It is the largest 32-bit signed
    // value, so adding even 1 to it in that type would overflow before a comparison with the bytes
    // left.
    const unsigned char huge[] = {0, 0, 0, 1, 0x7F, 0xFF, 0xFF, 0xFF, 'a', 0};
    const unsigned char negative[] = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    Ze_Config back;
    EXPECT_EQ(back.LoadFromStream(Ze_Buffer(huge, sizeof(huge))), -1);
    EXPECT_EQ(back.LoadFromStream(Ze_Buffer(negative, sizeof(negative))), -1);
    // An empty buffer is a valid stream of no sections, which is why the cuts above start at 1.
    EXPECT_EQ(back.LoadFromStream(Ze_Buffer()), 0);
}

}  // namespace
