// The gateway relay against the test peer in its gateway mode: the prefix
// counts the host and the request in bytes, the connection is kept for the
// next request and forgotten after a failed call, an unreachable gateway
// is reported after dialling, and secure requests never take this road.
#include <fstream>
#include <sstream>

#include "adapter_test_support.h"
#include "context_test_support.h"
#include "http_adp_codes.h"
#include "peer_process.h"
#include "ze_datasetlist.h"
#include "ze_stream.h"
#include "ze_variable.h"

namespace {

class DialContext : public StubContext {
public:
    Ze_Result Connect(Ze_Thread*) override { return Ze_Result(answer); }
    int answer = 0;
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class GatewayTest : public AdapterFixture {
protected:
    void SetUp() override {
        Ze_VariableList reply;
        reply.AddStr(u"answer", u"42");
        Ze_Buffer document;
        ZeXmlStreamSave(reply, Ze_DatasetList(), document, 65001, nullptr, 0);
        replyText = Bytes(document);
        files.Write("reply.xml", replyText);
        peer = std::make_unique<PeerProcess>("--gateway --root " + files.Path() + " --log " + files.Path("relay.log"));
        ASSERT_NE(peer->Port(), 0);
        MakeAdapter(u"http");
        adapter->SetContainer(&context);
        Set(u"GWServer", u"127.0.0.1");
        const Ze_WString port = Wide(std::to_string(peer->Port()));
        Set(u"GWPort", port);
    }
    Ze_Result Fetch(const char16_t* scheme, const std::string& url, Ze_Buffer* contents = nullptr) {
        ComAdaptorArg arg;
        arg.scheme = scheme;
        arg.url = Wide(url);
        const Ze_Result result = MakeObject()->CommunicationStream(arg);
        if (contents != nullptr)
            *contents = arg.contents;
        return result;
    }
    std::string Relayed() const { return ReadAll(files.Path("relay.log")); }

    ScratchDir files;
    std::string replyText;
    std::unique_ptr<PeerProcess> peer;
    DialContext context;
};

std::string Prefix(std::size_t host, std::size_t request, int port) {
    char text[32];
    std::snprintf(text, sizeof text, "%05zu%010zu%05d", host, request, port);
    return text;
}

TEST_F(GatewayTest, PostCarriesThePrefixHostAndWholeRequest) {
    Ze_VariableList input;
    input.AddStr(u"name", u"value");
    ComAdaptorArg arg;
    arg.scheme = u"http";
    arg.url = u"h:8080/file/reply.xml";
    arg.inVariables = &input;
    ASSERT_EQ(MakeObject()->CommunicationData(arg).GetLastCode(), 0);
    const std::string relayed = Relayed();
    ASSERT_GT(relayed.size(), 21u);
    const std::string request = relayed.substr(21);
    EXPECT_EQ(relayed.substr(0, 21), Prefix(1, request.size(), 8080) + "h");
    EXPECT_EQ(request.rfind("POST /file/reply.xml HTTP/1.1\r\nHOST: h:8080\r\n", 0), 0u);
}

TEST_F(GatewayTest, TheConnectionServesTheNextRequestAndAFailedCallForgetsIt) {
    Ze_Buffer body;
    ASSERT_EQ(Fetch(u"http", "h/file/reply.xml", &body).GetLastCode(), 0);
    EXPECT_EQ(Bytes(body), replyText);
    const unsigned int handle = adapter->Shared().gatewaySocket.GetHandle();
    ASSERT_NE(handle, ze_SocketNone);
    ASSERT_EQ(Fetch(u"http", "h/file/reply.xml").GetLastCode(), 0);
    EXPECT_EQ(adapter->Shared().gatewaySocket.GetHandle(), handle);
    // A GET carries no body: the prefix counts the head alone.
    const std::string relayed = Relayed();
    ASSERT_GT(relayed.size(), 21u);
    const std::size_t second = 21 + std::stoul(relayed.substr(5, 10));
    ASSERT_LT(second, relayed.size());
    EXPECT_EQ(relayed.substr(second, 20), Prefix(1, relayed.size() - second - 21, 80));

    // The gateway goes away: the call fails, its connection is forgotten,
    // and the second attempt finds no gateway either.
    peer.reset();
    EXPECT_EQ(Fetch(u"http", "h/file/reply.xml").GetLastCode(), ze_ErrNetwork);
    EXPECT_EQ(adapter->Shared().gatewaySocket.GetHandle(), ze_SocketNone);
}

TEST_F(GatewayTest, UnreachableAfterDiallingNamesTheGateway) {
    Set(u"GWPort", u"1");
    context.answer = 100;
    const Ze_Result result = Fetch(u"http", "h/file/reply.xml");
    EXPECT_EQ(result.GetLastCode(), ze_ErrGatewayUnreachable);
    ASSERT_GT(result.Count(), 0);
    EXPECT_EQ(Narrow(*result[result.Count() - 1].args.GetItem(1)), "1");
}

TEST_F(GatewayTest, SecureRequestsGoDirect) {
    EXPECT_EQ(Fetch(u"https", "127.0.0.1:1/file/reply.xml").GetLastCode(), ze_ErrNetwork);
    EXPECT_TRUE(Relayed().empty());
}

}  // namespace
