// The type names the plug-in serves, one row each.
#include "tabdiv_types.h"

#include "div/div.h"
#include "ze_text.h"

namespace {
using Factory = std::unique_ptr<Ze_Component> (*)();

template <class T>
std::unique_ptr<Ze_Component> Make() {
    return std::make_unique<T>();
}

struct TypeRow {
    const char16_t* name;
    Factory make;
};

constexpr TypeRow kTypes[] = {
    {u"ZeDiv", &Make<Ze_DivHandler>},
};
}  // namespace

std::unique_ptr<Ze_Component> ZeTabDivCreateComponent(const char16_t* typeName) {
    if (typeName == nullptr)
        return nullptr;
    for (const TypeRow& row : kTypes)
        if (ze_stricmpW(typeName, row.name) == 0)
            return row.make();
    return nullptr;
}
