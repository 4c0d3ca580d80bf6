// Bytes through a dataset component's contents loading: read as UTF-8 text,
// given as its Contents and as the text of LoadXML, then written back. A
// component without a context sends no events, so only the readers and the
// component's own bookkeeping run.
#include <cstddef>
#include <cstdint>

#include "ze_datasetcomp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kMaxInput = 64 * 1024;
    if (size > kMaxInput)
        return 0;
    Ze_WString text(reinterpret_cast<const char*>(data), static_cast<int>(size), 65001);
    Ze_DatasetComp component;
    component.SetDataset(Ze_WString(u"ds"));
    (void)component.SetContents(text);
    Ze_WString saved;
    (void)component.GetContents(saved);
    (void)component.LoadDataXML(text);
    Ze_Buffer out;
    (void)component.SaveDatasetXml(out, 1, 1);
    return 0;
}
