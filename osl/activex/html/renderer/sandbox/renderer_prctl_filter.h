// The renderer's prctl filter: the options it may still use once warmed up
// (naming itself, reading its own state), every other refused with EPERM.
// Among those refused: clearing or changing its parent-death signal (so it
// cannot outlive the program) and its dumpable flag.
#pragma once

namespace osl::renderer {

// Loads the filter on every thread of the process, on top of the seccomp
// filter (which ends calls of another architecture); false when it could
// not be loaded.
bool LoadPrctlFilter();

}  // namespace osl::renderer
