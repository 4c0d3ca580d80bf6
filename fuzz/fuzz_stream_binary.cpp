// Arbitrary bytes read as a binary message. A refused message leaves both
// lists empty; an accepted one writes again and reads back alike.
#include <cstdint>
#include <cstdlib>

#include "ze_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Ze_Buffer in(data, static_cast<long>(size));
    Ze_VariableList vars;
    Ze_DatasetList datasets;
    const int count = ZeBinStreamLoad(vars, datasets, in);
    if (count < 0) {
        if (vars.Count() != 0 || datasets.Count() != 0)
            std::abort();
        return 0;
    }
    if (count != datasets.Count())
        std::abort();
    Ze_Buffer again;
    if (ZeBinStreamSave(vars, datasets, again, ZE_DS_WRITE_STATES) < 0)
        return 0;  // a count or index the form cannot carry
    Ze_VariableList vars2;
    Ze_DatasetList datasets2;
    if (ZeBinStreamLoad(vars2, datasets2, again) != count || vars2.Count() != vars.Count())
        std::abort();
    return 0;
}
