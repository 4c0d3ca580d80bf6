// The registry file's text form: what is written, that reading gives the
// tree back whatever the names hold, and that damaged lines are skipped
// without losing the good ones.
#include "osl/registry/registry_text.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "osl/registry/registry.h"

namespace {

using namespace osl;

// The unused number is 0, so that whole values can be compared with those the reader makes.
RegistryValue Text(std::u16string name, std::u16string text) {
    return RegistryValue{std::move(name), REG_SZ, std::move(text), 0};
}

RegistryValue Number(std::u16string name, DWORD number) {
    return RegistryValue{std::move(name), REG_DWORD, {}, number};
}

TEST(RegistryText, WritesReadableLines) {
    RegistryKey root;
    // Only the reference to the deepest key is kept, and nothing is added beside it later that
    // could move it.
    RegistryKey& settings = root.AddSubkey(u"Software").AddSubkey(u"Aldervane3").AddSubkey(u"settings");
    settings.SetValue(Number(u"Timeout", 30));
    settings.SetValue(Text(u"CacheDir", u"\\Program Files\\cache"));
    // An empty name is allowed. The text holds a percent sign, quotes and a line end, which would
    // break the line or be misread if written plainly.
    settings.SetValue(Text(u"", u"50% \"off\"\n"));
    // Every key has a line, parents before children, even when it holds no values. Numbers take
    // eight hex digits, so 30 is 0000001E. The percent sign becomes %25, the quote %22 and the
    // line end %0A, while backslashes in a text stay as they are.
    EXPECT_EQ(WriteRegistryText(root),
              "; the current user's registry\n"
              "[]\n"
              "[Software]\n"
              "[Software\\Aldervane3]\n"
              "[Software\\Aldervane3\\settings]\n"
              "\"Timeout\"=dword:0000001E\n"
              "\"CacheDir\"=sz:\"\\Program Files\\cache\"\n"
              "\"\"=sz:\"50%25 %22off%22%0A\"\n");
}

TEST(RegistryText, ReadingGivesTheWrittenTreeBack) {
    // Each name holds something the format could confuse: its own separators and escapes, line
    // ends, a null, or half a surrogate pair, which UTF-8 cannot carry. The text with the null
    // gives its length of 10, or it would end after "nul".
    const std::u16string awkward[] = {
        u"plain",
        u"back\\slash",
        u"%41 is not A",
        u"quote \" and ] and [",
        u"tab\tline\r\nend",
        std::u16string(u"nul\0inside", 10),
        u"\u00e9\u4e2d\U0001F600",
        u"lone \xD800 high",
        u"lone \xDC00 low",
        u"\x7F",
    };
    RegistryKey root;
    root.SetValue(Text(u"at the root", u"x"));
    for (const std::u16string& name : awkward) {
        // The awkward name is used at two levels, so a backslash inside a name must stay distinct
        // from the one between names.
        RegistryKey& key = root.AddSubkey(name).AddSubkey(u"below " + name);
        key.SetValue(Text(name, name));
        // The added sign keeps the number from replacing the text of the same name, and the number
        // is the largest a DWORD holds.
        key.SetValue(Number(name + u"#", 0xFFFFFFFF));
    }
    // With no values or subkeys, this key survives only through its own line.
    root.AddSubkey(u"empty key");
    const std::string text = WriteRegistryText(root);
    EXPECT_EQ(ReadRegistryText(text), root) << text;
}

TEST(RegistryText, SkipsDamagedLinesAndKeepsTheRest) {
    const struct Case {
        const char* line;
        const char* why;
    } damaged[] = {
        {"\"v\"=sz:\"%4\"", "short escape"},
        {"\"v\"=sz:\"%zz\"", "bad hex escape"},
        {"\"v\"=sz:\"%uD80\"", "short wide escape"},
        {"\"v\"=sz:\"\xC3\"", "cut UTF-8"},
        {"\"v\"=sz:\"\xED\xA0\x80\"", "surrogate as UTF-8"},
        {"\"v\"=sz:\"open", "no closing quote"},
        {"\"v\"=sz:\"x\" tail", "text after the value"},
        {"\"v\"=dword:123456789", "number too wide"},
        {"\"v\"=dword:", "number missing"},
        {"\"v\"=dword:-1", "negative number"},
        {"\"v\"=binary:00", "unknown kind"},
        {"\"v\"sz:\"x\"", "no equals sign"},
        {"v=sz:\"x\"", "unquoted name"},
        {"garbage", "not a line of any kind"},
    };
    for (const Case& c : damaged) {
        // The damaged line sits between two good ones, so the test sees both that it is skipped
        // and that reading goes on under the same key.
        const std::string text = std::string("[k]\n\"before\"=dword:1\n") + c.line + "\n\"after\"=dword:2\n";
        const RegistryKey root = ReadRegistryText(text);
        const RegistryKey* key = root.FindSubkey(u"k");
        ASSERT_NE(key, nullptr) << c.why;
        // Exactly two values means that no damaged line left a shortened or partly read "v"
        // behind.
        ASSERT_EQ(key->Values().size(), 2u) << c.why;
        EXPECT_EQ(key->Values()[0], Number(u"before", 1)) << c.why;
        EXPECT_EQ(key->Values()[1], Number(u"after", 2)) << c.why;
    }
}

TEST(RegistryText, ValuesAfterADamagedKeyLineAreDropped) {
    std::string tooDeep = "[a";
    // The text starts with one name and gains REG_MAX_KEY_DEPTH more, which is one too many.
    for (std::size_t i = 0; i < REG_MAX_KEY_DEPTH; ++i)
        tooDeep += "\\a";
    tooDeep += "]";
    const char* badKeys[] = {"[a\\\\b]", "[\\a]", "[a\\]", "[a%G0]", "[unclosed"};
    std::vector<std::string> lines(std::begin(badKeys), std::end(badKeys));
    lines.push_back(tooDeep);
    for (const std::string& line : lines) {
        // The value after the bad line must not fall to "[good]", the last key that could be read.
        const RegistryKey root = ReadRegistryText("[good]\n\"kept\"=dword:1\n" + line + "\n\"lost\"=dword:2\n");
        // A single subkey also shows that a refused path adds none of its leading names, such as
        // the "a" of "[a\\b]".
        ASSERT_EQ(root.Subkeys().size(), 1u) << line;
        EXPECT_EQ(root.Subkeys()[0].Values().size(), 1u) << line;
    }
}

TEST(RegistryText, ToleratesCarriageReturnsCommentsAndRepeats) {
    // The value before the first key line is dropped and not given to the root. "[KEY]" goes on
    // with "Key", and "V" replaces the number of "v" while both keep their first case.
    const RegistryKey root =
        ReadRegistryText("; comment\r\n\r\n\"orphan\"=dword:9\r\n[Key]\r\n\"v\"=dword:1\r\n[KEY]\r\n\"V\"=dword:2\r\n");
    ASSERT_EQ(root.Subkeys().size(), 1u);
    EXPECT_TRUE(root.Values().empty());
    const RegistryKey& key = root.Subkeys()[0];
    EXPECT_EQ(key.Name(), u"Key");
    ASSERT_EQ(key.Values().size(), 1u);
    EXPECT_EQ(key.Values()[0], Number(u"v", 2));
}

TEST(RegistryText, TellsWhetherAnyLineWasSkipped) {
    struct Case {
        const char* text;
        bool damaged;
    };
    // An empty file, comments, blank lines and carriage returns do not count as damage. The last
    // case has a lead byte with no continuation byte after it, which is not valid UTF-8.
    const Case cases[] = {
        {"", false},
        {"; comment\r\n\n[k]\r\n\"v\"=dword:2\n", false},
        {"[k]\n\"v\"=dword:\n", true},
        {"\"v\"=dword:2\n", true},  // a value before any key
        {"[k\n\"v\"=dword:2\n", true},
        {"[k]\n\"v\"=sz:\"\xc3\x28\"\n", true},
    };
    for (const Case& c : cases) {
        // Starting from the opposite answer shows that the reader sets the flag in both cases, not
        // only when it finds damage.
        bool damaged = !c.damaged;
        (void)ReadRegistryText(c.text, damaged);
        EXPECT_EQ(damaged, c.damaged) << c.text;
    }
}

}  // namespace
