// Text read in place: whatever pieces the bytes arrive in, the text is what
// decoding all the bytes up to the first zero at once gives, and every byte
// asked for is read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>

#include "com_file/com_file_text_read.h"
#include "ze_codepage.h"
#include "ze_string.h"

namespace {

// The bytes of a file, handed out at most step bytes a call.
struct PieceReader {
    std::string bytes;
    int step;
    int failAt = -1;  // the call that fails, -1 for none
    std::size_t position = 0;
    int calls = 0;

    // Returns the number of bytes copied, 0 at the end and -1 for the failing call. Calls are
    // counted from 0 and a failed one moves nothing; with failAt at -1 the count never matches. As
    // position can't pass the size of bytes, the unsigned subtraction below does not wrap.
    int operator()(char* to, int size) {
        if (calls++ == failAt)
            return -1;
        const std::size_t count =
            std::min({static_cast<std::size_t>(size), static_cast<std::size_t>(step), bytes.size() - position});
        std::memcpy(to, bytes.data() + position, count);
        position += count;
        return static_cast<int>(count);
    }
};

std::u16string TextOf(const Ze_Variant& v) {
    const Ze_WString* text = v.GetConstStr();
    return text != nullptr && text->GetLength() > 0 ? std::u16string(*text, text->GetLength()) : std::u16string();
}

// What the text must be: the bytes before the first zero, decoded at once.
std::u16string Expected(const std::string& bytes, unsigned int cp) {
    // Without a zero, find gives npos and substr keeps all the bytes.
    const std::string text = bytes.substr(0, bytes.find('\0'));
    // In the code pages used here a byte never yields more than one UTF-16 unit, so the byte count
    // is room enough; the result is then cut to the units written.
    std::u16string out(text.size() + 1, u'\0');
    const int n =
        ZeToUnicode(out.data(), static_cast<int>(text.size()), text.data(), static_cast<int>(text.size()), cp);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

struct Outcome {
    bool served;
    Ze_Variant answer;
    std::size_t position;
};

Outcome ReadIt(const std::string& bytes, int wanted, int step, unsigned int cp, int failAt = -1) {
    PieceReader reader{bytes, step, failAt};
    Outcome outcome{false, {}, 0};
    // The reader is passed by reference, so the position read afterwards is the one the call
    // really advanced and not that of a copy.
    outcome.served = ZeReadTextInPlace(wanted, cp, std::ref(reader), outcome.answer);
    outcome.position = reader.position;
    return outcome;
}

TEST(TextReadInPlace, AnyPiecesGiveTheTextOfTheWhole) {
    const std::string tails[] = {"",
                                 "\xC3",
                                 "\xE2\x82",
                                 "\xF0\x9F\x98",
                                 "\xF0\x9F\x98\x80",
                                 "\x80\x80\x80\x80",
                                 "\xED\xA0\x80",
                                 "\xE9\x80\xFF",
                                 std::string("\xC3\0\xA9", 3),
                                 std::string("ab\0\xE2\x82\xAC", 6)};
    for (const unsigned int cp : {65001u, 1252u})
        for (const std::string& tail : tails)
            for (const std::size_t length : {0u, 1u, 15u, 16u, 17u, 40u})
                for (std::size_t at = 0; at <= length; ++at) {
                    // The tail is put at each place in a run of plain bytes, front and end
                    // included. Together with the lengths around 16 and the small steps, this
                    // splits its sequences at every inner byte.
                    std::string bytes(length, 'x');
                    bytes.insert(at, tail);
                    // With no bytes at all the answer is empty and not a string, which the last
                    // test covers.
                    if (bytes.empty())
                        continue;
                    for (const int step : {1, 2, 3, 4, 5, 16, 1 << 20}) {
                        SCOPED_TRACE(testing::Message() << "code page " << cp << ", " << bytes.size()
                                                        << " bytes, tail at " << at << ", step " << step);
                        const Outcome outcome = ReadIt(bytes, static_cast<int>(bytes.size()), step, cp);
                        ASSERT_TRUE(outcome.served);
                        EXPECT_EQ(outcome.answer.vt, ZE_VT_STRING);
                        EXPECT_EQ(TextOf(outcome.answer), Expected(bytes, cp));
                        EXPECT_EQ(outcome.position, bytes.size()) << "the bytes behind a zero are read too";
                    }
                }
}

TEST(TextReadInPlace, RandomBytesInRandomPieces) {
    // The seed is fixed and the standard defines this generator's output, so a failing round comes
    // back with the same bytes.
    std::mt19937 random(20261216);
    const int pieces[] = {0x41, 0x00, 0x80, 0xBF, 0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xFF};
    for (int round = 0; round < 400; ++round) {
        std::string bytes;
        const int n = 1 + static_cast<int>(random() % 300);
        for (int i = 0; i < n; ++i) {
            const unsigned r = random();
            // One byte in four is taken from the table, which is the only source of zeros; the
            // others range from 0x20 to 0xFF. The choice uses the low bits and the value the
            // higher ones, so the two do not depend on each other.
            bytes += static_cast<char>(r % 4 == 0 ? pieces[(r >> 8) % 12] : 0x20 + (r >> 8) % 0xE0);
        }
        const unsigned int cp = round % 2 == 0 ? 65001 : 1252;
        const int step = 1 + static_cast<int>(random() % 40);
        SCOPED_TRACE(testing::Message() << "round " << round << ", step " << step);
        const Outcome outcome = ReadIt(bytes, n, step, cp);
        EXPECT_EQ(TextOf(outcome.answer), Expected(bytes, cp));
    }
}

// A read smaller than the file takes just its bytes; a larger one stops at
// the end; nothing read, or a failed read, answers empty.
TEST(TextReadInPlace, SizesEndsAndFailures) {
    // 300000 + 2 + 300000 = 600002 bytes, with the two-byte character starting at offset 300000.
    const std::string bytes = std::string(300000, 'a') + "\xC3\xA9" + std::string(300000, 'b');
    struct Case {
        int wanted;
        int failAt;
        std::size_t position;
        std::u16string text;
    };
    // Reading 300001 bytes takes only the first half of that character, hence the U+FFFD. In the
    // last row calls 0 and 1 each deliver a full piece and call 2 fails: the position stays two
    // pieces in, but the text already read is dropped and the answer is empty.
    const Case cases[] = {
        {5, -1, 5, u"aaaaa"},
        {300001, -1, 300001, std::u16string(300000, u'a') + u"\uFFFD"},
        {700000, -1, bytes.size(), Expected(bytes, 65001)},
        {700000, 2, 2 * static_cast<std::size_t>(kZeTextReadPiece), u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wanted " << c.wanted << ", failing call " << c.failAt);
        // The step is larger than the file, so the reader never shortens a call and the sizes are
        // those the function under test asks for.
        const Outcome outcome = ReadIt(bytes, c.wanted, 1 << 30, 65001, c.failAt);
        ASSERT_TRUE(outcome.served);
        EXPECT_EQ(outcome.position, c.position);
        EXPECT_EQ(outcome.answer.vt, c.text.empty() ? ZE_VT_EMPTY : ZE_VT_STRING);
        EXPECT_EQ(TextOf(outcome.answer), c.text);
    }
    // Here the very first call returns 0, so there is no text to answer with.
    const Outcome atTheEnd = ReadIt("", 10, 1, 65001);
    EXPECT_EQ(atTheEnd.answer.vt, ZE_VT_EMPTY);
}

}  // namespace
