// The reserved row words of a context and their accessors.
#include <algorithm>
#include <iterator>

#include "context_names.h"
#include "ze_exprcontext.h"
#include "ze_text.h"

#include "dataset/dataset_methods_args.h"

// Must stay sorted without regard to case, a word before longer words that begin with it: both
// FindReservedFuncIdx and MayBeReservedWord search by halving. The size 18 is repeated where the
// table is passed to the search, so a new word means changing those calls as well. Several words
// share an accessor, such as row, rowidx and rowindex.
const _EXPR_RSVFUNC_INFO Ze_ExprContext::_RsvFuncTable[18] = {
    {u"count", &Ze_ExprContext::GetRowCount},          {u"countNF", &Ze_ExprContext::GetRowCountNF},
    {u"curdataid", &Ze_ExprContext::GetDataId},        {u"currow", &Ze_ExprContext::GetCurRow},
    {u"currowtype", &Ze_ExprContext::GetRowType},      {u"firstrow", &Ze_ExprContext::GetFirstRow},
    {u"lastrow", &Ze_ExprContext::GetLastRow},         {u"nextrow", &Ze_ExprContext::GetNextRow},
    {u"prevrow", &Ze_ExprContext::GetPrevRow},         {u"row", &Ze_ExprContext::GetRowIdx},
    {u"rowcount", &Ze_ExprContext::GetRowCount},       {u"rowcountNF", &Ze_ExprContext::GetRowCountNF},
    {u"rowidx", &Ze_ExprContext::GetRowIdx},           {u"rowindex", &Ze_ExprContext::GetRowIdx},
    {u"rowlevel", &Ze_ExprContext::GetRowLevel},       {u"rowpos", &Ze_ExprContext::GetRowPosition},
    {u"rowposition", &Ze_ExprContext::GetRowPosition}, {u"rowtype", &Ze_ExprContext::GetRowType},
};

namespace {

char16_t FoldedFirst(const char16_t* text) {
    const char16_t c = text[0];
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

// Texts equal but for letter case are as long as each other.
bool SameLength(const char16_t* a, const char16_t* b) {
    while (*a != 0 && *b != 0)
        ++a, ++b;
    // At least one text has ended here, so the units are equal only if both have: "row" against
    // "rowidx" compares 0 with 'i'.
    return *a == *b;
}

}  // namespace

// A true answer is only a hint and the table must still be searched. "rate" gives false, as no
// word in r has four letters, while "radius" gives true because rowidx has six.
bool ze_context_names::MayBeReservedWord(const char16_t* name) {
    if (name == nullptr || name[0] == 0)
        return true;  // left to the table's search
    // The table is in order, so the words with name's first letter follow
    // each other; one of them must be as long as name.
    const char16_t first = FoldedFirst(name);
    const auto* table = std::begin(Ze_ExprContext::_RsvFuncTable);
    const auto* end = std::end(Ze_ExprContext::_RsvFuncTable);
    // Finds the first word whose first letter is not below that of name; if that letter differs,
    // the loop ends at once.
    const auto* row =
        std::partition_point(table, end, [first](const _EXPR_RSVFUNC_INFO& r) { return FoldedFirst(r.name) < first; });
    for (; row != end && FoldedFirst(row->name) == first; ++row) {
        if (SameLength(row->name, name))
            return true;
    }
    return false;
}

// Binary search ignoring case. For "rowidx" in the 18 words, mid goes 8, 13, 10, 11, and the last
// two entries left are 11 and 12, where 12 matches. A miss is -1 or -2, so callers should test for
// a negative result.
int Ze_ExprContext::FindReservedFuncIdx(const _EXPR_RSVFUNC_INFO table[], int count, const char16_t* name) {
    if (count < 1)
        return -1;
    int low = 0;
    int high = count - 1;
    for (;;) {
        if (low == high)
            return ze_stricmpW(name, table[low].name) == 0 ? low : -1;
        const int mid = (low + high) / 2;
        // Two entries are left, low and high, and both are settled here. A name below the low
        // entry gives -2.
        if (mid == low) {
            const int cmp = ze_stricmpW(name, table[low].name);
            if (cmp == 0)
                return low;
            if (cmp < 0)
                return -2;
            return ze_stricmpW(name, table[high].name) == 0 ? high : -1;
        }
        const int cmp = ze_stricmpW(name, table[mid].name);
        if (cmp == 0)
            return mid;
        if (cmp < 0)
            high = mid - 1;
        else
            low = mid + 1;
        if (low > high)
            return -1;
    }
}

// The parent is asked before this context's own table, so the outermost context of an unbroken run
// with datasets answers. A context without one returns 0 at once and hides those above it.
// GetVarType goes the other way and tries its own dataset first.
int Ze_ExprContext::GetReserved(const Ze_WString& name, Ze_Variant& value) {
    if (!HasDefaultDataset())
        return 0;
    if (m_parent != nullptr) {
        if (int answer = m_parent->GetReserved(name, value); answer != 0)
            return answer;
    }
    const int row = FindReservedFuncIdx(_RsvFuncTable, 18, name);
    if (row < 0)
        return 0;
    return (this->*_RsvFuncTable[row].accessor)(value);
}

int Ze_ExprContext::GetRowPosition(Ze_Variant& value) {
    value.Set(HasDefaultDataset() ? m_defaultDataset.GetRowPosition() : -1);
    return 1;
}

int Ze_ExprContext::GetCurRow(Ze_Variant& value) {
    value.Set(m_curRow);
    return 1;
}

int Ze_ExprContext::GetRowIdx(Ze_Variant& value) {
    value.Set(m_rowIdx);
    return 1;
}

int Ze_ExprContext::GetRowCount(Ze_Variant& value) {
    // Counts fall back to 0 without a dataset, whereas the row position words fall back to -1.
    value.Set(HasDefaultDataset() ? m_defaultDataset.GetDataset()->GetRowCount() : 0);
    return 1;
}

int Ze_ExprContext::GetRowCountNF(Ze_Variant& value) {
    value.Set(HasDefaultDataset() ? m_defaultDataset.GetDataset()->GetRowCountNF() : 0);
    return 1;
}

int Ze_ExprContext::GetPrevRow(Ze_Variant& value) {
    if (!HasDefaultDataset()) {
        value.Set(-1);
        return 1;
    }
    const int p = m_defaultDataset.GetRowPosition();
    const int n = m_defaultDataset.GetRowCount();
    // Stops at the first row: position 3 of 5 gives 2, position 0 stays 0. A position at or past
    // the row count also gives 0.
    value.Set(p < n && p != 0 ? p - 1 : 0);
    return 1;
}

int Ze_ExprContext::GetNextRow(Ze_Variant& value) {
    if (!HasDefaultDataset()) {
        value.Set(-1);
        return 1;
    }
    const int p = m_defaultDataset.GetRowPosition();
    const int n = m_defaultDataset.GetRowCount();
    // Stops at the last row: with 5 rows, 3 gives 4 and 4 stays 4. Position -1 leads to row 0, and
    // an empty dataset gives -1.
    value.Set(p < n - 1 ? p + 1 : n - 1);
    return 1;
}

int Ze_ExprContext::GetFirstRow(Ze_Variant& value) {
    value.Set(HasDefaultDataset() && m_defaultDataset.GetRowCount() > 0 ? 0 : -1);
    return 1;
}

int Ze_ExprContext::GetLastRow(Ze_Variant& value) {
    // An empty dataset gives 0 - 1 = -1, the same answer as no dataset.
    value.Set(HasDefaultDataset() ? m_defaultDataset.GetRowCount() - 1 : -1);
    return 1;
}

// Without a dataset value keeps what it held, yet the word still counts as answered.
int Ze_ExprContext::GetDataId(Ze_Variant& value) {
    if (HasDefaultDataset())
        value.Set(m_defaultDataset.GetDataset()->GetId());
    return 1;
}

int Ze_ExprContext::GetRowType(Ze_Variant& value) {
    const Ze_Dataset* ds = m_defaultDataset.GetDataset();
    const int p = m_defaultDataset.GetRowPosition();
    // The original-row state set by SetCurRow decides which buffer's type is read; no dataset
    // counts as type 0.
    const int type = ds == nullptr ? 0 : (m_originalRow ? ds->GetOrgBuffType(p) : ds->GetRowType(p));
    value.Set(ze_dataset_members::RowTypeName(type), -1);
    return 1;
}

int Ze_ExprContext::GetRowLevel(Ze_Variant& value) {
    const Ze_Dataset* ds = m_defaultDataset.GetDataset();
    // The level is read at m_rowIdx, not at the dataset's position as the row type is. Original
    // rows report level 0.
    value.Set(m_originalRow || ds == nullptr ? 0 : ds->GetRowLevel(m_rowIdx));
    return 1;
}
