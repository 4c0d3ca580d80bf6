// Aggregates over a range of dataset rows: counts, sums, maxima, minima and
// averages of a column or of an expression, and their conditional forms.
#include <algorithm>

#include "dataset_methods_args.h"

using namespace ze_dataset_members;

namespace {

// Computes counts, sums, maxima, minima and averages over a range of rows for the script members
// defined at the end. RangeOf turns the optional start and count arguments into a clamped range.
// Aggregate then hands a plain column id to the dataset's own routines and gives any other text to
// Scan, which evaluates it row by row; CaseAggregate goes through Scan for each of its kinds, with
// a condition. For physical rows the PhysicalRows guard must exist before rows are counted and
// last until the result is stored.
struct Range {
    int start = 0;
    // May be zero or negative when the start lies at or past the last row, so callers test for n <
    // 1 before using the range.
    int n = 0;
};

// [start], [count] at args[first], args[first + 1] over total rows. A
// negative start counts from row 0, so a range never reaches below it.
Range RangeOf(const Ze_VariantList* args, int first, int total) {
    Range r;
    r.start = std::max(0, IntArg(args, first, 0));
    // With 10 rows, start 7 and count 5 this gives min(3, 5) = 3, so rows 7 to 9. Start 12 gives
    // min(-2, 10) = -2, which callers treat as an empty range. A missing count falls back to total
    // and is cut to the rows that remain.
    r.n = std::min(total - r.start, IntArg(args, first + 1, total));
    return r;
}

enum class Kind { Sum, Max, Min, Avg };

// Looks at the type alone, so a zero or a STRING counts as a value whatever it holds.
bool IsEmptyValue(const Ze_Variant& v) {
    return v.vt == ZE_VT_EMPTY || v.vt == ZE_VT_NULL;
}

// Running maximum or minimum; empty values take no part.
void Accumulate(Kind kind, Ze_Variant& running, const Ze_Variant& v) {
    if (IsEmptyValue(v))
        return;
    // The first value that is not empty is taken without a comparison. After that a value replaces
    // the running one when Var_Cmp returns 0, and the number passed to it is all that separates
    // maximum from minimum.
    if (IsEmptyValue(running) || Var_Cmp(running, v, kind == Kind::Max ? 33 : 35) == 0)
        running = v;
}

// The expression form over the range; rows whose condition (when given) is
// false, and group rows of visible ranges of the Case forms, are skipped.
struct ExprScan {
    double sum = 0;
    // Rows that passed the group and condition tests, including those whose expression gave an
    // empty value. CaseAvg divides by this number.
    int matched = 0;
    // Stays empty when no row gave a value, and is then returned as such.
    Ze_Variant running;
};

ExprScan Scan(Ze_ExprDataset& self, Ze_ExprContext* ctx, Kind kind, const Ze_WString* condition,
              const Ze_WString& expression, Range range, bool skipGroups) {
    ExprScan scan;
    RowEvaluator rows(self, ctx);
    // Without a condition this holds an empty expression that the loop does not evaluate.
    Ze_Expr test(condition != nullptr ? *condition : Ze_WString());
    Ze_Expr expr(expression);
    Ze_Variant v;
    Ze_Dataset* dataset = self.GetDataset();
    for (int row = range.start; row < range.start + range.n; ++row) {
        // Comes before the condition, so a group row is neither evaluated nor counted.
        if (skipGroups && dataset->GetRowLevel(row) > 0)
            continue;
        if (condition != nullptr) {
            rows.Eval(test, row, v);
            if (!IsTrue(v))
                continue;
        }
        // Counted before the expression is looked at, because the count forms pass an empty
        // expression and need this number alone.
        ++scan.matched;
        if (expression.IsEmpty())
            continue;
        rows.Eval(expr, row, v);
        if (kind == Kind::Sum || kind == Kind::Avg)
            scan.sum += v.ToDouble();
        else
            Accumulate(kind, scan.running, v);
    }
    return scan;
}

Ze_Result Aggregate(Ze_ExprDataset& self, Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret, Kind kind,
                    bool physical) {
    Ze_Dataset* dataset = self.GetDataset();
    // Clearing first makes the early returns below yield an empty value for a maximum or minimum.
    if (kind == Kind::Max || kind == Kind::Min)
        ret.Clear();
    if (dataset == nullptr || ArgCount(args) < 1) {
        if (kind == Kind::Sum)
            ret = 0.0;
        return Ze_Result();
    }
    // Has to come before the row count and the scan, since both must see the same filter state.
    // Its destructor restores the state on each return below.
    PhysicalRows guard(dataset, physical);
    const int total = physical ? dataset->GetRowCountNF() : dataset->GetRowCount();
    const Range range = RangeOf(args, 1, total);
    if (range.n < 1) {
        if (kind == Kind::Sum || kind == Kind::Avg)
            ret = 0.0;
        return Ze_Result();
    }
    const Ze_WString text = Arg(args, 0).ToString();
    // A column id wins over an expression of the same text. Empty text gets -1 and goes on to
    // Scan, which evaluates nothing, so a sum comes out as 0.
    const int col = text.IsEmpty() ? -1 : dataset->GetColIndex(text);
    const int from = range.start, to = range.start + range.n;
    if (col >= 0) {
        switch (kind) {
        case Kind::Sum: physical ? dataset->GetSumNF(col, from, to, ret) : dataset->GetSum(col, from, to, ret); break;
        case Kind::Max: physical ? dataset->GetMaxNF(col, from, to, ret) : dataset->GetMax(col, from, to, ret); break;
        case Kind::Min: physical ? dataset->GetMinNF(col, from, to, ret) : dataset->GetMin(col, from, to, ret); break;
        case Kind::Avg: ret = physical ? dataset->GetAvgNF(col, from, to) : dataset->GetAvg(col, from, to); break;
        }
        return Ze_Result();
    }
    const ExprScan scan = Scan(self, ctx, kind, nullptr, text, range, false);
    if (kind == Kind::Sum)
        ret = scan.sum;
    else if (kind == Kind::Avg)
        ret = scan.sum / range.n;
    else
        ret = scan.running;
    return Ze_Result();
}

enum class CaseKind { Count, Sum, Max, Min, Avg };

// The count forms take condition, start, count; the others take condition, expression, start,
// count. That is why both the minimum number of arguments and the position of the range depend on
// countOnly.
Ze_Result CaseAggregate(Ze_ExprDataset& self, Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret,
                        CaseKind kind, bool physical) {
    Ze_Dataset* dataset = self.GetDataset();
    const bool countOnly = kind == CaseKind::Count;
    const bool decimalZero = kind == CaseKind::Sum || kind == CaseKind::Avg;
    if (kind == CaseKind::Max || kind == CaseKind::Min)
        ret.Clear();
    if (dataset == nullptr || ArgCount(args) < (countOnly ? 1 : 2)) {
        if (countOnly)
            ret = 0;
        else if (decimalZero)
            ret = 0.0;
        return Ze_Result();
    }
    PhysicalRows guard(dataset, physical);
    const int total = physical ? dataset->GetRowCountNF() : dataset->GetRowCount();
    const Range range = RangeOf(args, countOnly ? 1 : 2, total);
    if (range.n < 1) {
        if (countOnly)
            ret = 0;
        else if (decimalZero)
            ret = 0.0;
        return Ze_Result();
    }
    const Ze_WString condition = Arg(args, 0).ToString();
    // A count evaluates its condition only; the condition stands in as the
    // expression, whose value is not used.
    const Ze_WString expression = countOnly ? Ze_WString() : Arg(args, 1).ToString();
    // Count and Avg both run as Sum. For Count the kind has no effect, because the empty
    // expression makes Scan move on before it looks at the kind.
    const Kind scanKind = kind == CaseKind::Max ? Kind::Max : kind == CaseKind::Min ? Kind::Min : Kind::Sum;
    const ExprScan scan = Scan(self, ctx, scanKind, &condition, expression, range, !physical);
    switch (kind) {
    case CaseKind::Count: ret = scan.matched; break;
    case CaseKind::Sum: ret = scan.sum; break;
    case CaseKind::Avg:
        // Guards the division: with rows in the range but none matching, ret is left as it was.
        if (scan.matched > 0)
            ret = scan.sum / scan.matched;
        break;
    case CaseKind::Max:
    case CaseKind::Min:
        // Without a match ret remains the empty value set at the top.
        if (scan.matched > 0)
            ret = scan.running;
        break;
    }
    return Ze_Result();
}

}  // namespace

Ze_Result Ze_ExprDataset::_Count(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (m_dataset == nullptr) {
        ret = 0.0;
        return Ze_Result();
    }
    const Range range = RangeOf(args, 0, m_dataset->GetRowCount());
    ret = range.n < 1 ? 0 : m_dataset->GetCount(range.start, range.start + range.n);
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_CountNF(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (m_dataset == nullptr) {
        ret = 0.0;
        return Ze_Result();
    }
    const Range range = RangeOf(args, 0, m_dataset->GetRowCount());
    ret = range.n < 1 ? 0 : range.n;
    return Ze_Result();
}

// Each use below defines one script member that forwards to Aggregate, where the last argument
// selects physical rows. A new use also needs its member declared in Ze_ExprDataset.
#define ZE_AGGREGATE(member, kind, physical)                                                             \
    Ze_Result Ze_ExprDataset::member(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret) { \
        return Aggregate(*this, ctx, args, ret, kind, physical);                                         \
    }
ZE_AGGREGATE(_Sum, Kind::Sum, false)
ZE_AGGREGATE(_SumNF, Kind::Sum, true)
ZE_AGGREGATE(_Max, Kind::Max, false)
ZE_AGGREGATE(_MaxNF, Kind::Max, true)
ZE_AGGREGATE(_Min, Kind::Min, false)
ZE_AGGREGATE(_MinNF, Kind::Min, true)
ZE_AGGREGATE(_Avg, Kind::Avg, false)
ZE_AGGREGATE(_AvgNF, Kind::Avg, true)
#undef ZE_AGGREGATE

#define ZE_CASE_AGGREGATE(member, kind, physical)                                                        \
    Ze_Result Ze_ExprDataset::member(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret) { \
        return CaseAggregate(*this, ctx, args, ret, kind, physical);                                     \
    }
ZE_CASE_AGGREGATE(_CaseCount, CaseKind::Count, false)
ZE_CASE_AGGREGATE(_CaseCountNF, CaseKind::Count, true)
ZE_CASE_AGGREGATE(_CaseSum, CaseKind::Sum, false)
ZE_CASE_AGGREGATE(_CaseSumNF, CaseKind::Sum, true)
ZE_CASE_AGGREGATE(_CaseMax, CaseKind::Max, false)
ZE_CASE_AGGREGATE(_CaseMaxNF, CaseKind::Max, true)
ZE_CASE_AGGREGATE(_CaseMin, CaseKind::Min, false)
ZE_CASE_AGGREGATE(_CaseMinNF, CaseKind::Min, true)
ZE_CASE_AGGREGATE(_CaseAvg, CaseKind::Avg, false)
ZE_CASE_AGGREGATE(_CaseAvgNF, CaseKind::Avg, true)
#undef ZE_CASE_AGGREGATE
