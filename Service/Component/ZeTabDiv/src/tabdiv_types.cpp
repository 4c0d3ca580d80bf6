// The type names the plug-in serves, one row each.
#include "tabdiv_types.h"

#include "component_types.h"
#include "div/div.h"
#include "tab/tab.h"

namespace {
constexpr Ze_ComponentTypeRow kTypes[] = {
    {u"ZeTab", &ZeMakeComponent<Ze_Tab>},
    {u"ZeDiv", &ZeMakeComponent<Ze_DivHandler>},
};
}  // namespace

std::unique_ptr<Ze_Component> ZeTabDivCreateComponent(const char16_t* typeName) {
    return ZeCreateComponentOfType(typeName, kTypes);
}
