// Dataset script members: the name tables, the conventions of the members,
// and the aggregates and searches, called directly and from expressions.
#include "ze_exprdataset.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "expr/expr_runner.h"
#include "script_host.h"
#include "ze_expr.h"

using ze_script_host::ToU16;
using ze_script_host::TraceContext;

namespace {

// The tests below count on these rows: the ages are 30, 20 and 40, which sum to 90, and the
// largest is in the last row, index 2.
Ze_Dataset People() {
    Ze_Dataset ds(0, 0);
    ds.SetId(Ze_WString(u"people"));
    ds.AddColumn(u"name", ZE_COL_STRING, 20, ZE_SUMM_NONE);
    ds.AddColumn(u"age", ZE_COL_INT, 4, ZE_SUMM_NONE);
    const std::pair<const char16_t*, int> rows[] = {{u"ann", 30}, {u"bob", 20}, {u"cy", 40}};
    for (const auto& [name, age] : rows) {
        // AppendRow returns the index of the new row, which the two cell writes need.
        const int r = ds.AppendRow(0);
        ds.SetColumn(r, 0, Ze_WString(name));
        ds.SetColumn(r, 1, age);
    }
    return ds;
}

class DatasetMembers : public ::testing::Test {
protected:
    // Finds the member by name in the method table, copies the arguments into a list and calls it
    // through the member pointer on the wrapper. The result comes back as the return value, and
    // the result code goes to code if the caller passed one.
    Ze_Variant Call(const char16_t* name, std::initializer_list<Ze_Variant> args = {}, int* code = nullptr) {
        Ze_ExprDataset::DSetMethod member = Ze_ExprDataset::GetDSetMethodFunc(name);
        EXPECT_NE(member, nullptr) << ToU16(Ze_WString(name)).size();
        Ze_VariantList list;
        for (const Ze_Variant& a : args)
            list.Add(a);
        Ze_Variant ret;
        // EXPECT_NE records the failure but does not stop the test, so a missing member has to
        // leave here before the pointer is used.
        if (member == nullptr)
            return ret;
        const int rc = (wrapper.*member)(&context, &list, ret).GetLastCode();
        if (code != nullptr)
            *code = rc;
        return ret;
    }
    Ze_Variant Eval(const char16_t* text) {
        Ze_Expr expr(text);
        Ze_Variant out;
        Ze_ExprRunner::Exec(expr, &context, out);
        return out;
    }

    // The order of these three matters: the wrapper is built from the addresses of the dataset and
    // the context, so it has to come after them, and it is destroyed before them.
    Ze_Dataset data = People();
    TraceContext context;
    Ze_ExprDataset wrapper{&data, &context};
};

TEST(DatasetMemberTables, EveryNameIsFoundInAnyCase) {
    const char16_t* methods[] = {u"AddColumn", u"addrow",  u"GETID",          u"GetNextrow", u"TotalCaseSum",
                                 u"Lookup",    u"SaveXML", u"SetTotalColumn", u"UnFilter",   u"SearchRowNF"};
    for (const char16_t* name : methods)
        EXPECT_NE(Ze_ExprDataset::GetDSetMethodFunc(name), nullptr);
    const char16_t* getters[] = {u"colcount",    u"constcount", u"count", u"rowcount", u"currow",  u"row",    u"rowpos",
                                 u"ROWPOSITION", u"firstrow",   u"id",    u"lastrow",  u"nextrow", u"prewrow"};
    for (const char16_t* name : getters)
        EXPECT_NE(Ze_ExprDataset::GetDSetGetPropFunc(name), nullptr);
    // Two spellings of one name must lead to the same function, not just to some function.
    EXPECT_EQ(Ze_ExprDataset::GetDSetGetPropFunc(u"ROWPOS"), Ze_ExprDataset::GetDSetGetPropFunc(u"rowpos"));
    EXPECT_NE(Ze_ExprDataset::GetDSetSetPropFunc(u"RowPosition"), nullptr);
    // "count" has a getter but no setter, so looking for one gives null, as an unknown or null
    // method name does.
    EXPECT_EQ(Ze_ExprDataset::GetDSetSetPropFunc(u"count"), nullptr);
    EXPECT_EQ(Ze_ExprDataset::GetDSetMethodFunc(u"NoSuchMethod"), nullptr);
    EXPECT_EQ(Ze_ExprDataset::GetDSetMethodFunc(nullptr), nullptr);
}

TEST_F(DatasetMembers, RowWordsAndCounts) {
    EXPECT_EQ(ToU16(Call(u"GetID").ToString()), u"people");
    EXPECT_EQ(Call(u"RowCount").ToInteger(), 3);
    EXPECT_EQ(Call(u"GetFirstrow").ToInteger(), 0);
    EXPECT_EQ(Call(u"GetLastrow").ToInteger(), 2);
    EXPECT_EQ(Call(u"GetPrewrow").ToInteger(), -2);  // no current row
    wrapper.SetRowPosition(2);
    EXPECT_EQ(Call(u"GetPrewrow").ToInteger(), 1);
    // From row 2, the last one, the next row is still 2.
    EXPECT_EQ(Call(u"GetNextrow").ToInteger(), 2);
    // Row 9 does not exist, yet its type is "normal". Leaving the argument out is what fails.
    EXPECT_EQ(ToU16(Call(u"GetRowType", {Ze_Variant(9)}).ToString()), u"normal");
    int code = 0;
    Call(u"GetRowType", {}, &code);
    // The constant does not fit a signed int, so it is cast to the type that GetLastCode's result
    // was stored in.
    EXPECT_EQ(code, static_cast<int>(0x83b01008));
}

TEST_F(DatasetMembers, CellsAndWrites) {
    // The arguments are row, column and value. A column may be given by name or by index, so the
    // value written through "age" is read back through index 1.
    EXPECT_EQ(Call(u"SetColumn", {Ze_Variant(1), Ze_Variant(u"age"), Ze_Variant(21)}).ToInteger(), 1);
    EXPECT_EQ(Call(u"GetColumn", {Ze_Variant(1), Ze_Variant(1)}).ToInteger(), 21);
    EXPECT_EQ(Call(u"GetColIndex", {Ze_Variant(u"age")}).ToInteger(), 1);
    // Constant columns are numbered from 0 apart from the ordinary ones: this one gets index 0
    // although the dataset already has two columns.
    EXPECT_EQ(Call(u"AddConstColumn", {Ze_Variant(u"k"), Ze_Variant(7)}).ToInteger(), 0);
    Call(u"SetConstColumn", {Ze_Variant(0), Ze_Variant(5)});
    EXPECT_EQ(Call(u"GetConstColumn", {Ze_Variant(u"k")}).ToInteger(), 5);
    // AddRow returns the index of the new row, 3 after rows 0 to 2.
    EXPECT_EQ(Call(u"AddRow").ToInteger(), 3);

    // This dataset has no columns, and AddRow refuses it with the same code as a missing argument
    // above.
    Ze_Dataset empty(0, 0);
    Ze_ExprDataset bare(&empty, &context);
    Ze_VariantList none;
    Ze_Variant ret;
    EXPECT_EQ((bare.*Ze_ExprDataset::GetDSetMethodFunc(u"AddRow"))(&context, &none, ret).GetLastCode(),
              static_cast<int>(0x83b01008));
}

TEST_F(DatasetMembers, FilterHidesRowsAndEmptyFilterShowsThemAgain) {
    Call(u"Filter", {Ze_Variant(u"age > 25")});
    // Ages 30 and 40 pass and 20 is hidden, so the count drops from 3 to 2.
    EXPECT_EQ(data.GetRowCount(), 2);
    Call(u"Filter", {Ze_Variant(u"nosuchname +")});  // fails to evaluate: hides nothing
    EXPECT_EQ(data.GetRowCount(), 3);
    Call(u"Filter", {Ze_Variant(u"age > 25")});
    Call(u"Filter", {Ze_Variant(u"")});
    EXPECT_EQ(data.GetRowCount(), 3);
}

TEST_F(DatasetMembers, AggregatesOfColumnsAndExpressions) {
    EXPECT_EQ(Call(u"Sum", {Ze_Variant(u"age")}).ToInteger(), 90);
    // "age * 2" is no column name, so it is evaluated for each row: 60 + 40 + 80 = 180, returned
    // as a double.
    const Ze_Variant doubled = Call(u"Sum", {Ze_Variant(u"age * 2")});
    EXPECT_EQ(doubled.vt, 5);
    EXPECT_DOUBLE_EQ(doubled.ToDouble(), 180.0);
    EXPECT_EQ(Call(u"Sum", {Ze_Variant(u"age"), Ze_Variant(3)}).vt, 5);  // start past the end
    // Starting at row 3 leaves no rows. Sum still returns a number type, while Max has nothing to
    // choose from and returns an empty value.
    EXPECT_EQ(Call(u"Max", {Ze_Variant(u"age"), Ze_Variant(3)}).vt, 0);
    EXPECT_EQ(Call(u"Max", {Ze_Variant(u"age + 0")}).ToInteger(), 40);
    EXPECT_EQ(Call(u"Min", {Ze_Variant(u"age + 0")}).ToInteger(), 20);
    EXPECT_EQ(Call(u"CaseCount", {Ze_Variant(u"age >= 30")}).ToInteger(), 2);
    // No age is above 99, so the average is empty rather than a division by zero.
    EXPECT_EQ(Call(u"CaseAvg", {Ze_Variant(u"age > 99"), Ze_Variant(u"age")}).vt, 0);
    EXPECT_EQ(Call(u"CountNF").ToInteger(), 3);
}

TEST_F(DatasetMembers, EmptyValuesDoNotResetMaxAndCaseSumKeepsDecimals) {
    const Ze_Variant empty;
    data.SetColumn(1, 1, &empty);  // bob's age empty
    // The parentheses make this an expression instead of a column name. Bob's empty age must be
    // passed over: taken as 0 it would become the minimum, but the smallest remaining age is 30.
    EXPECT_EQ(Call(u"Max", {Ze_Variant(u"(age)")}).ToInteger(), 40);
    EXPECT_EQ(Call(u"Min", {Ze_Variant(u"(age)")}).ToInteger(), 30);
    // The condition "1" holds in all three rows, so the sum is 3 * 0.75 = 2.25. Adding up in
    // integers would lose the fractions.
    const Ze_Variant sum = Call(u"CaseSum", {Ze_Variant(u"1"), Ze_Variant(u"0.75")});
    EXPECT_DOUBLE_EQ(sum.ToDouble(), 2.25);
}

TEST_F(DatasetMembers, Searches) {
    EXPECT_EQ(Call(u"SearchRow", {Ze_Variant(u"age == 40")}).ToInteger(), 2);
    // The row bounds are 0 and 2 with the end left out, so the match in row 2 is not seen.
    EXPECT_EQ(Call(u"SearchRow", {Ze_Variant(u"age == 40"), Ze_Variant(0), Ze_Variant(2)}).ToInteger(), -1);
    EXPECT_EQ(Call(u"FindRow", {Ze_Variant(u"name"), Ze_Variant(u"bob")}).ToInteger(), 1);
    // Without a value to look for the search answers -1.
    EXPECT_EQ(Call(u"FindRow", {Ze_Variant(u"name")}).ToInteger(), -1);
    // FindRowAs accepts part of the text in any case: "C" finds "cy".
    EXPECT_EQ(Call(u"FindRowAs", {Ze_Variant(u"name"), Ze_Variant(u"C")}).ToInteger(), 2);
    // The arguments are the column to search, the value to find and the column to return, so this
    // gives the age of "cy".
    EXPECT_EQ(Call(u"Lookup", {Ze_Variant(u"name"), Ze_Variant(u"cy"), Ze_Variant(u"age")}).ToInteger(), 40);

    Call(u"Filter", {Ze_Variant(u"age < 35")});
    // The filter hides the row with age 40, but this search looks at hidden rows too and finds it
    // at index 2.
    EXPECT_EQ(Call(u"SearchRowNF", {Ze_Variant(u"age == 40")}).ToInteger(), 2);
    EXPECT_EQ(data.GetRowCount(), 2);  // still filtered
}

TEST(DatasetMembersFromScripts, MethodsAndPropertiesAnyCase) {
    Ze_Dataset data = People();
    Ze_ExprContext form(nullptr, nullptr, &data);
    // Each expression reaches the form's dataset by its own route: bare method names, "curdata"
    // with a property, and "curdata" with a method. Double quotes inside the single-quoted
    // argument let a condition carry a text of its own.
    struct Case {
        const char16_t* expr;
        int value;
    } cases[] = {{u"sum('age')", 90},
                 {u"ROWCOUNT()", 3},
                 {u"curdata.rowcount", 3},
                 {u"curdata.CaseCount('age > 25')", 2},
                 {u"searchrow('name == \"cy\"')", 2}};
    for (const Case& c : cases) {
        Ze_Expr expr(c.expr);
        Ze_Variant out;
        Ze_ExprRunner::Exec(expr, &form, out);
        EXPECT_EQ(out.ToInteger(), c.value) << ToU16(Ze_WString(c.expr)).size();
    }
}

TEST_F(DatasetMembers, XmlRoundTrip) {
    const Ze_Variant xml = Call(u"SaveXML");
    ASSERT_FALSE(xml.ToString().IsEmpty());
    // The target starts without columns or rows, so the three rows counted at the end can only
    // have come from the XML.
    Ze_Dataset other(0, 0);
    Ze_ExprDataset target(&other, &context);
    Ze_VariantList args;
    args.Add(xml);
    Ze_Variant ret;
    (target.*Ze_ExprDataset::GetDSetMethodFunc(u"LoadXML"))(&context, &args, ret);
    EXPECT_EQ(other.GetRowCount(), 3);
}

}  // namespace
