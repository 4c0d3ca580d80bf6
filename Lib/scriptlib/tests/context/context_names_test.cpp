// The in-place column search must find what the dataset's own search finds,
// for every name against datasets of every size from none to many columns,
// with constant columns and in any letter case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "context/context_names.h"
#include "ze_dataset.h"

namespace {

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
            EXPECT_EQ(-1, ze_context_names::ColumnIndex(ds, nullptr));
        }
    }
}

}  // namespace
