// Resources in code: lookups go to a loaded module's table first and to
// the program's own table after; menus and bitmaps become handles.
#include "osl/appfw/resources.h"

#include <gtest/gtest.h>

#include "osl/gdi/gdi.h"
#include "osl/modules/module.h"
#include "osl/ui/menu.h"
#include "test_support.h"

namespace osl {
namespace {

// Checks which of two tables answers a lookup. CResources starts with the program's own table; a
// loaded library's table is then set in front of it and later taken away. Several ids exist in
// both tables with different texts, so the text that comes back tells its source, while other ids
// exist in one table or in neither.
ResourceTable OwnResources() {
    ResourceTable table;
    table.strings[104] = u"Windows sockets initialization failed.";
    table.strings[128] = u"Own title";
    DialogTemplate about;
    about.id = 100;
    about.caption = u"About (own)";
    table.dialogs[100] = about;
    table.accelerators[128] = {{FVIRTKEY | FCONTROL, 0x74, 32778}};
    table.bitmaps[139] = {'B', 'M', 1, 2, 3};  // damaged
    return table;
}

// Loads a library for one test.
class LoadedModule {
public:
    explicit LoadedModule(const char* path) {
        // Widens the path byte by byte, which is right for ASCII paths only.
        std::u16string wide(path, path + std::char_traits<char>::length(path));
        m_module = LoadLibraryW(wide.c_str());
    }
    // Not copyable, since a copy would free the same library a second time.
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;
    ~LoadedModule() {
        if (m_module)
            FreeLibrary(m_module);
    }
    HMODULE Get() const { return m_module; }

private:
    HMODULE m_module = nullptr;
};

TEST(ResourcesTest, TheModuleComesFirstAndTheProgramFillsTheGaps) {
    ResourceTable own = OwnResources();
    CResources resources(&own);
    EXPECT_EQ(resources.LoadString(128), u"Own title");
    EXPECT_EQ(resources.LoadMenu(128), nullptr);

    LoadedModule module(APPFW_RESOURCE_FIXTURE);
    ASSERT_NE(module.Get(), nullptr);
    const ResourceTable* table = ResourceTableOfModule(module.Get());
    ASSERT_NE(table, nullptr);
    EXPECT_NE(GetProcAddress(module.Get(), "StartDialog"), nullptr);
    // The table belongs to the library, so it is taken out again below, before the library is
    // freed at the end of the test.
    resources.SetModuleTable(table);

    EXPECT_EQ(resources.LoadString(128), u"From the module");
    // Id 104 is missing from the module and comes from the own table; 999 is in neither and gives
    // an empty string.
    EXPECT_EQ(resources.LoadString(104), u"Windows sockets initialization failed.");
    EXPECT_EQ(resources.LoadString(999), u"");
    ASSERT_NE(resources.FindDialog(100), nullptr);
    EXPECT_EQ(resources.FindDialog(100)->caption, u"About (module)");
    EXPECT_EQ(resources.FindDialog(138), nullptr);
    ASSERT_NE(resources.FindAccelerators(128), nullptr);
    EXPECT_EQ(resources.FindAccelerators(128)->front().cmd, 32778);

    HMENU menu = resources.LoadMenu(128);
    ASSERT_NE(menu, nullptr);
    HMENU file = GetSubMenu(menu, 0);
    ASSERT_NE(file, nullptr);
    char16_t text[32] = {};
    GetMenuString(menu, 0, text, 32, MF_BYPOSITION);
    EXPECT_EQ(std::u16string(text), u"&File");
    EXPECT_EQ(GetMenuItemID(file, 0), 0xE141u);
    // The loaded menu belongs to the caller, who has to destroy it.
    DestroyMenu(menu);

    resources.SetModuleTable(nullptr);
    EXPECT_EQ(resources.LoadString(128), u"Own title");
}

TEST(ResourcesTest, ModulesWithoutATableAndDamagedBitmapsGiveNothing) {
    EXPECT_EQ(ResourceTableOfModule(nullptr), nullptr);
    LoadedModule plain(APPFW_MODULE_WITHOUT_TABLE);
    ASSERT_NE(plain.Get(), nullptr);
    EXPECT_EQ(ResourceTableOfModule(plain.Get()), nullptr);

    ResourceTable own = OwnResources();
    CResources resources(&own);
    // Id 139 has an entry whose bytes are no valid bitmap and 140 has no entry; both give null.
    EXPECT_EQ(resources.LoadBitmap(139), nullptr);
    EXPECT_EQ(resources.LoadBitmap(140), nullptr);
    // Built without any table, so lookups must cope with having nowhere to search.
    CResources empty;
    EXPECT_EQ(empty.FindDialog(100), nullptr);
    EXPECT_EQ(empty.LoadMenu(128), nullptr);
}

}  // namespace
}  // namespace osl
