// Ze_StartOptions: what the program's command line names (application
// key, start URL, component path and two values kept for other programs)
// and the grammar that reads them: option pairs first, and when no pair is
// known the tokens in order. Kept apart from the registry so that any
// command line can be read, tested and fuzzed without one.
#pragma once

#include <string>
#include <vector>

#include "ze_string.h"

class Ze_StartOptions {
public:
    // Option "-K": the application key; its section holds the
    // application's settings.
    Ze_WString key;
    // Option "-X": the URL of the application definition.
    Ze_WString startUrl;
    // Options "-I" and "-S": accepted and kept; nothing reads them.
    Ze_WString optionI;
    Ze_WString optionS;
    // Option "-C": the folder of the component libraries; when not empty
    // it wins over both registry values.
    Ze_WString componentPath;

    // Fills the options from the command line text; returns 1.
    int ParseCommandLineOptions(const char16_t* commandLine);
    // The same grammar over arguments the system has split already (the
    // process's own): each argument is one token, whatever blanks or
    // quotes it holds, and an empty one is an empty value.
    void ParseArguments(const std::vector<std::u16string>& arguments);
    // The option-pair form alone: whether at least one pair was known.
    bool ParseOptionPairs(const char16_t* commandLine);
};
