// Command lines split into arguments as the platform splits them.
#include "osl/kernel/process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace osl;

// Runs SplitCommandLine over a table of lines and compares whole argument lists, so a missing or
// extra empty argument fails too.
TEST(Process, SplitsACommandLineLikeThePlatform) {
    const struct {
        const char16_t* line;
        std::vector<std::u16string> arguments;
    } cases[] = {
        {u"prog a  b\tc", {u"prog", u"a", u"b", u"c"}},
        {u"prog \"\\Program Files\\x.so\" \"http://h/d\" WEB",
         {u"prog", u"\\Program Files\\x.so", u"http://h/d", u"WEB"}},
        {u"prog \"\"", {u"prog", u""}},
        {u"prog a\\\\\"b c\"", {u"prog", u"a\\b c"}},
        {u"prog a\\\"b", {u"prog", u"a\"b"}},
        {u"prog a\\b\\", {u"prog", u"a\\b\\"}},
        {u"  ", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitCommandLine(c.line), c.arguments);
    EXPECT_TRUE(SplitCommandLine(nullptr).empty());
}

}  // namespace
