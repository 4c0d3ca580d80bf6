// layer_check <tree root> <layer map>: prints every include that breaks the
// layering and exits 1 when there is one, 2 when the map cannot be read.
#include <fstream>
#include <iostream>
#include <sstream>

#include "include_check.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: layer_check <tree root> <layer map>\n";
        return 2;
    }
    std::ifstream in(argv[2]);
    if (!in) {
        std::cerr << "layer_check: cannot read " << argv[2] << "\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const auto map = layer_check::LayerMap::Parse(text.str(), error);
    if (!map) {
        std::cerr << argv[2] << ": " << error << "\n";
        return 2;
    }
    const auto violations = layer_check::CheckTree(argv[1], *map);
    for (const auto& v : violations.found)
        std::cerr << layer_check::Describe(v) << "\n";
    std::cout << "layer_check: " << violations.includes << " includes of the project's own headers checked\n";
    return violations.found.empty() ? 0 : 1;
}
