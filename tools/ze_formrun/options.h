// The command line of the form runner: the form (a file path or file://
// URL), the folder of the component libraries, the component tags to
// register (given as options or in a sidecar file beside the form) and an
// optional application definition whose adapters serve the form's
// requests.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ze_formrun {

struct Options {
    // The form file as a path on this machine.
    std::string formPath;
    // The folder the component libraries are loaded from.
    std::string libraryDir;
    // Component tags and the library module that serves each; a module
    // may name the component it makes after a ':' (ZeComCtl:ZeButton).
    std::vector<std::pair<std::string, std::string>> components;
    // An application definition file read before the form; empty: none.
    std::string appPath;
};

// What the runner prints for a bad command line.
extern const char kUsage[];

// Reads argv: FORM [--library-dir DIR] [--component TAG=MODULE]... [--app
// DEFINITION]; then
// the lines TAG=MODULE of FORM.components when that file exists. false
// with a message in error for a bad command line.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);

// The TAG=MODULE items of a text, one a line; blank lines and lines that
// start with '#' are skipped, other lines without '=' are errors.
bool ParseComponentLines(const std::string& text, std::vector<std::pair<std::string, std::string>>& components,
                         std::string& error);

}  // namespace ze_formrun
