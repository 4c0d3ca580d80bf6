// Arbitrary expression text: checked, parsed and evaluated twice (the second
// time through the resolution caches), then used as an assignment target.
// The first byte chooses how the rest becomes UTF-16: odd takes byte pairs
// as units, even widens each byte.
#include <cstddef>
#include <cstdint>
#include <string>

#include "expr/expr_runner.h"
#include "ze_colinfo.h"
#include "ze_dataset.h"
#include "ze_datasetlist.h"
#include "ze_expr.h"
#include "ze_exprcontext.h"

namespace {

// The choosing byte never enters the text, so a one-byte input gives an empty one. Pairs are read
// low byte first: 01 41 00 yields "A", and an unpaired last byte is dropped.
std::u16string ToText(const std::uint8_t* data, std::size_t size) {
    std::u16string text;
    if (size == 0)
        return text;
    if (data[0] & 1) {
        for (std::size_t k = 1; k + 1 < size; k += 2)
            text += static_cast<char16_t>(data[k] | (data[k + 1] << 8));
    } else {
        for (std::size_t k = 1; k < size; ++k)
            text += static_cast<char16_t>(data[k]);
    }
    return text;
}

void Fill(Ze_Dataset& ds) {
    ds.SetId(u"items", -1);
    ds.AddColumn(u"name", ZE_COL_STRING, 20, ZE_SUMM_NONE);
    ds.AddColumn(u"qty", ZE_COL_INT, 4, ZE_SUMM_NONE);
    // Rows differ only in qty, which runs 0, 1, 2; name is "n" in each.
    for (int k = 0; k < 3; ++k) {
        const int row = ds.AppendRow(0);
        const Ze_Variant name(u"n");
        const Ze_Variant qty(k);
        ds.SetColumn(row, 0, &name);
        ds.SetColumn(row, 1, &qty);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096)
        return 0;
    const std::u16string text = ToText(data, size);

    // The length is passed here, so units behind an embedded 0 are handed over too; the Ze_Expr
    // below gets only the pointer.
    ze_expr::IsValidExpr(text.c_str(), static_cast<int>(text.size()));

    Ze_Dataset ds;
    Fill(ds);
    Ze_DatasetList datasets;
    // The same dataset is listed as "other" and is the inner context's own, so an expression can
    // meet it by both routes.
    datasets.AddDataset(u"other", &ds);
    Ze_VariableList vars(1);
    vars.AddVariable(u"s", Ze_Variant(u"abc"));
    vars.AddVariable(u"n", Ze_Variant(3));
    Ze_VariantList items;
    items.Add(Ze_Variant(1));
    items.Add(Ze_Variant(u"two"));
    vars.AddVariable(u"list", Ze_Variant(items));
    Ze_ExprContext parent(nullptr, nullptr, nullptr, &vars, &datasets);
    // This context is given no variables or dataset list of its own; those are set only on the
    // parent.
    Ze_ExprContext ctx(&parent, nullptr, &ds, nullptr, nullptr);
    ctx.SetRowPosition(1, -1, 0, -1);

    Ze_Expr expr(text.c_str());
    Ze_Variant out;
    Ze_ExprRunner::Exec(expr, &ctx, out);
    Ze_ExprRunner::Exec(expr, &ctx, out);

    Ze_ExprStackObj target;
    // Assignment comes last, as it may change the data both evaluations read, and is tried only
    // when the expression resolved with code 0.
    if (Ze_ExprRunner::ExecObj(expr, &ctx, target).GetLastCode() == 0)
        target.SetObjValue(Ze_Variant(7));
    return 0;
}
