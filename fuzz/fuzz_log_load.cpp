// Arbitrary bytes read as log text under the layout of the first byte. Every
// pair link must point at a record that links back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "ze_logmsg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    constexpr int kLayouts[] = {0, 1, 2, 3, 4};
    Ze_LogMsgList list(data[0] & 0x80 ? 949 : 1252);
    const int count = list.Load(Ze_Buffer(data + 1, static_cast<long>(size - 1)), kLayouts[data[0] % 5]);
    if (count != list.Count())
        std::abort();
    for (int i = 0; i < count; ++i) {
        const int pair = list[i].pairIndex;
        if (pair >= 0 && (pair >= count || list[pair].pairIndex != i))
            std::abort();
    }
    return 0;
}
