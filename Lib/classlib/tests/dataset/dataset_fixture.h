// Small datasets and readers shared by the dataset tests.
#pragma once

#include <string>
#include <vector>

#include "ze_dataset.h"

namespace ze_dataset_test {

inline std::u16string Text(const Ze_WString& s) {
    const char16_t* p = s;
    return p ? std::u16string(p) : std::u16string();
}

inline std::u16string CellText(const Ze_Variant* v) {
    return v ? Text(v->ToString()) : u"<absent>";
}

inline std::vector<unsigned char> Bytes(const Ze_Buffer& b) {
    const unsigned char* p = b.GetPtr(0);
    return p ? std::vector<unsigned char>(p, p + b.GetLength()) : std::vector<unsigned char>();
}

inline Ze_Buffer BufferOf(const std::vector<unsigned char>& bytes) {
    return Ze_Buffer(bytes.data(), static_cast<long>(bytes.size()));
}

// Columns name (STRING) and age (INT), unsorted, one row per name.
inline Ze_Dataset People(std::initializer_list<std::pair<const char16_t*, int>> rows) {
    Ze_Dataset ds(0, 0);
    ds.SetId(Ze_WString(u"people"));
    ds.AddColumn(u"name", ZE_COL_STRING, 20, ZE_SUMM_NONE);
    ds.AddColumn(u"age", ZE_COL_INT, 4, ZE_SUMM_NONE);
    for (const auto& [name, age] : rows) {
        const int r = ds.AppendRow(0);
        ds.SetColumn(r, 0, Ze_WString(name));
        ds.SetColumn(r, 1, age);
    }
    return ds;
}

// The texts of column col over the visible rows ("G<level>" for group rows).
inline std::vector<std::u16string> Column(const Ze_Dataset& ds, int col) {
    std::vector<std::u16string> out;
    for (int r = 0; r < ds.GetRowCount(); ++r) {
        if (ds.GetRowType(r) == ZE_ROW_GROUP)
            out.push_back(u"G" + Text(Ze_WString::FromInteger(ds.GetRowLevel(r))));
        else
            out.push_back(CellText(ds.GetColumn(r, col)));
    }
    return out;
}

}  // namespace ze_dataset_test
