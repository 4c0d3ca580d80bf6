// Paths confined to a sandbox folder: a table of the ways a path may try to
// leave it (".." , drive and network forms, links out of the sandbox or out
// of the root) beside the forms that must stay inside it, and the open that
// never follows a link in its last component.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "osl/files/file.h"
#include "osl/files/sandbox_path.h"
#include "osl/kernel/event.h"
#include "osl/kernel/event_errors.h"
#include "osl/kernel/utf8.h"
#include "temp_device_root.h"

namespace {

using namespace osl;
namespace fs = std::filesystem;

// A device root holding the sandbox "Box", a neighbour folder "Other" and,
// outside the root, a folder with secret.txt; links from the sandbox lead
// into it, beside it and out of the root.
class SandboxPath : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/oslsandbox-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        outside_ = pattern;
        std::ofstream(outside_ + "/secret.txt") << "secret";
        root_.write("Box/Data/a.txt", "inside");
        root_.write("Other/b.txt", "neighbour");
        fs::create_symlink("/tmp", root_.host("Box/tmp_link"));
        fs::create_symlink(outside_ + "/secret.txt", root_.host("Box/out_file"));
        fs::create_symlink("../Other", root_.host("Box/peer"));
        fs::create_symlink(root_.host("Other/b.txt"), root_.host("Box/peer_abs"));
        fs::create_symlink("Data/a.txt", root_.host("Box/in_file"));
        fs::create_symlink(root_.host("Box/Data"), root_.host("Box/in_abs"));
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(outside_, ignored);
    }

    TempDeviceRoot root_;
    std::string outside_;
};

TEST_F(SandboxPath, ConfinesEveryFormOrRefusesIt) {
    struct Case {
        const char16_t* path;
        DWORD error;
        const char16_t* confined;
    };
    const Case cases[] = {
        {u"a.txt", ERROR_SUCCESS, u"\\Box\\a.txt"},
        {u"\\My Documents\\a.txt", ERROR_SUCCESS, u"\\Box\\My Documents\\a.txt"},
        {u"/etc/passwd", ERROR_SUCCESS, u"\\Box\\etc\\passwd"},
        {u".\\data\\.\\A.TXT", ERROR_SUCCESS, u"\\Box\\Data\\a.txt"},
        {u"in_file", ERROR_SUCCESS, u"\\Box\\Data\\a.txt"},
        {u"in_abs\\a.txt", ERROR_SUCCESS, u"\\Box\\Data\\a.txt"},
        {u"..\\x", ERROR_ACCESS_DENIED, nullptr},
        {u"Data\\..\\a.txt", ERROR_ACCESS_DENIED, nullptr},
        {u"..\\Other\\b.txt", ERROR_ACCESS_DENIED, nullptr},
        {u"c:\\x", ERROR_INVALID_NAME, nullptr},
        {u"\\\\srv\\x", ERROR_INVALID_NAME, nullptr},
        {u"//srv/x", ERROR_INVALID_NAME, nullptr},
        {u"tmp_link\\x", ERROR_ACCESS_DENIED, nullptr},
        {u"out_file", ERROR_ACCESS_DENIED, nullptr},
        {u"peer\\b.txt", ERROR_ACCESS_DENIED, nullptr},
        {u"peer_abs", ERROR_ACCESS_DENIED, nullptr},
        {u"", ERROR_PATH_NOT_FOUND, nullptr},
        {u"\\", ERROR_PATH_NOT_FOUND, nullptr},
    };
    for (const Case& c : cases) {
        std::u16string confined;
        EXPECT_EQ(ConfineToSandbox(u"\\Box", c.path, confined), c.error) << Utf16ToUtf8(c.path);
        if (c.confined != nullptr) {
            EXPECT_EQ(confined, c.confined) << Utf16ToUtf8(c.path);
        }
    }
}

TEST_F(SandboxPath, KeepsALinkOutAsTheEntryToRemove) {
    std::u16string confined;
    ASSERT_EQ(ConfineToSandbox(u"\\Box", u"out_file", confined, FinalLink::keep), ERROR_SUCCESS);
    EXPECT_EQ(confined, u"\\Box\\out_file");
    ASSERT_TRUE(DeleteFileW(confined.c_str()));
    EXPECT_FALSE(fs::is_symlink(root_.host("Box/out_file")));
    EXPECT_TRUE(fs::exists(outside_ + "/secret.txt"));
}

TEST_F(SandboxPath, OpeningWithoutFollowingRefusesALinkAndOpensAFile) {
    const HANDLE link = CreateFileW(u"\\Box\\in_file", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    EXPECT_EQ(link, INVALID_HANDLE_VALUE);
    const HANDLE file = CreateFileW(u"\\Box\\Data\\a.txt", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
}

}  // namespace
