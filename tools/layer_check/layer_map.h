// The layer map: which unit of the tree (a library, a platform area, a tool)
// owns which folder, where its public headers lie, and which units it may
// build on. It is read from one text file so that the layering is written
// down once and checked, not kept in people's heads.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace layer_check {

// One folder of a unit, with the folder of its public headers.
struct UnitFolder {
    std::filesystem::path folder;         // relative to the tree root
    std::filesystem::path publicInclude;  // relative to the tree root; empty: none
};

// A unit is one deliverable's share of the tree. Most own one folder; a
// library built from sources in several places (a folder of its own and a
// shared one elsewhere) owns each of them.
struct Unit {
    std::string name;
    std::vector<UnitFolder> folders;  // the first is the one its `unit` line names
    std::vector<std::string> uses;    // units it builds on directly

    // True when `file` lies in one of the unit's public include folders.
    bool IsPublic(const std::filesystem::path& file) const;
};

class LayerMap {
public:
    // Reads the map; on a fault answers nothing and sets `error`.
    static std::optional<LayerMap> Parse(const std::string& text, std::string& error);

    const std::vector<Unit>& Units() const { return m_units; }
    const std::vector<std::filesystem::path>& Skipped() const { return m_skipped; }
    // The unit whose folder holds `file` (the longest matching folder of any
    // unit), or null.
    const Unit* OwnerOf(const std::filesystem::path& file) const;
    // True when `user` builds on `used`, directly or through other units.
    bool Builds(const std::string& user, const std::string& used) const;
    bool IsSkipped(const std::filesystem::path& file) const;

private:
    std::string CheckGraph();

    std::vector<Unit> m_units;
    std::vector<std::filesystem::path> m_skipped;
    std::map<std::string, std::set<std::string>> m_below;  // transitive closure of `uses`
};

}  // namespace layer_check
