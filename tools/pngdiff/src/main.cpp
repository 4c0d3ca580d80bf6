// pngdiff: compares two PNG pictures.
//   pngdiff [--threshold N] [--share PERCENT] expected.png actual.png [diff.png]
// Exit status 0 when they match, 1 when they differ, 2 on bad use or input.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pngdiff/pngdiff.h"

// Reads options and file names in any order, lets CompareFiles do the work and turns its Result
// into output and an exit status. Errors go to stderr and the comparison's outcome to stdout.
int main(int argc, char** argv) {
    pngdiff::Options options;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--threshold" || arg == "--share") && i + 1 < argc) {
            char* end = nullptr;
            const double value = std::strtod(argv[++i], &end);
            // Refuses text without a number, trailing characters such as "5x", and negative
            // values.
            if (end == argv[i] || *end != '\0' || value < 0) {
                std::fprintf(stderr, "pngdiff: bad value for %s\n", arg.c_str());
                return 2;
            }
            // The share is given in percent but kept as a fraction: 0.5 becomes 0.005. A threshold
            // loses its decimals.
            arg == "--threshold" ? options.threshold = static_cast<int>(value) : options.maxShare = value / 100;
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() < 2 || files.size() > 3) {
        std::fprintf(stderr, "usage: pngdiff [--threshold N] [--share PERCENT] expected.png actual.png [diff.png]\n");
        return 2;
    }
    const pngdiff::Result r = pngdiff::CompareFiles(files[0], files[1], options, files.size() == 3 ? files[2] : "");
    // Must come before the size check, since an unreadable picture leaves sameSize false as well.
    if (!r.error.empty()) {
        std::fprintf(stderr, "pngdiff: %s\n", r.error.c_str());
        return 2;
    }
    if (!r.sameSize) {
        std::printf("sizes differ\n");
        return 1;
    }
    std::printf("%lld of %lld pixels differ\n", static_cast<long long>(r.differing), static_cast<long long>(r.total));
    return r.passed ? 0 : 1;
}
