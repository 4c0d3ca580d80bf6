// Reading ze_localtx's command line.
#include "localtx_options.h"

namespace ze_localtx {

// The command line is read once from left to right into an Options record. A word starting with
// "--" takes the next word as its value, except the trace switch, and any other word is the
// service id. Variables and rows pile up in order, while a repeated single-value option keeps its
// last value. The first bad word stops the reading with a message, leaving the fields read so far
// filled; required fields are checked only after the last word.
const char kUsage[] =
    "usage: ze_localtx --library-dir DIR --driver MODULE --connection TEXT --services DIR\n"
    "                  [--var NAME=VALUE]... [--row COL=VALUE[,COL=VALUE]...]... [--trace] SERVICE_ID\n"
    "  --library-dir DIR   folder of the local adapter and the database adaptor plug-ins\n"
    "  --driver MODULE     the adaptor module (ZeOdbcAdapt400 or ZeAdoAdapt400)\n"
    "  --connection TEXT   the adaptor's connection string\n"
    "  --services DIR      folder of the service definitions of the id's group\n"
    "  --var NAME=VALUE    a variable sent with the transaction\n"
    "  --row ...           one new row of the dataset \"input\" (all values texts)\n"
    "  --trace             the worker's trace lines on standard error\n"
    "  SERVICE_ID          group::name, or a built-in dbm_svc_... name\n";

namespace {

// Only the first equals sign splits, so "n=a=b" gives "n" and "a=b". An empty name is refused, an
// empty value is accepted, and out stays untouched on refusal.
bool SplitPair(const std::string& text, std::pair<std::string, std::string>& out) {
    const auto equals = text.find('=');
    if (equals == std::string::npos || equals == 0)
        return false;
    out = {text.substr(0, equals), text.substr(equals + 1)};
    return true;
}

// Cells are cut at every comma, so a value cannot contain one. For "id=1,name=x" the first comma
// is at 4 and the next cell starts at 5. The loop condition includes the end of the text: "id=1,"
// leaves an empty last cell, which SplitPair refuses, and empty text is refused the same way.
bool ParseRow(const std::string& text, std::vector<std::pair<std::string, std::string>>& row) {
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto comma = text.find(',', start);
        const std::string cell = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        std::pair<std::string, std::string> pair;
        if (!SplitPair(cell, pair))
            return false;
        row.push_back(std::move(pair));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return !row.empty();
}

}  // namespace

bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        const bool hasValue = i + 1 < argc;
        if (word == "--trace") {
            options.trace = true;
            continue;
        }
        // Searching backwards from position 0 can only match at the start, which makes this a
        // prefix test.
        if (word.rfind("--", 0) != 0) {
            if (!options.serviceId.empty()) {
                error = "more than one service id: " + word;
                return false;
            }
            options.serviceId = word;
            continue;
        }
        // This comes before the option's name is looked at, so an unknown option in last place is
        // also reported as lacking a value.
        if (!hasValue) {
            error = word + " needs a value";
            return false;
        }
        // The value is taken as it stands, even when it begins with "--", and the increment keeps
        // the loop from reading it again.
        const std::string value = argv[++i];
        if (word == "--library-dir") {
            options.libraryDir = value;
        } else if (word == "--driver") {
            options.driver = value;
        } else if (word == "--connection") {
            options.connection = value;
        } else if (word == "--services") {
            options.servicesDir = value;
        } else if (word == "--var") {
            std::pair<std::string, std::string> pair;
            if (!SplitPair(value, pair)) {
                error = "--var needs NAME=VALUE: " + value;
                return false;
            }
            options.variables.push_back(std::move(pair));
        } else if (word == "--row") {
            std::vector<std::pair<std::string, std::string>> row;
            if (!ParseRow(value, row)) {
                error = "--row needs COL=VALUE pairs: " + value;
                return false;
            }
            options.rows.push_back(std::move(row));
        } else {
            error = "unknown option " + word;
            return false;
        }
    }
    // An option given with an empty value counts as missing. The services folder is not demanded,
    // so it may stay empty.
    if (options.libraryDir.empty() || options.driver.empty() || options.connection.empty() ||
        options.serviceId.empty()) {
        error = "--library-dir, --driver, --connection and a service id are required";
        return false;
    }
    return true;
}

}  // namespace ze_localtx
