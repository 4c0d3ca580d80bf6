// Debugger output: silent unless enabled, UTF-8 on standard error when it
// is.
#include "osl/kernel/debug_output.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Switches output through the ZE_DEBUG environment variable and captures standard error to see
// what was written. The variable is changed between calls in one process, so its value must take
// effect without a restart.
TEST(DebugOutput, SilentUnlessEnabled) {
    unsetenv("ZE_DEBUG");
    testing::internal::CaptureStderr();
    osl::OutputDebugStringW(u"hidden");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    setenv("ZE_DEBUG", "0", 1);
    testing::internal::CaptureStderr();
    osl::OutputDebugStringW(u"hidden");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(DebugOutput, WritesUtf8ToStandardErrorWhenEnabled) {
    setenv("ZE_DEBUG", "1", 1);
    testing::internal::CaptureStderr();
    osl::OutputDebugStringW(u"caf\u00e9 \u20ac\n");
    osl::OutputDebugStringW(nullptr);
    // The null call adds nothing to the captured text.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "caf\xc3\xa9 \xe2\x82\xac\n");
    unsetenv("ZE_DEBUG");
}

TEST(DebugOutput, Utf8OfSurrogates) {
    EXPECT_EQ(osl::Utf16ToUtf8(u"\U0001F600"), "\xf0\x9f\x98\x80");
    // Neither surrogate has its partner next to it, so each becomes U+FFFD, the bytes EF BF BD.
    const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC00, 0};
    // The literal is split because a hex escape takes in following hex digits: "\xbdb" would be
    // one escape.
    EXPECT_EQ(osl::Utf16ToUtf8(lone),
              "a\xef\xbf\xbd"
              "b\xef\xbf\xbd");
    EXPECT_EQ(osl::Utf16ToUtf8(nullptr), "");
}

}  // namespace
