// The include scan: finds each quoted #include, resolves it the way the
// build's include paths would, and judges the unit the header belongs to.
#include "include_check.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string_view>

namespace layer_check {
namespace {

namespace fs = std::filesystem;

// Compares the extension exactly, dot and case included, so "a.cpp" is scanned while "a.CPP" or
// "a.txt" is not. CheckTree uses this to choose the files it reads and requires an owner for.
bool IsSource(const fs::path& file) {
    static const char* const kExtensions[] = {".h", ".hpp", ".c", ".cc", ".cpp", ".inc"};
    const std::string ext = file.extension().string();
    return std::find(std::begin(kExtensions), std::end(kExtensions), ext) != std::end(kExtensions);
}

// Looks at the name without folder and extension: "text_internal.h" has the stem "text_internal"
// and matches, "internal.h" does not.
bool IsInternalName(const fs::path& header) {
    const std::string stem = header.stem().string();
    const std::string suffix = "_internal";
    // The size test must come first: for a stem shorter than the suffix the unsigned subtraction
    // would wrap and compare would throw.
    return stem.size() >= suffix.size() && stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The name in `#include "name"` (blanks allowed around '#'), or nothing.
std::optional<std::string> QuotedInclude(std::string_view line) {
    auto skipBlanks = [&line] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
    };
    skipBlanks();
    if (!line.starts_with('#'))
        return std::nullopt;
    line.remove_prefix(1);
    skipBlanks();
    if (!line.starts_with("include"))
        return std::nullopt;
    // Seven is the length of "include". A longer word such as "include_next" passes the test above
    // but fails at the quote below.
    line.remove_prefix(7);
    skipBlanks();
    if (!line.starts_with('"'))
        return std::nullopt;
    line.remove_prefix(1);
    const size_t end = line.find('"');
    if (end == std::string_view::npos || end == 0)
        return std::nullopt;
    return std::string(line.substr(0, end));
}

// Keeps references to the root and the map, so both must outlive it. Findings gather here until
// Take moves them out, which therefore comes last.
class Checker {
public:
    Checker(const fs::path& root, const LayerMap& map) : m_root(root), m_map(map) {}

    void CheckFile(const fs::path& rel, const Unit& owner) {
        std::ifstream in(m_root / rel);
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            if (auto include = QuotedInclude(text))
                CheckInclude(rel, line, *include, owner);
        }
    }

    Findings Take() { return std::move(m_findings); }

    void Report(const fs::path& rel, int line, const std::string& include, std::string reason) {
        m_findings.found.push_back({rel, line, include, std::move(reason)});
    }

private:
    // The header a quoted include names, relative to the root: beside the
    // including file first, then in the owner's own folders (its public
    // include folder and its private "src"), then in any unit's public
    // include folder. Unresolved names (system or outside libraries) yield
    // nothing.
    fs::path Resolve(const fs::path& rel, const std::string& include, const Unit& owner) const {
        std::vector<fs::path> candidates{rel.parent_path() / include};
        for (const UnitFolder& part : owner.folders) {
            if (!part.publicInclude.empty())
                candidates.push_back(part.publicInclude / include);
            candidates.push_back(part.folder / "src" / include);
        }
        // With onlyBelow set, adds just the units the owner builds on; otherwise adds them all.
        auto addPublic = [&](bool onlyBelow) {
            for (const Unit& unit : m_map.Units()) {
                if (onlyBelow && !m_map.Builds(owner.name, unit.name))
                    continue;
                for (const UnitFolder& part : unit.folders) {
                    if (!part.publicInclude.empty())
                        candidates.push_back(part.publicInclude / include);
                }
            }
        };
        addPublic(true);
        // The second pass lets a header of a forbidden unit resolve as well. Without it such an
        // include would look like an outside library and go unreported. Coming last, it cannot
        // hide a permitted header of the same name.
        addPublic(false);
        for (const fs::path& candidate : candidates) {
            // Folds "ui/src/../include/a.h" into "ui/include/a.h", so that the owner is looked up
            // by the plain path. The first candidate that exists wins.
            const fs::path normal = candidate.lexically_normal();
            if (fs::is_regular_file(m_root / normal))
                return normal;
        }
        return {};
    }

    void CheckInclude(const fs::path& rel, int line, const std::string& include, const Unit& owner) {
        const fs::path header = Resolve(rel, include, owner);
        if (header.empty())
            return;
        // Counts resolved includes only, those within the owner's own unit among them.
        ++m_findings.includes;
        const Unit* target = m_map.OwnerOf(header);
        // Units are compared by address, so owner must be the map's own object, as CheckTree
        // passes it.
        if (target == nullptr || target == &owner)
            return;
        // An include gets one finding at most, the missing dependency ahead of a private or
        // internal header.
        if (!m_map.Builds(owner.name, target->name)) {
            Report(rel, line, include, owner.name + " does not build on " + target->name);
        } else if (!target->IsPublic(header)) {
            Report(rel, line, include, "a private header of " + target->name);
        } else if (IsInternalName(header)) {
            Report(rel, line, include, "an internal header of " + target->name);
        }
    }

    const fs::path& m_root;
    const LayerMap& m_map;
    Findings m_findings;
};

}  // namespace

Findings CheckTree(const fs::path& root, const LayerMap& map) {
    Checker checker(root, map);
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path rel = it->path().lexically_relative(root);
        if (it->is_directory()) {
            const std::string name = rel.filename().string();
            // Stops the descent into this folder only; the walk goes on with its neighbours. A
            // name like "build-debug" is left out by its prefix.
            if (map.IsSkipped(rel) || name.starts_with(".") || name.starts_with("build"))
                it.disable_recursion_pending();
        } else if (it->is_regular_file() && IsSource(rel)) {
            files.push_back(rel);
        }
    }
    // Directory iteration has no specified order; sorting keeps the findings in the same order
    // from run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& rel : files) {
        if (const Unit* owner = map.OwnerOf(rel)) {
            checker.CheckFile(rel, *owner);
        } else {
            // A new folder of sources joins the map before it joins the tree,
            // so nothing goes unchecked.
            checker.Report(rel, 0, {}, "no unit of the layer map owns it");
        }
    }
    return checker.Take();
}

// An empty include marks a finding about the whole file, which has no line to show. Otherwise the
// text reads like: a/x.cpp:12: #include "y.h" reaches a private header of core.
std::string Describe(const Violation& v) {
    if (v.include.empty())
        return v.file.string() + ": " + v.reason;
    return v.file.string() + ":" + std::to_string(v.line) + ": #include \"" + v.include + "\" reaches " + v.reason;
}

}  // namespace layer_check
