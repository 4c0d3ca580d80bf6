// The process's arguments read as UTF-8; see ze_program_arguments.h.
#include "ze_program_arguments.h"

#include <string_view>

#include "osl/kernel/utf8.h"

// Turns the arguments after the program name into UTF-16 tokens, ending early at a null entry. The
// first one that is not UTF-8 empties the list and leaves its argv position in refused, so a
// caller gets either the whole line or none of it.
Ze_ProgramArguments ReadProgramArguments(int argc, const char* const* argv) {
    Ze_ProgramArguments arguments;
    for (int i = 1; i < argc && argv != nullptr && argv[i] != nullptr; ++i) {
        std::u16string token;
        if (!osl::Utf8ToUtf16(std::string_view(argv[i]), token)) {
            arguments.refused = i;
            arguments.tokens.clear();
            return arguments;
        }
        arguments.tokens.push_back(std::move(token));
    }
    return arguments;
}

std::u16string RefusedArgumentText(int position) {
    std::u16string number;
    for (const char digit : std::to_string(position))
        number += static_cast<char16_t>(digit);
    return u"The command line could not be read: argument " + number +
           u" is not UTF-8 text.\nThe program was not started.";
}
