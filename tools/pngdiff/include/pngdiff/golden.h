// A test helper: a rendered surface against a golden PNG with the pngdiff
// rules. With ZE_UPDATE_GOLDEN=1 in the environment the surface is written
// as the new golden instead (never done by the test run itself).
#pragma once

#include <cairo.h>

#include <string>

#include "pngdiff/pngdiff.h"

namespace pngdiff {

// Empty when the surface matches goldenPath (or was written as it); else a
// message naming the differing share and the diff picture written beside
// the build's working directory.
std::string CheckGolden(cairo_surface_t* surface, const std::string& goldenPath, const Options& options = {});

}  // namespace pngdiff
