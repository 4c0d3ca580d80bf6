// The replacing writer: whole old or whole new content whatever happens,
// permissions kept, no temporary file left behind, nothing planted under a
// guessable name followed, and concurrent writers that never mix.
#include "osl/files/replacing_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "file_size_limit.h"
#include "osl/kernel/event_errors.h"
#include "osl/kernel/last_error.h"
#include "temp_device_root.h"

namespace {

using namespace osl;
namespace fs = std::filesystem;

// Exercises the writer that replaces a file through a temporary beside it, and the clean-up of
// temporaries that killed writers leave. The tests work on real files in a temporary device root:
// they prepare a folder, run rewrites or a clean-up, then compare contents, modes and lists of
// names, so a stray temporary shows as an extra name. Age and locks help decide which leftovers
// go, so the clean-up tests set file times by hand and hold flock locks on the files that must
// count as owned by a live writer.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    // directory_iterator gives no fixed order, and callers compare the whole vector.
    std::sort(names.begin(), names.end());
    return names;
}

// The permission bits of the entry itself: lstat does not follow a link, and the mask 07777 drops
// the file type, so a regular file with mode 0100640 gives 0640.
mode_t modeOf(const std::string& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st.st_mode & 07777;
}

TEST(ReplacingFile, ReplacesWholeAndKeepsPermissions) {
    TempDeviceRoot root;
    const std::string target = root.host("conf/app.ini");
    // Longer than the new text, so overwriting in place without truncation would leave a visible
    // tail.
    root.write("conf/app.ini", "old content that is longer");
    ::chmod(target.c_str(), 0640);
    EXPECT_EQ(WriteHostFileReplacing(target, "new"), ERROR_SUCCESS);
    EXPECT_EQ(root.read("conf/app.ini"), "new");
    // 0640 differs from the 0644 a new file gets below, so it must have been carried over from the
    // old file.
    EXPECT_EQ(modeOf(target), 0640u);
    EXPECT_EQ(namesIn(root.host("conf")), std::vector<std::string>{"app.ini"});

    // A new file gets the usual mode, less the umask.
    const mode_t mask = ::umask(022);
    // With umask 022 the usual 0666 becomes 0644. The mask belongs to the whole process, so it is
    // put back right after the call.
    EXPECT_EQ(WriteHostFileReplacing(root.host("conf/fresh.ini"), ""), ERROR_SUCCESS);
    ::umask(mask);
    EXPECT_EQ(modeOf(root.host("conf/fresh.ini")), 0644u);
    EXPECT_EQ(root.read("conf/fresh.ini"), "");
}

TEST(ReplacingFile, WritesInPiecesAndDiscardsWithoutCommit) {
    TempDeviceRoot root;
    root.write("a.bin", "old");
    {
        // The inner scope ends without Commit, so the writer's destructor has to remove the
        // temporary and leave the target as it was.
        ReplacingFileWriter writer;
        ASSERT_EQ(writer.Open(root.host("a.bin")), ERROR_SUCCESS);
        EXPECT_EQ(writer.Write("par", 3), ERROR_SUCCESS);
        EXPECT_EQ(namesIn(root.path()).size(), 2u);  // the temporary file beside the target
    }
    EXPECT_EQ(root.read("a.bin"), "old");
    EXPECT_EQ(namesIn(root.path()), std::vector<std::string>{"a.bin"});

    ReplacingFileWriter writer;
    ASSERT_EQ(writer.Open(root.host("a.bin")), ERROR_SUCCESS);
    EXPECT_EQ(writer.Write("ab", 2), ERROR_SUCCESS);
    EXPECT_EQ(writer.Write("cd", 2), ERROR_SUCCESS);
    EXPECT_EQ(writer.Commit(), ERROR_SUCCESS);
    EXPECT_EQ(root.read("a.bin"), "abcd");
    EXPECT_NE(writer.Write("x", 1), ERROR_SUCCESS);  // one use only
}

TEST(ReplacingFile, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    const std::string big(64 * 1024, 'n');
    const struct Case {
        const char* name;
        const char* target;  // below the root
        DWORD error;         // ERROR_SUCCESS: any error
        std::function<void(const TempDeviceRoot&)> prepare;
    } cases[] = {
        {"write beyond the size limit", "dir/old.txt", ERROR_SUCCESS, nullptr},
        {"folder missing", "gone/old.txt", ERROR_PATH_NOT_FOUND, nullptr},
        {"target is a folder", "dir/sub", ERROR_SUCCESS,
         [](const TempDeviceRoot& root) {
             fs::create_directories(root.host("dir/sub/x"));
         }},
        {"folder read-only", "dir/old.txt", ERROR_ACCESS_DENIED,
         [](const TempDeviceRoot& root) {
             ::chmod(root.host("dir").c_str(), 0555);
         }},
    };
    for (const Case& c : cases) {
        if (std::string(c.name) == "folder read-only" && ::geteuid() == 0)
            continue;  // root writes anyway
        TempDeviceRoot root;
        root.write("dir/old.txt", "old");
        if (c.prepare)
            c.prepare(root);
        // Taken after prepare, so a folder that the case adds counts as part of the old state.
        const auto before = namesIn(root.host("dir"));
        DWORD error;
        if (std::string(c.name) == "write beyond the size limit") {
            // big holds 65536 bytes against a limit of 1024. The limit object is confined to this
            // branch, so the checks below run after its end.
            const FileSizeLimit limit(1024);
            error = WriteHostFileReplacing(root.host(c.target), big);
        } else {
            error = WriteHostFileReplacing(root.host(c.target), big);
        }
        ::chmod(root.host("dir").c_str(), 0755);
        EXPECT_NE(error, ERROR_SUCCESS) << c.name;
        if (c.error != ERROR_SUCCESS) {
            EXPECT_EQ(error, c.error) << c.name;
        }
        EXPECT_EQ(root.read("dir/old.txt"), "old") << c.name;
        EXPECT_EQ(namesIn(root.host("dir")), before) << c.name;
    }
}

TEST(ReplacingFile, PlantedLinksAtGuessableNamesAreNotFollowed) {
    TempDeviceRoot root;
    char pattern[] = "/tmp/oslvictim-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string victim = std::string(pattern) + "/victim.txt";
    std::ofstream(victim) << "victim";
    root.write("app.ini", "old");
    // Fixed names a writer might pick, the last being a mkstemp pattern with its X letters
    // unreplaced. A writer that opened one of these through the link would overwrite victim.txt.
    for (const char* planted : {"app.ini.tmp", ".app.ini.tmp", "app.ini~", ".app.ini.XXXXXX.tmp"}) {
        fs::create_symlink(victim, root.host(planted));
    }
    EXPECT_EQ(WriteHostFileReplacing(root.host("app.ini"), "new"), ERROR_SUCCESS);
    EXPECT_EQ(root.read("app.ini"), "new");
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "victim");
    EXPECT_EQ(namesIn(root.path()).size(), 5u);  // the target and the four planted links, nothing more
    fs::remove_all(pattern);
}

// Temporary files that a killed writer left behind go at the next rewrite
// of the same target; those a live writer may still own, and anything
// else, stay.
TEST(ReplacingFile, StaleTemporariesOfTheTargetGoAtItsNextRewrite) {
    TempDeviceRoot root;
    root.write("cache/form.xml", "old");
    constexpr int kOld = 3600;
    constexpr int kRecent = 5;
    // A leftover goes when its name is a dot, the target's name, a dot, six letters or digits and
    // .tmp, it is old enough and nobody locks it. Here 120 seconds is old enough and 5 is not;
    // a1B2c has five characters, a1-2c3 has a hyphen, and .TMP is in the wrong case.
    const struct {
        const char* name;
        int ageSeconds;
        bool heldByALiveWriter;
        bool stays;
    } cases[] = {
        {".form.xml.a1B2c3.tmp", kOld, false, false},   {".form.xml.Zz09yy.tmp", 120, false, false},
        {".form.xml.d4E5f6.tmp", kRecent, false, true}, {".form.xml.g7H8i9.tmp", kOld, true, true},
        {".other.xml.a1B2c3.tmp", kOld, false, true},   {".form.xml.a1B2c.tmp", kOld, false, true},
        {".form.xml.a1-2c3.tmp", kOld, false, true},    {".form.xml.a1B2c3.tmp.x", kOld, false, true},
        {"form.xml.a1B2c3.tmp", kOld, false, true},     {".form.xml.a1B2c3.TMP", kOld, false, true},
    };
    std::vector<int> locks;
    std::vector<std::string> expected{"form.xml"};
    for (const auto& c : cases) {
        root.write(std::string("cache/") + c.name, std::string(100, 'x'));
        const std::string path = root.host(std::string("cache/") + c.name);
        timespec times[2]{};
        ::clock_gettime(CLOCK_REALTIME, &times[0]);
        // The file was just written, so its times are moved back by hand: 3600 makes it look an
        // hour old.
        times[0].tv_sec -= c.ageSeconds;
        times[1] = times[0];
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << c.name;
        if (c.heldByALiveWriter) {
            // flock locks belong to the open file description, so this descriptor conflicts with
            // one the writer opens in the same process, just as another process's would. It has to
            // stay open until after the rewrite.
            locks.push_back(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
            ASSERT_EQ(::flock(locks.back(), LOCK_EX | LOCK_NB), 0) << c.name;
        }
        if (c.stays)
            expected.push_back(c.name);
    }
    // Neither a directory nor a link of the pattern is a temporary file.
    fs::create_directory(root.host("cache/.form.xml.dir000.tmp"));
    // dir000 and lnk000 are six characters, so both names fit the pattern and only the file type
    // keeps them.
    fs::create_symlink(root.host("cache/form.xml"), root.host("cache/.form.xml.lnk000.tmp"));
    expected.insert(expected.end(), {".form.xml.dir000.tmp", ".form.xml.lnk000.tmp"});
    std::sort(expected.begin(), expected.end());

    EXPECT_EQ(WriteHostFileReplacing(root.host("cache/form.xml"), "new"), ERROR_SUCCESS);
    EXPECT_EQ(root.read("cache/form.xml"), "new");
    EXPECT_EQ(namesIn(root.host("cache")), expected);
    for (const int fd : locks)
        ::close(fd);
}

constexpr int kBefore = -60;
constexpr int kAfter = 60;

// A file planted below a root, last written seconds from a cutoff, and
// whether it stays through the clean-up.
struct PlantedFile {
    const char* path;
    // Added to the cutoff to give the file's time, so a negative value is older: -60 is a minute
    // before it.
    int secondsFromCutoff;
    bool heldByALiveWriter;
    bool stays;
};

// Writes the files with their times; the descriptors that hold the locks
// of live writers, for the caller to close.
std::vector<int> plant(const TempDeviceRoot& root, const std::vector<PlantedFile>& files, const timespec& cutoff) {
    std::vector<int> locks;
    for (const PlantedFile& file : files) {
        // Writing sets the current time, so utimensat has to come after it.
        root.write(file.path, "x");
        timespec times[2] = {cutoff, cutoff};
        times[0].tv_sec += file.secondsFromCutoff;
        times[1] = times[0];
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(::utimensat(AT_FDCWD, root.host(file.path).c_str(), times, 0), 0) << file.path;
        if (file.heldByALiveWriter) {
            locks.push_back(::open(root.host(file.path).c_str(), O_RDONLY | O_CLOEXEC));
            EXPECT_EQ(::flock(locks.back(), LOCK_EX | LOCK_NB), 0) << file.path;
        }
    }
    return locks;
}

// A whole folder tree is cleared of the temporary files writers left, of
// any target and at any depth, when they were last written before the
// cutoff and no live writer holds them; nothing else goes, and no link is
// followed.
TEST(ReplacingFile, LeftTemporariesGoFromAWholeTreeBeforeTheCutoff) {
    TempDeviceRoot root;
    timespec cutoff{};
    ::clock_gettime(CLOCK_REALTIME, &cutoff);
    // The first three go, from cache, cache/main and cache/main/device. The rest stay: one too
    // new, one locked, two ordinary names, a code of five characters, an empty target name between
    // two dots, and a file outside the folder that is cleared.
    const std::vector<PlantedFile> cases = {
        {"cache/.form.xml.a1B2c3.tmp", kBefore, false, false},
        {"cache/main/.list.xml.Q1w2E3.tmp", kBefore, false, false},
        {"cache/main/device/.x.y.z.000000.tmp", kBefore, false, false},
        {"cache/main/.late.xml.d4E5f6.tmp", kAfter, false, true},
        {"cache/main/.held.xml.g7H8i9.tmp", kBefore, true, true},
        {"cache/main/late.xml", kBefore, false, true},
        {"cache/main/x.tmp", kBefore, false, true},
        {"cache/main/.form.xml.a1B2c.tmp", kBefore, false, true},
        {"cache/main/..a1B2c3.tmp", kBefore, false, true},
        {"outside/.away.xml.a1B2c3.tmp", kBefore, false, true},
    };
    const std::vector<int> locks = plant(root, cases, cutoff);
    // One link has the name of a temporary and the other an ordinary name; both lead to outside,
    // where following either would delete the old temporary there.
    fs::create_directory_symlink(root.host("outside"), root.host("cache/main/.link.xml.a1B2c3.tmp"));
    fs::create_directory_symlink(root.host("outside"), root.host("cache/elsewhere"));

    EXPECT_EQ(RemoveLeftTemporaries(root.host("cache"), cutoff), 3u);
    for (const auto& c : cases)
        EXPECT_EQ(root.exists(c.path), c.stays) << c.path;
    EXPECT_TRUE(fs::is_symlink(root.host("cache/main/.link.xml.a1B2c3.tmp")));
    EXPECT_EQ(RemoveLeftTemporaries(root.host("no such folder"), cutoff), 0u);
    // A link named as the folder is not followed either.
    EXPECT_EQ(RemoveLeftTemporaries(root.host("cache/elsewhere"), cutoff), 0u);
    EXPECT_TRUE(root.exists("outside/.away.xml.a1B2c3.tmp"));
    for (const int fd : locks)
        ::close(fd);
}

// One file's own temporary files go, however recently they were written
// before the cutoff (a program's start: the runs killed just before it),
// and only they: other files' and those of the same name elsewhere stay.
TEST(ReplacingFile, LeftTemporariesOfOneFileGoBeforeTheCutoff) {
    TempDeviceRoot root;
    timespec cutoff{};
    ::clock_gettime(CLOCK_REALTIME, &cutoff);
    // One second before the cutoff is enough here, unlike at a rewrite, where a file 5 seconds old
    // stays. The same name in the folder below stays because it is not beside the target.
    const std::vector<PlantedFile> cases = {
        {".registry.txt.a1B2c3.tmp", kBefore, false, false},      {".registry.txt.Zz9Yy8.tmp", -1, false, false},
        {".registry.txt.d4E5f6.tmp", kAfter, false, true},        {".registry.txt.g7H8i9.tmp", kBefore, true, true},
        {".registry.txt.a1B2c.tmp", kBefore, false, true},        {".registry.txt.a1B2c3.tmp.x", kBefore, false, true},
        {".other.txt.a1B2c3.tmp", kBefore, false, true},          {"registry.txt", kBefore, false, true},
        {"below/.registry.txt.a1B2c3.tmp", kBefore, false, true},
    };
    const std::vector<int> locks = plant(root, cases, cutoff);

    EXPECT_EQ(RemoveLeftTemporariesOf(root.host("registry.txt"), cutoff), 2u);
    for (const auto& c : cases)
        EXPECT_EQ(root.exists(c.path), c.stays) << c.path;
    EXPECT_EQ(RemoveLeftTemporariesOf(root.host("no such folder/registry.txt"), cutoff), 0u);
    // A path that ends in a slash names no file, so nothing can match.
    EXPECT_EQ(RemoveLeftTemporariesOf(root.path() + "/", cutoff), 0u);
    for (const int fd : locks)
        ::close(fd);
}

TEST(ReplacingFile, ConcurrentWritersLeaveOneWholeContent) {
    TempDeviceRoot root;
    const std::string target = root.host("shared.dat");
    // The contents differ in letter and in length (204800 and 153600 bytes), so a mixture or a
    // cut-off file equals neither.
    const std::string contents[] = {std::string(200 * 1024, 'a'), std::string(150 * 1024, 'b')};
    root.write("shared.dat", contents[0]);
    std::atomic<bool> writing{true};
    std::atomic<int> torn{0};
    // Reads during the rewrites and counts any content that is neither whole one. A missing file
    // would read as empty and count too.
    std::thread reader([&] {
        while (writing) {
            const std::string seen = root.read("shared.dat");
            if (seen != contents[0] && seen != contents[1])
                ++torn;
        }
    });
    std::vector<std::thread> writers;
    std::atomic<int> failures{0};
    for (int w = 0; w < 4; ++w) {
        writers.emplace_back([&, w] {
            for (int i = 0; i < 25; ++i) {
                if (WriteHostFileReplacing(target, contents[w % 2]) != ERROR_SUCCESS)
                    ++failures;
            }
        });
    }
    for (auto& t : writers)
        t.join();
    // Cleared only after the writers are joined, so the reader keeps going until the last rewrite
    // is done; joining the reader then makes torn final before it is checked.
    writing = false;
    reader.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(torn, 0);
    const std::string last = root.read("shared.dat");
    EXPECT_TRUE(last == contents[0] || last == contents[1]);
    EXPECT_EQ(namesIn(root.path()), std::vector<std::string>{"shared.dat"});
}

TEST(ReplacingFile, DevicePathsResolveInsideTheRootOnly) {
    TempDeviceRoot root;
    root.write("Conf/app.ini", "old");
    // \CONF\App.ini finds Conf/app.ini whatever the case, and the name on disk stays as it was.
    EXPECT_TRUE(WriteFileReplacing(u"\\CONF\\App.ini", "new"));
    EXPECT_EQ(root.read("Conf/app.ini"), "new");
    // A link inside is written through: the file it names is replaced.
    fs::create_symlink("Conf/app.ini", root.host("current.ini"));
    EXPECT_TRUE(WriteFileReplacing(u"\\current.ini", "newer"));
    EXPECT_EQ(root.read("Conf/app.ini"), "newer");
    EXPECT_TRUE(fs::is_symlink(root.host("current.ini")));
    // A link out is refused.
    fs::create_symlink("/tmp", root.host("out"));
    SetLastError(0);
    EXPECT_FALSE(WriteFileReplacing(u"\\out\\planted.ini", "x"));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(fs::exists("/tmp/planted.ini"));
    // The last error still holds access denied, so path not found shows that this call set its
    // own.
    EXPECT_FALSE(WriteFileReplacing(u"\\missing\\app.ini", "x"));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

}  // namespace
