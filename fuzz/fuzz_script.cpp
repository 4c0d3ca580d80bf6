// Script text of any shape must parse to a result and error lines, never
// crash, hang or recurse without bound. The bytes are read as UTF-16 units,
// so unpaired surrogates and 0 units are covered too.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "script/script_util.h"
#include "script_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<char16_t> units(size / 2 + 1, 0);
    if (size >= 2)
        std::memcpy(units.data(), data, (size / 2) * 2);
    const Ze_WString text(units.data(), int(size / 2));

    Ze_Script script;
    Ze_WStrList errors;
    // Any result will do; the parse must only return.
    static_cast<void>(script.Parse(text, nullptr, &errors));
    ze_script::GetSyntexError(&errors);

    // The scanning helpers on their own, over the same units.
    const int len = int(size / 2);
    int errPos = 0, start = 0, inner = 0;
    ze_script::FindBlock(units.data(), len, start, inner, errPos);
    ze_script::FindCaseToken(units.data(), len, errPos);
    Ze_WStrList pieces;
    ze_script::SplitLine(units.data(), len, pieces);
    Ze_WString stripped(text);
    ze_script::RemoveComment(stripped);
    return 0;
}
