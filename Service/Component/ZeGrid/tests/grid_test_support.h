// What the grid tests share: UTF-8 views of texts and variants, and
// attribute writes by name.
#pragma once

#include <string>

#include "model/cell_attr.h"
#include "ze_string.h"
#include "ze_variant.h"

namespace grid_testing {

inline std::string Text8(const Ze_WString& text) {
    const Ze_AString narrow(text, -1, 65001);
    const char* chars = narrow;
    return chars != nullptr ? std::string(chars) : std::string();
}

inline std::string Text8(const Ze_Variant& value) {
    return Text8(value.ToString());
}

inline int Set(Ze_GridCell& cell, const char16_t* name, const char16_t* value) {
    const Ze_Variant v{Ze_WString(value)};
    return ZeGridSetCellAttr(&cell, name, &v);
}

inline std::string Get(const Ze_GridCell& cell, const char16_t* name) {
    Ze_Variant out;
    if (ZeGridGetCellAttr(cell, name, out) == 0)
        return "<unknown>";
    return Text8(out);
}

}  // namespace grid_testing
