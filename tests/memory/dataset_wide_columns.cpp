// Peak memory of a wide dataset: n column definitions added one by one, or
// loaded from the dataset's XML form (the binary form counts columns in 16
// bits, too few to be wide). Each
// column holds an id of a few characters and four small numbers; what it
// costs beside that (the definition's slot, the list entry, the name's
// block, the lookups by name) must stay within the bound per column.
//
//   memory_dataset_wide_columns <add|xml> <columns> <bound in bytes per column>
#include <cstdlib>
#include <string>

#include "peak_memory.h"
#include "ze_dataset.h"

namespace {

Ze_WString ColumnId(int i) {
    const std::string id = "c" + std::to_string(i);
    return Ze_WString(id.c_str(), static_cast<int>(id.size()), 1252);
}

bool Added(Ze_Dataset& ds, int n) {
    for (int i = 0; i < n; ++i)
        if (ds.AddColumn(ColumnId(i), ZE_COL_STRING, 20, ZE_SUMM_NONE) < 0)
            return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    const std::string mode = argv[1];
    const int n = std::atoi(argv[2]);
    const double perColumn = std::atof(argv[3]);
    long added = 0;
    long inputBytes = 0;  // the form loaded, when one is
    bool ok = false;
    if (mode == "add") {
        const ze_memory_check::PeakAbove peak;
        Ze_Dataset ds;
        ok = Added(ds, n) && ds.GetColCount() == n;
        added = peak.Added();
    } else if (mode == "xml") {
        Ze_Buffer in;
        {
            std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?><dataset id=\"wide\">";
            for (int i = 0; i < n; ++i)
                xml += "<colinfo id=\"c" + std::to_string(i) + "\" size=\"20\" type=\"STRING\"/>";
            xml += "</dataset>";
            in.Set(reinterpret_cast<const unsigned char*>(xml.data()), static_cast<long>(xml.size()));
        }
        const ze_memory_check::PeakAbove peak;
        Ze_Dataset ds;
        inputBytes = in.GetLength();
        ok = ds.LoadDataXml(in, 1) >= 0 && ds.GetColCount() == n;
        added = peak.Added();
    }
    if (!ok) {
        std::printf("%s of %d columns failed\n", mode.c_str(), n);
        return 1;
    }
    const std::string what = "dataset " + mode + " of " + std::to_string(n) + " columns";
    std::printf("%.0f bytes a column; ", static_cast<double>(added) / n);
    return ze_memory_check::WithinBound(what.c_str(), static_cast<double>(inputBytes), static_cast<double>(added),
                                        static_cast<double>(n) * perColumn)
               ? 0
               : 1;
}
