// Arbitrary bytes read as an XML message. A refused message leaves both
// lists empty; an accepted one writes again and is read back.
#include <cstdint>
#include <cstdlib>

#include "ze_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Ze_Buffer in(data, static_cast<long>(size));
    Ze_VariableList vars;
    Ze_DatasetList datasets;
    unsigned codePage = 0;
    const int count = ZeXmlStreamLoad(vars, datasets, in, codePage);
    if (count < 0) {
        if (vars.Count() != 0 || datasets.Count() != 0)
            std::abort();
        return 0;
    }
    Ze_Buffer again;
    if (ZeXmlStreamSave(vars, datasets, again, 65001, nullptr, ZE_DS_WRITE_STATES) < 0)
        std::abort();
    Ze_VariableList vars2;
    Ze_DatasetList datasets2;
    (void)ZeXmlStreamLoad(vars2, datasets2, again, codePage);
    return 0;
}
