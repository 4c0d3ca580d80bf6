// Arbitrary bytes split at each NUL into the process's arguments (the
// program's own name first). Reading them must refuse exactly the first
// argument that is not UTF-8, or give every argument back whole: each
// token converts back to its bytes. The tokens then fill the options.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "osl/kernel/utf8.h"
#include "ze_program_arguments.h"
#include "ze_start_options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words(1, "Aldervane");
    words.emplace_back();
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            words.emplace_back();
        else
            words.back() += static_cast<char>(data[i]);
    }
    std::vector<const char*> argv;
    for (const std::string& word : words)
        argv.push_back(word.c_str());
    argv.push_back(nullptr);
    const Ze_ProgramArguments read = ReadProgramArguments(static_cast<int>(words.size()), argv.data());
    std::u16string ignored;
    if (read.refused > 0) {
        const auto refused = static_cast<std::size_t>(read.refused);
        if (!read.tokens.empty() || refused >= words.size() || osl::Utf8ToUtf16(words[refused], ignored))
            std::abort();
        for (std::size_t i = 1; i < refused; ++i)
            if (!osl::Utf8ToUtf16(words[i], ignored))
                std::abort();
        return 0;
    }
    if (read.tokens.size() != words.size() - 1)
        std::abort();
    for (std::size_t i = 0; i < read.tokens.size(); ++i) {
        std::string back;
        if (!osl::Utf16ToUtf8(read.tokens[i], back) || back != words[i + 1])
            std::abort();
    }
    Ze_StartOptions options;
    options.ParseArguments(read.tokens);
    return 0;
}
