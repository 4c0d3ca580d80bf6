// The in-place column search must find what the dataset's own search finds,
// for every name against datasets of every size from none to many columns,
// with constant columns and in any letter case; and the first look at a
// reserved word must never turn away a name the table's search finds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "context/context_names.h"
#include "ze_dataset.h"
#include "ze_exprcontext.h"

namespace {

// Builds the column name for k from the digits of k * 7 % 23, with an x added for even k. Since 23
// is odd, k and k + 23 share their digits but differ in the x, so the numbers used here give no
// duplicates: 0 gives "c0x", 1 gives "c7" and 23 gives "c0".
std::u16string Name(int k) {
    std::u16string name = u"c";
    for (char digit : std::to_string(k * 7 % 23))
        name.push_back(static_cast<char16_t>(digit));
    if (k % 2 == 0)
        name.push_back(u'x');
    return name;
}

TEST(ContextNames, ColumnSearchFindsWhatTheDatasetFinds) {
    std::vector<std::u16string> probes = {u"", u"C0X", u"zz", u"a", u"const1", u"CONST0"};
    // The probes reach k = 29 while a dataset gets at most 24 columns, so every size is asked for
    // names it has not got. "C0X" is Name(0) in another letter case.
    for (int k = 0; k < 30; ++k)
        probes.push_back(Name(k));
    for (int columns = 0; columns <= 24; ++columns) {
        for (bool constants : {false, true}) {
            Ze_Dataset ds;
            for (int k = 0; k < columns; ++k)
                ds.AddColumn(Name(k).c_str(), ZE_COL_INT, 4, ZE_SUMM_NONE);
            if (constants) {
                ds.AddConstColumn(u"const0", Ze_Variant(1));
                ds.AddConstColumn(u"const1", Ze_Variant(2));
            }
            for (const std::u16string& probe : probes) {
                EXPECT_EQ(ds.GetColIndex(probe.c_str()), ze_context_names::ColumnIndex(ds, probe.c_str()))
                    << columns << " columns, " << std::string(probe.begin(), probe.end());
            }
            // A null name is a miss, even in a dataset without columns.
            EXPECT_EQ(-1, ze_context_names::ColumnIndex(ds, nullptr));
        }
    }
}

TEST(ContextNames, TheFirstLookNeverTurnsAwayAReservedWord) {
    std::vector<std::u16string> names;
    for (const _EXPR_RSVFUNC_INFO& row : Ze_ExprContext::_RsvFuncTable) {
        std::u16string name(row.name);
        names.push_back(name);
        // The table's own spelling went in first; this turns the copy into upper case by hand,
        // touching just a to z.
        for (char16_t& c : name)
            c = c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
        names.push_back(name);
    }
    // Puts each code unit from 1 to 0x17F before "ow". Most of these are ordinary names, but r and
    // R make the reserved word "row".
    for (char16_t c = 1; c < 0x180; ++c)
        names.push_back(std::u16string(1, c) + u"ow");
    int turnedAway = 0;
    for (const std::u16string& name : names) {
        const int row = Ze_ExprContext::FindReservedFuncIdx(Ze_ExprContext::_RsvFuncTable, 18, name.c_str());
        // The check runs one way: a name the table finds must pass the first look, while a name
        // that passes may still be missing from the table.
        if (row >= 0) {
            EXPECT_TRUE(ze_context_names::MayBeReservedWord(name.c_str())) << row;
        }
        turnedAway += ze_context_names::MayBeReservedWord(name.c_str()) ? 0 : 1;
    }
    // A first look that accepted every name would pass the loop above, so at least one name has to
    // be turned away.
    EXPECT_GT(turnedAway, 0);
    EXPECT_TRUE(ze_context_names::MayBeReservedWord(u""));
}

TEST(ContextNames, VariableSearchFindsWhatFindIdFinds) {
    for (int sorted : {0, 1}) {
        Ze_VariableList vars(sorted);
        // Added out of alphabetical order and in mixed case, so a sorted list has to place them
        // itself and both searches must ignore case to find "delta".
        for (const char16_t* name : {u"beta", u"Alpha", u"gamma", u"alpha2", u"Delta"})
            vars.AddVariable(name, Ze_Variant(1));
        for (const char16_t* probe : {u"alpha", u"ALPHA2", u"delta", u"epsilon", u"b", u"gamma", u""}) {
            const Ze_WString name(probe);
            EXPECT_EQ(vars.FindId(probe), ze_context_names::VariableIndex(vars, name)) << sorted;
        }
        EXPECT_EQ(-1, ze_context_names::VariableIndex(vars, Ze_WString()));
    }
    // A list without variables has to give a miss as well.
    EXPECT_EQ(-1, ze_context_names::VariableIndex(Ze_VariableList(), Ze_WString(u"a")));
}

}  // namespace
