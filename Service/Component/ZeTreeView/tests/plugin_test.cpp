// The plug-in as the platform loads it: version 1000, one component for
// "PLATFORMCOMPONENT" in any letter case, nothing for other names, and
// objects handed back through FreeFrameObject.
#include <gtest/gtest.h>

#include "ze_component.h"
#include "ze_frameobject.h"
#include "ze_module.h"

namespace {

TEST(TreePlugin, MakesItsOneComponentByTypeName) {
    Ze_Module module;
    ASSERT_EQ(module.LoadFrameModule(Ze_WString(ZE_TREE_PLUGIN_DIR), u"ZeTreeViewU", 1000).GetLastCode(), 0);
    for (const char16_t* name : {u"ZeTreeView", u"", u"PLATFORMCOMPONENTS"})
        EXPECT_EQ(module.CreateFrameObject(name, nullptr), nullptr);
    void* object = module.CreateFrameObject(u"platformComponent", nullptr);
    ASSERT_NE(object, nullptr);
    auto* component = static_cast<Ze_Component*>(object);
    EXPECT_EQ(component->FindProperty(u"InnerImageCount", 1), 19);
    EXPECT_EQ(component->FindEvent(u"OnExpand"), component->FindEvent(99916));
    EXPECT_EQ(module.FreeFrameObject(nullptr, object), 1);
}

}  // namespace
