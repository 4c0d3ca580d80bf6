// Code page conversions: the process code page setting, exact round trips,
// size queries, bad input and use from many threads.
#include "osl/nls/nls.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

// Converts text between UTF-16 and many code pages through the two public calls and compares it
// with known bytes or with the text it began as. ToWide and ToBytes share one pattern: a call
// without a destination gives the size, then a second call fills a string of that size and must
// return the same number. Tests of sizes and refused arguments make the calls directly, since
// there the return value itself is checked.
std::u16string ToWide(unsigned int cp, const std::string& bytes) {
    int n = osl::MultiByteToWideChar(cp, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::u16string out(static_cast<std::size_t>(n), u'\0');
    int written = osl::MultiByteToWideChar(cp, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
    EXPECT_EQ(written, n);
    return out;
}

// Only the writing call collects the flag, and used starts as FALSE so that it has a value even if
// the call leaves it alone. Callers that expect no replacement start their own flag as true, which
// proves that it was assigned.
std::string ToBytes(unsigned int cp, const std::u16string& text, bool* usedDefault = nullptr) {
    osl::BOOL used = osl::FALSE;
    int n = osl::WideCharToMultiByte(cp, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    int written =
        osl::WideCharToMultiByte(cp, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, &used);
    EXPECT_EQ(written, n);
    if (usedDefault != nullptr)
        *usedDefault = used != osl::FALSE;
    return out;
}

TEST(Nls, AcpComesFromTheSettingWith1252AsDefault) {
    unsetenv("ZE_ACP");
    EXPECT_EQ(osl::GetACP(), 1252u);
    setenv("ZE_ACP", "949", 1);
    EXPECT_EQ(osl::GetACP(), 949u);
    // A setting that is not a number gives 1252, just as an unset one does.
    setenv("ZE_ACP", "bogus", 1);
    EXPECT_EQ(osl::GetACP(), 1252u);
    unsetenv("ZE_ACP");
}

struct KnownBytes {
    unsigned int cp;
    std::u16string text;
    std::string bytes;
};

// Exact byte forms, both ways, including the vendor extensions of 949 and 932.
TEST(Nls, ConvertsKnownTextExactlyBothWays) {
    // A literal is split where a hex escape would swallow the next letter, as \x63 would the A.
    // Page 1200 passes a length because its bytes contain zeros. In 52936, ~{ and ~} enclose the
    // two-byte characters and a plain ~ is doubled, so a中文~b becomes a~{VPND~}~~b.
    const KnownBytes cases[] = {
        {949, u"한글", "\xC7\xD1\xB1\xDB"},
        {949, u"똠A",
         "\x8C\x63"
         "A"},  // outside EUC-KR, inside the extended set
        {932, u"日本", "\x93\xFA\x96\x7B"},
        {932, u"①～", "\x87\x40\x81\x60"},  // NEC and vendor mappings
        {932, u"ｱ", "\xB1"},                // half-width katakana: one byte
        {51932, u"日本", "\xC6\xFC\xCB\xDC"},
        {65001, u"é\U0001F600", "\xC3\xA9\xF0\x9F\x98\x80"},  // a surrogate pair
        {1252, u"café€", "caf\xE9\x80"},
        {1251, u"Жд", "\xC6\xE4"},
        {1200, u"Az", std::string("A\0z\0", 4)},
        {50220, u"日本", "\x1B$BF|K\\\x1B(B"},
        {720, u"\u0627\u0628", "\x9F\xA0"},
        {52936, u"a中文~b", "a~{VPND~}~~b"},
    };
    for (const KnownBytes& c : cases) {
        SCOPED_TRACE(c.cp);
        EXPECT_EQ(ToBytes(c.cp, c.text), c.bytes);
        EXPECT_EQ(ToWide(c.cp, c.bytes), c.text);
    }
}

TEST(Nls, EveryListedCodePageRoundTripsItsOwnText) {
    const std::pair<unsigned int, std::u16string> cases[] = {
        {708, u"\u0627\u0644"},
        {850, u"Ää"},
        {852, u"Łł"},
        {862, u"\u05D0\u05D1"},
        {866, u"Жж"},
        {874, u"\u0E01\u0E02"},
        {936, u"中文"},
        {950, u"中文"},
        {1250, u"Łł"},
        {1253, u"Ωω"},
        {1254, u"Şş"},
        {1255, u"\u05D0"},
        {1256, u"\u0627"},
        {1257, u"Ąą"},
        {1258, u"Ăă"},
        {20866, u"Жж"},
        {21866, u"Її"},
        {28592, u"Łł"},
        {28593, u"Ĝĝ"},
        {28594, u"Ąą"},
        {28595, u"Жж"},
        {28596, u"\u0627"},
        {28597, u"Ωω"},
        {28598, u"\u05D0"},
        {38598, u"\u05D0"},
        {50225, u"한글"},
        {51932, u"ｱ漢"},
        {52936, u"中文"},
        {65001, u"한\U00020000"},
    };
    for (const auto& [cp, text] : cases) {
        SCOPED_TRACE(cp);
        bool usedDefault = true;
        // The letters on both sides make a page with shift sequences enter its two-byte mode and
        // leave it again: 中文 in 52936 becomes a~{VPND~}z.
        std::string bytes = ToBytes(cp, u"a" + text + u"z", &usedDefault);
        EXPECT_FALSE(usedDefault);
        EXPECT_FALSE(bytes.empty());
        EXPECT_EQ(ToWide(cp, bytes), u"a" + text + u"z");
    }
}

TEST(Nls, SizeQueriesAnswerExactlyWhatIsNeeded) {
    const std::u16string text = u"가나다\U0001F600";
    int need8 =
        osl::WideCharToMultiByte(65001, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    // Three syllables of three bytes and one surrogate pair of four: 3 * 3 + 4 = 13.
    EXPECT_EQ(need8, 13);
    std::string out(static_cast<std::size_t>(need8), 'x');
    EXPECT_EQ(osl::WideCharToMultiByte(65001, 0, text.data(), static_cast<int>(text.size()), out.data(), need8 - 1,
                                       nullptr, nullptr),
              0);
    EXPECT_EQ(osl::WideCharToMultiByte(65001, 0, text.data(), static_cast<int>(text.size()), out.data(), need8, nullptr,
                                       nullptr),
              need8);

    const std::string korean = "\xC7\xD1\xB1\xDB";
    EXPECT_EQ(osl::MultiByteToWideChar(949, 0, korean.data(), 4, nullptr, 0), 2);
    char16_t one[1];
    EXPECT_EQ(osl::MultiByteToWideChar(949, 0, korean.data(), 4, one, 1), 0);

    // -1 converts the terminator too and counts it.
    EXPECT_EQ(osl::MultiByteToWideChar(949, 0, korean.c_str(), -1, nullptr, 0), 3);
    // Two bytes for each syllable and one for the terminator: 2 * 2 + 1 = 5.
    EXPECT_EQ(osl::WideCharToMultiByte(949, 0, u"한글", -1, nullptr, 0, nullptr, nullptr), 5);
}

TEST(Nls, RefusesBadArgumentsAndUnknownCodePages) {
    char16_t w[8];
    char b[8];
    // Both buffers have room for three characters, so a 0 comes from the bad argument and not from
    // a short destination. Of the negative lengths, -1 means terminated text, but -2 is refused.
    EXPECT_EQ(osl::MultiByteToWideChar(1252, 0, nullptr, 3, w, 8), 0);
    EXPECT_EQ(osl::MultiByteToWideChar(1252, 0, "abc", 0, w, 8), 0);
    EXPECT_EQ(osl::MultiByteToWideChar(1252, 0, "abc", 3, nullptr, 8), 0);
    EXPECT_EQ(osl::MultiByteToWideChar(12345, 0, "abc", 3, w, 8), 0);
    EXPECT_EQ(osl::WideCharToMultiByte(12345, 0, u"abc", 3, b, 8, nullptr, nullptr), 0);
    EXPECT_EQ(osl::WideCharToMultiByte(1252, 0, u"abc", -2, b, 8, nullptr, nullptr), 0);
}

TEST(Nls, BadInputIsReplacedNeverDropped) {
    // A lead byte with nothing behind it, and a stray continuation byte.
    EXPECT_EQ(ToWide(949, "A\xC7"), u"A\uFFFD");
    EXPECT_EQ(ToWide(65001,
                     "\x80"
                     "b"),
              u"\uFFFDb");
    // Characters the code page lacks become "?", and the caller is told.
    bool usedDefault = false;
    // The surrogate pair is replaced as one character, so five units give four bytes.
    EXPECT_EQ(ToBytes(1252, u"a한\U0001F600b", &usedDefault), "a??b");
    EXPECT_TRUE(usedDefault);
    EXPECT_EQ(ToBytes(65001, std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
    // The two-byte mode is closed before the replacement, so the ? stands as plain ASCII.
    EXPECT_EQ(ToBytes(52936, u"中한", &usedDefault), "~{VP~}?");
    // A bad byte inside the two-byte mode becomes one U+FFFD, and a ~ before a line end joins the
    // lines, so those two characters give no units.
    EXPECT_EQ(ToWide(52936, "~{VP\x80~}x~\ny"), u"中\uFFFDxy");
}

TEST(Nls, EveryByteOf1252SurvivesTheRoundTrip) {
    std::string all;
    // Zero is left out, but the bytes 1252 leaves undefined, such as 0x81, are included and must
    // come back unchanged without using the default.
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    bool usedDefault = true;
    EXPECT_EQ(ToBytes(1252, ToWide(1252, all), &usedDefault), all);
    EXPECT_FALSE(usedDefault);
}

TEST(Nls, ConversionsAreSafeAcrossThreads) {
    std::vector<std::thread> threads;
    // Each thread counts in its own slot, so no lock is needed. The threads hold the vector by
    // reference, and the slots are read only after all of them are joined.
    std::vector<int> failures(8, 0);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t, &failures] {
            // Even threads use 949 and odd ones 932, so conversions of both pages can overlap.
            const unsigned int cp = (t % 2 == 0) ? 949 : 932;
            const std::u16string text = cp == 949 ? u"한글 텍스트 변환" : u"日本語のテキスト";
            for (int i = 0; i < 300; ++i) {
                std::u16string back;
                int n = osl::WideCharToMultiByte(cp, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                                 nullptr);
                std::string bytes(static_cast<std::size_t>(n), '\0');
                osl::WideCharToMultiByte(cp, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n, nullptr,
                                         nullptr);
                int m = osl::MultiByteToWideChar(cp, 0, bytes.data(), n, nullptr, 0);
                back.resize(static_cast<std::size_t>(m));
                osl::MultiByteToWideChar(cp, 0, bytes.data(), n, back.data(), m);
                if (back != text)
                    ++failures[static_cast<std::size_t>(t)];
            }
        });
    }
    for (auto& th : threads)
        th.join();
    for (int f : failures)
        EXPECT_EQ(f, 0);
}

}  // namespace
