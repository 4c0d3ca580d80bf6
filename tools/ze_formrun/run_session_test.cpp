// The runner's request pump: a threaded request of the shown form, made by
// a worker of the "loop" test adapter, is counted busy, delivered to its
// requester and released through the pump the session made, all on the
// runner's own message loop.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "osl/display/display.h"
#include "osl/kernel/thread.h"
#include "osl/ui/message_loop.h"
#include "run_session.h"
#include "ze_cachemng.h"
#include "ze_commparam.h"
#include "ze_protocoladpwrap.h"

namespace {

// The test serves a temporary folder through an adapter manager of its own, hands that manager to
// the process's cache, and opens a minimal form in a session. A script request then goes out for a
// requester tied to the form's container, and messages are dispatched by hand until the request
// list is empty. The requester's notes, the list and the pump's busy count are compared at the
// end.
Ze_WString Wide(const std::string& text) {
    return Ze_WString(text.c_str(), -1, 65001);
}

class NotingRequester : public Ze_CommBase {
public:
    void SetStream(Ze_CommParam* request) override {
        // The reply may convert to a null pointer, which a string cannot be built from, so an
        // empty literal stands in. Passing the length keeps zero bytes inside a body.
        const char* data = request->reply;
        bodies.emplace_back(data != nullptr ? data : "", static_cast<std::size_t>(request->reply.GetLength()));
    }
    void SetDSList(Ze_CommParam*) override {}
    void SetNextData(Ze_CommParam*) override {}
    std::vector<std::string> bodies;
};

TEST(RunSessionPump, ThreadedRequestIsDeliveredAndReleasedThroughTheRunnersPump) {
    ::setenv("ZE_DISPLAY", "headless", 1);
    osl::display::Install();
    // mkdtemp writes the final name over the X's, so the pattern must be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "zerun-XXXXXX").string();
    const std::filesystem::path root = ::mkdtemp(pattern.data());
    ::setenv("ZE_DEVICE_ROOT", root.c_str(), 1);
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete before anything reads them.
    std::ofstream(root / "form.xml") << "<Window><Form Id=\"main\"></Form></Window>";
    std::ofstream(root / "reply.txt") << "hello";

    Ze_ProtocolAdpWrapMng adapters;
    (void)adapters.Init(2, 10, u"agent", Wide(ZE_ADAPTER_FIXTURE_DIR), nullptr);
    Ze_NamedStrList path;
    path.AddStr(Ze_WString(u"Path"), Wide(ZE_ADAPTER_FIXTURE_DIR), 0);
    (void)adapters.LoadProtocol(u"ZeLoopAdp", &path);
    Ze_NamedStrList settings;
    settings.AddStr(Ze_WString(u"Root"), Wide(root.string()), 0);
    ASSERT_EQ(adapters.CreateProtocol(u"loop", u"ZeLoopAdp", u"ZeLoopAdp", &settings, nullptr, -1, 0).GetLastCode(), 0);
    Ze_CacheMng& cache = *GetPlatformGlobalMng()->GetCacheMng();
    Ze_CacheInitInfo info;
    info.baseURL = u"loop://";
    info.cacheDir = u"\\Cache";
    info.adapters = &adapters;
    cache.Init(info);
    {
        std::FILE* out = std::tmpfile();
        ze_formrun::RunSession session(ze_formrun::Options{}, out);
        ASSERT_TRUE(session.Open((root / "form.xml").string()));
        ASSERT_NE(session.GetContainer(), nullptr);
        NotingRequester requester;
        requester.Initialize(session.GetContainer());
        Ze_VariableList variables;
        // A zero code here is only the start of the request; the body reaches the requester later,
        // while the loop below dispatches.
        ASSERT_EQ(cache.GetScript(&requester, u"loop://reply.txt", variables, 0, 0).GetLastCode(), 0);

        // The time limit turns a lost delivery into failed expectations instead of a hang.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (cache.GetRequests().Count() > 0 && std::chrono::steady_clock::now() < deadline) {
            osl::MSG message;
            // PeekMessage returns at once when the queue is empty, so the deadline keeps being
            // checked while the worker runs.
            while (osl::PeekMessage(&message, nullptr, 0, 0, osl::PM_REMOVE))
                (void)osl::DispatchMessage(&message);
            osl::Sleep(1);
        }
        EXPECT_EQ(cache.GetRequests().Count(), 0);
        EXPECT_EQ(requester.bodies, std::vector<std::string>{"hello"});
        EXPECT_EQ(session.GetRequestPump().GetBusyCount(), 0);
        std::fclose(out);
    }
    // The cache was given a pointer to the local adapter manager, so it is set up afresh before
    // that manager is destroyed.
    cache.Init(Ze_CacheInitInfo());
    ::unsetenv("ZE_DEVICE_ROOT");
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

}  // namespace
