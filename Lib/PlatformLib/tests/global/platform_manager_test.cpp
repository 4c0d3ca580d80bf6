// The process-wide state of the platform library: the mode flags and their
// exports, the applications keyed by start URL, the window settings, and
// Clear.
#include <gtest/gtest.h>

#include <string>

#include "ze_cachemng.h"
#include "ze_platformglobal.h"
#include "ze_platformmode.h"
#include "ze_xmldom.h"

namespace {

// The first checks expect untouched process-wide flags, so a test that changes a mode has to put
// it back, as this one does. The free functions and the manager's methods reach the same flag, and
// the real mode is also passed on to the cache manager.
TEST(PlatformModes, StartValuesAndTheCacheManagersCopy) {
    EXPECT_EQ(IsRealMode(), 1);
    EXPECT_EQ(IsTraceMode(), 0);
    Ze_PlatformGlobalMng* manager = GetPlatformGlobalMng();
    EXPECT_EQ(manager->GetCacheMng()->IsRealMode(), 1);

    // Set through the free function and read through the manager, then the other way round below;
    // the cache manager's copy has to follow in both directions.
    SetRealMode(0);
    EXPECT_EQ(manager->IsRealMode(), 0);
    EXPECT_EQ(manager->GetCacheMng()->IsRealMode(), 0);
    manager->SetRealMode(1);
    EXPECT_EQ(IsRealMode(), 1);
    EXPECT_EQ(manager->GetCacheMng()->IsRealMode(), 1);

    SetTraceMode(1);
    EXPECT_EQ(manager->IsTraceMode(), 1);
    manager->SetTraceMode(0);
    EXPECT_EQ(IsTraceMode(), 0);
}

// The counts and indexes assume a manager without applications on entry, which is why these tests
// end by destroying what they created.
TEST(PlatformManager, ApplicationsByStartURL) {
    Ze_PlatformGlobalMng* manager = GetPlatformGlobalMng();
    Ze_PlatformGlobal* first = manager->GetPlatformGlobal(u"http://host/App.xml");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->IsExistPlatformGlobal(), 0);
    EXPECT_EQ(manager->GetPlatformGlobal(u"HTTP://HOST/app.xml"), first);
    // The flag was 0 after creation and turns 1 once a second lookup, differing just in case, has
    // found the same object.
    EXPECT_EQ(first->IsExistPlatformGlobal(), 1);
    Ze_PlatformGlobal* second = manager->GetPlatformGlobal(u"http://other/app.xml");
    EXPECT_NE(second, first);
    EXPECT_EQ(manager->Count(), 2);
    EXPECT_EQ(manager->FindPlatformGlobal(u"http://OTHER/app.xml"), 1);
    EXPECT_EQ(first->GetCacheMng(), manager->GetCacheMng());

    EXPECT_EQ(manager->DestroyPlatformGlobal(first).GetLastCode(), 0);
    // Null is accepted and answers 0 like a real application; the count below shows that it
    // removes nothing.
    EXPECT_EQ(manager->DestroyPlatformGlobal(nullptr).GetLastCode(), 0);
    EXPECT_EQ(manager->Count(), 1);
    // Removal closes the gap: the second application moves from index 1 to 0, and index 1 then
    // answers null.
    EXPECT_EQ(manager->GetItem(0), second);
    EXPECT_EQ(manager->GetItem(1), nullptr);
    EXPECT_EQ(manager->DestroyAllPlatformGlobal().GetLastCode(), 0);
    EXPECT_EQ(manager->Count(), 0);
    EXPECT_EQ(manager->Clear().GetLastCode(), 0);
}

TEST(PlatformManager, AnApplicationsGroupVariables) {
    Ze_PlatformGlobalMng* manager = GetPlatformGlobalMng();
    Ze_PlatformGlobal* application = manager->GetPlatformGlobal(u"app");
    Ze_XmlDOM dom;
    const char16_t* xml = u"<AppGroups><AppGroup Prefix='main'/><DataGroup Prefix='svc'/></AppGroups>";
    dom.Load(xml, static_cast<int>(std::char_traits<char16_t>::length(xml)));
    auto group = std::make_unique<Ze_AppGroup>();
    group->SetAppGroup(0, dom.FindTagRecurs(u"AppGroup", 0), u"device");
    // Taken before the move below, which empties the unique_ptr. The list keeps the same object,
    // so the pointer serves for comparisons until the application's Clear.
    Ze_AppGroup* main = group.get();
    application->GetAppGroupList().Add(std::move(group));
    auto data = std::make_unique<Ze_AppGroup>();
    data->SetDataGroup(dom.FindTagRecurs(u"DataGroup", 0));
    application->GetDataGroupList().Add(std::move(data));

    EXPECT_EQ(application->GetAppGroup(u"MAIN"), main);
    EXPECT_EQ(application->GetAppVariable(u"main"), main->GetVariableList());
    // The prefix "svc" belongs to a data group, and the variable lookup searches the application
    // groups alone.
    EXPECT_EQ(application->GetAppVariable(u"svc"), nullptr);
    EXPECT_NE(application->GetDataGroup(u"svc"), nullptr);
    application->Clear();
    EXPECT_EQ(application->GetAppGroup(u"main"), nullptr);
    manager->DestroyAllPlatformGlobal();
}

TEST(PlatformManager, WindowAndDefinitionSettings) {
    Ze_PlatformGlobalMng* manager = GetPlatformGlobalMng();
    EXPECT_EQ(manager->GetUseAutoDialFlag(), 1);
    EXPECT_EQ(manager->GetShowStatusBar(), 1);
    EXPECT_EQ(manager->GetShowTitleBar(), 1);
    EXPECT_EQ(manager->GetResizeFlag(), 0);
    EXPECT_EQ(manager->GetAboutScroll(), 0);
    EXPECT_EQ(manager->GetQuickViewFlag(), 0);
    EXPECT_EQ(manager->GetMainHwnd(), nullptr);
    EXPECT_EQ(manager->GetPumpHwnd(), nullptr);

    // The addresses of two local ints serve as distinct, non-null handles. Both settings return to
    // null before the array goes out of scope, so the manager keeps no dangling handle for later
    // tests.
    int windows[2] = {};
    manager->SetMainHwnd(reinterpret_cast<osl::HWND>(&windows[0]));
    manager->SetPumpHwnd(reinterpret_cast<osl::HWND>(&windows[1]));
    EXPECT_EQ(manager->GetMainHwnd(), reinterpret_cast<osl::HWND>(&windows[0]));
    EXPECT_EQ(manager->GetPumpHwnd(), reinterpret_cast<osl::HWND>(&windows[1]));
    manager->SetMainHwnd(nullptr);
    manager->SetPumpHwnd(nullptr);
}

}  // namespace
