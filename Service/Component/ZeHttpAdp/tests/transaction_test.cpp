// Transactions and fetches of the HTTP adapter against the loopback test
// peer: the exact request bytes for each kind of input, validators and
// cookies; replies read as variables, frames as states, statuses as codes,
// the empty-reply rule, and reply cookies as shared variables.
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <sstream>

#include "adapter_test_support.h"
#include "context_test_support.h"
#include "http_adp_codes.h"
#include "peer_process.h"
#include "ze_context.h"
#include "ze_datasetlist.h"
#include "ze_platformglobal.h"
#include "ze_stream.h"
#include "ze_thread.h"
#include "ze_variable.h"
#include "ze_web_cookie_jar.h"

namespace {

constexpr const char* kAgent = "Aldervane 1.0;test;240x320";

// A context that counts its Connect calls and holds the application
// whose shared variables travel as cookies.
// Connect may answer that a dial-up started (100); the dial-up resumes the
// worker at once when resumeWorker is set, and a worker waits for it 20 ms.
class CountingContext : public StubContext {
public:
    Ze_Result Connect(Ze_Thread* worker) override {
        ++connects;
        if (resumeWorker && worker != nullptr)
            (void)worker->ResumeThread();
        return Ze_Result(answer);
    }
    std::uint32_t DialupWaitMs() override { return 20; }
    int connects = 0;
    int answer = 0;
    bool resumeWorker = false;
};

// Runs a call on a worker thread that the call gets as the request's
// thread; the call starts once the worker's handle is kept.
struct OnWorker {
    Ze_Thread thread;
    std::function<Ze_Result(Ze_Thread&)> call;
    std::promise<void> handleKept;
    std::promise<int> code;

    static unsigned long Run(void* p) {
        auto* self = static_cast<OnWorker*>(p);
        self->handleKept.get_future().wait();
        self->code.set_value(self->call(self->thread).GetLastCode());
        return 0;
    }
    int Code() {
        std::future<int> answer = code.get_future();
        if (thread.CreateThread(Run, this, 0, 0) != 0)
            return -1;
        handleKept.set_value();
        (void)thread.WaitThread();
        return answer.get();
    }
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string VariableReply(const char16_t* id, const char16_t* value) {
    Ze_VariableList variables;
    variables.AddStr(Ze_WString(id), Ze_WString(value));
    Ze_Buffer out;
    ZeXmlStreamSave(variables, Ze_DatasetList(), out, 65001, nullptr, 0);
    return "\r\n  " + Bytes(out);
}

class TransactionTest : public AdapterFixture {
protected:
    void SetUp() override {
        files.Write("reply.xml", VariableReply(u"answer", u"42"));
        peer = std::make_unique<PeerProcess>("--root " + files.Path() + " --log " + files.Path("requests.log"));
        ASSERT_NE(peer->Port(), 0);
        application = GetPlatformGlobalMng()->GetPlatformGlobal(u"http://test/app.xml");
        ASSERT_NE(application, nullptr);
        application->GetShareVarList()->Clear();
        context.SetPlatformGlobal(application);
        MakeAdapter(u"http");
        adapter->SetContainer(&context);
    }
    void TearDown() override { application->GetShareVarList()->Clear(); }

    std::string HostPort() const { return "127.0.0.1:" + std::to_string(peer->Port()); }
    void Prepare(ComAdaptorArg& arg, const std::string& path) {
        arg.scheme = u"http";
        arg.url = Wide(HostPort() + path);
        arg.outVariables = &outVariables;
        arg.datasets = &datasets;
    }
    // A web page's fetch of http://address with the page's jar: the code.
    int WebFetch(const std::shared_ptr<Ze_WebCookieJar>& jar, const std::string& address) {
        ComAdaptorArg arg;
        arg.scheme = u"http";
        arg.url = Wide(address);
        arg.terms.webCookies = jar;
        return MakeObject()->CommunicationStream(arg).GetLastCode();
    }
    // The requests the peer received so far, as it received them.
    std::string Requests() const { return ReadAll(files.Path("requests.log")); }
    std::string Head(const std::string& requestLine, const std::string& extra = "") const {
        return requestLine + "\r\nHOST: " + HostPort() +
               "\r\nACCEPT: */*\r\nCache-Control: no-cache\r\nConnection: close\r\nAccept-Encoding: gzip, "
               "deflate\r\nUser-Agent: " +
               kAgent + "\r\n" + extra + "\r\n";
    }

    ScratchDir files;
    std::unique_ptr<PeerProcess> peer;
    Ze_PlatformGlobal* application = nullptr;
    CountingContext context;
    Ze_VariableList outVariables;
    Ze_DatasetList datasets;
};

TEST_F(TransactionTest, NoInputIsAPlainGetAndTheReplyIsRead) {
    ComAdaptorArg arg;
    Prepare(arg, "/file/reply.xml");
    const Ze_Result result = MakeObject()->CommunicationData(arg);
    ASSERT_EQ(result.GetLastCode(), 0);
    EXPECT_EQ(Requests(), Head("GET /file/reply.xml HTTP/1.1"));
    const Ze_Variable* answer = outVariables.GetItem(u"answer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(Narrow(answer->Var().ToString()), "42");
}

// A stop that comes before the worker begins its call (a load superseded
// at once) is not undone by the call's fresh start: nothing is sent.
TEST_F(TransactionTest, AnObjectStoppedBeforeItsCallSendsNothing) {
    for (const bool stream : {false, true}) {
        const std::unique_ptr<Ze_ProtocolObject> object = MakeObject();
        object->Stop();
        ComAdaptorArg arg;
        Prepare(arg, "/file/reply.xml");
        (void)(stream ? object->CommunicationStream(arg) : object->CommunicationData(arg));
        EXPECT_EQ(arg.contents.GetLength(), 0) << stream;
        EXPECT_EQ(Requests(), "") << stream;
    }
}

TEST_F(TransactionTest, BodyTypeFollowsFormatAndCompression) {
    struct Case {
        const char16_t* xmlFormat;
        const char16_t* compress;
        std::string type;
        bool compressed;
    };
    const Case cases[] = {
        {u"1", u"0", "text/xml", false},
        {u"1", u"1", "application/octet-stream", true},
        {u"0", u"0", "application/octet-stream", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + (c.compressed ? " compressed" : ""));
        std::remove(files.Path("requests.log").c_str());
        Set(u"XMLFormat", c.xmlFormat);
        Set(u"Compress", c.compress);
        Ze_VariableList input;
        input.AddStr(u"query", u"a long enough value to be worth compressing, repeated, repeated, repeated");
        ComAdaptorArg arg;
        Prepare(arg, "/file/reply.xml");
        arg.inVariables = &input;
        ASSERT_EQ(MakeObject()->CommunicationData(arg).GetLastCode(), 0);
        const std::string request = Requests();
        const std::size_t end = request.find("\r\n\r\n");
        ASSERT_NE(end, std::string::npos);
        const std::string body = request.substr(end + 4);
        EXPECT_EQ(request.substr(0, end + 4),
                  Head("POST /file/reply.xml HTTP/1.1",
                       "Content-Type: " + c.type + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n"));
        ASSERT_GE(body.size(), 2u);
        EXPECT_EQ(body.substr(0, 2) == "\xFF\xAC", c.compressed);
    }
}

TEST_F(TransactionTest, ValidatorsAtSessionLevelThenCookies) {
    application->GetShareVarList()->AddStr(u"a", u"1");
    application->GetShareVarList()->AddStr(u"b", u"2");
    for (ZE_CACHELEVEL level : {ZE_CACHE_SESSION, ZE_CACHE_STATIC}) {
        std::remove(files.Path("requests.log").c_str());
        ComAdaptorArg arg;
        Prepare(arg, "/file/reply.xml");
        arg.cacheLevel = level;
        arg.eTag = u"\"v1\"";
        arg.lastModified = u"Mon, 05 Jan 2026 10:00:00 GMT";
        ASSERT_EQ(MakeObject()->CommunicationData(arg).GetLastCode(), 0);
        const std::string validators = level == ZE_CACHE_SESSION ? "If-None-Match: \"v1\"\r\nIf-Modified-Since: Mon, "
                                                                   "05 Jan 2026 10:00:00 GMT\r\n"
                                                                 : "";
        EXPECT_EQ(Requests(), Head("GET /file/reply.xml HTTP/1.1", validators + "Cookie: a=1; b=2\r\n"));
    }
}

TEST_F(TransactionTest, ALineBreakInACookieSendsNothing) {
    application->GetShareVarList()->AddStr(u"a", u"1\r\nX-Injected: 1");
    ComAdaptorArg arg;
    Prepare(arg, "/file/reply.xml");
    EXPECT_EQ(MakeObject()->CommunicationData(arg).GetLastCode(), ze_ErrNetwork);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(TransactionTest, StatusesBecomeCodes) {
    struct Case {
        int status;
        int code;
    };
    const Case cases[] = {
        {400, ze_ErrStatusBadRequest},  {403, ze_ErrStatusClient},      {404, ze_ErrStatusNotFound},
        {405, ze_ErrStatusBadMethod},   {500, ze_ErrStatusServer},      {501, ze_ErrStatusServerOther},
        {503, ze_ErrStatusUnavailable}, {599, ze_ErrStatusServerOther}, {204, ze_ErrEmptyReply},
    };
    for (const Case& c : cases) {
        ComAdaptorArg arg;
        Prepare(arg, "/status/" + std::to_string(c.status));
        const Ze_Result result = MakeObject()->CommunicationData(arg);
        EXPECT_EQ(result.GetLastCode(), c.code) << c.status;
        EXPECT_EQ(LastArgument(result), "http://" + HostPort() + "/status/" + std::to_string(c.status));
    }
}

TEST_F(TransactionTest, NotModifiedAtSessionLevelLeavesTheCachedCopyToServe) {
    ComAdaptorArg arg;
    Prepare(arg, "/status/304");
    arg.cacheLevel = ZE_CACHE_SESSION;
    arg.eTag = u"\"v1\"";
    EXPECT_EQ(MakeObject()->CommunicationData(arg).GetLastCode(), 0);
    EXPECT_EQ(arg.contents.GetLength(), 0);
    EXPECT_EQ(Narrow(arg.eTag), "\"v1\"");

    ComAdaptorArg level2;
    Prepare(level2, "/status/304");
    level2.cacheLevel = ZE_CACHE_STATIC;
    EXPECT_EQ(MakeObject()->CommunicationData(level2).GetLastCode(), ze_ErrEmptyReply);
}

TEST_F(TransactionTest, FramesAreDeliveredOneCallEach) {
    ComAdaptorArg arg;
    Prepare(arg, "/frames");
    std::unique_ptr<Ze_ProtocolObject> object = MakeObject();
    // The first frame's payload is no reply document: it fails to read,
    // after its state was set.
    (void)object->CommunicationData(arg);
    EXPECT_EQ(arg.nextState, 3);
    EXPECT_EQ(Bytes(arg.contents), "<?xml a?>");
    ASSERT_EQ(object->CommunicationNextData(arg).GetLastCode(), 0);
    EXPECT_EQ(arg.nextState, 4);
    EXPECT_EQ(Bytes(arg.contents), "more");
    ASSERT_EQ(object->CommunicationNextData(arg).GetLastCode(), 0);
    EXPECT_EQ(arg.nextState, 5);
    EXPECT_EQ(Bytes(arg.contents), "end");

    ComAdaptorArg secure;
    secure.scheme = u"https";
    EXPECT_EQ(object->CommunicationNextData(secure).GetLastCode(), ze_ErrSchemeNotServed);
}

TEST_F(TransactionTest, FramesThatCannotArriveEndTheTransferAtOnce) {
    const auto started = std::chrono::steady_clock::now();
    ComAdaptorArg shortFrame;
    Prepare(shortFrame, "/short-frame");
    const Ze_Result cut = MakeObject()->CommunicationData(shortFrame);
    EXPECT_EQ(cut.GetLastCode(), ze_ErrReplyCut);
    ASSERT_EQ(cut.Count(), 1);
    EXPECT_EQ(Narrow(*cut[0].args.GetItem(1)), "http://" + HostPort() + "/short-frame");

    // The second frame announces more than the frame cap allows.
    ComAdaptorArg oversized;
    Prepare(oversized, "/hostile/oversized-frame");
    std::unique_ptr<Ze_ProtocolObject> object = MakeObject();
    (void)object->CommunicationData(oversized);
    EXPECT_EQ(oversized.nextState, 3);
    const Ze_Result next = object->CommunicationNextData(oversized);
    EXPECT_EQ(next.GetLastCode(), ze_ErrReplyTooLarge);
    EXPECT_EQ(LastArgument(next), "Next");
    // Well inside the adapter's five-second receive wait.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
}

// A reply the server closes before its announced end (its length, its
// last chunk, or the frame its body announces) is reported as cut, in its
// own words with the address; the server was reached, so the network is
// not asked to connect and the request is not sent again.
TEST_F(TransactionTest, RepliesCutShortAreReportedAsCut) {
    adapter->Shared().connectionAsked = 1;
    const struct {
        const char* path;
        bool transaction;
    } cases[] = {
        {"/hostile/close-in-body", false},
        {"/hostile/close-in-chunk", false},
        {"/hostile/close-in-body", true},
        {"/short-frame", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.transaction ? " transaction" : " fetch"));
        const int connectsBefore = context.connects;
        ComAdaptorArg arg;
        Prepare(arg, c.path);
        const Ze_Result result =
            c.transaction ? MakeObject()->CommunicationData(arg) : MakeObject()->CommunicationStream(arg);
        EXPECT_EQ(result.GetLastCode(), ze_ErrReplyCut);
        ASSERT_EQ(result.Count(), 1);
        ASSERT_EQ(result[0].args.Count(), 2);
        EXPECT_EQ(Narrow(*result[0].args.GetItem(0)), Narrow(ze_CutReplyText));
        EXPECT_EQ(Narrow(*result[0].args.GetItem(1)), "http://" + HostPort() + c.path);
        EXPECT_EQ(context.connects, connectsBefore);
    }
}

// A reply refused for its size says which cap it passed, and is not asked
// for again (nor is the network asked to connect for it).
TEST_F(TransactionTest, RepliesRefusedForTheirSizeHaveTheirOwnCodes) {
    Ze_HttpLimits limits;
    limits.headBytes = 16 * 1024;
    limits.bodyBytes = 1024 * 1024;
    const struct {
        const char* path;
        int code;
    } cases[] = {
        {"/length/2000000", ze_ErrReplyBodyTooLarge},  {"/close/1100000", ze_ErrReplyBodyTooLarge},
        {"/gzip/3000000", ze_ErrReplyExpandsTooLarge}, {"/hostile/endless-head", ze_ErrReplyTooLarge},
        {"/hostile/not-http", ze_ErrNetwork},
    };
    adapter->Shared().connectionAsked = 1;
    for (const auto& c : cases) {
        const int connectsBefore = context.connects;
        std::unique_ptr<Ze_ProtocolObject> object = MakeObject();
        static_cast<Ze_HttpAdpObject*>(object.get())->SetLimits(limits);
        ComAdaptorArg arg;
        Prepare(arg, c.path);
        const Ze_Result result = object->CommunicationStream(arg);
        EXPECT_EQ(result.GetLastCode(), c.code) << c.path;
        EXPECT_EQ(LastArgument(result), "http://" + HostPort() + c.path) << c.path;
        EXPECT_EQ(context.connects - connectsBefore, c.code == ze_ErrNetwork ? 1 : 0) << c.path;
    }
}

TEST_F(TransactionTest, AFetchCarriesTheRequestersHeaderLinesAndReplyBound) {
    adapter->Shared().connectionAsked = 1;
    {
        ComAdaptorArg arg;
        Prepare(arg, "/length/1000");
        arg.terms.headerLines =
            "X-Token: abc\r\nX-Split: a\rInjected: 1\r\nContent-Length: 5\r\nAccept-Language: ko\r\n";
        arg.terms.replyCap = 1000;
        EXPECT_EQ(MakeObject()->CommunicationStream(arg).GetLastCode(), 0);
        EXPECT_EQ(arg.contents.GetLength(), 1000);
        EXPECT_EQ(Requests(), Head("GET /length/1000 HTTP/1.1", "X-Token: abc\r\nAccept-Language: ko\r\n"))
            << "lines that could change the request stay out";
    }
    // Past the bound: refused from the announced length, or once the body
    // of unknown length passes it.
    for (const char* path : {"/length/1001", "/chunked/600,600", "/close/1500"}) {
        ComAdaptorArg arg;
        Prepare(arg, path);
        arg.terms.replyCap = 1000;
        EXPECT_EQ(MakeObject()->CommunicationStream(arg).GetLastCode(), ze_ErrReplyBodyTooLarge) << path;
        // A requester that asks for the reply cut at the bound has its
        // first bytes.
        ComAdaptorArg cut;
        Prepare(cut, path);
        cut.terms.replyCap = 1000;
        cut.terms.cutReply = true;
        EXPECT_EQ(MakeObject()->CommunicationStream(cut).GetLastCode(), 0) << path;
        EXPECT_EQ(cut.contents.GetLength(), 1000) << path;
    }
}

// A requester that counts bytes read has every byte a fetch received, its
// reply refused or not: the head of one refused from its announced length,
// at least the bound for one refused once past it, and no more than came.
TEST_F(TransactionTest, BytesReadAreCountedWhateverBecameOfTheReply) {
    const struct {
        const char* path;
        long long atLeast;
        long long below;
    } cases[] = {
        {"/length/1001", 30, 1200},
        {"/close/5000", 1000, 5200},
        {"/length/800", 830, 1000},
    };
    for (const auto& c : cases) {
        ComAdaptorArg arg;
        Prepare(arg, c.path);
        arg.terms.replyCap = 1000;
        arg.terms.bytesRead = std::make_shared<std::atomic<long long>>(0);
        (void)MakeObject()->CommunicationStream(arg);
        EXPECT_GE(arg.terms.bytesRead->load(), c.atLeast) << c.path;
        EXPECT_LT(arg.terms.bytesRead->load(), c.below) << c.path;
    }
}

TEST_F(TransactionTest, ReplyCookiesBecomeSharedVariables) {
    application->GetShareVarList()->AddStr(u"SID", u"old");
    ComAdaptorArg arg;
    Prepare(arg, "/cookies");
    ASSERT_EQ(MakeObject()->CommunicationStream(arg).GetLastCode(), 0);
    Ze_VariableList& shared = *application->GetShareVarList();
    EXPECT_EQ(shared.Count(), 2);
    ASSERT_NE(shared.GetItem(u"SID"), nullptr);
    ASSERT_NE(shared.GetItem(u"B"), nullptr);
    EXPECT_EQ(Narrow(shared.GetItem(u"SID")->Var().ToString()), "1");
    EXPECT_EQ(Narrow(shared.GetItem(u"B")->Var().ToString()), "2");
}

// A web page's fetches are a browser of their own: the application's shared
// variables go to no web host and no site's cookie reaches them, while a
// site's cookie goes back to the host that set it and to no other.
TEST_F(TransactionTest, AWebPageKeepsItsCookiesApartFromTheSharedVariables) {
    application->GetShareVarList()->AddStr(u"SESSION", u"app-secret");
    const auto jar = std::make_shared<Ze_WebCookieJar>();
    const auto webFetch = [&](const std::string& hostPort, const std::string& path) {
        return WebFetch(jar, hostPort + path);
    };
    ASSERT_EQ(webFetch(HostPort(), "/set-cookie/SESSION=site-chosen"), 0);
    ASSERT_EQ(webFetch(HostPort(), "/echo"), 0);
    ASSERT_EQ(webFetch("localhost:" + std::to_string(peer->Port()), "/echo"), 0);

    Ze_VariableList& shared = *application->GetShareVarList();
    EXPECT_EQ(shared.Count(), 1);
    ASSERT_NE(shared.GetItem(u"SESSION"), nullptr);
    EXPECT_EQ(Narrow(shared.GetItem(u"SESSION")->Var().ToString()), "app-secret");
    const std::string requests = Requests();
    EXPECT_EQ(requests.find("app-secret"), std::string::npos);
    const std::size_t sent = requests.find("Cookie: ");
    ASSERT_NE(sent, std::string::npos);
    EXPECT_EQ(requests.compare(sent, 29, "Cookie: SESSION=site-chosen\r\n"), 0);
    EXPECT_EQ(requests.find("Cookie: ", sent + 1), std::string::npos);
    EXPECT_LT(sent, requests.find("HOST: localhost"));

    // The application's own request still carries its variable.
    ComAdaptorArg own;
    Prepare(own, "/file/reply.xml");
    ASSERT_EQ(MakeObject()->CommunicationData(own).GetLastCode(), 0);
    EXPECT_NE(Requests().find("Cookie: SESSION=app-secret"), std::string::npos);
}

// A web page's request goes where its address reads one way and carries
// on its request line the path and query that were read, percent-encoded:
// a user name before the host, a second port or an IPv6 literal reach no
// server at all.
TEST_F(TransactionTest, AWebPagesRequestGoesWhereItsAddressReadsOneWay) {
    const auto jar = std::make_shared<Ze_WebCookieJar>();
    for (const std::string& address : {HostPort() + "@localhost:1/echo/user", HostPort() + ":1/echo/ports",
                                       "[::1]:" + std::to_string(peer->Port()) + "/echo/six"})
        EXPECT_NE(WebFetch(jar, address), 0) << address;
    EXPECT_EQ(Requests().find("/echo/"), std::string::npos) << Requests();

    ASSERT_EQ(WebFetch(jar, HostPort() + "/echo/a b/../c d?x=1 2&y=%7e"), 0);
    EXPECT_NE(Requests().find("GET /echo/c%20d?x=1%202&y=%7e HTTP/1.1\r\n"), std::string::npos) << Requests();
}

TEST_F(TransactionTest, OnlyTheFirstNonFileRequestAsksToConnect) {
    ComAdaptorArg file;
    file.scheme = u"file";
    file.url = u"/nothing";
    (void)MakeObject()->CommunicationStream(file);
    EXPECT_EQ(context.connects, 0);
    for (int i = 0; i < 2; ++i) {
        ComAdaptorArg arg;
        Prepare(arg, "/file/reply.xml");
        ASSERT_EQ(MakeObject()->CommunicationStream(arg).GetLastCode(), 0);
    }
    EXPECT_EQ(context.connects, 1);

    // A failed attempt asks again before the second one.
    ComAdaptorArg refused;
    refused.scheme = u"http";
    refused.url = u"127.0.0.1:1/x";
    EXPECT_EQ(MakeObject()->CommunicationStream(refused).GetLastCode(), ze_ErrNetwork);
    EXPECT_EQ(context.connects, 2);
}

TEST_F(TransactionTest, WorkerWaitsForTheDialupWithALimit) {
    context.answer = 100;
    for (const bool resumed : {false, true}) {
        SCOPED_TRACE(resumed);
        context.resumeWorker = resumed;
        adapter->Shared().connectionAsked = 0;
        OnWorker worker;
        worker.call = [&](Ze_Thread& thread) {
            ComAdaptorArg arg;
            Prepare(arg, "/file/reply.xml");
            arg.thread = &thread;
            return MakeObject()->CommunicationStream(arg);
        };
        // Without a resume the time runs out and nothing is sent.
        EXPECT_EQ(worker.Code(), resumed ? 0 : ze_ErrNetwork);
        EXPECT_EQ(Requests().empty(), !resumed);
    }
}

}  // namespace
