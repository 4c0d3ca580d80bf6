// Row, column and cell views of a dataset, and the wrapper's indexing that
// hands them out.
#include "dataset_view_objects.h"

#include <memory>

#include "ze_text.h"

#include "group_row.h"

// Gives scripts small read-only objects for a row, a column range or a cell of a dataset. The
// wrapper's indexing creates them through MakeView, and a row or column view creates cell views in
// turn. A view stores only row numbers and a column id, so each read goes to the dataset through
// LiveDataset, which first checks that the wrapper still holds. GetProperty then chooses the
// reader by kind. Row numbers are fixed when the view is made and do not follow records that move
// later.
Ze_ExprDatasetObject::Ze_ExprDatasetObject(int kind, Ze_ExprDataset* wrapper, int row, int count,
                                           const Ze_WString& colId)
    : m_kind(kind), m_wrapper(wrapper), m_row(row), m_count(count), m_colId(colId) {
    SetEndsOnlyThroughCount();  // values hold views by count, and Destroy deletes them
    if (wrapper != nullptr) {
        m_wrapperContext = Ze_LifeLink<Ze_VarObjectCtx>::To(wrapper->GetContainedContext());
        m_wrapperLink = Ze_LifeLink<Ze_VarObjectBase>::To(wrapper);
    }
}

void Ze_ExprDatasetObject::MakeView(Ze_Variant& out, int kind, Ze_ExprDataset* wrapper, int row, int count,
                                    const Ze_WString& colId) {
    auto view = std::make_unique<Ze_ExprDatasetObject>(kind, wrapper, row, count, colId);
    out.SetObject(wrapper != nullptr ? wrapper->GetContainedContext() : nullptr, wrapper, view.get());
    // The value holds the reference now; Destroy ends the view's life.
    view.release();
}

void Ze_ExprDatasetObject::Destroy() {
    // The local owner deletes this object as the function returns, so nothing may touch a member
    // after the call.
    std::unique_ptr<Ze_ExprDatasetObject> self(this);
}

bool Ze_ExprDatasetObject::WrapperHolds() const {
    // The link is asked before the raw pointer is used, because the pointer itself cannot tell
    // that the wrapper has gone.
    if (m_wrapper == nullptr || !m_wrapperLink.IsAlive())
        return false;
    // An empty link means the view was made without a context, so there is none to ask. A link
    // that was set but now yields null means the context has ended, and the view no longer holds.
    if (m_wrapperContext.IsEmpty())
        return true;
    Ze_VarObjectCtx* ctx = m_wrapperContext.Get();
    return ctx != nullptr && ctx->IsValidComponent(m_wrapper) != 0;
}

Ze_Dataset* Ze_ExprDatasetObject::LiveDataset() const {
    return WrapperHolds() ? m_wrapper->GetDataset() : nullptr;
}

Ze_VarObjectCtx* Ze_ExprDatasetObject::GetContainedContext() const {
    return LiveDataset() != nullptr || (m_wrapper != nullptr && m_wrapperContext.IsEmpty())
               ? m_wrapper->GetContainedContext()
               : nullptr;
}

Ze_WString Ze_ExprDatasetObject::GetID() const {
    if (!WrapperHolds())
        return Ze_WString();
    Ze_WString id = m_wrapper->GetID();
    // A column or cell view gives a dotted id, for example ds.NAME for column NAME of dataset ds.
    // A row view has no column id and gives just ds.
    if (!m_colId.IsEmpty()) {
        id += u".";
        id += m_colId;
    }
    return id;
}

int Ze_ExprDatasetObject::GetItemCount() const {
    Ze_Dataset* ds = LiveDataset();
    return ds != nullptr && m_kind == kRow ? ds->GetColCount() : 0;
}

Ze_Result Ze_ExprDatasetObject::GetItem(int index, Ze_Variant& out) {
    Ze_Dataset* ds = LiveDataset();
    if (ds == nullptr)
        return Ze_Result(-1);
    // For a row the index is a column number; for a column it is an offset into the range. A
    // column view from row 4 with count 3 turns index 2 into the cell at row 6, and index 3 makes
    // no view.
    if (m_kind == kRow && index >= 0)
        MakeView(out, kCell, m_wrapper, m_row, 1, ds->GetColID(index));
    else if (m_kind == kColumn && index >= 0 && index < m_count)
        MakeView(out, kCell, m_wrapper, m_row + index, 1, m_colId);
    // An index that fits no case leaves out untouched and is not reported as a failure; only a
    // lost dataset gives -1.
    return Ze_Result();
}

Ze_Result Ze_ExprDatasetObject::GetItem(const Ze_WString& name, Ze_Variant& out) {
    Ze_Dataset* ds = LiveDataset();
    if (ds == nullptr)
        return Ze_Result(-1);
    if (m_kind == kRow && !name.IsEmpty() && ds->GetColIndex(name) >= 0)
        MakeView(out, kCell, m_wrapper, m_row, 1, name);
    return Ze_Result();
}

Ze_Result Ze_ExprDatasetObject::GetProperty(Ze_VarObjectCtx*, const char16_t* name, const Ze_VariantList*,
                                            Ze_Variant& out) {
    Ze_Dataset* ds = LiveDataset();
    if (ds == nullptr || name == nullptr)
        return Ze_Result(-1);
    switch (m_kind) {
    case kRow: return RowProperty(*ds, name, out);
    case kColumn: return ColumnProperty(*ds, name, out);
    case kCell: return CellProperty(*ds, name, out);
    default: return Ze_Result(-1);
    }
}

Ze_Result Ze_ExprDatasetObject::RowProperty(Ze_Dataset& ds, const char16_t* name, Ze_Variant& out) {
    // Columns are looked up before the built-in names, so a column called count or level hides the
    // property of that name.
    if (ds.GetColIndex(name) >= 0) {
        MakeView(out, kCell, m_wrapper, m_row, 1, Ze_WString(name));
        return Ze_Result();
    }
    if (ze_stricmpW(name, u"count") == 0)
        out = ds.GetColCount();
    else if (ze_stricmpW(name, u"level") == 0)
        out = ds.GetRowLevel(m_row);
    else
        return Ze_Result(-1);
    return Ze_Result();
}

namespace {

// sum, max, min or avg of a column over [from, to); false for another name.
bool Summary(Ze_Dataset& ds, const char16_t* name, const Ze_WString& col, int from, int to, Ze_Variant& out) {
    // The range is half open. GetAvg returns its value where the other three fill out themselves.
    if (ze_stricmpW(name, u"sum") == 0)
        ds.GetSum(col, from, to, out);
    else if (ze_stricmpW(name, u"max") == 0)
        ds.GetMax(col, from, to, out);
    else if (ze_stricmpW(name, u"min") == 0)
        ds.GetMin(col, from, to, out);
    else if (ze_stricmpW(name, u"avg") == 0)
        out = ds.GetAvg(col, from, to);
    else
        return false;
    return true;
}

// The name is tested apart from the calculation so that an unknown name can fail even when there
// are no rows to summarise.
bool IsSummaryName(const char16_t* name) {
    return ze_stricmpW(name, u"sum") == 0 || ze_stricmpW(name, u"max") == 0 || ze_stricmpW(name, u"min") == 0 ||
           ze_stricmpW(name, u"avg") == 0;
}

using ze_dataset::IsGroupRow;

}  // namespace

Ze_Result Ze_ExprDatasetObject::ColumnProperty(Ze_Dataset& ds, const char16_t* name, Ze_Variant& out) {
    if (ze_stricmpW(name, u"count") == 0) {
        out = ds.GetCount(m_row, m_row + m_count);
        return Ze_Result();
    }
    if (!IsSummaryName(name))
        return Ze_Result(-1);
    // An empty range leaves out as it was, yet the call succeeds because the name is known.
    if (m_count > 0)
        Summary(ds, name, m_colId, m_row, m_row + m_count, out);
    return Ze_Result();
}

Ze_Result Ze_ExprDatasetObject::CellProperty(Ze_Dataset& ds, const char16_t* name, Ze_Variant& out) {
    // For a group row GetRowIndex gives the first row the group covers. It is not asked for an
    // ordinary row, where it would give a physical row number instead.
    const int first = IsGroupRow(ds, m_row) ? ds.GetRowIndex(m_row) : m_row;
    // Group row 5 with first 2 covers rows 2, 3 and 4, so the range [2, 5) leaves out the group
    // row itself. An ordinary row has first equal to m_row and counts as a single cell.
    const bool group = first >= 0 && first < m_row;
    if (ze_stricmpW(name, u"value") == 0) {
        out = ds.GetColumnNN(m_row, m_colId);
        return Ze_Result();
    }
    if (ze_stricmpW(name, u"count") == 0) {
        out = group ? ds.GetCount(first, m_row) : 1;
        return Ze_Result();
    }
    if (!IsSummaryName(name))
        return Ze_Result(-1);
    // The sum, max, min and average of one cell are all its own value, so an ordinary row skips
    // the calculation.
    if (group)
        Summary(ds, name, m_colId, first, m_row, out);
    else
        out = ds.GetColumnNN(m_row, m_colId);
    return Ze_Result();
}

// ---- the wrapper's indexing

Ze_Result Ze_ExprDataset::GetItem(int row, Ze_Variant& out) {
    // A row outside the visible range leaves out unchanged and still returns a default result.
    if (m_dataset != nullptr && row >= 0 && row < GetRowCount())
        Ze_ExprDatasetObject::MakeView(out, Ze_ExprDatasetObject::kRow, this, row, 1, Ze_WString());
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::GetItem(const Ze_WString& colId, Ze_Variant& out) {
    // The view covers the rows visible now; its count does not grow when rows are added later.
    if (m_dataset != nullptr && !colId.IsEmpty() && m_dataset->GetColIndex(colId) >= 0)
        Ze_ExprDatasetObject::MakeView(out, Ze_ExprDatasetObject::kColumn, this, 0, GetRowCount(), colId);
    return Ze_Result();
}

int Ze_ExprDataset::GroupColumnView(int row, int col, Ze_Variant& out) {
    if (m_dataset == nullptr)
        return 0;
    // The GetColumn overloads call this only after IsGroupRow, which makes first the start of the
    // group. Group row 5 with first 2 gives a view of 3 rows from row 2.
    const int first = m_dataset->GetRowIndex(row);
    Ze_ExprDatasetObject::MakeView(out, Ze_ExprDatasetObject::kColumn, this, first, row - first,
                                   m_dataset->GetColID(col));
    return 1;
}
