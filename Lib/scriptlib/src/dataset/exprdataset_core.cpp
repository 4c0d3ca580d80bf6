// Ze_ExprDataset: the scriptable-object side, reads and the default hooks.
#include <new>

#include "ze_exprcontext.h"
#include "ze_exprdataset.h"

#include "group_row.h"

// Lets the script engine read, write and call a dataset by name, and gives the hooks their default
// behaviour. GetProperty, SetProperty and CallMethod look the name up in the member tables and
// call what they find with the caller's expression context. The typed readers go straight to the
// dataset and fall back to null, zero or -1 when none is set. The wrapper keeps its own row
// position, which starts at -1 with each new dataset until something moves it. The object can also
// be built and ended in storage that the caller provides.
void Ze_ExprDataset::InitWithMemory(Ze_ExprDataset* p) {
    if (p != nullptr)
        new (p) Ze_ExprDataset();
}

// Only the destructor runs; the storage stays with the caller, which must release it in the way it
// was obtained.
void Ze_ExprDataset::FreeWithMemory(Ze_ExprDataset* p) {
    if (p != nullptr)
        p->~Ze_ExprDataset();
}

Ze_VarObjectCtx* Ze_ExprDataset::GetContainedContext() const {
    return m_context != nullptr ? m_context->GetRegisterdContext() : nullptr;
}

Ze_WString Ze_ExprDataset::GetID() const {
    return m_dataset != nullptr ? m_dataset->GetId() : Ze_WString();
}

Ze_Result Ze_ExprDataset::GetProperty(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                                      Ze_Variant& out) {
    if (m_dataset == nullptr)
        return Ze_Result(-1);
    // The name is resolved at each call, and an unknown one gives -1 without touching out.
    if (DSetMethod getter = GetDSetGetPropFunc(name); getter != nullptr)
        return (this->*getter)(ZeAsExprContext(ctx), args, out);
    return Ze_Result(-1);
}

Ze_Result Ze_ExprDataset::SetProperty(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                                      const Ze_Variant& value) {
    if (m_dataset == nullptr)
        return Ze_Result(-1);
    if (DSetSetter setter = GetDSetSetPropFunc(name); setter != nullptr)
        return (this->*setter)(ZeAsExprContext(ctx), args, value);
    return Ze_Result(-1);
}

Ze_Result Ze_ExprDataset::CallMethod(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                                     Ze_Variant& ret) {
    if (m_dataset == nullptr)
        return Ze_Result(-1);
    DSetMethod method = GetDSetMethodFunc(name);
    if (method == nullptr)
        return Ze_Result(-1);
    Ze_Result result;
    // Zero means that the method added no row to follow.
    std::uint64_t newRecord = 0;
    {
        // What the method's handlers change is told once it is done.
        const ChangeScope change(*this);
        result = (this->*method)(ZeAsExprContext(ctx), args, ret);
        // The record is noted while the handlers are still held, when ret still names the new row.
        // Comparing member pointers instead of names covers each alias of the two methods.
        if (method == &Ze_ExprDataset::_AddRow || method == &Ze_ExprDataset::_InsertRow)
            newRecord = RecordOf(ret.ToInteger());
    }
    // The handlers held until the change ended may have moved the new row:
    // the caller gets the row its record stands at now (-1 when it went).
    if (newRecord != 0)
        ret = RowOf(newRecord, ret.ToInteger());
    return result;
}

// The script members take the calling expression context where the generic
// interface passes a Ze_VarObjectCtx, so they are reached by name through
// GetProperty, SetProperty and CallMethod: the pointers handed out are null.
int Ze_ExprDataset::GetPropertyInfo(const char16_t* name, PropertyGetter& getter, PropertySetter& setter) {
    // The return value tells whether the name can be read; being writable as well is not reported.
    if (GetDSetGetPropFunc(name) == nullptr)
        return 0;
    getter = nullptr;
    setter = nullptr;
    return 1;
}

int Ze_ExprDataset::GetMethodInfo(const char16_t* name, MethodEntry& method) {
    if (GetDSetMethodFunc(name) == nullptr)
        return 0;
    method = nullptr;
    return 1;
}

void Ze_ExprDataset::SetDataset(Ze_Dataset* dataset) {
    m_dataset = dataset;
    // The old position belongs to the previous dataset's rows. With -1 in place, OnLoadCompleted
    // can choose the first row later.
    m_rowPosition = -1;
}

int Ze_ExprDataset::IsColumn(const char16_t* id) const {
    return ColumnIndex(id) >= 0 ? 1 : 0;
}

int Ze_ExprDataset::ColumnIndex(const char16_t* id) const {
    if (m_dataset == nullptr)
        return -1;
    const int col = m_dataset->GetColIndex(id);
    // Every negative answer becomes -1, so callers may compare with that single value.
    return col >= 0 ? col : -1;
}

int Ze_ExprDataset::IsOriginalRow() const {
    return m_context != nullptr ? m_context->IsOriginalRow() : 0;
}

int Ze_ExprDataset::GetRowCount() const {
    return m_dataset != nullptr ? m_dataset->GetRowCount() : 0;
}

const Ze_Variant* Ze_ExprDataset::GetConstColumn(int constIndex) const {
    const Ze_Variant* v = m_dataset != nullptr ? m_dataset->GetConstColumn(constIndex) : nullptr;
    // The result is never null: a missing dataset or constant yields the shared null value, so
    // callers can read through the pointer without a test.
    return v != nullptr ? v : &Ze_Variant::_ZeNullVariant;
}

const Ze_Variant* Ze_ExprDataset::GetConstColumn(const Ze_WString& id) const {
    const Ze_Variant* v = m_dataset != nullptr ? m_dataset->GetConstColumn(id) : nullptr;
    return v != nullptr ? v : &Ze_Variant::_ZeNullVariant;
}

const Ze_Variant& Ze_ExprDataset::GetColumn(int row, int col) const {
    return m_dataset != nullptr ? m_dataset->GetColumnNN(row, col) : Ze_Variant::_ZeNullVariant;
}

const Ze_Variant& Ze_ExprDataset::GetColumn(int row, const Ze_WString& id) const {
    return m_dataset != nullptr ? m_dataset->GetColumnNN(row, id) : Ze_Variant::_ZeNullVariant;
}

const Ze_Variant& Ze_ExprDataset::GetColumn(const Ze_WString& id) const {
    // The current position is passed on unchecked, so before a row is chosen the read is made with
    // row -1.
    return GetColumn(m_rowPosition, id);
}

int Ze_ExprDataset::GetColumn(int row, int col, Ze_Variant& out) {
    if (m_dataset == nullptr)
        return 0;
    // A group row stands for several rows, so the caller gets a column view over them instead of a
    // stored value. Code using this overload must expect an object in out.
    if (ze_dataset::IsGroupRow(*m_dataset, row))
        return GroupColumnView(row, col, out);
    out.Set(m_dataset->GetColumnNN(row, col));
    return 1;
}

int Ze_ExprDataset::GetColumn(int row, const Ze_WString& id, Ze_Variant& out) {
    if (m_dataset == nullptr)
        return 0;
    const int col = m_dataset->GetColIndex(id);
    // The column must be known before a group view is made, as the view finds its id from the
    // index. On failure out stays untouched and 0 is returned.
    if (ze_dataset::IsGroupRow(*m_dataset, row))
        return col < 0 ? 0 : GroupColumnView(row, col, out);
    out.Set(m_dataset->GetColumnNN(row, id));
    return 1;
}

int Ze_ExprDataset::GetColumn(const Ze_WString& id, Ze_Variant& out) {
    return GetColumn(m_rowPosition, id, out);
}

void Ze_ExprDataset::OnLoadCompleted(int /*errorCode*/, const Ze_WString& /*errorMsg*/, int /*reason*/) {
    // The first row is chosen only when none is current, so a position set earlier survives a
    // reload. An empty dataset keeps -1.
    if (m_rowPosition < 0 && GetRowCount() > 0)
        m_rowPosition = 0;
}

// By default a failure is dropped, so a refused write shows only in the return value unless this
// hook is overridden.
void Ze_ExprDataset::OnFail(const Ze_Result& /*result*/) {}

int Ze_ExprDataset::CanColumnChange(const Ze_WString& /*colId*/, const Ze_Variant& /*oldValue*/,
                                    const Ze_Variant& /*newValue*/, int /*row*/, const char16_t* /*source*/) {
    // WriteColumn takes 0 as a refusal, so the default lets each change through.
    return 1;
}

void Ze_ExprDataset::OnColumnChanged(const Ze_WString& /*colId*/, const Ze_Variant& /*oldValue*/,
                                     const Ze_Variant& /*newValue*/, int /*row*/, const char16_t* /*source*/) {}

int Ze_ExprDataset::CanRowPosChange(int /*oldRow*/, int /*newRow*/) {
    // The default permits the move whatever the rows are.
    return 1;
}

void Ze_ExprDataset::OnRowPosChanged(int /*oldRow*/, int /*newRow*/) {}

void Ze_ExprDataset::OnRowInserted(int /*row*/, int /*count*/) {}

void Ze_ExprDataset::OnRowDeleting(int /*row*/, int /*count*/) {}

void Ze_ExprDataset::OnRowDeleted(int /*row*/, int /*count*/) {}
