// The plug-in as the loader sees it: the version, a calendar for
// "PLATFORMCOMPONENT" in any letter case and nothing for other names, and
// the release entry, which takes null too.
#include <gtest/gtest.h>

#include <memory>

#include "calendar.h"
#include "ze_frameobject.h"
#include "ze_module.h"

namespace {

TEST(CalendarPlugin, ModuleAnswersVersionAndMakesCalendars) {
    Ze_Module module;
    ASSERT_EQ(module.LoadFrameModule(Ze_WString(ZE_CALENDAR_PLUGIN_DIR), u"ZeCalendarU", 1000).GetLastCode(), 0);
    struct Case {
        const char16_t* name;
        bool made;
    };
    const Case cases[] = {
        {u"PLATFORMCOMPONENT", true}, {u"platformComponent", true}, {u"PLATFORMCOMPONENT ", false}, {u"", false},
        {u"ZeCalendar", false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Ze_Component> made(static_cast<Ze_Component*>(module.CreateFrameObject(c.name, nullptr)));
        EXPECT_EQ(made != nullptr, c.made) << Ze_AString(Ze_WString(c.name), -1, 65001).operator const char*();
        if (made != nullptr) {
            EXPECT_EQ(made->FindProperty(u"SelDateList", 1), 9);
            EXPECT_EQ(made->FindMethod(u"DropDown"), 1);
        }
    }
    void* object = module.CreateFrameObject(u"PLATFORMCOMPONENT", nullptr);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(module.FreeFrameObject(nullptr, object), 1);
    EXPECT_EQ(module.FreeFrameObject(nullptr, nullptr), 1) << "null is ignored";
}

}  // namespace
