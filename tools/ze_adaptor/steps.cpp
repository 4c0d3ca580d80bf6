// Splitting step lines into an operation and its argument.
#include "steps.h"

namespace ze_adaptor {

namespace {

// Cuts step lines into words by moving a view forward over the text, copying only the pieces that
// are returned. ReadSteps feeds each line to ParseStep, which takes the operation with TakeWord
// and keeps the remainder as the argument.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view TrimLeft(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

std::string_view TrimRight(std::string_view text) {
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::string TakeWord(std::string_view& text) {
    text = TrimLeft(text);
    std::size_t end = 0;
    while (end < text.size() && !IsBlank(text[end]))
        ++end;
    std::string word(text.substr(0, end));
    // With no word left, both the result and text end up empty, so callers can detect a missing
    // word.
    text = TrimLeft(text.substr(end));
    return word;
}

Step ParseStep(std::string_view line) {
    // Trimming the right end also drops the '\r' of files with CRLF line ends.
    line = TrimRight(TrimLeft(line));
    if (line.empty() || line.front() == '#')
        return {};
    Step step;
    step.operation = TakeWord(line);
    step.argument = std::string(line);
    return step;
}

std::vector<Step> ReadSteps(std::istream& in) {
    std::vector<Step> steps;
    std::string line;
    while (std::getline(in, line)) {
        Step step = ParseStep(line);
        if (!step.operation.empty())
            steps.push_back(std::move(step));
    }
    return steps;
}

}  // namespace ze_adaptor
