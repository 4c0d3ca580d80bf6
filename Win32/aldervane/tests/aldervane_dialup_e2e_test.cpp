// Aldervane's automatic dial-up end to end: the application definition is
// fetched over http from the test peer, so its request asks for a
// connection first; the scripted phone book (ZE_DIALUP) and the dial-up
// program's stand-in (ZE_DIALLER) decide how the dial-up ends. A connect
// lets the form arrive, a failure shows its code's text and still releases
// the request, and a report that never comes (or names another entry)
// fails the request once the wait runs out. Settings the dialog changes
// count at once.
#include "aldervane_run.h"
#include "peer_process.h"

namespace {

using namespace aldervane_testing;

constexpr char kEntry[] = "Office";
// "Fail to Connect the network", the code a request's dial-up wait ends with.
const std::string kNetworkFailure = std::to_string(static_cast<int>(0x83b03028));
// The Alert of the demo form's button.
constexpr char kFormAlert[] = "Hello from the Aldervane demo";

class AldervaneDialup : public AldervaneRun {
protected:
    void SetUp() override {
        AldervaneRun::SetUp();
        // A first run from the file URL writes the first-run settings, with
        // automatic dial-up on; the entry to dial is set afterwards.
        ASSERT_EQ(RunDemo(), 0);
        std::string registry = Registry();
        const std::string empty = "\"RasEntryName\"=sz:\"\"";
        const auto at = registry.find(empty);
        ASSERT_NE(at, std::string::npos) << registry;
        registry.replace(at, empty.size(), std::string("\"RasEntryName\"=sz:\"") + kEntry + "\"");
        std::ofstream(root_ / "registry.txt", std::ios::trunc) << registry;
        fs::remove(root_ / "msgbox.log");
    }

    // Starts the program on the demo's definition served by the peer, with
    // the phone book and the dialler's script given; once the form is there
    // its button is clicked, whose Alert shows that the form arrived. The
    // input given comes before that.
    int RunOverHttp(const PeerProcess& peer, const std::string& phoneBook, const std::string& diallerScript,
                    const std::string& input = "") {
        const fs::path script = root_ / "dialler.txt";
        std::ofstream(script) << diallerScript;
        const fs::path replay = root_ / "click.input";
        std::ofstream(replay) << input << "click #10\n";
        const std::string url = "http://127.0.0.1:" + std::to_string(peer.Port()) + "/file/app.xml";
        return Run({"-K", "demo", "-X", url, "-C", ALDERVANE_BIN_DIR}, {},
                   {{"ZE_DISPLAY", "headless"},
                    {"ZE_DIALUP", phoneBook},
                    {"ZE_DIALLER", script.string()},
                    {"ZE_DIALUP_WAIT", "500"},
                    {"ZE_INPUT", replay.string()}});
    }

    PeerProcess Peer() const { return PeerProcess("--root " + (root_ / "demo").string()); }
};

// Connected, the request goes on and the form arrives; at exit the open
// line is offered to be hung up.
TEST_F(AldervaneDialup, AConnectLetsTheDefinitionArrive) {
    const PeerProcess peer = Peer();
    ASSERT_NE(peer.Port(), 0);
    ASSERT_EQ(RunOverHttp(peer, std::string(kEntry) + "=connect", ""), 0);
    const std::string boxes = Boxes();
    EXPECT_NE(boxes.find("it is using a phone line"), std::string::npos) << boxes;
    EXPECT_EQ(boxes.find(kNetworkFailure), std::string::npos) << boxes;
    EXPECT_NE(boxes.find(kFormAlert), std::string::npos) << boxes;
}

// A failed dial shows the text of its code; the waiting request is
// released all the same and fetches the definition.
TEST_F(AldervaneDialup, AFailureShowsItsCodeAndReleasesTheRequest) {
    const PeerProcess peer = Peer();
    ASSERT_NE(peer.Port(), 0);
    ASSERT_EQ(RunOverHttp(peer, std::string(kEntry) + "=fail:678", ""), 0);
    const std::string boxes = Boxes();
    EXPECT_NE(boxes.find("No one answered the phone"), std::string::npos) << boxes;
    EXPECT_EQ(boxes.find(kNetworkFailure), std::string::npos) << boxes;
    EXPECT_NE(boxes.find(kFormAlert), std::string::npos) << boxes;
}

// No report, or one for another entry: the request gives up after the wait
// with the network failure, and the program ends (the line the stand-in
// dialled may still be up).
TEST_F(AldervaneDialup, AReportThatNeverComesTimesTheRequestOut) {
    const PeerProcess peer = Peer();
    ASSERT_NE(peer.Port(), 0);
    for (const char* script : {"silent\n", "entry=Home\n"}) {
        SCOPED_TRACE(script);
        fs::remove(root_ / "msgbox.log");
        // The definition never came: the application could not be started.
        EXPECT_EQ(RunOverHttp(peer, std::string(kEntry) + "=connect", script), 1);
        const std::string boxes = Boxes();
        EXPECT_NE(boxes.find(kNetworkFailure), std::string::npos) << boxes;
        EXPECT_EQ(boxes.find(kFormAlert), std::string::npos) << boxes;
    }
}

// The configured entry is not in the phone book, so the request opens the
// settings dialog; there the user turns automatic dial-up off (the check
// box 1007, then OK). Nothing is dialled and the request goes on at once
// instead of waiting for a report that cannot come; the choice is kept.
TEST_F(AldervaneDialup, AutoDialTurnedOffInTheDialogLetsTheRequestGoOn) {
    const PeerProcess peer = Peer();
    ASSERT_NE(peer.Port(), 0);
    ASSERT_EQ(RunOverHttp(peer, "Home=connect", "", "click #1007\nclick #1\n"), 0);
    const std::string boxes = Boxes();
    EXPECT_EQ(boxes.find(kNetworkFailure), std::string::npos) << boxes;
    EXPECT_NE(boxes.find(kFormAlert), std::string::npos) << boxes;
    EXPECT_NE(Registry().find("\"UseAutoDial\"=dword:00000000"), std::string::npos) << Registry();
}

}  // namespace
