// The statement scan: engine text, parameter names and into names for a
// table of statements, including words that merely contain "into"/"from".
#include <gtest/gtest.h>

#include "ze_adaptdb_codes.h"
#include "ze_sqlscan.h"

namespace {

// Each row of the table holds a statement, a bind method and the full result expected from
// ZeScanStatement, and one parameterised test compares all four parts. Two further tests build
// their input in code, for the name length limit and for output longer than its input. No database
// or fixture state is needed, so a new rule of the scan can be covered by adding a row.
struct ScanCase {
    const char16_t* text;
    int bindMethod;
    const char16_t* parsed;
    // Names in order of appearance with repeats kept, so ":id" used twice is listed twice; the
    // scan itself removes no duplicates.
    std::vector<std::u16string> params;
    std::vector<std::u16string> intos;
    bool returnsRows;
};

class SqlScanTable : public testing::TestWithParam<ScanCase> {};

TEST_P(SqlScanTable, GivesTextAndNames) {
    const ScanCase& c = GetParam();
    const Ze_SqlScan scan = ZeScanStatement(c.text, c.bindMethod);
    // Wrapped in a string so that the texts are compared by value.
    EXPECT_EQ(scan.text, std::u16string(c.parsed));
    EXPECT_EQ(scan.params, c.params);
    EXPECT_EQ(scan.intos, c.intos);
    EXPECT_EQ(scan.returnsRows, c.returnsRows);
}

// Blanks around a dropped part stay: removing a block comment between two blanks leaves both, and
// a line comment leaves the blank before it and its line break. In "x := :" each colon has an
// empty name and becomes two question marks, with "= " between them. The expected text writes some
// of these as \? because two question marks followed by "=" could be read as a trigraph.
INSTANTIATE_TEST_SUITE_P(
    Statements, SqlScanTable,
    testing::Values(
        ScanCase{u"select a, b into :x, :y from t where k = :k",
                 ze_AdbBindOrdered,
                 u"select a, b from t where k = ?",
                 {u"k"},
                 {u"x", u"y"},
                 true},
        ScanCase{u"update t set c = :c -- note\nwhere k = :k",
                 ze_AdbBindOrdered,
                 u"update t set c = ? \nwhere k = ?",
                 {u"c", u"k"},
                 {},
                 false},
        ScanCase{u"select ':no' from t /* :skip */ where k = :k",
                 ze_AdbBindOrdered,
                 u"select ':no' from t  where k = ?",
                 {u"k"},
                 {},
                 true},
        ScanCase{u"delete from t where a = :id or b = :id",
                 ze_AdbBindReplace,
                 u"delete from t where a = ?id? or b = ?id?",
                 {u"id", u"id"},
                 {},
                 false},
        // Row-returning by the leading word only.
        ScanCase{u"  SELECT 1", ze_AdbBindOrdered, u"  SELECT 1", {}, {}, true},
        ScanCase{u"(select 1)", ze_AdbBindOrdered, u"(select 1)", {}, {}, false},
        // "into" and "from" count only as whole words.
        ScanCase{u"select printout, hinton from t", ze_AdbBindOrdered, u"select printout, hinton from t", {}, {}, true},
        ScanCase{u"select a INTO :x FROM fromage", ze_AdbBindOrdered, u"select a FROM fromage", {}, {u"x"}, true},
        ScanCase{u"insert into t values (:a)", ze_AdbBindOrdered, u"insert into t values (?)", {u"a"}, {}, false},
        // A colon with no name, with method 3 a marker of two question marks.
        ScanCase{u"x := :", ze_AdbBindReplace, u"x ?\?= ?\?", {u"", u""}, {}, false},
        // Quoted colons, doubled quotes and a block comment left open.
        ScanCase{u"select 'it''s :a' from t where b = :b /* :c",
                 ze_AdbBindOrdered,
                 u"select 'it''s :a' from t where b = ? ",
                 {u"b"},
                 {},
                 true},
        // Names are ASCII letters, digits and underscores only.
        ScanCase{u"select * from t where a = :\u0161x and b = :a\u3131",
                 ze_AdbBindOrdered,
                 u"select * from t where a = ?\u0161x and b = ?\u3131",
                 {u"", u"a"},
                 {},
                 true},
        ScanCase{u"update t set a = :p-1", ze_AdbBindOrdered, u"update t set a = ?-1", {u"p"}, {}, false}));

TEST(SqlScan, LongNameKeepsSixtyFourUnitsAndLeavesTheRest) {
    std::u16string text(u"update t set a = :");
    // Of the 70 units 64 become the name, and the other 6 follow the marker as plain text.
    text.append(70, u'n');
    const Ze_SqlScan scan = ZeScanStatement(text, ze_AdbBindOrdered);
    // Stops the test here on a wrong count, since the next line reads element 0.
    ASSERT_EQ(scan.params.size(), 1u);
    EXPECT_EQ(scan.params[0], std::u16string(64, u'n'));
    std::u16string expected(u"update t set a = ?");
    expected.append(6, u'n');
    EXPECT_EQ(scan.text, expected);
}

TEST(SqlScan, OutputMayOutgrowItsInputWithoutLimit) {
    // No colon is followed by a name character, so each is a parameter with an empty name and
    // writes two question marks: 500 units in, 1000 out.
    const std::u16string colons(500, u':');
    const Ze_SqlScan scan = ZeScanStatement(colons, ze_AdbBindReplace);
    EXPECT_EQ(scan.text, std::u16string(1000, u'?'));
    EXPECT_EQ(scan.params.size(), 500u);
}

}  // namespace
