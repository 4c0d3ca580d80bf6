// Requests through the engine with the "loop" test adapter and the
// program's request pump on the headless display:
//  - the hand-off of a threaded request with an empty reply (worker
//    started, busy, delivery and release on the pump window), the first
//    request of a run apart from the steady state;
//  - a cache hit of a 4 KB and a 64 KB form in real mode, served by the
//    engine from its cache file and delivered to the requester (in the
//    calling thread), beside reading and inflating the same body from a
//    zlib file in the same folder.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "form_body_zlib.h"
#include "headless_form_host.h"
#include "loop_adapter_host.h"
#include "osl/kernel/thread.h"
#include "osl/ui/message_loop.h"
#include "ze_appgroup.h"
#include "ze_cachemng.h"
#include "ze_commparam.h"
#include "ze_win32requestpump.h"
#include "ze_xmldom.h"

namespace {

// Counts the bytes delivered to it.
class CountingRequester : public Ze_CommBase {
public:
    void SetStream(Ze_CommParam* request) override { delivered += request->reply.GetLength(); }
    void SetDSList(Ze_CommParam*) override {}
    void SetNextData(Ze_CommParam*) override {}
    long delivered = 0;
};

// A device root, the loop adapter answering from canned files in it, a
// cache manager in real mode with the group "main" (static level), and the
// form host whose hand-offs go to a request pump over that manager.
class RequestBench : private HeadlessFormHost {
public:
    RequestBench(const char16_t* sync, const char16_t* useCache)
        : HeadlessFormHost(u"bench"),
          m_pump(m_cache),
          m_loop("zereqbench", ZE_ADAPTER_FIXTURE_DIR, {{u"Sync", sync}, {u"UseCache", useCache}}) {
        shell.mainWindow = m_pump.GetHandle();
        shell.pumpWindow = m_pump.GetHandle();
        m_loop.Connect(m_cache);
        m_cache.SetRealMode(1);
        const Ze_WString xml(u"<AppGroup Prefix='main' CacheLevel='static'><Script Baseurl='loop://'/></AppGroup>");
        Ze_XmlDOM dom;
        (void)dom.Load(xml, xml.GetLength());
        (void)m_group.SetAppGroup(1252, dom.FindTagRecurs(u"AppGroup", 0), m_cache.GetAgentInfo());
        m_cache.SetAppGroup(&m_group);
        requester.Initialize(&container);
    }
    ~RequestBench() { m_cache.Clear(); }

    void Canned(const std::string& name, const std::string& content) const {
        std::ofstream(m_loop.Canned() / name, std::ios::binary) << content;
    }
    void Uncan(const std::string& name) const { std::filesystem::remove(m_loop.Canned() / name); }
    std::string CachePath(const std::string& name) const { return (m_loop.root / "Cache" / "main" / name).string(); }

    // Starts the request and runs the message loop until it is released.
    bool Request(const char16_t* url, int useGroup) {
        if (m_cache.GetScript(&requester, url, m_variables, useGroup, 0).GetLastCode() != 0)
            return false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (m_cache.GetRequests().Count() > 0) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            osl::MSG message;
            if (osl::PeekMessage(&message, nullptr, 0, 0, osl::PM_REMOVE))
                (void)osl::DispatchMessage(&message);
        }
        return true;
    }

    CountingRequester requester;

private:
    Ze_CacheMng m_cache;
    Ze_Win32RequestPump m_pump;
    LoopAdapterHost m_loop;
    Ze_AppGroup m_group;
    Ze_VariableList m_variables;
};

void BM_RequestHandOff(benchmark::State& state) {
    RequestBench bench(u"0", u"0");
    bench.Canned("empty", "");
    const auto first = std::chrono::steady_clock::now();
    if (!bench.Request(u"loop://empty", 0))
        state.SkipWithError("the first request was not released");
    state.counters["first_us"] =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - first).count();
    for (auto _ : state) {
        if (!bench.Request(u"loop://empty", 0)) {
            state.SkipWithError("the request was not released");
            break;
        }
    }
}
BENCHMARK(BM_RequestHandOff)->Unit(benchmark::kMicrosecond);

void BM_FormCacheHitDelivered(benchmark::State& state) {
    const std::string body = BenchFormBody(static_cast<std::size_t>(state.range(0)));
    RequestBench bench(u"1", u"1");
    // The first request fetches the form and writes its cache file; the
    // canned copy then goes, so every further delivery is a cache hit.
    bench.Canned("form.xml", body);
    const auto first = std::chrono::steady_clock::now();
    if (!bench.Request(u"main::form.xml", 1))
        state.SkipWithError("the first request failed");
    state.counters["first_us"] =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - first).count();
    bench.Uncan("form.xml");
    for (auto _ : state) {
        const long before = bench.requester.delivered;
        if (!bench.Request(u"main::form.xml", 1) ||
            bench.requester.delivered - before != static_cast<long>(body.size())) {
            state.SkipWithError("the form was not served from the cache");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(body.size()));
}
BENCHMARK(BM_FormCacheHitDelivered)->Arg(4 << 10)->Arg(64 << 10)->Unit(benchmark::kMicrosecond);

void BM_FormZlibReadInflate(benchmark::State& state) {
    const std::string body = BenchFormBody(static_cast<std::size_t>(state.range(0)));
    RequestBench bench(u"1", u"1");
    std::filesystem::create_directories(std::filesystem::path(bench.CachePath("")));
    const BenchZlibFile zlib(bench.CachePath("form.xml.z"), body);
    for (auto _ : state) {
        const long length = zlib.Read();
        if (length != static_cast<long>(body.size())) {
            state.SkipWithError("the zlib file did not read back");
            break;
        }
        benchmark::DoNotOptimize(length);
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(body.size()));
}
BENCHMARK(BM_FormZlibReadInflate)->Arg(4 << 10)->Arg(64 << 10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
