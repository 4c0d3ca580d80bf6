// ze_adaptor: runs operations of a database adaptor plug-in and prints the
// result codes and datasets they give, for end-to-end tests and for trying
// a connection by hand.
//
//   ze_adaptor [--plugin-dir DIR] [--bind-method M] [--messages]
//              MODULE CONNECTION-STRING (OPERATION [ARGUMENT...] | --steps FILE)
//
// One operation on the command line runs after a connect; a step file (or
// "-" for standard input) lists operations one a line, connect included, so
// that a transaction can span several of them. Exit status: 0 when every
// step succeeded, 1 when one failed, 2 for bad usage or a plug-in that does
// not load.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "session.h"
#include "steps.h"

namespace {

constexpr const char* kUsage =
    "usage: ze_adaptor [--plugin-dir DIR] [--bind-method M] [--messages]\n"
    "                  MODULE CONNECTION-STRING (OPERATION [ARGUMENT...] | --steps FILE)\n"
    "operations: connect [USER PASSWORD] | disconnect | begin | commit | rollback\n"
    "            set NAME TEXT | int NAME NUMBER | null NAME | var NAME\n"
    "            sql STATEMENT | query DATASET STATEMENT\n"
    "            open CURSOR STATEMENT | fetch CURSOR DATASET MAXROWS [reset] | close CURSOR\n"
    "            tables DATASET | columns DATASET TABLE | indexes DATASET TABLE\n";

struct Arguments {
    ze_adaptor::SessionOptions session;
    std::string stepFile;
    std::vector<std::string> operation;
};

// The plug-ins lie beside the program in the build tree.
std::string ProgramDirectory() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : self.parent_path().string();
}

bool ParseArguments(int argc, char** argv, Arguments& out) {
    out.session.pluginDir = ProgramDirectory();
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        const bool hasValue = i + 1 < argc;
        if (positional.size() < 2 && word == "--messages") {
            out.session.messages = true;
        } else if (positional.size() < 2 && hasValue && word == "--plugin-dir") {
            out.session.pluginDir = argv[++i];
        } else if (positional.size() < 2 && hasValue && word == "--bind-method") {
            out.session.bindMethod = argv[++i];
        } else if (positional.size() == 2 && hasValue && word == "--steps" && i + 2 == argc) {
            out.stepFile = argv[++i];
        } else if (positional.size() < 2 && word.starts_with("--")) {
            return false;
        } else {
            positional.push_back(word);
        }
    }
    if (positional.size() < 2 || (positional.size() == 2 && out.stepFile.empty()))
        return false;
    out.session.module = positional[0];
    out.session.connectionString = positional[1];
    out.operation.assign(positional.begin() + 2, positional.end());
    return true;
}

std::vector<ze_adaptor::Step> CommandLineSteps(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) {
        if (!line.empty())
            line += ' ';
        line += word;
    }
    std::vector<ze_adaptor::Step> steps;
    const ze_adaptor::Step step = ze_adaptor::ParseStep(line);
    if (step.operation != "connect")
        steps.push_back({"connect", ""});
    steps.push_back(step);
    return steps;
}

bool LoadSteps(const Arguments& arguments, std::vector<ze_adaptor::Step>& steps) {
    if (arguments.stepFile.empty()) {
        steps = CommandLineSteps(arguments.operation);
        return true;
    }
    if (arguments.stepFile == "-") {
        steps = ze_adaptor::ReadSteps(std::cin);
        return true;
    }
    std::ifstream file(arguments.stepFile);
    if (!file)
        return false;
    steps = ze_adaptor::ReadSteps(file);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    if (!ParseArguments(argc, argv, arguments)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::vector<ze_adaptor::Step> steps;
    if (!LoadSteps(arguments, steps)) {
        std::fprintf(stderr, "ze_adaptor: cannot read %s\n", arguments.stepFile.c_str());
        return 2;
    }
    ze_adaptor::Session session(arguments.session, stdout);
    if (!session.Loaded()) {
        std::fprintf(stderr, "ze_adaptor: the plug-in %s does not load from %s\n", arguments.session.module.c_str(),
                     arguments.session.pluginDir.c_str());
        return 2;
    }
    bool allSucceeded = true;
    for (const ze_adaptor::Step& step : steps)
        allSucceeded = session.Run(step) && allSucceeded;
    std::fflush(stdout);
    return allSucceeded ? 0 : 1;
}
