// Arbitrary bytes read as a column list. A list that loads saves again and
// reads back (entries are written by original index, so columns whose index
// lies past the count, or whose id repeats, may drop out).
#include <cstdint>
#include <cstdlib>

#include "ze_colinfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Ze_Buffer in(data, static_cast<long>(size));
    Ze_ColList list;
    const int end = list.Load(in, 0, 1252);
    if (end < 0) {
        if (list.Count() != 0)
            std::abort();  // a refused form leaves nothing behind
        return 0;
    }
    if (end > in.GetLength())
        std::abort();
    Ze_Buffer again;
    if (list.Save(again, 1252) < 0)
        return 0;
    Ze_ColList back;
    if (back.Load(again, 0, 1252) != again.GetLength() || back.Count() > list.Count())
        std::abort();
    return 0;
}
