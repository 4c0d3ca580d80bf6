// The command-line grammar: option pairs in any letter case, unknown
// pairs skipped, the positional form when no pair is known, the program's
// own name skipped, quotes, blanks and empty values; the process's own
// arguments, taken whole, and refused when they are not UTF-8.
#include "ze_start_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ze_program_arguments.h"

namespace {

struct Case {
    const char16_t* commandLine;
    const char16_t* key;
    const char16_t* url;
    const char16_t* componentPath;
    const char16_t* optionI;
    const char16_t* optionS;
};

std::u16string Text(const Ze_WString& s) {
    return s.IsEmpty() ? std::u16string() : std::u16string(static_cast<const char16_t*>(s));
}

std::string Narrow(const char16_t* text) {
    std::string out;
    for (; *text != 0; ++text)
        out += *text < 0x80 ? static_cast<char>(*text) : '?';
    return out;
}

// The key starts as "Demo", as the program sets it before parsing.
const Case kCases[] = {
    {u"", u"Demo", u"", u"", u"", u""},
    {u"-K k1 -X http://h/start.xml", u"k1", u"http://h/start.xml", u"", u"", u""},
    {u"-k K -x U", u"K", u"U", u"", u"", u""},
    {u"-K a -K b", u"b", u"", u"", u"", u""},        // later pairs win
    {u"-Q z -K k", u"k", u"", u"", u"", u""},        // an unknown pair is skipped whole
    {u"-K mykey -X", u"mykey", u"", u"", u"", u""},  // a last option without value
    {u"-C \\comp -i one -s two", u"Demo", u"", u"\\comp", u"one", u"two"},
    {u"-Z 1 mykey", u"-Z", u"1", u"", u"mykey", u""},  // no known pair: positional
    {u"key1 url1", u"key1", u"url1", u"", u"", u""},
    {u"a b c d e f g", u"a", u"b", u"e", u"c", u"d"},  // further tokens ignored
    {u"prog.exe -K k", u"k", u"", u"", u"", u""},
    {u"PROG.EXE -K k", u"-K", u"k", u"", u"", u""},  // pairs PROG.EXE with -K; positional skips it
    {u"PROG.EXE key url", u"key", u"url", u"", u"", u""},
    {u"-K \"my key\" -X 'a b'", u"my key", u"a b", u"", u"", u""},
    {u"-K \"\" -X u", u"", u"u", u"", u"", u""},
    {u"-K \"\"", u"", u"", u"", u"", u""},   // an empty quoted value at the end is a value
    {u"-K  k", u"", u"", u"", u"", u""},     // two blanks: "-K" takes the empty token between them
    {u" -K k", u"", u"-K", u"", u"k", u""},  // leading blank: no known pair, so positional
    {u"-K \"unclosed x", u"unclosed x", u"", u"", u"", u""},
};

TEST(StartOptions, CommandLinesFillTheOptions) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(Narrow(c.commandLine));
        Ze_StartOptions options;
        options.key = u"Demo";
        EXPECT_EQ(options.ParseCommandLineOptions(c.commandLine), 1);
        EXPECT_EQ(Text(options.key), c.key);
        EXPECT_EQ(Text(options.startUrl), c.url);
        EXPECT_EQ(Text(options.componentPath), c.componentPath);
        EXPECT_EQ(Text(options.optionI), c.optionI);
        EXPECT_EQ(Text(options.optionS), c.optionS);
    }
}

TEST(StartOptions, OptionPairsTellWhetherOneWasKnown) {
    Ze_StartOptions options;
    EXPECT_TRUE(options.ParseOptionPairs(u"-x u"));
    EXPECT_FALSE(options.ParseOptionPairs(u"-Z 1 mykey"));
    EXPECT_FALSE(options.ParseOptionPairs(u"-K"));
    EXPECT_FALSE(options.ParseOptionPairs(nullptr));
    EXPECT_EQ(Text(options.startUrl), u"u");
}

// The process's own arguments are split already: each is one value,
// whatever blanks or quotes it holds, and an empty one is an empty value.
TEST(StartOptions, ProcessArgumentsStayWhole) {
    struct ArgumentsCase {
        std::vector<std::u16string> arguments;
        const char16_t* key;
        const char16_t* url;
        const char16_t* componentPath;
    };
    const ArgumentsCase cases[] = {
        {{u"-K", u"my \"key\" 'x'", u"-X", u"http://h/a b.xml"}, u"my \"key\" 'x'", u"http://h/a b.xml", u""},
        {{u"-K", u"", u"-X", u"", u"-C", u""}, u"", u"", u""},
        {{u""}, u"", u"", u""},
        {{u"k", u"'u", u"i", u"s", u"c\""}, u"k", u"'u", u"c\""},
        {{}, u"Demo", u"", u""},
    };
    for (const ArgumentsCase& c : cases) {
        Ze_StartOptions options;
        options.key = u"Demo";
        options.ParseArguments(c.arguments);
        EXPECT_EQ(Text(options.key), c.key);
        EXPECT_EQ(Text(options.startUrl), c.url);
        EXPECT_EQ(Text(options.componentPath), c.componentPath);
    }
}

TEST(StartOptions, ArgumentsThatAreNotUtf8AreRefused) {
    struct ReadCase {
        std::vector<const char*> argv;  // the program's name first
        int refused;
        std::vector<std::u16string> tokens;
    };
    const ReadCase cases[] = {
        {{"Aldervane", "-K", "", "\xc3\xa9"}, 0, {u"-K", u"", u"\u00e9"}},
        {{"Aldervane", "-K", "\xff"}, 2, {}},
        {{"Aldervane", "-X", "http://h/\xc3\x28", "-K", "\xff"}, 2, {}},
        {{"\xff"}, 0, {}},  // the program's own name is not read
    };
    for (const ReadCase& c : cases) {
        std::vector<const char*> argv = c.argv;
        argv.push_back(nullptr);
        const Ze_ProgramArguments read = ReadProgramArguments(static_cast<int>(c.argv.size()), argv.data());
        EXPECT_EQ(read.refused, c.refused);
        EXPECT_EQ(read.tokens, c.tokens);
    }
    EXPECT_NE(RefusedArgumentText(12).find(u"argument 12 is not UTF-8"), std::u16string::npos);
}

}  // namespace
