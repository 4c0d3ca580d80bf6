// The resource module's look-up (application folder, shared folder, the
// name as given) and its splash entry, with two small modules copied
// below a temporary device root.
#include "ze_start_splash.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "temp_device_root.h"

namespace {

using SplashCallsEntry = int (*)(int*);

class StartSplash : public ::testing::Test {
protected:
    // Copies a fixture module into a device folder under another name.
    void Place(const char* module, const std::string& deviceFolder, const std::string& fileName) {
        // The copy needs its folder to exist, and creating one that is already there is no error.
        // Copying onto an existing file throws, so a test can place a file name only once in each
        // folder.
        std::filesystem::create_directories(root_.host(deviceFolder));
        std::filesystem::copy_file(std::string(ZE_SPLASH_FIXTURE_DIR) + "/" + module + ".so",
                                   root_.host(deviceFolder + "/" + fileName));
    }
    // All three texts have the same type, so the compiler won't notice a swap: the name comes
    // first, then the application's folder, then the shared one.
    static Ze_StartSettings Settings(const char16_t* name, const char16_t* own, const char16_t* shared) {
        Ze_StartSettings settings;
        settings.resourceName = name;
        settings.keyComponentPath = own;
        settings.sharedComponentPath = shared;
        return settings;
    }

    // GoogleTest builds a new fixture object for each test, so modules placed by one test are not
    // in the root of the next.
    TempDeviceRoot root_;
};

TEST_F(StartSplash, TheModuleIsLookedForInTheApplicationFolderFirst) {
    // Both modules get the same file name but only SplashRes has the splash entry, so the splash
    // column tells which copy was loaded.
    Place("SplashRes", "own", "velmoRes.so");
    Place("PlainRes", "shared", "velmoRes.so");
    struct Case {
        Ze_StartSettings settings;
        bool loads;
        bool splash;
    };
    // The first case finds both copies and must take the one in "own". With "\\missing" the search
    // moves on to "shared", so the module loads but offers no splash. Folders are given with and
    // without a closing separator.
    const Case cases[] = {
        {Settings(u"velmoRes.dll", u"\\own", u"\\shared\\"), true, true},
        {Settings(u"VELMORES.DLL", u"", u"\\shared"), true, false},  // any letter case
        {Settings(u"velmoRes.dll", u"\\missing", u"\\shared"), true, false},
        {Settings(u"velmoRes.dll", u"", u""), false, false},
        {Settings(u"", u"\\own", u"\\shared"), false, false},
        {Settings(u"x:velmoRes.dll", u"\\own", u"\\shared"), false, false},  // never joined with a folder
    };
    for (const Case& c : cases) {
        Ze_ResourceModule module;
        EXPECT_EQ(module.Load(c.settings), c.loads);
        // This also runs after a failed load, where the splash must report itself unavailable.
        EXPECT_EQ(Ze_StartSplash(module.Get()).IsAvailable(), c.splash);
    }
}

TEST_F(StartSplash, ShowAndHideCallTheEntryOnce) {
    Place("SplashRes", "own", "velmoRes.so");
    Ze_ResourceModule module;
    ASSERT_TRUE(module.Load(Settings(u"velmoRes.dll", u"\\own", u"")));
    // The counter is looked up through the same module handle that the splash receives, so it sees
    // the calls made by Show and Hide.
    const auto calls = reinterpret_cast<SplashCallsEntry>(osl::GetProcAddress(module.Get(), "SplashCalls"));
    ASSERT_NE(calls, nullptr);
    Ze_StartSplash splash(module.Get());
    int mode = 0;

    splash.Hide();  // not shown: nothing called
    EXPECT_EQ(calls(&mode), 0);
    EXPECT_EQ(splash.Show(1), 1);
    EXPECT_TRUE(splash.IsShown());
    splash.Hide();
    splash.Hide();
    // One Show and one Hide make two calls; the second Hide adds none, and the last mode passed is
    // 0.
    EXPECT_EQ(calls(&mode), 2);
    EXPECT_EQ(mode, 0);
    EXPECT_FALSE(splash.IsShown());
}

TEST_F(StartSplash, AModuleWithoutTheEntryShowsNothing) {
    Place("PlainRes", "own", "res.so");
    Ze_ResourceModule module;
    ASSERT_TRUE(module.Load(Settings(u"res.dll", u"\\own", u"")));
    Ze_StartSplash splash(module.Get());
    EXPECT_EQ(splash.Show(1), 0);
    EXPECT_FALSE(splash.IsShown());
    // A splash built without a module answers 0 just as one whose module lacks the entry.
    EXPECT_EQ(Ze_StartSplash().Show(1), 0);
}

}  // namespace
