// Number settings: only plain positive decimal numbers count; anything
// else leaves the caller's default.
#include <gtest/gtest.h>

#include <cstdlib>

#include "osl/kernel/number_setting.h"

namespace osl {
namespace {

// Sets an environment variable to each text in turn and compares what PositiveNumberSetting
// returns, where nullopt means the text does not count.
TEST(NumberSetting, OnlyPlainPositiveDecimalNumbersCount) {
    struct Case {
        const char* text;
        std::optional<std::uint64_t> expected;
    };
    // The largest accepted value is 2^64 - 1; the next number, 18446744073709551616, is refused
    // rather than wrapped to 0 or clamped.
    const Case cases[] = {
        {"1", 1},
        {"1073741824", 1073741824ull},
        {"18446744073709551615", 18446744073709551615ull},
        {"", std::nullopt},
        {"0", std::nullopt},
        {"-1", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"5k", std::nullopt},
        {"abc", std::nullopt},
        {"18446744073709551616", std::nullopt},
    };
    for (const Case& c : cases) {
        setenv("ZE_NUMBER_SETTING_TEST", c.text, 1);
        EXPECT_EQ(PositiveNumberSetting("ZE_NUMBER_SETTING_TEST"), c.expected) << '"' << c.text << '"';
    }
    unsetenv("ZE_NUMBER_SETTING_TEST");
    // An unset variable gives the same answer as an empty one.
    EXPECT_EQ(PositiveNumberSetting("ZE_NUMBER_SETTING_TEST"), std::nullopt);
}

}  // namespace
}  // namespace osl
