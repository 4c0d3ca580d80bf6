// Process teardown with a transfer under way: the platform manager's Clear
// stops the running threaded request, joins its worker and frees it before
// the applications and libraries go (run under the sanitizers for leaks).
#include <stdlib.h>

#include <filesystem>

#include "request/request_test_support.h"
#include "ze_platformglobal.h"
#include "ze_protocoladpwrap.h"

namespace {

const Ze_WString kFixtureDir(ZE_ADAPTER_FIXTURE_DIR);

TEST(PlatformManagerClear, StopsAndFreesARunningThreadedRequest) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zeclr-XXXXXX").string();
    const std::filesystem::path root = ::mkdtemp(pattern.data());
    ::setenv("ZE_DEVICE_ROOT", root.c_str(), 1);
    // The adapters belong to an application of the manager, as in the
    // program, so that they go with it before the libraries are unloaded.
    Ze_PlatformGlobalMng& platform = *GetPlatformGlobalMng();
    Ze_ProtocolAdpWrapMng& adapters = platform.GetPlatformGlobal(u"loop://start.xml")->GetAdapterManager();
    (void)adapters.Init(2, 10, u"agent", kFixtureDir, nullptr);
    const Ze_NamedStrList path = Attributes({{u"Path", kFixtureDir}});
    (void)adapters.LoadProtocol(u"ZeLoopAdp", &path);
    ASSERT_EQ(adapters.CreateProtocol(u"loop", u"ZeLoopAdp", u"ZeLoopAdp", nullptr, nullptr, -1, 0).GetLastCode(), 0);
    Ze_CacheMng& cache = *platform.GetCacheMng();
    Ze_CacheInitInfo info;
    info.baseURL = u"loop://";
    info.cacheDir = u"\\Cache";
    info.adapters = &adapters;
    cache.Init(info);
    {
        HandOffContext context(cache);
        RecordingRequester requester(context.trail);
        requester.Initialize(&context);
        Ze_VariableList variables;
        // The "block" transfer waits inside the adapter until it is stopped.
        ASSERT_EQ(cache.GetScript(&requester, u"loop://block/form.xml", variables, 0, 0).GetLastCode(), 0);
        ASSERT_TRUE(context.PumpUntil([&] { return context.busyCount == 1; }));
        ASSERT_EQ(cache.GetRequests().Count(), 1);

        EXPECT_EQ(platform.Clear().GetLastCode(), 0);
        EXPECT_EQ(cache.GetRequests().Count(), 0);
        EXPECT_EQ(platform.Count(), 0);
        context.PumpBriefly();
        EXPECT_TRUE(requester.bodies.empty());
    }
    cache.Init(Ze_CacheInitInfo());
    ::unsetenv("ZE_DEVICE_ROOT");
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

}  // namespace
