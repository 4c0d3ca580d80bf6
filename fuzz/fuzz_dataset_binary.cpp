// Arbitrary bytes read as a dataset in the binary form, whole and block by
// block. A dataset that loads is used as an application would: read,
// sorted, grouped, reset, and written again.
#include <cstdint>
#include <cstdlib>

#include "ze_dataset.h"

namespace {

void Exercise(Ze_Dataset& ds) {
    for (int r = 0; r < ds.GetRowCount() && r < 64; ++r)
        for (int c = 0; c < ds.GetColCount() && c < 8; ++c) {
            (void)ds.GetColumn(r, c);
            (void)ds.GetOrgColumn(r, c);
        }
    for (int n = 0; n < ds.GetDelRowCount() && n < 8; ++n)
        (void)ds.GetDelColumn(n, 0);
    Ze_Buffer again;
    if (ds.Save(again, 1) >= 0) {
        Ze_Dataset back;
        if (back.Load(again, 0) != again.GetLength() || back.GetRowCountNF() != ds.GetRowCountNF() ||
            back.GetDelRowCount() != ds.GetDelRowCount())
            std::abort();
    }
    if (ds.GetNormalCount() > 0) {
        ds.Sort(ds.GetColID(0), 1);
        ds.SetGroupStr(ds.GetColID(0));
        Ze_Variant v;
        for (int r = 0; r < ds.GetRowCount() && r < 64; ++r)
            ds.GetColumn(r, 0, v);
        ds.UnFilter();
    }
    ds.SetUpdate(1);
    if (ds.GetRowCount() > 0) {
        ds.SetColumn(0, 0, 1);
        ds.DeleteRow(0);
    }
    ds.Reset();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Ze_Buffer in(data, static_cast<long>(size));
    Ze_Dataset ds;
    const int end = ds.Load(in, 0);
    if (end < 0) {
        if (ds.GetColCount() != 0 || ds.GetRowCountNF() != 0 || ds.GetOrgBuffCount() != 0)
            std::abort();
    } else {
        if (end > in.GetLength())
            std::abort();
        Exercise(ds);
    }
    // The same bytes as row blocks for an existing dataset.
    Ze_Dataset blocks;
    blocks.AddColumn(u"a", ZE_COL_STRING, 0, 1);
    int more = 1, pos = 0;
    for (int i = 0; i < 8 && more > 0 && pos >= 0 && pos < in.GetLength(); ++i)
        pos = blocks.LoadNext(in, pos, more);
    return 0;
}
