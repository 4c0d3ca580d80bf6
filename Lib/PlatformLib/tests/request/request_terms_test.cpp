// Header lines from outside text: each well-formed "Name: value" line is
// kept once, in CR LF form; anything that could add to the request beyond
// one header, or rewrite how it is framed, is left out.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ze_request_terms.h"

namespace {

TEST(HeaderLines, WellFormedLinesAreKeptAndTheRestLeftOut) {
    struct Case {
        const char* text;
        const char* kept;
    } cases[] = {
        {"X-Token: abc", "X-Token: abc\r\n"},
        {"X-A: 1\r\nX-B: 2\r\n", "X-A: 1\r\nX-B: 2\r\n"},
        {"X-A: 1\nX-B:2", "X-A: 1\r\nX-B: 2\r\n"},
        {"X-A:   spaced value \t", "X-A: spaced value\r\n"},
        {"X-Empty:", "X-Empty: \r\n"},
        {"X-A: 1\r\n\r\nX-B: 2", "X-A: 1\r\nX-B: 2\r\n"},  // a blank line ends nothing
        {"X-A: a\rInjected: 1", ""},                       // a lone CR
        {"X-A: a\x01", ""},
        {"X-A: caf\xC3\xA9", ""},
        {"no colon", ""},
        {": no name", ""},
        {" X-Indented: 1", ""},
        {"X A: 1", ""},
        {"X-A(1): 1", ""},
        {"Host: elsewhere", ""},
        {"content-length: 5", ""},
        {"Transfer-Encoding: chunked", ""},
        {"CONNECTION: keep-alive", ""},
        {"Hosted: yes", "Hosted: yes\r\n"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZeHeaderLines(c.text), c.kept) << c.text;
}

TEST(HeaderLines, EachLineSplitsIntoNameAndValue) {
    std::vector<std::pair<std::string, std::string>> seen;
    ZeForEachHeader("Accept-Language: ko\r\nbad line\r\nX-Token:abc:def\r\n",
                    [&seen](std::string_view name, std::string_view value) { seen.emplace_back(name, value); });
    EXPECT_EQ(seen,
              (std::vector<std::pair<std::string, std::string>>{{"Accept-Language", "ko"}, {"X-Token", "abc:def"}}));
}

}  // namespace
