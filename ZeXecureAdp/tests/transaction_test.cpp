// Secured transactions against the test gate: the request on the wire as
// the gate opens it, reply datasets back, direct and through the gateway,
// XML and compressed binary; hostile replies, the missing gate address, the
// empty method with input, Stop in the middle, documents, the wait count.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "gate_process.h"
#include "xecure_adp_codes.h"
#include "xecure_test_support.h"
#include "ze_datasetlist.h"
#include "ze_stream.h"
#include "ze_variable.h"

namespace {

// The two "input" rows are what the echo cases count in the reply. The escaped ampersand in "who"
// must come back as the plain text "Kim & Lee", so it exercises XML encoding in both directions.
constexpr char kRequestXml[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><root><params><param id=\"who\" type=\"STRING\">Kim &amp; Lee</param>"
    "</params><dataset id=\"input\"><colinfo id=\"name\" size=\"20\" type=\"STRING\"/>"
    "<record><name>Zed</name></record><record><name>Yan</name></record></dataset></root>";
// SetUpTestSuite writes this to the file passed to the gate as --reply. Its one "output" row and
// its "answer" variable are what the Canned cases look for.
constexpr char kReplyXml[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><root><params><param id=\"answer\" type=\"STRING\">42</param>"
    "</params><dataset id=\"output\"><colinfo id=\"name\" size=\"20\" type=\"STRING\"/>"
    "<record><name>Ann</name></record></dataset></root>";

// One temporary folder serves the whole suite and holds the certificates, the canned reply, the
// document root and the gate's log. Each test starts its own gate on that folder and drives an
// adapter against it, then judges the outcome from the call's arguments, the context's counters
// and the log.
class TransactionTest : public XecureFixture {
protected:
    static void SetUpTestSuite() {
        s_folder = GateProcess::TemporaryFolder("xecureadp");
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before a gate can read it.
        std::ofstream(s_folder + "/reply.xml") << kReplyXml;
        std::filesystem::create_directories(s_folder + "/root/forms");
        std::ofstream(s_folder + "/root/forms/a.xml") << "<form/>";
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(s_folder); }

    void SetUp() override {
        setenv("ZE_XGATE_CA_FILE", (s_folder + "/certs/ca.pem").c_str(), 1);
        // Removing the log lets a test take an empty GateLog() to mean that its own gate logged no
        // request.
        std::remove(LogFile().c_str());
    }

    // The gate lives as long as the returned pointer, so a test keeps it in a local for all of its
    // calls. Options in "more" go at the end of the command line, for example "--gateway" or
    // "--mode alter".
    std::unique_ptr<GateProcess> StartGate(const std::string& more = "") {
        auto gate =
            std::make_unique<GateProcess>(s_folder + "/certs", "--reply " + s_folder + "/reply.xml --root " + s_folder +
                                                                   "/root --log " + LogFile() + " " + more);
        // A fatal ASSERT needs a function returning void, so this check is an EXPECT and the test
        // runs on after a failure.
        EXPECT_NE(gate->Port(), 0);
        return gate;
    }
    static std::string LogFile() { return s_folder + "/gate.log"; }
    // A log that does not exist gives an empty string, because a stream that failed to open yields
    // no characters.
    static std::string GateLog() {
        std::ifstream in(LogFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Fills the arguments with the request's variables and datasets.
    struct Call {
        // The argument block points at the three members below it, so a Call has to stay where it
        // was built: a copy would still point into the first object.
        ComAdaptorArg arg;
        Ze_VariableList in;
        Ze_VariableList out;
        Ze_DatasetList datasets;
        Call(const char16_t* scheme, const std::string& url, bool withInput) {
            arg.scheme = scheme;
            // The address is converted from UTF-8 (code page 65001). It carries no scheme of its
            // own, which is passed separately in arg.scheme.
            arg.url = Ze_WString(url.c_str(), -1, 65001);
            arg.codePage = 65001;
            if (withInput) {
                Ze_Buffer xml;
                // The size leaves out the literal's terminating NUL, which is not part of the XML.
                xml.Set(reinterpret_cast<const unsigned char*>(kRequestXml), sizeof kRequestXml - 1);
                unsigned codePage = 65001;
                EXPECT_GE(ZeXmlStreamLoad(in, datasets, xml, codePage), 0);
            }
            arg.inVariables = &in;
            arg.outVariables = &out;
            arg.datasets = &datasets;
        }
    };

    static inline std::string s_folder;
};

// Echo returns the request's own data, so its cases expect "input" with two rows; Canned returns
// reply.xml, so its cases expect "output" with one. The method column also covers lower case
// "post" and an empty method, which the gate logs as GET when there is no input.
TEST_F(TransactionTest, TransactionsCrossTheGate) {
    const struct {
        const char* what;
        const char* method;
        bool compress;
        bool gateway;
        bool input;
        const char* servlet;
        const char* replyDataset;
    } cases[] = {
        {"POST of XML", "POST", false, false, true, "Echo", "input"},
        {"POST of compressed binary", "post", true, false, true, "Echo", "input"},
        {"POST through the gateway", "POST", false, true, true, "Echo", "input"},
        {"GET without input", "", false, false, false, "Canned", "output"},
        {"GET through the gateway", "GET", true, true, false, "Canned", "output"},
    };
    for (const auto& c : cases) {
        auto gate = StartGate(c.gateway ? "--gateway" : "");
        MakeAdapter();
        Set(u"XgateAddr", gate->Address());
        Set(u"Method", c.method);
        Set(u"Compress", c.compress ? "TRUE" : "FALSE");
        if (c.gateway) {
            // The gateway is the same gate process, started with --gateway, so both the gateway
            // settings and XgateAddr lead to one port.
            Set(u"GWServer", "127.0.0.1");
            Set(u"GwPort", std::to_string(gate->Port()));
        }
        Call call(u"xecurehttp", gate->Address() + "/app/servlets/" + c.servlet + "?x=1", c.input);
        auto object = MakeObject();
        const Ze_Result result = object->CommunicationData(call.arg);
        ASSERT_EQ(result.GetLastCode(), 0) << c.what << ": " << ::testing::PrintToString(LastArguments(result));
        const Ze_Dataset* reply = call.datasets.GetItem(Ze_WString(c.replyDataset, -1, 0));
        ASSERT_NE(reply, nullptr) << c.what;
        EXPECT_EQ(reply->GetRowCount(), c.input ? 2 : 1) << c.what;
        const std::string log = GateLog();
        if (c.input) {
            // The URL ends in "?x=1", yet the logged q field is empty because Qs_Enc is not set
            // here; the test that sets it finds its query there.
            EXPECT_NE(log.find("POST " + std::string(c.servlet) + " q= p=XmlData="), std::string::npos) << log;
            // The out list starts empty and is separate from the list that was sent, so a "who"
            // found here came from the reply.
            const Ze_Variable* who = call.out.GetItem(u"who");
            ASSERT_NE(who, nullptr) << c.what;
            EXPECT_EQ(Utf8Of(who->Var().ToString()), "Kim & Lee");
        } else {
            EXPECT_NE(log.find("GET " + std::string(c.servlet) + " q= p="), std::string::npos) << log;
            EXPECT_NE(call.out.GetItem(u"answer"), nullptr) << c.what;
        }
        // The wait count went to 1 and back; the main container shows no
        // window.
        EXPECT_EQ(context.counts, (std::vector<int>{1, 0})) << c.what;
        EXPECT_FALSE(adapter->WaitDialogShown());
        // The context outlives each case's adapter. Without the clear, the second case would
        // compare {1, 0, 1, 0} with {1, 0}.
        context.counts.clear();
        adapter->OnFinalize();
        // Destroying the adapter here ends it before this case's gate goes away, and before
        // MakeAdapter builds the next one.
        adapter.reset();
    }
}

// XgateAddr stays unset on purpose: the same gap makes "xecurehttp" fail in the refusal test,
// while "xecurehttps" takes the host from the request's URL.
TEST_F(TransactionTest, TheDirectSchemeTalksToTheRequestsHost) {
    auto gate = StartGate();
    MakeAdapter();
    Set(u"Method", "POST");
    Call call(u"xecurehttps", gate->Address() + "/app/servlets/Echo", true);
    const Ze_Result result = MakeObject()->CommunicationData(call.arg);
    EXPECT_EQ(result.GetLastCode(), 0) << ::testing::PrintToString(LastArguments(result));
    EXPECT_NE(call.datasets.GetItem(u"input"), nullptr);
}

TEST_F(TransactionTest, EncipheredQueryAndOwnPostData) {
    auto gate = StartGate();
    MakeAdapter();
    Set(u"XgateAddr", gate->Address());
    Set(u"Method", "POST");
    Set(u"Qs_Enc", "TRUE");
    // With P_data set, the gate logs p=own=text where a request without it logs p=XmlData=,
    // although this call carries input too.
    Set(u"P_data", "own=text");
    Call call(u"xecurehttp", gate->Address() + "/app/servlets/Canned?secret=1", true);
    const Ze_Result result = MakeObject()->CommunicationData(call.arg);
    EXPECT_EQ(result.GetLastCode(), 0) << ::testing::PrintToString(LastArguments(result));
    EXPECT_NE(GateLog().find("POST Canned q=secret=1 p=own=text"), std::string::npos) << GateLog();
}

TEST_F(TransactionTest, RefusalsBeforeAnythingIsSent) {
    auto gate = StartGate();
    MakeAdapter();
    Set(u"Method", "POST");
    // No gate address for the gated scheme.
    Call noGate(u"xecurehttp", gate->Address() + "/app/servlets/Echo", true);
    Ze_Result result = MakeObject()->CommunicationData(noGate.arg);
    EXPECT_EQ(result.GetLastCode(), ze_ErrSecuredChannel);
    EXPECT_EQ(LastArguments(result), (std::vector<std::string>{"-1", "Xgate 주소가 없습니다."}));
    // Input with a method that would leave it behind.
    Set(u"XgateAddr", gate->Address());
    // The address is now present, so the empty method is the one cause left. Without input an
    // empty method is accepted, as the GET case above shows.
    Set(u"Method", "");
    Call noMethod(u"xecurehttp", gate->Address() + "/app/servlets/Echo", true);
    result = MakeObject()->CommunicationData(noMethod.arg);
    EXPECT_EQ(result.GetLastCode(), ze_ErrRequestBody);
    // A scheme the transaction does not serve.
    Call file(u"file", "x/y.xml", false);
    EXPECT_EQ(MakeObject()->CommunicationData(file.arg).GetLastCode(), ze_ErrSchemeNotServed);
    EXPECT_EQ(MakeObject()->CommunicationStream(file.arg).GetLastCode(), ze_ErrSchemeNotServed);
    // No callback means that the wait count was never touched, so a refused call has nothing to
    // undo.
    EXPECT_EQ(context.callBacks, 0);
    EXPECT_EQ(GateLog(), "");
}

// The first two modes fail while the channel is being set up and carry the encipher tag; the last
// two fail on the reply's blocks and carry the decipher tag.
TEST_F(TransactionTest, HostileGatesAndRepliesFailWithTheControlsCode) {
    const struct {
        const char* mode;
        int code;
        const char16_t* tag;
    } cases[] = {
        {"badsig", osl::XG_E_HANDSHAKE_SIGNATURE, kEncipherTag},
        {"wrongname", osl::XG_E_CERT_NAME, kEncipherTag},
        {"alter", osl::XG_E_BLOCK_TAMPERED, kDecipherTag},
        {"replay", osl::XG_E_BLOCK_REPLAYED, kDecipherTag},
    };
    for (const auto& c : cases) {
        auto gate = StartGate(std::string("--mode ") + c.mode);
        MakeAdapter();
        Set(u"XgateAddr", gate->Address());
        Call call(u"xecurehttp", gate->Address() + "/app/servlets/Canned", false);
        const Ze_Result result = MakeObject()->CommunicationData(call.arg);
        EXPECT_EQ(result.GetLastCode(), ze_ErrSecuredChannel) << c.mode;
        const auto texts = LastArguments(result);
        // The message has two arguments, the control's code in decimal and its text. The fatal
        // check guards the indexing below.
        ASSERT_EQ(texts.size(), 2u) << c.mode;
        EXPECT_EQ(texts[0], std::to_string(c.code)) << c.mode;
        EXPECT_NE(texts[1].find(Utf8Of(c.tag)), std::string::npos) << texts[1];
        // A percent sign left in the text would point to a format placeholder that was not filled
        // in.
        EXPECT_EQ(texts[1].find('%'), std::string::npos) << texts[1];
        EXPECT_EQ(call.arg.contents.GetLength(), 0) << c.mode;
        // The call was built without input, so its dataset list began empty and any entry would
        // have come from the rejected reply.
        EXPECT_EQ(call.datasets.Count(), 0) << c.mode;
        EXPECT_EQ(adapter->WaitCount(), 0) << c.mode;
        adapter.reset();
    }
}

TEST_F(TransactionTest, StopEndsACallWithoutReadingAReply) {
    auto gate = StartGate();
    MakeAdapter();
    Set(u"XgateAddr", gate->Address());
    Call call(u"xecurehttp", gate->Address() + "/app/servlets/Slow", false);
    auto object = MakeObject();
    const auto started = std::chrono::steady_clock::now();
    // The half second gives the call on the main thread time to be under way before Stop arrives
    // from this one. The thread uses "object" by reference, so it must be joined before the object
    // is destroyed, with no early return in between.
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        object->Stop();
    });
    (void)object->CommunicationData(call.arg);
    stopper.join();
    // The bound covers the 500 ms delay plus the time the call needs to notice the stop.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
    EXPECT_EQ(call.arg.contents.GetLength(), 0);
    EXPECT_EQ(call.datasets.Count(), 0);
    EXPECT_EQ(adapter->WaitCount(), 0);
}

TEST_F(TransactionTest, DocumentsAreFetchedPlainForHttp) {
    auto gate = StartGate();
    MakeAdapter();
    Call form(u"http", gate->Address() + "/forms/a.xml", false);
    EXPECT_EQ(MakeObject()->CommunicationStream(form.arg).GetLastCode(), 0);
    EXPECT_EQ(Bytes(form.arg.contents), "<form/>");
    // This is checked before the later requests, which may connect again.
    EXPECT_EQ(context.connects, 1);
    Call missing(u"http", gate->Address() + "/forms/none.xml", false);
    EXPECT_EQ(MakeObject()->CommunicationStream(missing.arg).GetLastCode(), ze_ErrStatusNotFound);
    // https speaks TLS: the plain gate is no TLS server, so it fails.
    Call secure(u"https", gate->Address() + "/forms/a.xml", false);
    EXPECT_EQ(MakeObject()->CommunicationStream(secure.arg).GetLastCode(), ze_ErrNetwork);
    EXPECT_EQ(secure.arg.contents.GetLength(), 0);
}

TEST_F(TransactionTest, ShowflagOffAsksForNoDialog) {
    auto gate = StartGate();
    MakeAdapter();
    Set(u"XgateAddr", gate->Address());
    Set(u"Showflag", "FALSE");
    // A popup context would otherwise get a dialog. The counts {0, 0} show that both callbacks
    // still ran but the first did not raise the count, unlike the usual {1, 0}.
    context.popup = 1;
    Call call(u"xecurehttp", gate->Address() + "/app/servlets/Canned", false);
    EXPECT_EQ(MakeObject()->CommunicationData(call.arg).GetLastCode(), 0);
    EXPECT_EQ(context.counts, (std::vector<int>{0, 0}));
}

}  // namespace
