// The "key=value;" connection string reader.
#include <gtest/gtest.h>

#include <vector>

#include "osl/data/connection_string.h"

namespace {

using Entries = std::vector<osl::ConnectionProperty>;

// Feeds strings to ConnectionProperties::Parse and compares the entries it returns, in order and
// with duplicates kept. Malformed strings must give no result and a filled problem text instead.
// Lookups through Find then show how repeated keys and letter case are settled on top of that
// list.
TEST(ConnectionString, ReadsEntries) {
    const struct {
        const char16_t* text;
        Entries expected;
    } cases[] = {
        {u"", {}},
        {u" ; ;; ", {}},
        {u"Data Source=\\db\\a.db", {{u"Data Source", u"\\db\\a.db"}}},
        {u"Provider=Local;Data Source=x.db;", {{u"Provider", u"Local"}, {u"Data Source", u"x.db"}}},
        {u"  Key  =  spaced value  ;", {{u"Key", u"spaced value"}}},
        {u"Empty=;Next=1", {{u"Empty", u""}, {u"Next", u"1"}}},
        {u"Expr=a=b", {{u"Expr", u"a=b"}}},
        {u"Q='a;b=c' ; R=\"x\"", {{u"Q", u"a;b=c"}, {u"R", u"x"}}},
        {u"Q='it''s'", {{u"Q", u"it's"}}},
        {u"Q=\"say \"\"hi\"\"\"", {{u"Q", u"say \"hi\""}}},
        {u"Q=\"'\"", {{u"Q", u"'"}}},
        {u"Q=a'b", {{u"Q", u"a'b"}}},  // a quote inside a plain value is a character
        {u"K=1;K=2", {{u"K", u"1"}, {u"K", u"2"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::u16string(c.text)));
        std::u16string problem;
        const auto properties = osl::ConnectionProperties::Parse(c.text, problem);
        ASSERT_TRUE(properties.has_value()) << ::testing::PrintToString(problem);
        EXPECT_EQ(properties->Entries(), c.expected);
    }
}

TEST(ConnectionString, RefusesMalformedText) {
    // A part without "=", an empty key, an unclosed quote and text after a closing quote are
    // refused. In Q='a'' the doubled quote stands for one quote character, so the value is still
    // open at the end.
    for (const char16_t* text : {u"Data Source", u"a=1;junk;b=2", u"=value", u"  =value", u"Q='open", u"Q=\"open''",
                                 u"Q='closed' trailing", u"Q='a''"}) {
        SCOPED_TRACE(::testing::PrintToString(std::u16string(text)));
        std::u16string problem;
        EXPECT_FALSE(osl::ConnectionProperties::Parse(text, problem).has_value());
        EXPECT_FALSE(problem.empty());
    }
}

TEST(ConnectionString, FindsKeysIgnoringCaseAndTakesTheLastValue) {
    std::u16string problem;
    const auto properties =
        osl::ConnectionProperties::Parse(u"DATA SOURCE=first;mode=Read;data source=second", problem);
    ASSERT_TRUE(properties.has_value());
    ASSERT_NE(properties->Find(u"Data Source"), nullptr);
    // Parse keeps both entries, so it is Find that prefers the later one: "second", not "first".
    EXPECT_EQ(*properties->Find(u"Data Source"), u"second");
    ASSERT_NE(properties->Find(u"MODE"), nullptr);
    EXPECT_EQ(*properties->Find(u"MODE"), u"Read");
    // Only case is ignored: the space inside "Data Source" is part of the key.
    EXPECT_EQ(properties->Find(u"DataSource"), nullptr);
}

}  // namespace
