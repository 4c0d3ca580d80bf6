// Chunk-size lines: a size is never negative except the refusal, never
// above the cap, and only lines ending in their line feed are taken.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "ze_httpframing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const long length = static_cast<long>(size);
    for (long long cap : {0LL, 0xFFFFLL, 0x7FFFFFFFFFFFFFFFLL}) {
        const long long chunk = ZeHttpChunkSize(data, length, cap);
        if (chunk < -1 || chunk > cap || (chunk >= 0 && data[size - 1] != '\n'))
            std::abort();
    }
    return 0;
}
