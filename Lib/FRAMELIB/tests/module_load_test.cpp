// Loading fixture plug-ins: paths, the version test, exported objects and
// sharing of a loaded library.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "framelib_test_support.h"
#include "osl/kernel/event_errors.h"
#include "ze_framecodes.h"
#include "ze_frameobject.h"
#include "ze_service.h"

using namespace ze_frame_test;

namespace {

// IsLoaded asks the loader with RTLD_NOLOAD, so checking these files never loads them.
const std::string kServiceFile = FixtureFile("FxServiceU.so");
const std::string kAdaptorFile = FixtureFile("FxAdaptU.so");
const std::string kNoVersionFile = FixtureFile("FxNoVersionU.so");

TEST(ModulePath, BuildsTheFileNameFromDirectoryAndName) {
    struct Case {
        const char16_t* dir;
        const char16_t* name;
        const char16_t* path;
    } cases[] = {
        {u"/opt/App", u"ZeGridU", u"/opt/App/ZeGridU.so"},
        {u"/opt/App/", u"ZeGridU", u"/opt/App/ZeGridU.so"},
        {u"\\Program Files\\App\\", u"ZeGridU", u"\\Program Files\\App\\ZeGridU.so"},
        {u"/opt/App", u"ZeGridU.dll", u"/opt/App/ZeGridU.dll"},
        {u"/opt/App", u"ZeGridU.OCX", u"/opt/App/ZeGridU.OCX"},
        {nullptr, u"ZeGridU", u"ZeGridU.so"},
        {u"", u"ZeGridU", u"ZeGridU.so"},
    };
    // A separator is added only when the directory does not end in a slash or backslash, and .so
    // only when the name has no .dll or .OCX ending. None of these files is meant to load, but the
    // built path can still be read after the failure.
    for (const Case& c : cases) {
        Ze_Module module;
        const Ze_Result result = module.LoadFrameModule(c.dir, c.name, 1000);
        EXPECT_EQ(result.GetLastCode(), ZE_FRAME_LOADLIBRARY);
        EXPECT_EQ(Str(module.GetPath()), c.path);
        EXPECT_EQ(module.GetHandle(), nullptr);
    }
}

TEST(ModuleLoad, AcceptsTheAskedVersionWhateverTheLetterCase) {
    Ze_Module module;
    // The file is FxServiceU.so, so on a case-sensitive file system the lower-case name has to be
    // matched against what the directory holds.
    const Ze_Result result = module.LoadFrameModule(FixtureDir().c_str(), u"fxserviceu", 1000);
    EXPECT_EQ(result.GetLastCode(), 0);
    EXPECT_EQ(result.Count(), 0);
    EXPECT_NE(module.GetHandle(), nullptr);
    EXPECT_TRUE(IsLoaded(kServiceFile));
    module.FreeFrameModule();
    EXPECT_EQ(module.GetHandle(), nullptr);
    EXPECT_FALSE(IsLoaded(kServiceFile));
}

TEST(ModuleLoad, RefusesAnotherVersionWithADebugLineAndUnloads) {
    ::setenv("ZE_DEBUG", "1", 1);
    // ZE_DEBUG is set and stderr captured before the load, since the debug line is written while
    // the version is tested.
    testing::internal::CaptureStderr();
    Ze_Module module;
    const Ze_Result result = module.LoadFrameModule(FixtureDir().c_str(), u"FxAdaptU", 1000);
    const std::string debugOutput = testing::internal::GetCapturedStderr();
    ::unsetenv("ZE_DEBUG");

    EXPECT_EQ(result.GetLastCode(), ZE_FRAME_LOAD_FAILED);
    // The cause comes first and the general failure last, so GetLastCode gives
    // ZE_FRAME_LOAD_FAILED. The library reports 10000 where 1000 was asked.
    EXPECT_EQ(Codes(result), (std::vector<int>{ZE_FRAME_BAD_VERSION, ZE_FRAME_LOAD_FAILED}));
    EXPECT_NE(debugOutput.find("Invalid dll version arg_ver[1000] get_var[10000]"), std::string::npos) << debugOutput;
    EXPECT_EQ(module.GetHandle(), nullptr);
    EXPECT_FALSE(IsLoaded(kAdaptorFile));
    // The path outlives the refusal, so a caller can still name the file.
    EXPECT_EQ(Str(module.GetPath()), FixtureDir() + u"/FxAdaptU.so");
}

TEST(ModuleLoad, RefusesALibraryWithoutVersionExport) {
    Ze_Module module;
    const Ze_Result result = module.LoadFrameModule(FixtureDir().c_str(), u"FxNoVersionU", 1000);
    EXPECT_EQ(Codes(result), (std::vector<int>{ZE_FRAME_NO_VERSION, ZE_FRAME_LOAD_FAILED}));
    EXPECT_EQ(result.GetLastCode(), ZE_FRAME_LOAD_FAILED);
    EXPECT_EQ(module.GetHandle(), nullptr);
    EXPECT_FALSE(IsLoaded(kNoVersionFile));
}

TEST(ModuleLoad, ReportsAFailedLoadWithErrorCodeTextAndPath) {
    // The process id keeps test runs at the same time out of each other's directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("framelib_load_failures_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "JunkU.so") << "not a library";
    const std::string dirText = dir.string();
    const std::u16string dir16(dirText.begin(), dirText.end());

    struct Case {
        const char16_t* name;
        const char16_t* codeText;
    } cases[] = {
        {u"MissingU", u"0x0000007e"},  // no such file
        {u"JunkU", u"0x000000c1"},     // a file that is no library
    };
    for (const Case& c : cases) {
        Ze_Module module;
        const Ze_Result result = module.LoadFrameModule(dir16.c_str(), c.name, 1000);
        ASSERT_EQ(Codes(result), std::vector<int>{ZE_FRAME_LOADLIBRARY});
        EXPECT_EQ(Arg(result, 0, 0), c.codeText);
        const std::u16string reason = Arg(result, 0, 1);
        const std::u16string tail = u", " + Str(module.GetPath());
        // Only the closing comma and path are compared, not the loader's wording before them. This
        // check must come first: with a shorter reason the unsigned subtraction below would wrap
        // around.
        ASSERT_GT(reason.size(), tail.size());
        EXPECT_EQ(reason.substr(reason.size() - tail.size()), tail);
        EXPECT_EQ(module.GetHandle(), nullptr);
    }
    std::filesystem::remove_all(dir);
}

TEST(ModuleLoad, RefusesNamesThatLeaveTheDirectory) {
    // Every name below would reach the real fixture file if it were used as
    // a path; none may be loaded.
    const std::u16string inner = FixtureDir() + u"/inner";
    // Held in a variable because the table keeps bare pointers from c_str(), which are valid only
    // while this string lives.
    const std::u16string service = FixtureDir() + u"/FxServiceU";
    struct Case {
        std::u16string dir;
        const char16_t* name;
    } cases[] = {
        {inner, u"../FxServiceU"}, {inner, u"..\\FxServiceU"}, {u"/", service.c_str()}, {u"", service.c_str()},
        {FixtureDir(), u""},       {FixtureDir(), nullptr},    {FixtureDir(), u".."},
    };
    for (const Case& c : cases) {
        Ze_Module module;
        const Ze_Result result = module.LoadFrameModule(c.dir.c_str(), c.name, 1000);
        ASSERT_EQ(Codes(result), std::vector<int>{ZE_FRAME_LOADLIBRARY});
        // This code differs from the one for a missing file in the test above, so a refused name
        // can be told from a file that is not there.
        EXPECT_EQ(Arg(result, 0, 0), u"0x0000007b");
        EXPECT_EQ(module.GetHandle(), nullptr);
        EXPECT_FALSE(IsLoaded(kServiceFile));
    }
}

TEST(ModuleLoad, LoadingAgainFreesTheFirstLibrary) {
    Ze_Module module;
    ASSERT_EQ(module.LoadFrameModule(FixtureDir().c_str(), u"FxServiceU", 1000).GetLastCode(), 0);
    // 10000 is the version FxAdaptU reports, so this second load succeeds and must let go of the
    // first library by itself.
    ASSERT_EQ(module.LoadFrameModule(FixtureDir().c_str(), u"FxAdaptU", 10000).GetLastCode(), 0);
    EXPECT_FALSE(IsLoaded(kServiceFile));
    EXPECT_TRUE(IsLoaded(kAdaptorFile));
}

TEST(ModuleSharing, CopiesShareTheLibraryAndTheLastHolderUnloadsIt) {
    // Held by pointer so the test can destroy it while a copy lives on.
    auto first = std::make_unique<Ze_Module>();
    ASSERT_EQ(first->LoadFrameModule(FixtureDir().c_str(), u"FxServiceU", 1000).GetLastCode(), 0);
    Ze_Module second(*first);
    EXPECT_EQ(second.GetHandle(), first->GetHandle());
    // Copying raises the count from 1 to 2 and both share one handle.
    EXPECT_EQ(second.GetRefs(), 2);
    EXPECT_EQ(Str(second.GetPath()), Str(first->GetPath()));

    first->FreeFrameModule();
    EXPECT_TRUE(IsLoaded(kServiceFile));
    EXPECT_EQ(second.GetRefs(), 1);
    {
        Ze_Module third(second);
        // The first holder has already let go, so destroying it must not lower the count again.
        // The third copy gives back its own share at the end of the block, which leaves second as
        // the last holder.
        first.reset();
    }
    EXPECT_TRUE(IsLoaded(kServiceFile));
    second.FreeFrameModule();
    EXPECT_FALSE(IsLoaded(kServiceFile));
}

TEST(ModuleObjects, CreatesAndFreesThroughTheLibrary) {
    FixtureObserver observer(u"FxServiceU", 1000);
    ASSERT_EQ(observer.LoadCode(), 0);
    // The copy shares the observer's library. The observer keeps it loaded, so the counters inside
    // it can still be read after the object is gone.
    Ze_Module module(observer.Module());
    void* object = module.CreateFrameObject(u"platformcomponent", nullptr);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(observer.Counters().created, 1);
    EXPECT_EQ(module.FreeFrameObject(nullptr, object), 1);
    EXPECT_EQ(observer.Counters().freedByExport, 1);
    // One destruction in total: the library's free export did it, so the caller must not delete
    // the object as well.
    EXPECT_EQ(observer.Counters().destroyed, 1);
}

TEST(ModuleObjects, AnUnknownNameGivesNullAndTheTwoNameFormIsNotTried) {
    Ze_Module module;
    ASSERT_EQ(module.LoadFrameModule(FixtureDir().c_str(), u"FxServiceU", 1000).GetLastCode(), 0);
    EXPECT_EQ(module.CreateFrameObject(u"ZeButton", u"second"), nullptr);
}

TEST(ModuleObjects, WithoutAFreeExportTheObjectIsLeftToTheCaller) {
    FixtureObserver observer(u"FxAdaptU", ze_FrameVersionAdaptDb);
    ASSERT_EQ(observer.LoadCode(), 0);
    void* object = observer.Module().CreateFrameObject(u"ADAPTDB", nullptr);
    ASSERT_NE(object, nullptr);
    // 0 leaves the object for the caller to delete, the case that FreeService and FreeWorker
    // handle in their wrappers.
    EXPECT_EQ(observer.Module().FreeFrameObject(nullptr, object), 0);
    EXPECT_EQ(observer.Counters().destroyed, 0);
    delete static_cast<Ze_Service*>(object);
    EXPECT_EQ(observer.Counters().destroyed, 1);
}

TEST(ModuleObjects, NothingLoadedMakesNothing) {
    Ze_Module module;
    // Any non-null address will do, as no library is there to receive it.
    int object = 0;
    EXPECT_EQ(module.CreateFrameObject(u"PLATFORMCOMPONENT", nullptr), nullptr);
    EXPECT_EQ(module.FreeFrameObject(nullptr, &object), 0);
    EXPECT_EQ(module.FreeFrameModule().GetLastCode(), 0);
}

}  // namespace
