// The search of a plug-in's type table.
#include "component_types.h"

#include "ze_text.h"

// Tries the rows in order and makes the first whose name matches, ignoring case; a null or unknown
// name gives null.
std::unique_ptr<Ze_Component> ZeCreateComponentOfType(const char16_t* typeName, const Ze_ComponentTypeRow* rows,
                                                      std::size_t count) {
    if (typeName == nullptr)
        return nullptr;
    for (std::size_t i = 0; i < count; ++i)
        if (ze_stricmpW(typeName, rows[i].name) == 0)
            return rows[i].make();
    return nullptr;
}
