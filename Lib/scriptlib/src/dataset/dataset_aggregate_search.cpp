// Searches over dataset rows: by expression, by column text, and lookups of
// one column by another.
#include <algorithm>

#include "dataset_methods_args.h"

using namespace ze_dataset_members;

namespace {

// First row in [from, to) whose expression is true, else -1.
int FirstTrueRow(Ze_ExprDataset& self, Ze_ExprContext* ctx, const Ze_WString& text, int from, int to) {
    // The evaluator and the expression are built once and reused for each row; Eval clears v
    // before every evaluation, so no result carries over.
    RowEvaluator rows(self, ctx);
    Ze_Expr expr(text);
    Ze_Variant v;
    for (int row = from; row < to; ++row) {
        rows.Eval(expr, row, v);
        if (IsTrue(v))
            return row;
    }
    return -1;
}

}  // namespace

Ze_Result Ze_ExprDataset::_SearchRow(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret) {
    // Set first, so that each early return reports that nothing was found.
    ret = -1;
    if (m_dataset == nullptr || ArgCount(args) < 1)
        return Ze_Result();
    const int count = m_dataset->GetRowCount();
    const int start = std::max(0, IntArg(args, 1, 0));
    // Also covers a dataset without rows, where start 0 meets count 0.
    if (start >= count)
        return Ze_Result();
    // The third argument is an end row, not a count, and that row is not tested: start 2 and end 5
    // try rows 2, 3 and 4. An end at or below the start tries none and gives -1.
    const int end = std::min(IntArg(args, 2, count), count);
    ret = FirstTrueRow(*this, ctx, Arg(args, 0).ToString(), start, end);
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_SearchRowNF(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret) {
    ret = -1;
    if (m_dataset == nullptr || ArgCount(args) < 1)
        return Ze_Result();
    const int count = m_dataset->GetRowCountNF();
    const int start = std::max(0, IntArg(args, 1, 0));
    if (start >= count)
        return Ze_Result();
    // Created after the early returns, so the filter state is touched only when a search runs, and
    // it must outlive the search.
    PhysicalRows guard(m_dataset, true);
    ret = FirstTrueRow(*this, ctx, Arg(args, 0).ToString(), start, count);
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_FindRow(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    ret = -1;
    // Fewer than two arguments give -1, the same answer as a missing dataset.
    if (m_dataset != nullptr && ArgCount(args) >= 2)
        ret = m_dataset->LookupDataRow(Arg(args, 0).ToString(), Arg(args, 1).ToString());
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_FindRowAs(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    ret = -1;
    if (m_dataset != nullptr && ArgCount(args) >= 2)
        ret = m_dataset->LookupDataRowAs(Arg(args, 0).ToString(), Arg(args, 1).ToString());
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_Lookup(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (m_dataset == nullptr || ArgCount(args) < 2)
        return Ze_Result();
    // A missing third argument is passed on as an empty text.
    const Ze_WString resultCol = ArgCount(args) >= 3 ? Arg(args, 2).ToString() : Ze_WString();
    // A null pointer means there is no value to copy, and ret then keeps what it held.
    if (const Ze_Variant* value =
            m_dataset->LookupDataText(Arg(args, 0).ToString(), Arg(args, 1).ToString(), resultCol))
        ret = *value;
    return Ze_Result();
}
