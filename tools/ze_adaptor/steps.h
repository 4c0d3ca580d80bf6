// The operations ze_adaptor runs, as words: one line of a step file, or the
// words after the module and the connection string on the command line.
// Parsing is kept apart from running so that it can be tested without a
// database.
#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace ze_adaptor {

// An operation and the rest of its line, its statement kept as written.
struct Step {
    std::string operation;
    std::string argument;
};

// "sql update item set ..." -> {"sql", "update item set ..."}. Blank lines
// and lines that start with '#' give an empty operation.
Step ParseStep(std::string_view line);

// The steps of a file, one a line; blank lines and comments left out.
std::vector<Step> ReadSteps(std::istream& in);

// Takes the first word (up to a blank) off text and returns it; text keeps
// what follows, without the blanks in between.
std::string TakeWord(std::string_view& text);

}  // namespace ze_adaptor
