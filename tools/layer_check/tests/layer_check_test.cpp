// The layer check over a small tree that breaks each rule once, and the
// faults of a map that it must refuse.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "include_check.h"

namespace {

// Runs Parse and CheckTree over a fixture tree on disk and compares the described violations and
// the include count with fixed lists. The other tests need no files: they hand Parse short map
// texts and look at the error or at the answers of Builds, OwnerOf and IsPublic. ReadFile supplies
// the fixture's map as the same kind of string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LayerCheck, FindsEveryIncludeThatBreaksTheLayering) {
    const std::filesystem::path root = LAYER_CHECK_FIXTURE;
    std::string error;
    const auto map = layer_check::LayerMap::Parse(ReadFile(root / "layers.txt"), error);
    // ASSERT rather than EXPECT, because the map is dereferenced next.
    ASSERT_TRUE(map) << error;

    const layer_check::Findings findings = layer_check::CheckTree(root, *map);
    std::vector<std::string> found;
    for (const auto& v : findings.found)
        found.push_back(layer_check::Describe(v));

    // The line numbers count the comment at the top of each fixture file, so adding or removing a
    // line there changes this list. Order matters too, as whole vectors are compared.
    const std::vector<std::string> expected{
        "low/src/up.cpp:3: #include \"mid/mid.h\" reaches low does not build on mid",
        "mid/src/bad.cpp:2: #include \"side/side.h\" reaches mid does not build on side",
        "mid/src/bad.cpp:3: #include \"../../low/src/detail.h\" reaches a private header of low",
        "mid/src/bad.cpp:4: #include \"low/secret_internal.h\" reaches an internal header of low",
        "shared/mid/nested/nested.cpp:2: #include \"shared/part.h\" reaches nested does not build on mid",
        "stray/loose.cpp: no unit of the layer map owns it",
    };
    EXPECT_EQ(found, expected);
    // Outside headers ("not/in/this/tree.h", <vector>) are not counted.
    EXPECT_EQ(findings.includes, 15);
}

// Each text holds one fault and the exact message is expected. Faults of a single entry name their
// line; an unknown used unit and a circle show up only once all entries are read, so those
// messages name the unit instead.
TEST(LayerCheck, RefusesFaultyMaps) {
    const struct {
        const char* map;
        const char* error;
    } cases[] = {
        {"unit a a -\nunit a b -\n", "line 2: unit a is named twice"},
        {"unit a a - b\n", "unit a uses unknown unit b"},
        {"unit a a - b\nunit b b - a\n", "the uses of unit a run in a circle"},
        {"unit a\n", "line 1: unit needs a name, a folder and a public include folder (or -)"},
        {"layer a\n", "line 1: unknown keyword layer"},
        {"skip\n", "line 1: skip needs a folder"},
        {"part a a -\n", "line 1: part of unit a, which no earlier line names"},
        {"unit a a -\npart a b\n", "line 2: part needs a unit name, a folder and a public include folder (or -)"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(layer_check::LayerMap::Parse(c.map, error)) << c.map;
        EXPECT_EQ(error, c.error) << c.map;
    }
}

// Here c uses b and b uses a, so c builds on a although its own line does not say so; the reverse
// and a unit on itself are both false.
TEST(LayerCheck, UsesAreTransitiveAndOneWay) {
    std::string error;
    const auto map = layer_check::LayerMap::Parse("unit a a -\nunit b b - a\nunit c c - b\n", error);
    ASSERT_TRUE(map) << error;
    EXPECT_TRUE(map->Builds("c", "a"));
    EXPECT_FALSE(map->Builds("a", "c"));
    EXPECT_FALSE(map->Builds("a", "a"));
    EXPECT_EQ(map->OwnerOf("b/src/x.cpp")->name, "b");
    EXPECT_EQ(map->OwnerOf("d/x.cpp"), nullptr);

    // Unit b lies inside a's second folder: "x/y/z/q.cpp" matches both "x/y" and "x/y/z", and the
    // longer one decides. A public folder given on a part line must count for the whole unit.
    const auto parts = layer_check::LayerMap::Parse("unit a a -\npart a x/y x/y/include\nunit b x/y/z -\n", error);
    ASSERT_TRUE(parts) << error;
    EXPECT_EQ(parts->OwnerOf("x/y/src/p.cpp")->name, "a");
    EXPECT_EQ(parts->OwnerOf("x/y/z/q.cpp")->name, "b");
    EXPECT_TRUE(parts->OwnerOf("x/y/src/p.cpp")->IsPublic("x/y/include/h.h"));
    EXPECT_FALSE(parts->OwnerOf("x/y/src/p.cpp")->IsPublic("x/y/src/h.h"));
}

}  // namespace
