// ze_localtx's command line: a full transaction's options, and the lines
// that are refused with a message.
#include <gtest/gtest.h>

#include "localtx_options.h"

namespace {

// These tests feed word lists to the parser and look at the filled record or the refusal. The
// helper puts a program name in front, because the parser skips the first word, and takes the list
// by value so that it can do so.
bool Parse(std::vector<const char*> words, ze_localtx::Options& options, std::string& error) {
    words.insert(words.begin(), "ze_localtx");
    return ze_localtx::ParseOptions(static_cast<int>(words.size()), words.data(), options, error);
}

TEST(LocalTxOptions, FullTransaction) {
    ze_localtx::Options options;
    std::string error;
    ASSERT_TRUE(Parse({"--library-dir", "/lib", "--driver", "ZeOdbcAdapt400", "--connection",
                       "DRIVER=SQLite3;Database=a", "--services", "/svc", "--var", "n=a=b", "--row",
                       "id=1,name=x' or 1=1 --", "--row", "id=2", "--trace", "app::insert"},
                      options, error))
        << error;
    // The connection text has equals signs and a semicolon of its own and must come through whole.
    EXPECT_EQ(options.connection, "DRIVER=SQLite3;Database=a");
    EXPECT_EQ(options.serviceId, "app::insert");
    ASSERT_EQ(options.variables.size(), 1u);
    EXPECT_EQ(options.variables[0].first, "n");
    EXPECT_EQ(options.variables[0].second, "a=b");
    ASSERT_EQ(options.rows.size(), 2u);
    ASSERT_EQ(options.rows[0].size(), 2u);
    // The cell is split at its first equals sign, so the quote, the second equals sign and the
    // dashes all stay in the value.
    EXPECT_EQ(options.rows[0][1].second, "x' or 1=1 --");
    EXPECT_TRUE(options.trace);
}

TEST(LocalTxOptions, RefusedLines) {
    // In order: no service id, two ids, an empty variable name, a cell without an equals sign, an
    // unknown option, and an option without its value. The unknown one is given a value so that it
    // gets past the missing-value check.
    const std::vector<std::vector<const char*>> lines = {
        {"--library-dir", "/lib", "--driver", "d", "--connection", "c"},
        {"--library-dir", "/lib", "--driver", "d", "--connection", "c", "a::b", "a::c"},
        {"--library-dir", "/lib", "--driver", "d", "--connection", "c", "--var", "=x", "a::b"},
        {"--library-dir", "/lib", "--driver", "d", "--connection", "c", "--row", "id", "a::b"},
        {"--library-dir", "/lib", "--driver", "d", "--connection", "c", "--bogus", "1", "a::b"},
        {"a::b", "--driver"},
    };
    for (const auto& line : lines) {
        ze_localtx::Options options;
        std::string error;
        EXPECT_FALSE(Parse(line, options, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
