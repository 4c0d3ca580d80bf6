// Comparing two pictures the way a reader would: a pixel differs when no
// pixel of the other picture at the same place or one step away has every
// channel within the threshold, so anti-aliased edges that moved by one
// pixel do not count. Two pictures match when they have the same size and
// no more than a share of their pixels differ.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace pngdiff {

struct Options {
    int threshold = 32;       // largest channel difference that still matches (0-255)
    double maxShare = 0.005;  // share of differing pixels that still passes
};

struct Result {
    bool sameSize = false;
    std::int64_t differing = 0;
    std::int64_t total = 0;
    bool passed = false;
    std::string error;  // set when a picture could not be read
};

// Compares two image surfaces (any Cairo image format). When diff is given
// and the sizes match, *diff receives a new picture: the expected picture
// faded, with differing pixels in red.
Result Compare(cairo_surface_t* expected, cairo_surface_t* actual, const Options& options,
               cairo_surface_t** diff = nullptr);

// Compares two PNG files; writes the diff picture to diffPath when it is
// not empty and the pictures do not match.
Result CompareFiles(const std::string& expectedPath, const std::string& actualPath, const Options& options,
                    const std::string& diffPath = {});

}  // namespace pngdiff
