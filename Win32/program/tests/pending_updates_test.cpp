// Pending updates over a temporary device root: where each name goes,
// what is left alone, an old destination replaced whole, the ExecPath
// value that installs nothing, and the box of a move that fails.
#include "ze_pending_updates.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "message_box_log.h"
#include "osl/registry/registry_values.h"
#include "temp_device_root.h"

namespace {

// Runs InstallPendingUpdates on real files below a temporary root and compares its return value
// with the number of files that moved. Tests write ExecPath through the same profile_ they hand to
// the installer, so the value has to be set before the call. Checking boxes_ afterwards tells an
// update that was skipped silently from one whose move failed.
class PendingUpdates : public ::testing::Test {
protected:
    void SetExecPath(const std::u16string& path) { ASSERT_EQ(profile_.WriteRegString(u"ExecPath", path.c_str()), 0); }

    TempDeviceRoot root_;
    MessageBoxLog boxes_;
    Ze_ProgramProfile profile_;
};

TEST_F(PendingUpdates, UpdatesLandWhereTheirNamesSay) {
    SetExecPath(u"Apps");
    std::filesystem::create_directories(root_.host("Windows"));
    struct Case {
        const char* pending;
        const char* landed;  // null: left where it is
    };
    // The underscore is dropped on landing. A DLL goes to Windows whatever the case of its
    // extension, and other files stay in the ExecPath folder.
    const Case cases[] = {
        {"Apps/_start.xml", "Apps/start.xml"},    {"Apps/_ZeComCtlU.DLL", "Windows/ZeComCtlU.DLL"},
        {"Apps/_lower.dll", "Windows/lower.dll"}, {"Apps/plain.txt", nullptr},
        {"Apps/_folder/inner", nullptr},
    };
    // Each file holds its own pending name, so the content read back proves which update landed.
    for (const Case& c : cases)
        root_.write(c.pending, std::string("new ") + c.pending);
    root_.write("Apps/start.xml", "old");  // replaced whole

    EXPECT_EQ(InstallPendingUpdates(profile_), 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pending);
        if (c.landed != nullptr) {
            EXPECT_FALSE(root_.exists(c.pending));
            EXPECT_EQ(root_.read(c.landed), std::string("new ") + c.pending);
        } else {
            EXPECT_TRUE(root_.exists(c.pending));
        }
    }
    EXPECT_TRUE(boxes_.Take().empty());
}

TEST_F(PendingUpdates, NonTextOrOverlongExecPathInstallsNothing) {
    root_.write("Windows/_start.xml", "new");
    EXPECT_EQ(InstallPendingUpdates(profile_), 0);  // no ExecPath at all
    SetExecPath(u"\\" + std::u16string(62, u'd'));  // 63 units and the terminator: 128 bytes
    // The file lies in the very folder the long path names, so a count of 0 comes from the
    // rejected value, not from an empty folder.
    root_.write(std::string("/") + std::string(62, 'd') + "/_start.xml", "new");
    EXPECT_EQ(InstallPendingUpdates(profile_), 0);
    const osl::ScopedRegKey key(kProgramRegistryKey, osl::ScopedRegKey::Mode::open);
    ASSERT_EQ(osl::SetNumberValue(key.Get(), u"ExecPath", 1), osl::ERROR_SUCCESS);
    EXPECT_EQ(InstallPendingUpdates(profile_), 0);
    // An unusable ExecPath does not fall back to the Windows folder.
    EXPECT_TRUE(root_.exists("Windows/_start.xml"));
}

TEST_F(PendingUpdates, LinksAreNotFollowedOrMoved) {
    SetExecPath(u"\\Apps\\");
    root_.write("Apps/target.txt", "target");
    // The name alone would qualify as an update; being a link is what keeps it in place.
    ASSERT_EQ(::symlink(root_.host("Apps/target.txt").c_str(), root_.host("Apps/_link.txt").c_str()), 0);
    EXPECT_EQ(InstallPendingUpdates(profile_), 0);
    EXPECT_FALSE(root_.exists("Apps/link.txt"));
    EXPECT_EQ(root_.read("Apps/target.txt"), "target");
}

TEST_F(PendingUpdates, AFailedMoveShowsTheBoxAndKeepsBothFiles) {
    SetExecPath(u"Windows");
    root_.write("Windows/_start.xml", "new");
    std::filesystem::create_directories(root_.host("Windows/start.xml"));  // a folder cannot be replaced
    // A second update shows that one failed move does not stop the rest; only this one is counted.
    root_.write("Windows/_next.xml", "next");
    EXPECT_EQ(InstallPendingUpdates(profile_), 1);
    EXPECT_EQ(root_.read("Windows/_start.xml"), "new");
    EXPECT_EQ(root_.read("Windows/next.xml"), "next");
    const std::vector<std::string> shown = boxes_.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0],
              "[MoveFile Error] Windows\\_start.xml을 Windows\\start.xml로 Rename하는 도중 실패하였습니다. {OK} -> OK");
}

}  // namespace
