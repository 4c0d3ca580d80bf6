// https through the HTTP adapter against the test peer speaking TLS: a
// verified peer serves the document; a certificate for another name is
// refused after both attempts, with the context asked to connect between
// them; a secure transaction goes direct although a gateway is set.
#include <cstdlib>

#include "adapter_test_support.h"
#include "context_test_support.h"
#include "http_adp_codes.h"
#include "peer_process.h"

namespace {

class CountingContext : public StubContext {
public:
    Ze_Result Connect(Ze_Thread*) override {
        ++connects;
        return {};
    }
    int connects = 0;
};

class SecureFetchTest : public AdapterFixture {
protected:
    static void SetUpTestSuite() {
        s_certs = std::make_unique<ScratchDirPath>();
        const std::string make = "python3 " + std::string(ZE_HTTP_PEER) + " --make-certs " + s_certs->path;
        ASSERT_EQ(std::system(make.c_str()), 0);
        ASSERT_EQ(setenv("ZE_TLS_CA_FILE", (s_certs->path + "/ca.pem").c_str(), 1), 0);
    }
    static void TearDownTestSuite() {
        unsetenv("ZE_TLS_CA_FILE");
        s_certs.reset();
    }
    void SetUp() override {
        files.Write("doc.xml", "<doc>secure</doc>");
        MakeAdapter(u"https");
        adapter->SetContainer(&context);
    }
    std::unique_ptr<PeerProcess> Peer(const char* kind) const {
        return std::make_unique<PeerProcess>(std::string("--tls ") + kind + " --certs " + s_certs->path + " --root " +
                                             files.Path());
    }
    Ze_Result Fetch(const PeerProcess& peer, Ze_Buffer& out) {
        ComAdaptorArg arg;
        arg.scheme = u"https";
        arg.url = Wide("127.0.0.1:" + std::to_string(peer.Port()) + "/file/doc.xml");
        const Ze_Result result = MakeObject()->CommunicationStream(arg);
        out = arg.contents;
        return result;
    }

    // The certificates live as long as the suite.
    struct ScratchDirPath {
        ScratchDirPath() {
            char pattern[] = "/tmp/httpadp-certs-XXXXXX";
            const char* made = ::mkdtemp(pattern);
            path = made != nullptr ? made : "/tmp";
        }
        ~ScratchDirPath() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
        std::string path;
    };
    static std::unique_ptr<ScratchDirPath> s_certs;

    ScratchDir files;
    CountingContext context;
};

std::unique_ptr<SecureFetchTest::ScratchDirPath> SecureFetchTest::s_certs;

TEST_F(SecureFetchTest, AVerifiedPeerServesTheDocument) {
    const auto peer = Peer("good");
    ASSERT_NE(peer->Port(), 0);
    Ze_Buffer out;
    ASSERT_EQ(Fetch(*peer, out).GetLastCode(), 0);
    EXPECT_EQ(Bytes(out), "<doc>secure</doc>");
    EXPECT_EQ(context.connects, 1);
}

TEST_F(SecureFetchTest, AWrongNameIsRefusedAfterTwoAttempts) {
    const auto peer = Peer("wrongname");
    ASSERT_NE(peer->Port(), 0);
    // A gateway does not carry secure requests.
    Set(u"GWServer", u"127.0.0.1");
    Set(u"GWPort", u"1");
    Ze_Buffer out;
    const Ze_Result result = Fetch(*peer, out);
    EXPECT_EQ(result.GetLastCode(), ze_ErrNetwork);
    EXPECT_EQ(out.GetLength(), 0);
    // Once as the first request of the adapter, once between the attempts.
    EXPECT_EQ(context.connects, 2);
}

}  // namespace
