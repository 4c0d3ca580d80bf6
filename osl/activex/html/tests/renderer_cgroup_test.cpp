// The renderer's cgroup, made in a hierarchy of folders laid out as the
// cgroup file system lays its groups out: capped and joined where the
// program's group hands the memory and pids controllers down, and nothing
// (with the reason) where it does not or no hierarchy is mounted.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "renderer_client/renderer_cgroup_internal.h"

namespace osl::renderer {
namespace {

// A hierarchy of the test's own, with the program's group at /app.
class FakeHierarchy {
public:
    explicit FakeHierarchy(const std::string& handedDown) {
        std::string pattern = (std::filesystem::temp_directory_path() / "cgroup_test_XXXXXX").string();
        mount_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
        std::filesystem::create_directories(mount_ + "/app");
        std::ofstream(mount_ + "/app/cgroup.subtree_control") << handedDown;
    }
    ~FakeHierarchy() {
        std::error_code ignored;
        std::filesystem::remove_all(mount_, ignored);
    }
    FakeHierarchy(const FakeHierarchy&) = delete;
    FakeHierarchy& operator=(const FakeHierarchy&) = delete;

    const std::string& Mount() const { return mount_; }

private:
    std::string mount_;
};

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(RendererCgroup, ARendererIsCappedInAGroupOfItsOwn) {
    const FakeHierarchy hierarchy("cpu memory pids\n");
    ASSERT_FALSE(hierarchy.Mount().empty());
    const std::string folder = hierarchy.Mount() + "/app/ze_html_renderer_4242";
    {
        std::string why;
        std::optional<RendererCgroup> group =
            RendererCgroup::Make(4242, {1u << 30, 8}, &why, hierarchy.Mount(), "/app");
        ASSERT_TRUE(group) << why;
        EXPECT_EQ(group->Folder(), folder);
        // The kernel makes these files with the group; here the writes make them.
        EXPECT_EQ(Read(folder + "/memory.max"), "1073741824");
        EXPECT_EQ(Read(folder + "/pids.max"), "8");
        EXPECT_EQ(Read(folder + "/cgroup.procs"), "4242");
        for (const char* file : {"memory.max", "pids.max", "cgroup.procs"})
            std::filesystem::remove(folder + "/" + file);
    }
    EXPECT_FALSE(std::filesystem::exists(folder)) << "the group goes with the renderer";
}

TEST(RendererCgroup, WithoutAGroupThatHandsTheControllersDownTheRendererRunsWithItsOtherCaps) {
    const FakeHierarchy hierarchy("cpu pids\n");
    ASSERT_FALSE(hierarchy.Mount().empty());
    const struct {
        const char* what;
        std::string mount;
        std::string group;
        const char* why;
    } cases[] = {
        {"no memory controller handed down", hierarchy.Mount(), "/app", "does not hand the memory and pids"},
        {"no group of the program", hierarchy.Mount(), "/elsewhere", "does not hand the memory and pids"},
        {"no hierarchy", "", "/app", "no cgroup v2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        EXPECT_FALSE(RendererCgroup::Make(4242, {1u << 30, 8}, &why, c.mount, c.group));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
    EXPECT_FALSE(std::filesystem::exists(hierarchy.Mount() + "/app/ze_html_renderer_4242"));
}

}  // namespace
}  // namespace osl::renderer
