// The program's first start on a fresh device folder with its application
// served by a web server (the HTTP test peer serving app/ beside this
// file): the first-run settings ask for automatic dial-up, the host's own
// network counts as connected, so the definition and the first form are
// fetched at once, without a dial-up dialog, and the program leaves when
// idle.
#include "aldervane_run.h"
#include "peer_process.h"

namespace {

using namespace aldervane_testing;

class FirstStart : public AldervaneRun {
protected:
    // A device folder holding nothing yet.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "aldervane-first-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
};

TEST_F(FirstStart, AnApplicationOverHttpShowsItsFirstFormAndLeavesWhenIdle) {
    const fs::path paths = fs::path(root_.string() + ".paths");
    {
        const PeerProcess peer("--root " + std::string(FIRST_START_APP_DIR) + " --path-log " + paths.string());
        ASSERT_NE(peer.Port(), 0);
        const std::string url = "http://127.0.0.1:" + std::to_string(peer.Port()) + "/file/app.xml";
        // -1: still waiting after a minute.
        ASSERT_EQ(Run({"-K", "firststart", "-X", url, "-C", ALDERVANE_BIN_DIR}), 0);
    }
    EXPECT_NE(Boxes().find("first form shown"), std::string::npos) << Boxes();
    EXPECT_EQ(PixelAt(Screenshot(), 200, 250), kTeal);
    const std::string asked = ReadText(paths);
    std::error_code ignored;
    fs::remove(paths, ignored);
    EXPECT_NE(asked.find("/file/app.xml"), std::string::npos) << asked;
    EXPECT_NE(asked.find("/file/main.xml"), std::string::npos) << asked;
    // The first-run settings were written, automatic dial-up still on.
    EXPECT_NE(Registry().find("\"UseAutoDial\"=dword:00000001"), std::string::npos) << Registry();
}

// A server whose certificate signs itself: the start fails with the
// network's message, the cause beside it names the certificate and the
// address, the debugger output says the same, and the exit status tells a
// start that failed.
TEST_F(FirstStart, AnUntrustedCertificateIsNamedAsTheCause) {
    const fs::path certs = fs::path(root_.string() + ".certs");
    const std::string make = "python3 " + std::string(ZE_HTTP_PEER) + " --make-certs " + certs.string();
    ASSERT_EQ(std::system(make.c_str()), 0) << "the openssl command could not make the certificates";
    std::string url;
    int status = 0;
    {
        const PeerProcess peer("--tls selfsigned --certs " + certs.string() + " --root " + FIRST_START_APP_DIR);
        ASSERT_NE(peer.Port(), 0);
        url = "https://127.0.0.1:" + std::to_string(peer.Port()) + "/file/app.xml";
        status = Run({"-K", "firststart", "-X", url, "-C", ALDERVANE_BIN_DIR}, {},
                     {{"ZE_DISPLAY", "headless"}, {"ZE_DEBUG", "1"}});
    }
    std::error_code ignored;
    fs::remove_all(certs, ignored);
    EXPECT_EQ(status, 1);
    const std::string boxes = Boxes();
    EXPECT_NE(boxes.find("Fail to Connect the network.\\nCheck the network Connection.\\n(" + url +
                         "; the server's certificate is not trusted: self-signed certificate)"),
              std::string::npos)
        << boxes;
    EXPECT_NE(ReadText(DebugLog()).find("tls: 127.0.0.1: the server's certificate is not trusted"), std::string::npos)
        << ReadText(DebugLog());
}

}  // namespace
