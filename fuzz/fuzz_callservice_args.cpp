// Arbitrary bytes read as UTF-16 text and taken as one of CallService's
// argument texts ("name=value" pairs). Every pair read must be found again
// by its name, and reading the same text twice gives the same pairs.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ze_callargs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string raw(size / 2, u'\0');
    if (!raw.empty())
        std::memcpy(raw.data(), data, raw.size() * 2);
    const std::u16string text = raw.substr(0, raw.find(u'\0'));
    const Ze_WString argument(text.c_str());

    const Ze_VariableList pairs = ZeParseCallPairs(argument);
    const Ze_VariableList again = ZeParseCallPairs(argument);
    if (pairs.Count() != again.Count())
        std::abort();
    for (int i = 0; i < pairs.Count(); ++i) {
        if (pairs.Id(i).Compare(again.Id(i)) != 0 || pairs.Var(i).ToString().Compare(again.Var(i).ToString()) != 0)
            std::abort();
        const int found = pairs.FindId(pairs.Id(i));
        if (found < 0 || found > i)
            std::abort();
    }
    return 0;
}
