// The type names the plug-in serves, one row each.
#include "tabdiv_types.h"

#include "component_types.h"
#include "div/div.h"

namespace {
constexpr Ze_ComponentTypeRow kTypes[] = {
    {u"ZeDiv", &ZeMakeComponent<Ze_DivHandler>},
};
}  // namespace

std::unique_ptr<Ze_Component> ZeTabDivCreateComponent(const char16_t* typeName) {
    return ZeCreateComponentOfType(typeName, kTypes);
}
