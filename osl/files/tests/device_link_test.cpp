// Symbolic links below the device root: every file operation follows a
// link only while it stays inside the root, and works on a link itself
// when it deletes or moves it. Table-driven over the operations and the
// ways a link can lead out (absolute, relative with "..", dangling, a
// chain of links), checking each time that nothing outside changed.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "osl/files/device_path.h"
#include "osl/files/directory.h"
#include "osl/files/file.h"
#include "osl/kernel/event_errors.h"
#include "osl/kernel/last_error.h"
#include "temp_device_root.h"

namespace {

using namespace osl;
namespace fs = std::filesystem;

// A device root with links in and out of it, and a folder outside it
// holding secret.txt.
class DeviceLinks : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/osloutside-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        outside_ = pattern;
        std::ofstream(outside_ + "/secret.txt") << "secret";
        root_.write("Data/a.txt", "inside");
        const std::string outsideName = fs::path(outside_).filename();
        link(outside_, "out_dir");
        link(outside_ + "/secret.txt", "out_file");
        link("../" + outsideName, "rel_up");
        link("../" + outsideName + "/secret.txt", "rel_file");
        link(outside_ + "/missing.txt", "dangling_out");
        link(outside_ + "/missing", "dangling_dir");
        link("out_dir", "hop");  // a chain: a link inside naming a link out
        link("Data", "in_dir");
        link("Data/a.txt", "in_file");
        link(root_.path() + "/Data", "in_abs");
        link("Data/new.txt", "dangling_in");
        link("Data/../Data/./a.txt", "in_winding");
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(outside_, ignored);
    }

    void link(const std::string& target, const std::string& name) const {
        fs::create_symlink(target, root_.host(name));
    }

    // Names and contents of everything outside, to see that nothing changed.
    std::set<std::string> outsideState() const {
        std::set<std::string> state;
        for (const auto& entry : fs::recursive_directory_iterator(outside_)) {
            std::ifstream in(entry.path(), std::ios::binary);
            state.insert(entry.path().string() + "=" +
                         std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        }
        return state;
    }

    TempDeviceRoot root_;
    std::string outside_;
};

HANDLE openWith(const char16_t* path, DWORD access, DWORD creation) {
    return CreateFileW(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, creation, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

// Runs an operation that answers a handle; TRUE when it opened one.
BOOL opened(HANDLE handle, BOOL (*close)(HANDLE)) {
    if (handle == INVALID_HANDLE_VALUE)
        return FALSE;
    close(handle);
    return TRUE;
}

struct Operation {
    const char* name;
    std::function<BOOL(const std::u16string&)> run;
};

const Operation kOperations[] = {
    {"open",
     [](const std::u16string& p) {
         return opened(openWith(p.c_str(), GENERIC_READ, OPEN_EXISTING), CloseHandle);
     }},
    {"create",
     [](const std::u16string& p) {
         return opened(openWith(p.c_str(), GENERIC_WRITE, CREATE_ALWAYS), CloseHandle);
     }},
    {"open always",
     [](const std::u16string& p) {
         return opened(openWith(p.c_str(), GENERIC_WRITE, OPEN_ALWAYS), CloseHandle);
     }},
    {"attributes",
     [](const std::u16string& p) {
         return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES ? TRUE : FALSE;
     }},
    {"find",
     [](const std::u16string& p) {
         WIN32_FIND_DATAW data;
         return opened(FindFirstFileW(p.c_str(), &data), FindClose);
     }},
    {"list",
     [](const std::u16string& p) {
         WIN32_FIND_DATAW data;
         return opened(FindFirstFileW((p + u"\\*").c_str(), &data), FindClose);
     }},
    {"make dir",
     [](const std::u16string& p) {
         return CreateDirectoryW(p.c_str(), nullptr);
     }},
    {"make dir below",
     [](const std::u16string& p) {
         return CreateDirectoryW((p + u"\\made").c_str(), nullptr);
     }},
    {"remove dir",
     [](const std::u16string& p) {
         return RemoveDirectoryW(p.c_str());
     }},
    {"delete",
     [](const std::u16string& p) {
         return DeleteFileW(p.c_str());
     }},
    {"move from",
     [](const std::u16string& p) {
         return MoveFileW(p.c_str(), u"\\moved");
     }},
    {"move to",
     [](const std::u16string& p) {
         return MoveFileExW(u"\\Data\\a.txt", p.c_str(), MOVEFILE_REPLACE_EXISTING);
     }},
};

TEST_F(DeviceLinks, PathsThroughALinkOutAreRefusedByEveryOperation) {
    const char16_t* const throughLinks[] = {
        u"\\out_dir\\secret.txt",
        u"\\OUT_DIR\\Secret.TXT",
        u"\\rel_up\\secret.txt",
        u"\\hop\\secret.txt",
        u"\\out_dir\\new.txt",
        u"\\dangling_dir\\new",
        u"\\in_dir\\..\\out_dir\\secret.txt",
    };
    const auto before = outsideState();
    for (const char16_t* path : throughLinks) {
        for (const Operation& op : kOperations) {
            SetLastError(0);
            EXPECT_FALSE(op.run(path)) << op.name;
            EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED) << op.name;
            EXPECT_EQ(outsideState(), before) << op.name;
            EXPECT_EQ(root_.read("Data/a.txt"), "inside") << op.name;
        }
    }
}

TEST_F(DeviceLinks, LinksOutAreNotFollowedButCanBeRemovedThemselves) {
    const char16_t* const linksOut[] = {u"\\out_file", u"\\rel_file", u"\\dangling_out", u"\\out_dir", u"\\hop"};
    const char* const following[] = {"open", "create", "open always", "attributes", "find", "list", "make dir below"};
    const auto before = outsideState();
    for (const char16_t* path : linksOut) {
        for (const char* name : following) {
            const Operation& op = *std::find_if(std::begin(kOperations), std::end(kOperations),
                                                [name](const Operation& o) { return std::string(o.name) == name; });
            SetLastError(0);
            EXPECT_FALSE(op.run(path)) << op.name;
            EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED) << op.name;
        }
        // A link to a folder is not a folder to remove.
        EXPECT_FALSE(RemoveDirectoryW(path));
        EXPECT_NE(GetLastError(), ERROR_SUCCESS);
        EXPECT_EQ(outsideState(), before);
    }
    // Deleting and moving work on the link and never on what it names.
    EXPECT_TRUE(DeleteFileW(u"\\out_file"));
    EXPECT_TRUE(DeleteFileW(u"\\dangling_out"));
    EXPECT_TRUE(DeleteFileW(u"\\out_dir"));
    EXPECT_TRUE(MoveFileW(u"\\rel_file", u"\\Data\\moved_link"));
    EXPECT_TRUE(fs::is_symlink(root_.host("Data/moved_link")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(root_.host("out_file"))));
    EXPECT_EQ(outsideState(), before);
    // A file moved over a link out replaces the link, not the file it named.
    EXPECT_TRUE(MoveFileExW(u"\\Data\\a.txt", u"\\rel_up", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(root_.read("rel_up"), "inside");
    EXPECT_EQ(outsideState(), before);
}

TEST_F(DeviceLinks, LinksThatStayInsideKeepWorking) {
    const struct {
        const char16_t* path;
        const char* content;
    } reads[] = {
        {u"\\in_dir\\a.txt", "inside"}, {u"\\in_file", "inside"},    {u"\\in_abs\\a.txt", "inside"},
        {u"\\IN_DIR\\A.TXT", "inside"}, {u"\\in_winding", "inside"}, {u"\\in_dir\\..\\Data\\a.txt", "inside"},
    };
    for (const auto& r : reads) {
        HANDLE file = openWith(r.path, GENERIC_READ, OPEN_EXISTING);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        char text[16] = {};
        DWORD got = 0;
        EXPECT_TRUE(ReadFile(file, text, sizeof text, &got, nullptr));
        EXPECT_EQ(std::string(text, got), r.content);
        CloseHandle(file);
        EXPECT_EQ(GetFileAttributesW(r.path), FILE_ATTRIBUTE_NORMAL);
    }
    // A dangling link inside creates the file it names.
    HANDLE created = openWith(u"\\dangling_in", GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_NE(created, INVALID_HANDLE_VALUE);
    CloseHandle(created);
    EXPECT_TRUE(root_.exists("Data/new.txt"));

    EXPECT_TRUE(CreateDirectoryW(u"\\in_dir\\Sub", nullptr));
    EXPECT_TRUE(fs::is_directory(root_.host("Data/Sub")));
    EXPECT_TRUE(RemoveDirectoryW(u"\\in_abs\\Sub"));
    EXPECT_TRUE(MoveFileW(u"\\in_dir\\new.txt", u"\\in_abs\\renamed.txt"));
    EXPECT_TRUE(root_.exists("Data/renamed.txt"));

    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(u"\\in_dir\\*.txt", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_EQ(std::u16string(data.cFileName), u"a.txt");
    FindClose(search);

    // A listing of the root shows links that stay inside, not those that
    // lead out or dangle.
    std::set<std::u16string> listed;
    search = FindFirstFileW(u"\\*", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    do {
        listed.insert(data.cFileName);
    } while (FindNextFileW(search, &data));
    FindClose(search);
    EXPECT_EQ(listed, (std::set<std::u16string>{u"Data", u"in_abs", u"in_dir", u"in_file", u"in_winding"}));

    // Deleting a link inside removes the link and keeps the file.
    EXPECT_TRUE(DeleteFileW(u"\\in_file"));
    EXPECT_EQ(root_.read("Data/a.txt"), "inside");
}

TEST_F(DeviceLinks, ResolvedPathsHoldNoLinkAndLoopsAreRefused) {
    std::string host;
    ASSERT_EQ(ResolveDevicePath(u"\\in_dir\\a.txt", host), ERROR_SUCCESS);
    EXPECT_EQ(host, root_.host("Data/a.txt"));
    ASSERT_EQ(ResolveDevicePath(u"\\in_abs\\x\\y", host), ERROR_SUCCESS);
    EXPECT_EQ(host, root_.host("Data/x/y"));
    ASSERT_EQ(ResolveDevicePath(u"\\in_file", host, FinalLink::keep), ERROR_SUCCESS);
    EXPECT_EQ(host, root_.host("in_file"));
    EXPECT_EQ(ResolveDevicePath(u"\\out_file", host, FinalLink::keep), ERROR_SUCCESS);
    EXPECT_EQ(ResolveDevicePath(u"\\out_file", host), ERROR_ACCESS_DENIED);

    link("loop_b", "loop_a");
    link("loop_a", "loop_b");
    EXPECT_EQ(ResolveDevicePath(u"\\loop_a\\x", host), ERROR_INVALID_NAME);
}

}  // namespace
