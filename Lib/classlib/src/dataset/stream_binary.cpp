// The binary message: a 16-bit block count (datasets plus one), the
// variables, then each dataset's binary form.
#include "dataset/stream_bytes.h"
#include "ze_stream.h"

// Writes and reads a binary message made of a 16-bit block count, the variables and the datasets
// back to back. Both directions are all or nothing: a failed save empties the output, a failed
// load clears both lists.
int ZeBinStreamSave(const Ze_VariableList& vars, const Ze_DatasetList& datasets, Ze_Buffer& out, int mode) {
    using namespace ze_stream;
    out.Empty();
    const int count = datasets.Count();
    // The variables count as a block too, so 65534 datasets are the most that fit.
    bool ok = count + 1 <= kMaxCount16 && PutU16(out, static_cast<unsigned>(count + 1)) && vars.Save(out, 0) >= 0;
    const Ze_Dataset empty;
    for (int i = 0; ok && i < count; ++i) {
        const Ze_Dataset* ds = datasets.GetItem(i);
        // A missing dataset is written as an empty one to keep the block count true.
        ok = (ds != nullptr ? ds : &empty)->Save(out, mode) >= 0;
    }
    if (!ok) {
        out.Empty();
        return kBadInput;
    }
    return static_cast<int>(out.GetLength());
}

int ZeBinStreamLoad(Ze_VariableList& vars, Ze_DatasetList& datasets, const Ze_Buffer& in) {
    using namespace ze_stream;
    datasets.Clear();
    vars.Clear();
    ByteReader reader(in, 0);
    unsigned blocks = 0;
    if (!reader.U16(blocks))
        return kBadInput;
    if (blocks == 0)
        return ZE_ERR_STREAM_NO_DATA;
    int pos = vars.Load(in, reader.Pos(), 0);
    // The variables must take up at least one byte.
    if (pos <= reader.Pos()) {
        vars.Clear();
        return pos < 0 ? pos : kBadInput;
    }
    for (int i = 0; pos < in.GetLength(); ++i) {
        Ze_Dataset* ds = datasets.GetSafeItem(i, 1);
        pos = ds != nullptr ? ds->Load(in, pos) : kBadInput;
        if (pos < 0) {
            datasets.Clear();
            vars.Clear();
            return pos;
        }
    }
    return datasets.Count();
}
