// The process's arguments as the system's text. Each argument is taken
// whole (blanks, quotes and empty arguments included) and converted from
// UTF-8, the host's encoding; an argument that is not UTF-8 text is not
// guessed at but refused, so a damaged word never becomes a key, an
// address or a folder.
#pragma once

#include <string>
#include <vector>

struct Ze_ProgramArguments {
    // The arguments after the program's own name, in order.
    std::vector<std::u16string> tokens;
    // The position (1 for the first argument) of the first argument that
    // is not UTF-8 text; 0 when every argument was read.
    int refused = 0;
};

Ze_ProgramArguments ReadProgramArguments(int argc, const char* const* argv);

// The message a refused argument is reported with.
std::u16string RefusedArgumentText(int position);
