// What the version check deletes when the stored definition meets the
// running one: everything for a newer application, a group's sub-group
// directories for a newer group, one sub-group's directory for a newer
// sub-group or another cache level, and nothing otherwise (versions
// compare as texts, so "9" to "10" is no raise).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cache/cache_fixture.h"
#include "ze_versioncheck.h"

namespace {

struct Versions {
    const char* application = "1.0";
    const char* group = "1";
    const char* script = "1";
    const char* scriptLevel = "session";
};

// A definition with two groups: "main" with the script sub-group "scr" and
// the resource sub-group "img", and "side" with the script sub-group "oth".
Ze_Buffer Definition(const Versions& v) {
    return Bytes(std::string("<?xml version=\"1.0\"?><ConnectGroup Initurl=\"loop://first.xml\" Version=\"") +
                 v.application + "\"><AppGroups><AppGroup Prefix=\"main\" Version=\"" + v.group +
                 "\"><Script Prefix=\"scr\" Version=\"" + v.script + "\" CacheLevel=\"" + v.scriptLevel +
                 "\"/><Resource Prefix=\"img\" Version=\"1\"/></AppGroup><AppGroup Prefix=\"side\" "
                 "Version=\"1\"><Script Prefix=\"oth\" Version=\"1\"/></AppGroup></AppGroups></ConnectGroup>");
}

class VersionCheckDeletes : public CacheFixture {
protected:
    VersionCheckDeletes() : manager(*running.GetCacheMng()), savedDir(manager.GetCacheDir()) {
        manager.SetBaseDir(Ze_WString(u"\\Cache"));
    }
    ~VersionCheckDeletes() override { manager.SetBaseDir(savedDir); }

    // The files left below the cache directory, by their relative paths.
    std::vector<std::string> Left() const {
        std::vector<std::string> files;
        const std::filesystem::path cache = Host("Cache");
        if (std::filesystem::exists(cache))
            for (const auto& entry : std::filesystem::recursive_directory_iterator(cache))
                if (entry.is_regular_file())
                    files.push_back(std::filesystem::relative(entry.path(), cache).string());
        std::sort(files.begin(), files.end());
        return files;
    }

    Ze_VersionCheckPlatformGlobal running;
    Ze_CacheMng& manager;
    Ze_WString savedDir;
};

TEST_F(VersionCheckDeletes, OnlyWhatBelongsToARaisedVersion) {
    const std::vector<std::string> all{"img/b.res", "oth/c.xml", "scr/a.xml", "top.xml"};
    const struct {
        const char* what;
        Versions stored;
        Versions received;
        std::vector<std::string> left;
    } cases[] = {
        {"nothing changed", {}, {}, all},
        {"a sub-group's cache level changed", {}, {.scriptLevel = "static"}, {"img/b.res", "oth/c.xml", "top.xml"}},
        {"a sub-group's version raised", {}, {.script = "2"}, {"img/b.res", "oth/c.xml", "top.xml"}},
        {"a sub-group's version lowered", {.script = "2"}, {}, all},
        {"a group's version raised", {}, {.group = "2"}, {"oth/c.xml", "top.xml"}},
        {"a group's version lowered", {.group = "2"}, {.group = "1", .script = "5"}, all},
        {"the application's version raised", {}, {.application = "1.1"}, {}},
        {"9 to 10 sorts as a lower version",
         {.application = "9", .group = "9"},
         {.application = "10", .group = "10", .scriptLevel = "static"},
         all},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(Host("Cache"));
        for (const std::string& file : all)
            Put("Cache/" + file, "cached");
        Ze_VersionCheckPlatformGlobal stored;
        const Ze_Buffer old = Definition(c.stored);
        ASSERT_EQ(stored.SetStream(u"app.xml", old, static_cast<int>(old.GetLength())).GetLastCode(), 0) << c.what;
        running.GetAppGroupList().Clear();
        const Ze_Buffer fresh = Definition(c.received);
        ASSERT_EQ(running.SetStream(u"app.xml", fresh, static_cast<int>(fresh.GetLength())).GetLastCode(), 0) << c.what;
        EXPECT_EQ(stored.ExecCacheControl(running).GetLastCode(), 0) << c.what;
        EXPECT_EQ(Left(), c.left) << c.what;
    }
}

}  // namespace
