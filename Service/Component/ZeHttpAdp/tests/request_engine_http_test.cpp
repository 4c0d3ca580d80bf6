// The HTTP adapter under the request engine: the adapter manager loads the
// plug-in, and a form asked for over http comes back from the test peer on
// a worker thread and is delivered to its requester; a stop during a
// stalled transfer ends it at once.
#include <chrono>

#include "adapter_test_support.h"
#include "peer_process.h"
#include "request_test_support.h"
#include "ze_context_codes.h"
#include "ze_protocoladpwrap.h"

namespace {

class EngineHttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        files.Write("form.xml", "<Window><Button id='b'/></Window>");
        peer = std::make_unique<PeerProcess>("--root " + files.Path());
        ASSERT_NE(peer->Port(), 0);
        ASSERT_EQ(::setenv("ZE_DEVICE_ROOT", files.Path().c_str(), 1), 0);
        (void)adapters.Init(1, 5, u"Aldervane 1.0;test;240x320", Ze_WString(ZE_HTTPADP_PLUGIN_DIR), nullptr);
        const Ze_Result loaded = GetPlatformGlobalMng()->LoadComponentDll(Ze_WString(ZE_HTTPADP_PLUGIN_DIR), u"1000",
                                                                          u"", u"ZeHttpAdp", u"ZeHttpAdp");
        ASSERT_TRUE(loaded.GetLastCode() == 0 || loaded.GetLastCode() == ze_ErrLibraryLoaded);
        ASSERT_EQ(adapters.MakeDefaultAdaptor(nullptr).GetLastCode(), 0);
        // The program's container is the adapters' context; here the form's
        // own context stands in for it.
        for (int i = 0; i < adapters.GetCount(); ++i)
            adapters.GetSafeItem(i)->GetAdaptor()->SetContainer(&context);
        Ze_CacheInitInfo info;
        info.baseURL = Wide("http://127.0.0.1:" + std::to_string(peer->Port()) + "/");
        info.cacheDir = u"\\Cache";
        info.adapters = &adapters;
        manager.Init(info);
        requester.Initialize(&context);
    }
    void TearDown() override { manager.Clear(); }

    bool Finished(std::chrono::milliseconds limit = std::chrono::milliseconds(10000)) {
        return context.PumpUntil([&] { return manager.GetRequests().Count() == 0; }, limit);
    }

    ScratchDir files;
    std::unique_ptr<PeerProcess> peer;
    Ze_ProtocolAdpWrapMng adapters;
    Ze_CacheMng manager;
    HandOffContext context{manager};
    RecordingRequester requester{context.trail};
    Ze_VariableList variables;
};

TEST_F(EngineHttpTest, FormFetchedOverHttpIsDelivered) {
    const std::string url = "http://127.0.0.1:" + std::to_string(peer->Port()) + "/file/form.xml";
    ASSERT_EQ(manager.GetScript(&requester, Wide(url), variables, 0, 0).GetLastCode(), 0);
    ASSERT_TRUE(Finished());
    EXPECT_EQ(context.trail, (std::vector<std::string>{"busy1", "busy0", "stream", "release"}));
    EXPECT_EQ(requester.codes, std::vector<int>{0});
    EXPECT_EQ(requester.bodies, std::vector<std::string>{"<Window><Button id='b'/></Window>"});
}

TEST_F(EngineHttpTest, StopEndsAStalledTransfer) {
    const std::string url = "http://127.0.0.1:" + std::to_string(peer->Port()) + "/hostile/stall";
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(manager.GetScript(&requester, Wide(url), variables, 0, 0).GetLastCode(), 0);
    context.PumpUntil([] { return false; }, std::chrono::milliseconds(300));
    manager.Stop(nullptr, 0);
    ASSERT_TRUE(Finished());
    // Well inside the adapter's five-second receive wait.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
    EXPECT_TRUE(requester.bodies.empty() || requester.bodies[0].empty());
}

}  // namespace
