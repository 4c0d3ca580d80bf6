// The gateway relay against the test peer in its gateway mode: the prefix
// counts the host and the request in bytes (a table of exact sizes through
// the exchange itself), the connection is kept for the
// next request and forgotten after a failed call or a reply that leaves it
// unfit for another, an unreachable gateway
// is reported after dialling, and secure requests never take this road.
#include <fstream>
#include <sstream>

#include "adapter_test_support.h"
#include "context_test_support.h"
#include "http_adp_codes.h"
#include "peer_process.h"
#include "ze_datasetlist.h"
#include "ze_httpset.h"
#include "ze_socket.h"
#include "ze_stream.h"
#include "ze_variable.h"
#include "ze_web_cookie_jar.h"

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

class ExactRelay;

class GatewayTest : public AdapterFixture {
protected:
    friend class ExactRelay;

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

// One message through a fresh gateway connection: the request line is
// padded through the file name to lineLength characters (its CR LF
// included), the header block (every header line and the closing empty
// line) through an X-Pad header to blockLength, and a body of bodyLength
// bytes goes with it. The message as the gateway logged it.
class ExactRelay {
public:
    ExactRelay(GatewayTest& test, const std::string& method, std::size_t lineLength, std::size_t blockLength,
               std::size_t bodyLength)
        : m_test(test), m_method(method), m_body(bodyLength, 'b') {
        const std::size_t fixed = method.size() + std::string(" /file/ HTTP/1.1\r\n").size();
        m_name = std::string(lineLength - fixed, 'a');
        test.files.Write(m_name, test.replyText);
        // The block as the exchange builds it without padding sets the pad.
        const std::string bare = Head(Send(""));
        const std::size_t bareBlock = bare.size() - bare.find("\r\n") - 2;
        const std::size_t padLine = std::string("X-Pad: \r\n").size();
        m_pad = std::string(blockLength - bareBlock - padLine, 'p');
    }
    std::string Send() { return Send(m_pad); }
    // The request line and header block of a message.
    static std::string Head(const std::string& message) {
        const std::size_t end = message.find("\r\n\r\n");
        return end == std::string::npos ? std::string() : message.substr(21, end + 4 - 21);
    }

private:
    std::string Send(const std::string& pad) {
        const std::size_t before = m_test.Relayed().size();
        Ze_Socket socket;
        EXPECT_EQ(socket.Connect(u"127.0.0.1", m_test.peer->Port(), 1, 10), 0);
        Ze_HttpSet exchange(65001);
        exchange.Request().SetDefault();
        (void)exchange.Request().ParseUrl(Wide("http://h:8080/file/" + m_name));
        if (!pad.empty())
            (void)exchange.Request().AddHeader(Ze_WString(u"X-Pad"), Wide(pad));
        exchange.Request().SetContents(reinterpret_cast<const unsigned char*>(m_body.data()),
                                       static_cast<long>(m_body.size()));
        exchange.AttachSocket(socket.Detach());
        EXPECT_EQ(exchange.HttpCallGateway(Wide(m_method), 5, nullptr, u"", 0), 0);
        return m_test.Relayed().substr(before);
    }

    GatewayTest& m_test;
    const std::string m_method;
    const std::string m_body;
    std::string m_name;
    std::string m_pad;
};

TEST_F(GatewayTest, PrefixCountsTheRequestLineHeaderBlockAndBodyInBytes) {
    struct Case {
        const char* method;
        const char* prefix;  // with the host
        std::size_t sentBody;
    };
    // A 30-character request line, a 200-character header block and a body
    // of 1000 bytes to h:8080; a GET sends no body and does not count it.
    const Case cases[] = {
        {"POST", "00001000000123008080h", 1000},
        {"GET", "00001000000023008080h", 0},
    };
    for (const Case& c : cases) {
        ExactRelay relay(*this, c.method, 30, 200, 1000);
        const std::string message = relay.Send();
        ASSERT_GT(message.size(), 21u) << c.method;
        EXPECT_EQ(message.substr(0, 21), c.prefix) << c.method;
        const std::string head = ExactRelay::Head(message);
        EXPECT_EQ(head.find("\r\n"), 28u) << c.method;
        EXPECT_EQ(head.size(), 230u) << c.method;
        EXPECT_EQ(message.size(), 21 + head.size() + c.sentBody) << c.method;
    }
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

// A page server may send anything after its reply: a reply cut at its cap
// (with the rest paused and then a whole forged reply, or all of it at
// once) leaves no connection for the next request, and a web page's fetch
// never uses the adapter's connection at all. The next transaction answers
// its own server's reply, and its POST reaches the gateway once.
TEST_F(GatewayTest, WhatAPageServerSendsPastItsReplyNeverAnswersTheNextTransaction) {
    struct Case {
        const char* page;
        bool webPage;
        long length;
    };
    const Case cases[] = {
        {"h/forge/1000", false, 1000},
        {"h/forge-burst/1000", false, 1000},
        {"h/trailing", true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        ComAdaptorArg page;
        page.scheme = u"http";
        page.url = Wide(c.page);
        page.terms.replyCap = 1000;
        page.terms.cutReply = true;
        if (c.webPage)
            page.terms.webCookies = std::make_shared<Ze_WebCookieJar>();
        ASSERT_EQ(MakeObject()->CommunicationStream(page).GetLastCode(), 0);
        EXPECT_EQ(page.contents.GetLength(), c.length);

        const auto posts = [this] {
            const std::string relayed = Relayed();
            std::size_t count = 0;
            for (std::size_t at = relayed.find("POST /file/"); at != std::string::npos;
                 at = relayed.find("POST /file/", at + 1))
                ++count;
            return count;
        };
        const std::size_t postsBefore = posts();
        Ze_VariableList input;
        input.AddStr(u"name", u"value");
        Ze_VariableList output;
        ComAdaptorArg transaction;
        transaction.scheme = u"http";
        transaction.url = u"h/file/reply.xml";
        transaction.inVariables = &input;
        transaction.outVariables = &output;
        ASSERT_EQ(MakeObject()->CommunicationData(transaction).GetLastCode(), 0);
        const Ze_Variable* answer = output.GetItem(u"answer");
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(Narrow(answer->Var().ToString()), "42");
        EXPECT_EQ(posts(), postsBefore + 1);
    }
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
