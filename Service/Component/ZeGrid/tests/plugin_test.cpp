// The grid plug-in as the loader sees it: its version, a grid for
// "PLATFORMCOMPONENT" in any case and nothing for other names.
#include <gtest/gtest.h>

#include <memory>

#include "grid/grid.h"
#include "ze_frameobject.h"
#include "ze_module.h"

namespace {

TEST(GridPlugin, ModuleMakesGridsOnlyForItsTypeName) {
    Ze_Module module;
    ASSERT_EQ(module.LoadFrameModule(Ze_WString(ZE_GRID_PLUGIN_DIR), u"ZeGridU", 1000).GetLastCode(), 0);
    struct Case {
        const char16_t* name;
        bool made;
    };
    const Case cases[] = {
        {u"platformcomponent", true}, {u"PLATFORMCOMPONENT", true}, {u"PlatformComponent ", false}, {u"", false},
        {u"ZeGrid", false},
    };
    for (const Case& c : cases) {
        void* made = module.CreateFrameObject(c.name, nullptr);
        EXPECT_EQ(made != nullptr, c.made);
        if (made == nullptr)
            continue;
        auto* component = static_cast<Ze_Component*>(made);
        EXPECT_EQ(component->FindProperty(u"HeadBorder", 1), 122);
        EXPECT_EQ(component->FindMethod(u"SetFormat"), 310);
        EXPECT_EQ(module.FreeFrameObject(nullptr, made), 1);
    }
}

}  // namespace
