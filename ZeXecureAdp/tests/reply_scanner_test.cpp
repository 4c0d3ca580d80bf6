// The secured reply page read apart: page text and block ciphers in order,
// the pages taken as plain text, and "&nbsp;" only outside the blocks.
#include <gtest/gtest.h>

#include "reply_scanner.h"

namespace {

std::string Render(const std::vector<ReplyPart>& parts) {
    std::string text;
    for (const ReplyPart& part : parts)
        text += (part.isBlock ? "[" + part.text + "]" : part.text);
    return text;
}

TEST(ReplyScanner, ReadsPageTextAndBlocksInOrder) {
    const struct {
        const char* page;
        const char* parts;
    } cases[] = {
        {"a<SCRIPT>s += 'x1';\ns += 'x2';</SCRIPT>b<SCRIPT>s += 'y';</SCRIPT>c", "a[x1x2]b[y]c"},
        {"no blocks at all", "no blocks at all"},
        {"<SCRIPT>s += 'x';</SCRIPT>", "<SCRIPT>s += 'x';</SCRIPT>"},
        {"", ""},
        {"a<SCRIPT>s += 'x';", "a[x]"},
        {"a<SCRIPT>s += 'x</SCRIPT>b", "a[x</SCRIPT>]b"},
        {"a<SCRIPT>var s;</SCRIPT>", "a[]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Render(ScanReply(c.page)), c.parts) << c.page;
}

TEST(ReplyScanner, NbspGoesOnlyFromPageText) {
    EXPECT_EQ(WithoutNbsp("&nbsp;a&nbsp;&nbsp;b&nbsp"), "ab&nbsp");
    const auto parts = ScanReply("&nbsp;<SCRIPT>s += 'a&nbsp;b';</SCRIPT>&nbsp;");
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[1].text, "a&nbsp;b");
}

}  // namespace
