// Arbitrary bytes, two to a UTF-16 unit, read as the program's command
// line. Parsing must answer 1, and the option-pair form must agree with
// the whole parse: when it knows a pair, reading the line again gives the
// same options.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ze_start_options.h"

namespace {

bool Same(const Ze_WString& a, const Ze_WString& b) {
    return a.GetLength() == b.GetLength() &&
           (a.IsEmpty() || std::memcmp(static_cast<const char16_t*>(a), static_cast<const char16_t*>(b),
                                       sizeof(char16_t) * a.GetLength()) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<char16_t> text(size / 2 + 1, u'\0');
    std::memcpy(text.data(), data, size / 2 * 2);
    Ze_StartOptions whole;
    if (whole.ParseCommandLineOptions(text.data()) != 1)
        std::abort();
    Ze_StartOptions pairs;
    if (pairs.ParseOptionPairs(text.data()) &&
        !(Same(whole.key, pairs.key) && Same(whole.startUrl, pairs.startUrl) &&
          Same(whole.componentPath, pairs.componentPath) && Same(whole.optionI, pairs.optionI) &&
          Same(whole.optionS, pairs.optionS)))
        std::abort();
    return 0;
}
