// A resource file from arbitrary bytes: whatever sizes its entries claim,
// the reader stays inside the bytes and moves forward with every entry, and
// every bitmap entry it keeps can be made into a bitmap or gives null.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "image_list_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Ze_ImageItemList list;
    const int read = ZeReadResourceImages(data, static_cast<long>(size), list);
    if (read != list.Count())
        std::abort();
    ExerciseImageList(list);
    return 0;
}
