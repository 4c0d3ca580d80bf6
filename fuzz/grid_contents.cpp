// Bytes through the grid's contents: the first line is a format id, the
// rest the Contents text. The contents are parsed, the format of that id
// (then the default one) is selected and read into columns and bands, and
// every cell's attributes and head texts are read back. A grid without a
// context or window keeps only its model, so only the readers run.
#include <cstddef>
#include <cstdint>

#include "grid/grid.h"

namespace {

constexpr const char16_t* kAttributes[] = {
    u"col",  u"colspan", u"row",          u"rowspan",  u"suppress",  u"bkcolor",     u"bkcolor2",     u"color",
    u"text", u"expr",    u"colid",        u"align",    u"cursor",    u"display",     u"font",         u"mask",
    u"edit", u"imemode", u"combodataset", u"combocol", u"combotext", u"combofilter", u"comboseltext",
};

void ReadBand(const Ze_GridCellList& band, bool texts) {
    const Ze_GridRowSource source;
    for (int i = 0; i < band.Count(); ++i) {
        const Ze_GridCell* cell = band.GetItem(i);
        if (cell == nullptr)
            continue;
        Ze_Variant out;
        for (const char16_t* name : kAttributes)
            (void)ZeGridGetCellAttr(*cell, name, out);
        if (texts)
            (void)ZeGridDisplayText(source, *cell, -1);
        ReadBand(cell->subCells, false);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kMaxInput = 64 * 1024;
    if (size > kMaxInput)
        return 0;
    std::size_t split = 0;
    while (split < size && data[split] != '\n')
        ++split;
    const Ze_WString id(reinterpret_cast<const char*>(data), static_cast<int>(split), 65001);
    const std::size_t rest = split < size ? split + 1 : size;
    Ze_WString contents(reinterpret_cast<const char*>(data) + rest, static_cast<int>(size - rest), 65001);

    Ze_Grid grid;
    (void)grid.OnDefaultProperty();
    (void)grid.SetProperty(nullptr, u"Format", nullptr, Ze_Variant(id));
    (void)grid.SetContents(contents);
    Ze_VariantList args;
    args.Add(Ze_Variant(u"default"));
    (void)grid.Action(u"SETFORMAT", 3, &args, nullptr);
    const Ze_GridFormat& format = grid.Format();
    ReadBand(format.head, true);
    ReadBand(format.body, false);
    ReadBand(format.summary, false);
    Ze_WString saved;
    (void)grid.GetContents(saved);
    return 0;
}
