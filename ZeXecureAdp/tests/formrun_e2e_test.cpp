// End to end: a form run by the form runner with an application whose data
// group is secured, against the test gate. Transactions go out through the
// secured adapter plug-in as the platform loads it, in XML and then in
// compressed binary, and the reply's dataset reaches the form.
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

// Writes a form and an application definition to a temporary folder, runs the form runner on them
// as a separate process, and checks its output and the gate's log. The form chains its two
// transactions: loading sends the XML one, whose callback switches Compress on and sends the
// binary one. The callback's test of svc ends the chain there; without it each reply would send
// another transaction.
std::string Form() {
    return std::string(R"(<?xml version="1.0" encoding="utf-8"?>
<Window>
  <Script><![CDATA[
)") + kRowsScript +
           R"(function Echoed(svc, code, msg) {
    trace("echoed", svc, code);
    trace("dsBack", Rows(dsBack));
    if (svc != "xml")
        return;
    xecurehttp.Compress = "TRUE";
    dsLocal.SetColumn(1, "name", "Bea");
    Transaction("binary", "data::Echo", "dsSrv=dsLocal:U", "dsBack=dsSrv", "a=1", "Echoed");
}
function Loaded(o) {
    dsLocal.SetColumn(0, "name", "Ada");
    Transaction("xml", "data::Echo", "dsSrv=dsLocal:U", "dsBack=dsSrv", "a=1", "Echoed");
}
]]></Script>
  <Form Id="main" OnLoadCompleted="Loaded">
)" + kEchoDatasets +
           R"(  </Form>
</Window>
)";
}

std::string Definition(const std::string& gate) {
    return R"(<?xml version="1.0" encoding="utf-8"?>
<ConnectGroup Prefix="main">
  <AppGroups>
    <AppGroup Prefix="main" URL="loop://"/>
)" + SecuredDataGroup(gate) +
           R"(  </AppGroups>
  <Protocols>
    <Protocol Id="loop" Name="ZeLoopAdp" Root="." UseCache="0"/>
)" + SecuredProtocol(gate) +
           R"(  </Protocols>
</ConnectGroup>
)";
}

TEST(SecuredFormRun, TransactionsOfAFormCrossTheGate) {
    const fs::path work = GateProcess::TemporaryFolder("xecure_e2e");
    ASSERT_FALSE(work.empty());
    GateProcess gate((work / "certs").string(), "--log " + (work / "gate.log").string());
    ASSERT_NE(gate.Port(), 0);
    fs::create_directories(work / "app");
    fs::create_directories(work / "lib");
    // The definition contains the gate's address, so the gate must be running first. Each
    // temporary stream closes at the end of its statement, which leaves the files complete before
    // the runner starts.
    std::ofstream(work / "app" / "definition.xml") << Definition(gate.Address());
    std::ofstream(work / "app" / "form.xml") << Form();
    fs::create_symlink(ZE_XECUREADP_PLUGIN, work / "lib" / fs::path(ZE_XECUREADP_PLUGIN).filename());
    fs::create_symlink(ZE_LOOP_PLUGIN, work / "lib" / fs::path(ZE_LOOP_PLUGIN).filename());

    // The runner starts inside the app folder because form.xml and definition.xml are given as
    // relative names. If it hangs, timeout ends it after 60 seconds with a non-zero status, which
    // the pclose check catches.
    const std::string command = "cd " + (work / "app").string() + " && ZE_ACP=1252 ZE_DISPLAY=headless ZE_EXIT=idle" +
                                " ZE_MSGBOX=" + (work / "msgbox.log").string() +
                                " ZE_DEVICE_ROOT=" + (work / "device").string() +
                                " ZE_XGATE_CA_FILE=" + gate.AnchorFile() + " timeout 60 " + ZE_FORMRUN +
                                " form.xml --library-dir " + (work / "lib").string() + " --app definition.xml";
    std::string output;
    if (std::FILE* run = popen(command.c_str(), "r")) {
        char buffer[4096];
        // The pipe is read to its end before pclose; otherwise a runner with much output could
        // block on a full pipe.
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, run)) > 0;)
            output.append(buffer, n);
        EXPECT_EQ(pclose(run), 0) << output;
    }
    // Ada is set before the first transaction and Bea only in its callback, so the replies must
    // differ. A dsBack left over from the first reply would show "Ada Bob" twice.
    EXPECT_EQ(output,
              "echoed xml 0\n"
              "dsBack 2: Ada Bob\n"
              "echoed binary 0\n"
              "dsBack 2: Ada Bea\n");
    std::ifstream log(work / "gate.log");
    const std::string seen((std::istreambuf_iterator<char>(log)), {});
    // The gate opened an XML body, then a compressed binary one.
    EXPECT_NE(seen.find("POST Echo q= p=XmlData=%3C%3Fxml"), std::string::npos) << seen;
    // The log shows bodies percent-encoded: %3C%3Fxml above is "<?xml", while the binary body
    // starts with the byte FF.
    EXPECT_NE(seen.find("POST Echo q= p=XmlData=%FF"), std::string::npos) << seen;
    fs::remove_all(work);
}

}  // namespace
