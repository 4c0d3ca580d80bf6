// The command line of ze_localtx: where the plug-ins and the service
// definitions lie, which adaptor and database to use, and the one
// transaction to run (service id, variables, rows of the dataset "input").
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ze_localtx {

struct Options {
    std::string libraryDir;
    std::string driver;
    std::string connection;
    std::string servicesDir;
    std::string serviceId;
    // NAME=VALUE, in order.
    std::vector<std::pair<std::string, std::string>> variables;
    // Each row's COLUMN=VALUE pairs, in order.
    std::vector<std::vector<std::pair<std::string, std::string>>> rows;
    bool trace = false;
};

// Fills options from argv; false with a message in error when an option is
// unknown, lacks its value or a required one is missing.
bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error);

extern const char kUsage[];

}  // namespace ze_localtx
