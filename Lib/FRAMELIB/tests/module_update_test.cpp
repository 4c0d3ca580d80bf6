// The update route: loading from the download directory and starting the
// installer when a library fails to load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framelib_test_support.h"
#include "ze_framecodes.h"

using namespace ze_frame_test;
namespace fs = std::filesystem;

namespace {

// A device root holding a stand-in update installer that logs its
// arguments, then copies the download file to the local path, or fails
// when a file named "fail" lies beside it.
class UpdateRoute : public testing::Test {
protected:
    // The process id in the directory name keeps test processes that run at the same time apart.
    // Removing the tree first clears what an earlier process with the same id may have left, such
    // as an old calls.log that would add lines to the log these tests compare exactly.
    void SetUp() override {
        m_root = fs::temp_directory_path() / ("framelib_update_" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "device");
        fs::create_directories(m_root / "local");
        ::setenv("ZE_DEVICE_ROOT", (m_root / "device").c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("ZE_DEVICE_ROOT");
        fs::remove_all(m_root);
    }

    void InstallInstaller(bool failing) {
        const fs::path program = m_root / "device" / "zeinstlr.exe";
        // The stream is a temporary, so the script is flushed and closed at the end of this
        // statement, before anything tries to run it. The script logs its arguments ahead of the
        // check for "fail", so a failing run is counted in calls.log as well. Without the marker
        // its exit status is that of cp.
        std::ofstream(program) << "#!/bin/sh\n"
                                  "dir=$(dirname \"$0\")\n"
                                  "printf '%s|%s|%s|%s\\n' \"$#\" \"$1\" \"$2\" \"$3\" >> \"$dir/calls.log\"\n"
                                  "[ -f \"$dir/fail\" ] && exit 7\n"
                                  "cp \"$2\" \"$1\"\n";
        // A file made by ofstream has no execute permission, so the script could not be started
        // without this.
        fs::permissions(program, fs::perms::owner_all);
        if (failing)
            std::ofstream(m_root / "device" / "fail") << "";
    }

    // When the installer never ran there is no calls.log. The stream then has nothing to copy and
    // the result is the empty string, which tests compare against to show that no call was made.
    std::string Calls() const {
        std::ifstream log(m_root / "device" / "calls.log");
        std::stringstream text;
        text << log.rdbuf();
        return text.str();
    }

    // Widens the path one byte at a time, which gives the right UTF-16 text as long as the
    // temporary path is plain ASCII.
    std::u16string LocalDir() const {
        const std::string dir = (m_root / "local").string();
        return std::u16string(dir.begin(), dir.end());
    }

    fs::path m_root;
};

// Reaches the installer step directly.
class InstallerProbe : public Ze_Module {
public:
    Ze_Result Run(const char16_t* local, const char16_t* download) { return DownLoadNewVersion(local, download); }
};

// An empty download directory turns the update step off. The installer is in place here, so the
// empty log at the end shows it was not started, even after the second load failed.
TEST_F(UpdateRoute, WithoutUpdateLocationItIsThePlainLoad) {
    InstallInstaller(false);
    Ze_Module module;
    EXPECT_EQ(module.LoadFrameModule2(FixtureDir().c_str(), u"FxServiceU", u"", 1000).GetLastCode(), 0);
    EXPECT_EQ(Str(module.GetPath()), FixtureDir() + u"/FxServiceU.so");
    // The local directory is still empty, so this load fails. Passing Ze_WString objects also
    // takes the call through the string form instead of the pointer form.
    EXPECT_EQ(module.LoadFrameModule2(Ze_WString(LocalDir().c_str()), Ze_WString(u"FxServiceU"), Ze_WString(), 1000)
                  .GetLastCode(),
              ZE_FRAME_LOADLIBRARY);
    EXPECT_EQ(Calls(), "");
}

TEST_F(UpdateRoute, AMissingLibraryIsFetchedOnceAndLoadedAgain) {
    InstallInstaller(false);
    Ze_Module module;
    // The first load fails because the local directory is empty, the installer copies the fixture
    // library there, and the second load finds it. The empty result checked below means the first
    // failure leaves no entry behind once the retry works.
    const Ze_Result result = module.LoadFrameModule2(LocalDir().c_str(), u"FxServiceU", FixtureDir().c_str(), 1000);
    EXPECT_EQ(result.GetLastCode(), 0);
    EXPECT_EQ(result.Count(), 0);
    EXPECT_NE(module.GetHandle(), nullptr);
    const std::string local = (m_root / "local").string();
    // The log holds one line per run, so comparing the whole text also proves a single call. The
    // line reads argument count 3, then the local target, the download source and the word WEB.
    EXPECT_EQ(Calls(), "3|" + local + "/FxServiceU.so|" + FixtureFile("FxServiceU.so") + "|WEB\n");
}

TEST_F(UpdateRoute, AFailingInstallerGivesTheSecondLoadsResult) {
    InstallInstaller(true);
    Ze_Module module;
    const Ze_Result result = module.LoadFrameModule2(LocalDir().c_str(), u"FxServiceU", FixtureDir().c_str(), 1000);
    // The installer exits with 7, yet the caller sees just the load error of the second attempt.
    // The installer's own codes do not reach this result.
    EXPECT_EQ(Codes(result), std::vector<int>{ZE_FRAME_LOADLIBRARY});
    EXPECT_EQ(module.GetHandle(), nullptr);
    const std::string calls = Calls();
    // Each run of the script appends one newline, so one newline means the installer was not tried
    // again after it failed.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), '\n'), 1);
}

// No script is written here, so the installer cannot be started. The outcome for the caller is the
// same single load error as with an installer that fails.
TEST_F(UpdateRoute, AMissingInstallerFailsTheLoadWithoutWaiting) {
    Ze_Module module;
    const Ze_Result result = module.LoadFrameModule2(LocalDir().c_str(), u"FxServiceU", FixtureDir().c_str(), 1000);
    EXPECT_EQ(Codes(result), std::vector<int>{ZE_FRAME_LOADLIBRARY});
    EXPECT_EQ(module.GetHandle(), nullptr);
}

TEST_F(UpdateRoute, InstallerFailuresCarryTheirCodes) {
    InstallerProbe probe;
    const Ze_Result notStarted = probe.Run(u"/nowhere/XU.so", u"/updates/XU.so");
    // Codes are listed from the inner cause outwards, so the last code is the general download
    // failure. The first entry tells a program that could not be started from one that ran and
    // ended with an error, which is the case below.
    EXPECT_EQ(Codes(notStarted), (std::vector<int>{ZE_FRAME_INSTALLER_START, ZE_FRAME_DOWNLOAD_FAILED}));
    EXPECT_EQ(notStarted.GetLastCode(), ZE_FRAME_DOWNLOAD_FAILED);

    InstallInstaller(true);
    const Ze_Result failed = probe.Run(u"/nowhere/XU.so", u"/updates/XU.so");
    EXPECT_EQ(Codes(failed), (std::vector<int>{ZE_FRAME_INSTALLER_EXIT, ZE_FRAME_DOWNLOAD_FAILED}));
}

TEST_F(UpdateRoute, AnUnsafeNameNeverReachesTheInstaller) {
    InstallInstaller(false);
    Ze_Module module;
    // A name with a path part in it fails as an ordinary load error. The empty log shows the
    // update step was skipped, although the installer and a download directory were both there.
    const Ze_Result result = module.LoadFrameModule2(LocalDir().c_str(), u"../FxServiceU", FixtureDir().c_str(), 1000);
    EXPECT_EQ(Codes(result), std::vector<int>{ZE_FRAME_LOADLIBRARY});
    EXPECT_EQ(Calls(), "");
}

}  // namespace
