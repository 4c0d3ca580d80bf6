// The plug-in as the loader sees it: the version, a chart for
// "PLATFORMCOMPONENT" in any letter case and nothing for other names, and
// the release entry, which takes null too.
#include <gtest/gtest.h>

#include <memory>

#include "chart.h"
#include "ze_frameobject.h"
#include "ze_module.h"

namespace {

TEST(ChartPlugin, ModuleAnswersVersionAndMakesCharts) {
    Ze_Module module;
    ASSERT_EQ(module.LoadFrameModule(Ze_WString(ZE_CHART_PLUGIN_DIR), u"ZeChartU", 1000).GetLastCode(), 0);
    struct Case {
        const char16_t* name;
        bool made;
    };
    const Case cases[] = {
        {u"PLATFORMCOMPONENT", true}, {u"platformcomponent", true}, {u"PLATFORMCOMPONENT ", false}, {u"", false},
        {u"ZeChart", false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Ze_Component> made(static_cast<Ze_Component*>(module.CreateFrameObject(c.name, nullptr)));
        EXPECT_EQ(made != nullptr, c.made) << Ze_AString(Ze_WString(c.name), -1, 65001).operator const char*();
    }
    void* object = module.CreateFrameObject(u"PLATFORMCOMPONENT", nullptr);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(module.FreeFrameObject(nullptr, object), 1);
    EXPECT_EQ(module.FreeFrameObject(nullptr, nullptr), 1) << "null is ignored";
}

}  // namespace
