// Arbitrary bytes read as a run of record forms. Every record read saves
// again (unless a count or index does not fit) and reads back alike.
#include <cstdint>
#include <cstdlib>

#include "ze_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Ze_Buffer in(data, static_cast<long>(size));
    int pos = 0;
    for (int records = 0; records < 32 && pos < in.GetLength(); ++records) {
        Ze_Record record;
        const int next = record.Load(in, pos, 0);
        if (next < 0) {
            if (record.Count() != 0)
                std::abort();
            break;
        }
        if (next <= pos || next > in.GetLength())
            std::abort();
        Ze_Buffer again;
        if (record.Save(again, -1, 0) >= 0) {
            Ze_Record back;
            if (back.Load(again, 0, 0) != again.GetLength() || back.Count() != record.Count() ||
                back.flags != record.flags)
                std::abort();
        }
        pos = next;
    }
    return 0;
}
