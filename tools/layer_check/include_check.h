// Checks every quoted #include of a source tree against the layer map: a
// file may include its own unit's headers, and the public headers of the
// units its unit builds on; nothing that lies above it or beside it, and no
// private header of another unit.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "layer_map.h"

namespace layer_check {

struct Violation {
    std::filesystem::path file;  // relative to the tree root
    int line = 0;
    std::string include;  // the text between the quotes
    std::string reason;
};

struct Findings {
    std::vector<Violation> found;
    int includes = 0;  // includes that named a header of the tree
};

// Scans the C and C++ sources and headers below `root`, leaving out the
// folders the map skips; a file that no unit owns is a violation too.
Findings CheckTree(const std::filesystem::path& root, const LayerMap& map);

// One line per violation, as a compiler prints a diagnostic.
std::string Describe(const Violation& v);

}  // namespace layer_check
