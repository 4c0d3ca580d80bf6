// Parsing the form runner's command line and its sidecar file.
#include "options.h"

#include <fstream>
#include <sstream>

namespace ze_formrun {
namespace {

// Turns argv into an Options, then adds the components listed in a sidecar file. ParseOptions
// walks the words once and stores values as they come; only after the loop, when the form path is
// known, does it open FORM.components and hand the text to ParseComponentLines. Both sources split
// items with SplitItem and append to the same vector, so command-line items precede sidecar items.
// A failure returns false with a text in error and leaves what was parsed before it in the
// outputs.
constexpr char kFileScheme[] = "file://";

bool SplitItem(const std::string& item, std::pair<std::string, std::string>& out) {
    const auto equals = item.find('=');
    // The split is at the first '=', so "Fx=a=b" gives "Fx" and "a=b". An empty tag or an empty
    // module is refused with out left unchanged.
    if (equals == std::string::npos || equals == 0 || equals + 1 == item.size())
        return false;
    out = {item.substr(0, equals), item.substr(equals + 1)};
    return true;
}

std::string PathOf(const std::string& form) {
    return form.rfind(kFileScheme, 0) == 0 ? form.substr(sizeof(kFileScheme) - 1) : form;
}

}  // namespace

const char kUsage[] =
    "usage: ze_formrun FORM [--library-dir DIR] [--component TAG=MODULE]... [--app DEFINITION]\n"
    "  --library-dir DIR     folder of the component and adapter libraries\n"
    "  --component TAG=MOD   the component tag TAG is served by module MOD (also read\n"
    "                        from the lines of FORM.components)\n"
    "  --app DEFINITION      an application definition file, read before the form as\n"
    "                        the program reads a downloaded one: its Protocols make\n"
    "                        the adapters (loaded from DIR) that serve the form's\n"
    "                        transactions, its DataGroups name their URLs. A\n"
    "                        relative Root of the \"loop\" test adapter is taken from\n"
    "                        the working directory.";

bool ParseComponentLines(const std::string& text, std::vector<std::pair<std::string, std::string>>& components,
                         std::string& error) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // getline removes only the '\n'. Without this, a CRLF file would put '\r' into module
        // names and make its blank lines errors.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        std::pair<std::string, std::string> item;
        if (!SplitItem(line, item)) {
            error = "not TAG=MODULE: " + line;
            return false;
        }
        components.push_back(item);
    }
    return true;
}

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // An option that is the last word fails this test and falls through to the "--" branch
        // below, which reports it as unexpected.
        const bool hasValue = i + 1 < argc;
        if (word == "--library-dir" && hasValue) {
            options.libraryDir = argv[++i];
        } else if (word == "--component" && hasValue) {
            std::pair<std::string, std::string> item;
            if (!SplitItem(argv[++i], item)) {
                error = std::string("not TAG=MODULE: ") + argv[i];
                return false;
            }
            options.components.push_back(item);
        } else if (word == "--app" && hasValue) {
            options.appPath = PathOf(argv[++i]);
        } else if (word.rfind("--", 0) == 0 || !options.formPath.empty()) {
            error = "unexpected argument: " + word;
            return false;
        } else {
            options.formPath = PathOf(word);
        }
    }
    if (options.formPath.empty()) {
        error = kUsage;
        return false;
    }
    std::ifstream sidecar(options.formPath + ".components", std::ios::binary);
    // The sidecar is optional: when it cannot be opened, the command line alone decides the
    // result.
    if (!sidecar)
        return true;
    std::ostringstream text;
    text << sidecar.rdbuf();
    return ParseComponentLines(text.str(), options.components, error);
}

}  // namespace ze_formrun
