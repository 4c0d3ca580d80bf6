// Reading the layer map and answering who owns a file and who may use whom.
//
// Format, one entry a line, '#' starts a comment:
//   unit <name> <folder> <public-include-folder or -> [<used unit> ...]
//   part <name> <folder> <public-include-folder or ->   (a further folder of a unit)
//   skip <folder>
#include "layer_map.h"

#include <algorithm>
#include <functional>
#include <sstream>

namespace layer_check {
namespace {

// Parse turns the text into m_units and m_skipped entry by entry, then calls CheckGraph, which
// checks the uses and fills m_below; a map is returned only when both succeed. The queries just
// read these members: OwnerOf, IsSkipped and Unit::IsPublic compare paths through IsUnder, while
// Builds looks names up in m_below. Paths are compared component by component as written, so "low"
// holds "low/src/a.cpp" but not "lower/a.cpp", and ".." is not resolved.
bool IsUnder(const std::filesystem::path& file, const std::filesystem::path& folder) {
    auto f = file.begin();
    for (auto d = folder.begin(); d != folder.end(); ++d, ++f) {
        if (f == file.end() || *f != *d)
            return false;
    }
    return true;
}

// Counts path components, 3 for "x/y/z", so that OwnerOf can rank nested folders.
size_t Depth(const std::filesystem::path& p) {
    return static_cast<size_t>(std::distance(p.begin(), p.end()));
}

// The public include folder a map line names; "-" means none.
std::filesystem::path PublicFolder(const std::string& word) {
    return word == "-" ? std::filesystem::path() : std::filesystem::path(word);
}

}  // namespace

std::optional<LayerMap> LayerMap::Parse(const std::string& text, std::string& error) {
    LayerMap map;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Without a '#', find gives npos and substr keeps the whole line. A line left blank is
        // passed over below but still counted, so the numbers in errors match the text.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string keyword;
        if (!(words >> keyword))
            continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        if (keyword == "skip") {
            std::string folder;
            if (!(words >> folder)) {
                error = where + "skip needs a folder";
                return std::nullopt;
            }
            map.m_skipped.emplace_back(folder);
        } else if (keyword == "part") {
            std::string name, folder, include, extra;
            if (!(words >> name >> folder >> include) || (words >> extra)) {
                error = where + "part needs a unit name, a folder and a public include folder (or -)";
                return std::nullopt;
            }
            // A part extends an entry that already exists, so its unit line must come first. Names
            // in a uses list may refer to later units, because they are checked only after the
            // whole text is read.
            auto owner = std::find_if(map.m_units.begin(), map.m_units.end(),
                                      [&](const Unit& unit) { return unit.name == name; });
            if (owner == map.m_units.end()) {
                error = where + "part of unit " + name + ", which no earlier line names";
                return std::nullopt;
            }
            owner->folders.push_back({folder, PublicFolder(include)});
        } else if (keyword == "unit") {
            Unit unit;
            std::string folder, include, used;
            if (!(words >> unit.name >> folder >> include)) {
                error = where + "unit needs a name, a folder and a public include folder (or -)";
                return std::nullopt;
            }
            unit.folders.push_back({folder, PublicFolder(include)});
            while (words >> used)
                unit.uses.push_back(used);
            for (const Unit& other : map.m_units) {
                if (other.name == unit.name) {
                    error = where + "unit " + unit.name + " is named twice";
                    return std::nullopt;
                }
            }
            map.m_units.push_back(std::move(unit));
        } else {
            error = where + "unknown keyword " + keyword;
            return std::nullopt;
        }
    }
    // These faults need the complete map, so their messages carry no line number.
    error = map.CheckGraph();
    if (!error.empty())
        return std::nullopt;
    return map;
}

// Every used unit must exist and the uses must not run in a circle; the
// closure of each unit's uses is computed here once.
std::string LayerMap::CheckGraph() {
    std::map<std::string, const Unit*> byName;
    for (const Unit& unit : m_units)
        byName[unit.name] = &unit;
    // Must run before the closure: there byName[used] would insert a null pointer for an unknown
    // name and then dereference it.
    for (const Unit& unit : m_units) {
        for (const std::string& used : unit.uses) {
            if (!byName.count(used))
                return "unit " + unit.name + " uses unknown unit " + used;
        }
    }
    std::set<std::string> visiting;
    std::string cycle;
    // Depth-first walk: a unit's set is built only after the sets of all units it uses. It is a
    // std::function so that the lambda can call itself.
    std::function<bool(const Unit&)> close = [&](const Unit& unit) {
        // An entry in m_below marks a finished unit, so one reached by several paths is worked out
        // once and not taken for a circle.
        if (m_below.count(unit.name))
            return true;
        // Still being visited means the walk has come back to a unit it started from: with a using
        // b and b using a, the second visit to a ends here.
        if (!visiting.insert(unit.name).second) {
            cycle = "the uses of unit " + unit.name + " run in a circle";
            return false;
        }
        std::set<std::string> below;
        for (const std::string& used : unit.uses) {
            if (!close(*byName[used]))
                return false;
            below.insert(used);
            // Complete by now, since close(used) succeeded: if c uses b and b uses a, c gets b and
            // then a.
            below.insert(m_below[used].begin(), m_below[used].end());
        }
        visiting.erase(unit.name);
        m_below[unit.name] = std::move(below);
        return true;
    };
    for (const Unit& unit : m_units) {
        if (!close(unit))
            return cycle;
    }
    return {};
}

// The folder path itself does not count as public, only what lies below it.
bool Unit::IsPublic(const std::filesystem::path& file) const {
    return std::any_of(folders.begin(), folders.end(), [&](const UnitFolder& part) {
        return !part.publicInclude.empty() && IsUnder(file, part.publicInclude) && file != part.publicInclude;
    });
}

// The deepest folder wins, so a unit may sit inside another's folder; at equal depth the earlier
// one stays. The pointer refers into m_units and is valid only as long as the map is.
const Unit* LayerMap::OwnerOf(const std::filesystem::path& file) const {
    const Unit* best = nullptr;
    size_t bestDepth = 0;
    for (const Unit& unit : m_units) {
        for (const UnitFolder& part : unit.folders) {
            if (IsUnder(file, part.folder) && (best == nullptr || Depth(part.folder) > bestDepth)) {
                best = &unit;
                bestDepth = Depth(part.folder);
            }
        }
    }
    return best;
}

// False for an unknown user, and also for a unit and itself, since circles are refused.
bool LayerMap::Builds(const std::string& user, const std::string& used) const {
    auto it = m_below.find(user);
    return it != m_below.end() && it->second.count(used) != 0;
}

bool LayerMap::IsSkipped(const std::filesystem::path& file) const {
    return std::any_of(m_skipped.begin(), m_skipped.end(),
                       [&](const std::filesystem::path& folder) { return IsUnder(file, folder); });
}

}  // namespace layer_check
