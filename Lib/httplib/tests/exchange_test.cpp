// One exchange against the loopback test peer: exact request bytes, the
// body framings, codings and statuses, and every hostile reply ending
// within its limit with -2 and no body handed on.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "http_text.h"
#include "peer_process.h"
#include "ze_httpset.h"

namespace {

class Recorder : public Ze_HttpProgress {
public:
    void OnProgress(int kind, int done, int total) override {
        if (kind == 2 && total > 0 && done == total)
            pieces.push_back(done);
        if (kind == 1)
            ++failures;
    }
    std::vector<int> pieces;
    int failures = 0;
};

class ExchangeTest : public ::testing::Test {
protected:
    // One peer serves the whole suite: starting the interpreter is the slow part.
    static void SetUpTestSuite() { s_peer = std::make_unique<PeerProcess>(); }
    static void TearDownTestSuite() { s_peer.reset(); }
    void SetUp() override { ASSERT_NE(peer.Port(), 0) << "the test peer did not start"; }

    // A prepared GET (or POST) of path on the peer. A stalling peer gets
    // short waits, which it is meant to run out; the others get waits that
    // a busy machine never reaches, and end by the peer's act or a cap.
    void Prepare(const std::string& path) {
        const bool hostile = path.find("stall") != std::string::npos;
        set.Clear();
        set.Request().SetDefault();
        set.Request().SetAgent(u"Aldervane 1.0; test");
        set.Request().ParseUrl(peer.Url(path).c_str());
        Ze_HttpLimits limits;
        limits.receiveWaitMs = hostile ? 300 : 10000;
        limits.deadlineMs = hostile ? 3000 : 30000;
        limits.headBytes = 16 * 1024;
        limits.lineBytes = 4 * 1024;
        limits.bodyBytes = 1024 * 1024;
        limits.chunkBytes = 64 * 1024;
        set.SetLimits(limits);
    }

    int Call(const std::string& path, const char16_t* method = u"GET") {
        Prepare(path);
        return set.HttpCall(method, 5, nullptr, nullptr, 0, 1);
    }

    static inline std::unique_ptr<PeerProcess> s_peer;
    const PeerProcess& peer = *s_peer;
    Ze_HttpSet set;
};

TEST_F(ExchangeTest, RequestBytesAreExact) {
    ASSERT_EQ(Call("/echo"), 0);
    const std::string expected = "GET /echo HTTP/1.1\r\nHOST: 127.0.0.1:" + std::to_string(peer.Port()) +
                                 "\r\nACCEPT: */*\r\nCache-Control: no-cache\r\nConnection: close\r\n"
                                 "Accept-Encoding: gzip, deflate\r\nUser-Agent: Aldervane 1.0; test\r\n\r\n";
    EXPECT_EQ(Bytes(set.Response().GetContents()), expected);

    Prepare("/echo?a=1");
    set.Request().AddCookie(u"a", u"1");
    set.Request().AddCookie(u"b", u"2");
    set.Request().SetContentsType(u"text/xml");
    const std::string body = "<?xml version=\"1.0\"?><root/>";
    set.Request().SetContents(reinterpret_cast<const unsigned char*>(body.data()), static_cast<long>(body.size()));
    ASSERT_EQ(set.HttpCall(u"POST", 5, nullptr, nullptr, 0, 1), 0);
    const std::string echoed = Bytes(set.Response().GetContents());
    EXPECT_EQ(echoed.rfind("POST /echo?a=1 HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(echoed.find("\r\nCookie: a=1; b=2\r\nContent-Type: text/xml\r\nContent-Length: 28\r\n\r\n" + body),
              std::string::npos);
}

TEST_F(ExchangeTest, CountedBodyArrivesInOneReadOfKilobytePieces) {
    Recorder recorder;
    Prepare("/length/3000");
    set.SetProgress(&recorder);
    ASSERT_EQ(set.HttpOpen(u"GET", 5, nullptr, nullptr, 0, 1), 0);
    EXPECT_EQ(set.Response().GetContentsLength(), 0);
    EXPECT_EQ(set.HttpRead(5), 0);
    EXPECT_EQ(recorder.pieces, (std::vector<int>{1024, 1024, 952}));
    EXPECT_EQ(set.Response().GetContentsLength(), 3000);
    EXPECT_EQ(set.Response().GetContents()[2999], 2999 % 256);
    EXPECT_EQ(set.HttpRead(5), 0);  // the announced end was reached: no further wait
    set.CloseConnect();
}

TEST_F(ExchangeTest, ChunkedAndToCloseBodies) {
    Prepare("/chunked/1,26");
    ASSERT_EQ(set.HttpOpen(u"GET", 5, nullptr, nullptr, 0, 1), 0);
    EXPECT_EQ(set.HttpRead(5), 1);
    EXPECT_EQ(set.HttpRead(5), 1);
    EXPECT_EQ(set.HttpRead(5), 0);
    EXPECT_EQ(set.Response().GetContentsLength(), 27);

    Prepare("/close/10000");
    ASSERT_EQ(set.HttpOpen(u"GET", 5, nullptr, nullptr, 0, 1), 0);
    int reads = 0;
    while (set.HttpRead(5) == 1)
        ++reads;
    EXPECT_GE(reads, 3);
    EXPECT_EQ(set.Response().GetContentsLength(), 10000);
}

TEST_F(ExchangeTest, StatusesInterimRepliesAndCookies) {
    ASSERT_EQ(Call("/continue"), 0);
    EXPECT_EQ(set.Response().GetReturnCode(), 200);
    EXPECT_TRUE(set.Response().GetHeaderValue(u"X-Interim").IsEmpty());
    EXPECT_EQ(Text(set.Response().GetHeaderValue(u"X-Final")), "1");
    EXPECT_EQ(Bytes(set.Response().GetContents()), "done");

    for (int code : {404, 503, 501, 304}) {
        EXPECT_EQ(Call("/status/" + std::to_string(code)), 0) << code;
        EXPECT_EQ(set.Response().GetReturnCode(), code);
        EXPECT_EQ(set.Response().GetContentsLength(), 0);
    }

    ASSERT_EQ(Call("/cookies"), 0);
    ASSERT_EQ(set.Response().GetCookieCount(), 2);
    EXPECT_EQ(Text(set.Response().GetCookieID(0)), "SID");
    EXPECT_EQ(Text(set.Response().GetCookieID(1)), "B");
}

TEST_F(ExchangeTest, ContentCodingsAreUndoneOrRefused) {
    for (const char* path : {"/gzip/70000", "/deflate/70000"}) {
        ASSERT_EQ(Call(path), 0) << path;
        ASSERT_EQ(set.Response().GetContentsLength(), 70000) << path;
        EXPECT_EQ(set.Response().GetContents()[69999], 69999 % 256);
    }
    // A small body that expands past the body cap (1 MB here) is refused too.
    for (const char* path : {"/bad-coding", "/damaged-gzip", "/gzip/3000000"}) {
        EXPECT_EQ(Call(path), -2) << path;
        EXPECT_EQ(set.Response().GetContentsLength(), 0) << path;
    }
}

// A chunked body past the 1 MB cap: 18 chunks of 60 000 bytes.
std::string ManyChunks() {
    std::string path = "/chunked/";
    for (int i = 0; i < 18; ++i)
        path += "60000,";
    return path;
}

// Each failure says why: replies over a cap and replies cut short apart
// from broken connections.
TEST_F(ExchangeTest, FailuresNameTheCapTheReplyPassed) {
    const std::string manyChunks = ManyChunks();
    const struct {
        std::string path;
        Ze_HttpFailure failure;
    } cases[] = {
        {"/length/100", Ze_HttpFailure::None},
        {"/length/2000000", Ze_HttpFailure::BodyTooLarge},  // announced past the cap
        {"/close/1100000", Ze_HttpFailure::BodyTooLarge},
        {manyChunks, Ze_HttpFailure::BodyTooLarge},
        {"/hostile/endless", Ze_HttpFailure::BodyTooLarge},
        {"/gzip/3000000", Ze_HttpFailure::ExpandedTooLarge},
        {"/hostile/endless-head", Ze_HttpFailure::HeadTooLarge},
        {"/hostile/close-in-body", Ze_HttpFailure::CutShort},  // closed before its length
        {"/hostile/close-in-chunk", Ze_HttpFailure::CutShort},
        {"/damaged-gzip", Ze_HttpFailure::Connection},
        {"/hostile/not-http", Ze_HttpFailure::Connection},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Call(c.path), c.failure == Ze_HttpFailure::None ? 0 : -2) << c.path;
        EXPECT_EQ(set.GetFailure(), c.failure) << c.path;
    }
    Prepare("/length/10");
    set.Request().ParseUrl(u"http://127.0.0.1:1/refused");
    EXPECT_EQ(set.HttpCall(u"GET", 5, nullptr, nullptr, 0, 1), -2);
    EXPECT_EQ(set.GetFailure(), Ze_HttpFailure::Connection);
}

// Asked to cut, a body past the cap ends there as if whole, however it
// is framed or coded: its first cap bytes, decoded, and nothing more read.
// A body within the cap is untouched.
TEST_F(ExchangeTest, ABodyPastTheCapIsCutThereWhenAsked) {
    constexpr long kCap = 1024 * 1024;
    const std::string manyChunks = ManyChunks();
    const struct {
        std::string path;
        long length;
        long patternPeriod;  // the peer's pattern starts again every so many bytes
    } cases[] = {
        {"/length/2000000", kCap, kCap},
        {"/length/" + std::to_string(kCap + 1), kCap, kCap},
        {"/length/" + std::to_string(kCap), kCap, kCap},
        {"/close/1100000", kCap, kCap},
        {manyChunks, kCap, 60000},
        {"/gzip/3000000", kCap, kCap},
        {"/deflate/3000000", kCap, kCap},
        {"/hostile/endless", kCap, 0},
        {"/length/100", 100, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Prepare(c.path);
        Ze_HttpLimits limits = set.GetLimits();
        limits.bodyBytes = kCap;
        limits.cutBody = true;
        set.SetLimits(limits);
        ASSERT_EQ(set.HttpCall(u"GET", 5, nullptr, nullptr, 0, 1), 0);
        EXPECT_EQ(set.GetFailure(), Ze_HttpFailure::None);
        const Ze_Buffer& body = set.Response().GetContents();
        ASSERT_EQ(body.GetLength(), c.length);
        const long last = c.length - 1;
        EXPECT_EQ(body[last], c.patternPeriod == 0 ? 'z' : (last % c.patternPeriod) % 256);
    }
    // Not asked, the same replies fail as before.
    EXPECT_EQ(Call("/close/1100000"), -2);
    EXPECT_EQ(set.GetFailure(), Ze_HttpFailure::BodyTooLarge);
}

// Content-Length lines are compared as they were sent, before any cap: two
// different lengths past the cap are refused in cut mode as under it, and
// the same length written with leading zeros is one length.
TEST_F(ExchangeTest, ContentLengthLinesAreComparedAsSent) {
    const struct {
        const char* path;
        bool cut;
        int result;
        long length;
    } cases[] = {
        {"/lengths/2000000,3000000", true, -2, 0},
        {"/lengths/2000000,3000000", false, -2, 0},
        {"/lengths/10,11", true, -2, 0},
        {"/lengths/10,0010", true, 0, 10},
        {"/lengths/2000000,002000000", true, 0, 1024 * 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.cut ? " cut" : ""));
        Prepare(c.path);
        Ze_HttpLimits limits = set.GetLimits();
        limits.cutBody = c.cut;
        set.SetLimits(limits);
        EXPECT_EQ(set.HttpCall(u"GET", 5, nullptr, nullptr, 0, 1), c.result);
        EXPECT_EQ(set.Response().GetContentsLength(), c.length);
    }
}

TEST_F(ExchangeTest, HostileRepliesEndWithinTheirLimits) {
    const char* modes[] = {"stall",   "stall-head",   "close-in-body", "bad-length",     "long-line",
                           "no-end",  "chunk17",      "huge-chunk",    "close-in-chunk", "not-http",
                           "endless", "endless-head", "cr-line"};
    for (const char* mode : modes) {
        Recorder recorder;
        Prepare(std::string("/hostile/") + mode);
        set.SetProgress(&recorder);
        int result = set.HttpOpen(u"GET", 0, nullptr, nullptr, 0, 1);
        while (result == 0 || result == 1) {
            result = set.HttpRead(0);
            if (result == 0)
                break;
        }
        EXPECT_EQ(result, -2) << mode;
        EXPECT_EQ(set.Response().GetContentsLength(), 0) << mode;
        EXPECT_EQ(recorder.failures, 1) << mode;
        set.SetProgress(nullptr);
    }
}

// A reply slower than the rate floor fails once the grace has passed, with
// no wait or deadline near; the bytes it read are counted all the same.
TEST_F(ExchangeTest, AReplySlowerThanTheRateFloorFails) {
    Prepare("/hostile/dribble");
    Ze_HttpLimits limits = set.GetLimits();
    limits.deadlineMs = 0;
    limits.minBytesPerSecond = 1000;
    limits.rateGraceMs = 300;
    set.SetLimits(limits);
    EXPECT_EQ(set.HttpCall(u"GET", 0, nullptr, nullptr, 0, 1), -2);
    EXPECT_EQ(set.GetFailure(), Ze_HttpFailure::Connection);
    EXPECT_GT(set.ReceivedBytes(), 0u);
    // Without the floor the same reply arrives whole.
    limits.minBytesPerSecond = 0;
    set.SetLimits(limits);
    EXPECT_EQ(Call("/hostile/dribble"), 0);
}

// Every byte received counts, whatever became of the reply: cut, refused
// past its cap, or whole.
TEST_F(ExchangeTest, ReceivedBytesCountEveryByteOfEveryCall) {
    unsigned long long before = set.ReceivedBytes();
    ASSERT_EQ(Call("/length/100"), 0);
    EXPECT_GT(set.ReceivedBytes(), before + 100);
    before = set.ReceivedBytes();
    EXPECT_EQ(Call("/close/1100000"), -2);
    EXPECT_GE(set.ReceivedBytes(), before + 1024 * 1024);
}

TEST_F(ExchangeTest, ChunkExtensionsAreSkippedAndExtraBytesIgnored) {
    ASSERT_EQ(Call("/hostile/chunk-ext"), 0);
    EXPECT_EQ(Bytes(set.Response().GetContents()), "hello");
    ASSERT_EQ(Call("/hostile/short-length"), 0);
    EXPECT_EQ(Bytes(set.Response().GetContents()), "01234");
}

TEST_F(ExchangeTest, StopFromAnotherThreadEndsAPendingRead) {
    Prepare("/hostile/stall");
    Ze_HttpLimits limits = set.GetLimits();
    limits.receiveWaitMs = -1;
    limits.deadlineMs = 0;
    set.SetLimits(limits);
    ASSERT_EQ(set.HttpOpen(u"GET", 0, nullptr, nullptr, 0, 1), 0);
    std::thread stopper([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        set.Stop();
    });
    EXPECT_EQ(set.HttpRead(0), -2);
    stopper.join();
}

TEST_F(ExchangeTest, RequestsThatCannotBeMadeSendNothing) {
    struct Case {
        const char* what;
        void (*spoil)(Ze_HttpSet&);
        int result;
    };
    const Case cases[] = {
        {"header with CR LF", [](Ze_HttpSet& s) { s.Request().AddHeader(u"X", u"1\r\nY: 2"); }, -1},
        {"cookie with LF", [](Ze_HttpSet& s) { s.Request().AddCookie(u"c", u"\n"); }, -1},
        {"argument with NUL", [](Ze_HttpSet& s) { s.Request().AddArg(u"a", Ze_WString(u"x\0", 2)); }, -1},
        {"no version", [](Ze_HttpSet& s) { s.Request().SetProtocol(Ze_WString()); }, -1},
        {"no host", [](Ze_HttpSet& s) { s.Request().SetHost(u"", -1); }, -1},
    };
    for (const Case& c : cases) {
        Prepare("/echo");
        c.spoil(set);
        EXPECT_EQ(set.HttpCall(u"GET", 5, nullptr, nullptr, 0, 1), c.result) << c.what;
    }
    Prepare("/echo");
    EXPECT_EQ(set.HttpCall(u"PUT", 5, nullptr, nullptr, 0, 1), -1);
}

TEST_F(ExchangeTest, ConnectionsThatCannotBeMadeFail) {
    Prepare("/echo");
    set.Request().SetWebPort(1);  // refused, however often it is tried
    EXPECT_EQ(set.HttpCall(u"GET", 5, nullptr, nullptr, 0, 3), -2);
    Prepare("/echo");
    set.Request().SetHost(u"no-such-host.invalid", -1);
    EXPECT_EQ(set.HttpCall(u"GET", 5, nullptr, nullptr, 0, 1), -2);
}

}  // namespace
