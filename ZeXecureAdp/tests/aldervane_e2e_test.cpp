// End to end through the program: Aldervane starts a fixture application
// whose data group is secured, headless over a temporary device root; its
// first form sends a transaction through the secured adapter to the test
// gate and shows the reply's rows in a box, which the box log keeps. Then
// SignData: refused, and consented with a wrong PIN given in the PIN
// dialog through replayed input.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "gate_process.h"
#include "secured_app_fixture.h"

namespace {

namespace fs = std::filesystem;

std::string FirstForm(const char* onLoad) {
    return std::string(R"(<?xml version="1.0" encoding="utf-8"?>
<Window>
  <Script><![CDATA[
)") + kRowsScript +
           R"(function Echoed(svc, code, msg) {
    Alert("echoed " + svc + " " + code + " " + Rows(dsBack));
}
function Loaded(o) {
    )" + onLoad +
           R"(
}
]]></Script>
  <Form Id="main" Title="Secured" OnLoadCompleted="Loaded">
)" + kEchoDatasets +
           R"(  </Form>
</Window>
)";
}

std::string Definition(const std::string& gate) {
    return R"(<?xml version="1.0" encoding="utf-8"?>
<ConnectGroup Title="Secured" Initurl="file:///sec/first.xml" Version="1.0">
  <AppGroups>
    <AppGroup Prefix="main" URL="file:///sec/"/>
)" + SecuredDataGroup(gate) +
           R"(  </AppGroups>
  <Protocols>
)" + SecuredProtocol(gate) +
           R"(  </Protocols>
</ConnectGroup>
)";
}

class SecuredProgram : public ::testing::Test {
protected:
    void SetUp() override {
        m_work = GateProcess::TemporaryFolder("xecure_program");
        ASSERT_FALSE(m_work.empty());
        m_gate = std::make_unique<GateProcess>((m_work / "certs").string());
        ASSERT_NE(m_gate->Port(), 0);
        fs::create_directories(m_work / "device" / "sec");
        std::ofstream(m_work / "device" / "sec" / "app.xml") << Definition(m_gate->Address());
    }
    void TearDown() override { fs::remove_all(m_work); }

    // Runs the program on the application with the first form's load
    // script; the box log.
    std::string Run(const char* onLoad, const std::string& answers = "", const std::string& input = "") {
        std::ofstream(m_work / "device" / "sec" / "first.xml") << FirstForm(onLoad);
        fs::remove(m_work / "msgbox.log");
        std::ofstream(m_work / "input.txt") << input;
        const std::string command =
            (input.empty() ? std::string() : "ZE_INPUT=" + (m_work / "input.txt").string() + " ") +
            "ZE_ACP=65001 ZE_DISPLAY=headless ZE_EXIT=idle ZE_MSGBOX=" + (m_work / "msgbox.log").string() +
            " ZE_MSGBOX_ANSWERS=" + answers + " ZE_DEVICE_ROOT=" + (m_work / "device").string() +
            " ZE_XGATE_CA_FILE=" + m_gate->AnchorFile() + " timeout 60 " + ALDERVANE_PROGRAM +
            " -K sec -X file:///sec/app.xml -C " + ALDERVANE_BIN_DIR + " >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::ifstream in(m_work / "msgbox.log", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path m_work;
    std::unique_ptr<GateProcess> m_gate;
};

TEST_F(SecuredProgram, ATransactionsReplyReachesTheForm) {
    const std::string boxes =
        Run(R"(Transaction("xml", "data::Echo", "dsSrv=dsLocal:U", "dsBack=dsSrv", "a=1", "Echoed");)");
    EXPECT_NE(boxes.find("echoed xml 0 2: Ann Bob"), std::string::npos) << boxes;
}

TEST_F(SecuredProgram, SigningAsksTheUserFirst) {
    fs::create_directories(m_work / "device" / "Certs");
    fs::copy_file(m_gate->KeyFile(), m_work / "device" / "Certs" / "user.p12");
    const char* sign = R"(var s = xecurehttp.SignData("0", "\\Certs\\user.p12", "pay 100", 7, "");
    Alert("signed [" + s + "] " + xecurehttp.Lasterrcode());)";
    const std::string refused = Run(sign, "no");
    EXPECT_NE(refused.find("[Signature] Sign with \\Certs\\user.p12?\\npay 100"), std::string::npos) << refused;
    EXPECT_NE(refused.find("signed [] 1020"), std::string::npos) << refused;
    // Consent, then the PIN typed into the PIN dialog.
    const std::string wrongPin = Run(sign, "yes", "click #1011\ntext 4321\nclick #1\n");
    EXPECT_NE(wrongPin.find("signed [] 1021"), std::string::npos) << wrongPin;
    const std::string signedText = Run(sign, "yes", "click #1011\ntext 1234\nclick #1\n");
    EXPECT_NE(signedText.find("signed [MI"), std::string::npos) << signedText;
    EXPECT_NE(signedText.find("] 0"), std::string::npos) << signedText;
}

}  // namespace
