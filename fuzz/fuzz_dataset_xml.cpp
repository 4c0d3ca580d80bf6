// Arbitrary bytes read as a dataset in the XML form. A dataset that loads
// is read, written again and read back (column ids need not be XML names,
// so the second reading may refuse what the first accepted).
#include <cstdint>
#include <cstdlib>

#include "ze_dataset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Ze_Buffer in(data, static_cast<long>(size));
    Ze_Dataset ds;
    const int rows = ds.LoadDataXml(in, ZE_DS_LOAD_CLEAR);
    if (rows < 0)
        return 0;
    for (int r = 0; r < ds.GetRowCount() && r < 64; ++r)
        for (int c = 0; c < ds.GetColCount() && c < 8; ++c)
            (void)ds.GetOrgColumn(r, c);
    Ze_Buffer again;
    if (ds.SaveDataXml(again, ZE_XML_PRETTY, ZE_XML_WITH_DECLARATION, ZE_DS_WRITE_STATES, 65001) < 0)
        std::abort();
    Ze_Dataset back;
    (void)back.LoadDataXml(again, ZE_DS_LOAD_CLEAR);
    ds.SetUpdate(1);
    ds.Reset();
    return 0;
}
