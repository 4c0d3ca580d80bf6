// Exchanges over TLS against the test peer with certificates the openssl
// command makes for this run: a good certificate works by address and by
// name, a wrong name, an expired certificate and an unknown authority are
// refused before a byte of the request leaves, and limits hold over TLS.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "http_text.h"
#include "peer_process.h"
#include "ze_httpset.h"

namespace {

// A file that cannot be opened gives the same empty string as an empty one, because nothing is
// read from the stream and no error is raised.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Certificates, peers and the CA setting are made once for the suite and held in statics, while
// googletest builds a new fixture, and with it a new set, for each test. A test calls Prepare
// before each call it makes.
class TlsExchangeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // mkdtemp writes the directory name over the X characters, so the pattern has to be a
        // writable array.
        char pattern[] = "/tmp/ze_http_certs_XXXXXX";
        s_certs = mkdtemp(pattern) != nullptr ? pattern : "";
        const std::string make = "python3 " + std::string(ZE_HTTP_PEER) + " --make-certs " + s_certs;
        // An empty directory name stops the command from running at all; otherwise only exit
        // status 0 counts as made.
        s_certsMade = !s_certs.empty() && std::system(make.c_str()) == 0;
        setenv("ZE_TLS_CA_FILE", (s_certs + "/ca.pem").c_str(), 1);
        // The order fixes the indexes the tests use: 0 is the good certificate, 1 to 3 are the
        // refused ones. Each peer gets a log of its own, named after its kind.
        for (const char* kind : {"good", "wrongname", "expired", "unknown"})
            s_peers.push_back(std::make_unique<PeerProcess>(std::string("--tls ") + kind + " --certs " + s_certs +
                                                            " --log " + s_certs + "/" + kind + ".log"));
        s_plain = std::make_unique<PeerProcess>();
    }
    static void TearDownTestSuite() {
        // The peers go before the directory that holds their certificates and logs.
        s_peers.clear();
        s_plain.reset();
        std::system(("rm -rf " + s_certs).c_str());
        unsetenv("ZE_TLS_CA_FILE");
    }
    void SetUp() override {
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs against a
        // peer that has no port.
        ASSERT_TRUE(s_certsMade) << "the openssl command could not make the certificates";
        for (const auto& peer : s_peers)
            ASSERT_NE(peer->Port(), 0) << "a test peer did not start";
        ASSERT_NE(s_plain->Port(), 0) << "the plain test peer did not start";
    }

    // Waits are short only for a stalling peer, which is meant to run them out.
    void Prepare(const std::u16string& url) {
        // The choice rests on the URL text alone: /hostile/stall gets 300 ms per receive and 5 s
        // in all, while /hostile/not-http keeps 10 s and 30 s.
        const bool hostile = url.find(u"stall") != std::u16string::npos;
        // LimitsHoldOverTls and others make several calls with one set, so the request is put back
        // to its defaults before the agent and URL are applied.
        set.Clear();
        set.Request().SetDefault();
        set.Request().SetAgent(u"Aldervane 1.0; test");
        set.Request().ParseUrl(url.c_str());
        Ze_HttpLimits limits;
        limits.receiveWaitMs = hostile ? 300 : 10000;
        limits.deadlineMs = hostile ? 5000 : 30000;
        set.SetLimits(limits);
    }

    static inline std::string s_certs;
    static inline bool s_certsMade = false;
    static inline std::vector<std::unique_ptr<PeerProcess>> s_peers;
    static inline std::unique_ptr<PeerProcess> s_plain;
    Ze_HttpSet set;
};

TEST_F(TlsExchangeTest, GoodCertificateByAddressAndByName) {
    const PeerProcess& good = *s_peers[0];
    Prepare(good.Url("/echo", "https"));
    ASSERT_EQ(set.HttpCall(u"GET", 5, nullptr, nullptr, 0, 1), 0) << set.GetTlsError();
    // The peer echoes the request, so this compares the whole header block, including the order
    // and letter case of the fields and the port in HOST.
    const std::string expected = "GET /echo HTTP/1.1\r\nHOST: 127.0.0.1:" + std::to_string(good.Port()) +
                                 "\r\nACCEPT: */*\r\nCache-Control: no-cache\r\nConnection: close\r\n"
                                 "Accept-Encoding: gzip, deflate\r\nUser-Agent: Aldervane 1.0; test\r\n\r\n";
    EXPECT_EQ(Bytes(set.Response().GetContents()), expected);

    const std::string byName = "https://localhost:" + std::to_string(good.Port()) + "/chunked/100,5000";
    // Copying char by char into UTF-16 is right only because the URL is plain ASCII.
    Prepare(std::u16string(byName.begin(), byName.end()));
    ASSERT_EQ(set.HttpCall(u"GET", 5, nullptr, nullptr, 0, 1), 0) << set.GetTlsError();
    // The two chunks of 100 and 5000 bytes are joined: 100 + 5000 = 5100.
    EXPECT_EQ(set.Response().GetContentsLength(), 5100);
}

TEST_F(TlsExchangeTest, BadCertificatesAreRefusedBeforeAnythingIsSent) {
    for (int i = 1; i <= 3; ++i) {
        Prepare(s_peers[i]->Url("/echo", "https"));
        EXPECT_EQ(set.HttpCall(u"GET", 5, nullptr, nullptr, 0, 1), -2) << i;
        EXPECT_GT(set.GetTlsError(), 0) << i;  // a certificate verification code
        // Find gives the offset of the match, so 0 means the text starts with this prefix; the
        // reason after it is left open.
        EXPECT_EQ(set.GetTlsFailureText().Find(u"the server's certificate is not trusted: "), 0) << i;
        EXPECT_EQ(set.Response().GetContentsLength(), 0);
    }
    // The logs are read after all three calls; an empty one shows that the peer recorded no
    // request.
    for (const char* kind : {"wrongname", "expired", "unknown"})
        EXPECT_EQ(ReadFile(s_certs + "/" + kind + ".log"), "") << kind;
}

TEST_F(TlsExchangeTest, NoFallbackToPlaintext) {
    // Both mismatches must fail: first an https URL on a plain port, then an http URL sent through
    // HttpCallSSL to the same peer.
    Prepare(s_plain->Url("/echo", "https"));
    EXPECT_EQ(set.HttpCall(u"GET", 5, nullptr, nullptr, 0, 1), -2);
    Prepare(s_plain->Url("/echo"));
    EXPECT_EQ(set.HttpCallSSL(u"GET", 5, nullptr, nullptr, 0, 1), -2);
    EXPECT_EQ(set.Response().GetContentsLength(), 0);
}

TEST_F(TlsExchangeTest, LimitsHoldOverTls) {
    for (const char* mode : {"stall", "close-in-body", "not-http"}) {
        Prepare(s_peers[0]->Url(std::string("/hostile/") + mode, "https"));
        EXPECT_EQ(set.HttpCall(u"GET", 0, nullptr, nullptr, 0, 1), -2) << mode;
        // Even when the connection closes in the middle of a body, no partial contents may remain.
        EXPECT_EQ(set.Response().GetContentsLength(), 0) << mode;
    }
}

}  // namespace
