// Configuration files are device files rewritten whole: concurrent saves
// never mix, a link planted at a guessable temporary name or leading out
// of the device root is not followed, permissions are kept, and a failed
// save leaves the old file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "osl/kernel/event_errors.h"
#include "osl/kernel/last_error.h"
#include "temp_device_root.h"
#include "ze_config.h"

namespace {

namespace fs = std::filesystem;

// A configuration of one section whose items spell out tag, large enough
// that a torn file would show.
Ze_Config Filled(const char16_t* tag) {
    // All 500 items carry the same tag, so a file that mixed lines of two saves would match
    // neither configuration.
    Ze_Config config;
    for (int i = 0; i < 500; ++i)
        config.SetItem(Ze_WString(u"S"), Ze_WString::FromInteger(i), Ze_WString(tag));
    return config;
}

// Sorted because directory_iterator gives no fixed order, and callers compare the result with a
// literal list.
std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ConfigSave, ConcurrentSavesLeaveOneWholeFile) {
    TempDeviceRoot root;
    root.MakeDir("Conf");
    const Ze_Config first = Filled(u"first");
    const Ze_Config second = Filled(u"second");
    std::vector<std::thread> savers;
    // Each configuration goes to two threads, so Save runs at once on one shared object as well as
    // on different ones: 4 threads with 20 saves each, 80 in all.
    for (const Ze_Config* config : {&first, &second, &first, &second}) {
        // The pointer is captured by value, since the loop variable is gone while the thread still
        // runs.
        savers.emplace_back([config] {
            for (int i = 0; i < 20; ++i)
                EXPECT_EQ(config->Save(u"\\Conf\\app.ini"), 1);
        });
    }
    for (auto& t : savers)
        t.join();

    // The expected bytes come from Save itself, run without competition under other names; app.ini
    // must equal one of the two in full.
    const Ze_Config firstAlone = Filled(u"first");
    const Ze_Config secondAlone = Filled(u"second");
    ASSERT_EQ(firstAlone.Save(u"\\Conf\\one.ini"), 1);
    ASSERT_EQ(secondAlone.Save(u"\\Conf\\two.ini"), 1);
    const std::string saved = root.Read("Conf/app.ini");
    EXPECT_TRUE(saved == root.Read("Conf/one.ini") || saved == root.Read("Conf/two.ini"));
    // The exact list also shows that none of the 80 saves left a temporary file behind.
    EXPECT_EQ(NamesIn(root.Host("Conf")), (std::vector<std::string>{"app.ini", "one.ini", "two.ini"}));
}

TEST(ConfigSave, PlantedAndOutwardLinksAreNotFollowed) {
    TempDeviceRoot root;
    char pattern[] = "/tmp/zeconfig-victim-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path outside = pattern;
    { std::ofstream(outside / "victim.ini") << "victim"; }
    root.Write("app.ini", "[Old]\n");
    // Three links lead outside: one at a temporary name, one as the target file itself, and one as
    // a folder on the way to it. The first must not hinder the save; the other two must make it
    // fail.
    fs::create_symlink(outside / "victim.ini", root.Host("app.ini.tmp"));
    fs::create_symlink(outside / "victim.ini", root.Host("out.ini"));
    fs::create_symlink(outside, root.Host("out"));

    const Ze_Config config = Filled(u"new");
    EXPECT_EQ(config.Save(u"\\app.ini"), 1);
    EXPECT_EQ(config.Save(u"\\out.ini"), -1);
    EXPECT_EQ(osl::GetLastError(), osl::ERROR_ACCESS_DENIED);
    EXPECT_EQ(config.Save(u"\\out\\victim.ini"), -1);
    EXPECT_EQ(osl::GetLastError(), osl::ERROR_ACCESS_DENIED);
    Ze_Config loaded;
    // Load reports its failure in lastError, while the failed saves above are checked through
    // osl::GetLastError.
    EXPECT_EQ(loaded.Load(u"\\out.ini"), -1);
    EXPECT_EQ(loaded.lastError, static_cast<int>(osl::ERROR_ACCESS_DENIED));

    std::ifstream victim(outside / "victim.ini");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), std::istreambuf_iterator<char>()), "victim");
    // No extra name may appear here either, so a refused save has not even begun a temporary file
    // in the linked folder.
    EXPECT_EQ(NamesIn(outside), std::vector<std::string>{"victim.ini"});
    EXPECT_TRUE(fs::is_symlink(root.Host("app.ini.tmp")));
    EXPECT_EQ(loaded.Load(u"\\APP.INI"), 1);
    fs::remove_all(outside);
}

TEST(ConfigSave, KeepsPermissionsAndLeavesTheOldFileOnFailure) {
    TempDeviceRoot root;
    root.Write("app.ini", "[Old]\nk=v\n");
    chmod(root.Host("app.ini").c_str(), 0600);
    const Ze_Config config = Filled(u"new");
    EXPECT_EQ(config.Save(u"\\app.ini"), 1);
    struct stat st {};
    ASSERT_EQ(stat(root.Host("app.ini").c_str(), &st), 0);
    // The mask keeps the permission, set-id and sticky bits and drops the file type that st_mode
    // also holds.
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    // A folder where the file should be: the save fails and the folder's
    // content stays as it was.
    root.Write("taken.ini/keep.txt", "kept");
    EXPECT_EQ(config.Save(u"\\taken.ini"), -1);
    EXPECT_EQ(root.Read("taken.ini/keep.txt"), "kept");
    EXPECT_EQ(config.Save(u"\\missing\\app.ini"), -1);
    EXPECT_EQ(osl::GetLastError(), osl::ERROR_PATH_NOT_FOUND);
    // Neither failed save leaves a temporary file, and the folder "missing" was not created on the
    // way.
    EXPECT_EQ(NamesIn(root.Host("")), (std::vector<std::string>{"app.ini", "taken.ini"}));
}

}  // namespace
