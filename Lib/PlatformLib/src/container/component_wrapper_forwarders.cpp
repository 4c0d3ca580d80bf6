// The calls a wrapper passes on to its component for plug-ins: the
// contexts it hosts, its persistent data and contents, and the dataset
// events of the datasets it is bound to. Without a component each answers
// -1 (an empty text, a null context).
#include "ze_componentwrapper.h"
#include "ze_context.h"

Ze_ExprContext* Ze_ComponentWrapper::GetContext(const Ze_WString& name) {
    return m_component != nullptr ? m_component->GetChildContext(name) : nullptr;
}

// Gives the context the component itself hosts, while the overload with a name asks it for a child
// context. The pointer is converted to the base type on return, and null stays null.
Ze_ExprContext* Ze_ComponentWrapper::GetContext() {
    Ze_Context* hosted = m_component != nullptr ? m_component->GetSelfContainer() : nullptr;
    return hosted;
}

// Borrows the other wrapper's component: the pointer is copied but ownership is not, so m_owned
// stays empty here. The other wrapper has to keep the component alive for as long as this one uses
// it.
int Ze_ComponentWrapper::Set(const Ze_ComponentWrapper& other) {
    // Without this test a wrapper set to itself would free its component and then keep the pointer
    // to it.
    if (&other == this)
        return 1;
    // A component this wrapper made itself is freed first, since the pointer to it is about to be
    // overwritten.
    if (m_owned != nullptr) {
        (void)m_owned->FreeObject();
        m_owned.reset();
    }
    m_typeName = other.m_typeName;
    m_id = other.m_id;
    m_name = other.m_name;
    m_container = other.m_container;
    m_component = other.m_component;
    return 1;
}

// Null is passed on to the component here, whereas CreateComponent skips the call for null.
Ze_Result Ze_ComponentWrapper::SetPersistData(const Ze_WString* data) {
    return m_component != nullptr ? m_component->SetPersistData(data) : Ze_Result(-1);
}

// An empty text can mean that there is no component or that the component has no data; the caller
// cannot tell which.
Ze_WString Ze_ComponentWrapper::GetPersistData() {
    return m_component != nullptr ? m_component->GetPersistData() : Ze_WString();
}

Ze_Result Ze_ComponentWrapper::EditPersistData(osl::HWND window) {
    return m_component != nullptr ? m_component->EditPersistData(window) : Ze_Result(-1);
}

Ze_Result Ze_ComponentWrapper::GetContents(Ze_WString& text) {
    return m_component != nullptr ? m_component->GetContents(text) : Ze_Result(-1);
}

// The text goes on by non-const reference, so the component is able to change the caller's copy.
Ze_Result Ze_ComponentWrapper::SetContents(Ze_WString& text) {
    return m_component != nullptr ? m_component->SetContents(text) : Ze_Result(-1);
}

// The component's own result is returned unchanged, so the -1 for a missing component looks like a
// failure of the component itself.
Ze_Result Ze_ComponentWrapper::OnLoadCompleted(const char16_t* datasetId, int errorCode, const char16_t* errorMessage,
                                               int reason) {
    return m_component != nullptr ? m_component->OnLoadCompleted(datasetId, errorCode, errorMessage, reason)
                                  : Ze_Result(-1);
}

Ze_Result Ze_ComponentWrapper::OnFail(const char16_t* datasetId, int errorCode, const char16_t* errorMessage) {
    return m_component != nullptr ? m_component->OnFail(datasetId, errorCode, errorMessage) : Ze_Result(-1);
}

// The question and its answer pass through unchanged. Without a component the answer is -1, a
// failure code, so an empty wrapper does not report success for the change.
Ze_Result Ze_ComponentWrapper::CanColumnChange(const char16_t* datasetId, const char16_t* columnId,
                                               const Ze_Variant* oldValue, const Ze_Variant* newValue, int row) {
    return m_component != nullptr ? m_component->CanColumnChange(datasetId, columnId, oldValue, newValue, row)
                                  : Ze_Result(-1);
}

Ze_Result Ze_ComponentWrapper::OnColumnChanged(const char16_t* datasetId, const char16_t* columnId,
                                               const Ze_Variant* oldValue, const Ze_Variant* newValue, int row) {
    return m_component != nullptr ? m_component->OnColumnChanged(datasetId, columnId, oldValue, newValue, row)
                                  : Ze_Result(-1);
}

// Follows the same rule as CanColumnChange: an empty wrapper answers with a failure, and the row
// numbers are passed on without a range check.
Ze_Result Ze_ComponentWrapper::CanRowPosChange(const char16_t* datasetId, int oldRow, int newRow) {
    return m_component != nullptr ? m_component->CanRowPosChange(datasetId, oldRow, newRow) : Ze_Result(-1);
}

Ze_Result Ze_ComponentWrapper::OnRowPosChanged(const char16_t* datasetId, int oldRow, int newRow) {
    return m_component != nullptr ? m_component->OnRowPosChanged(datasetId, oldRow, newRow) : Ze_Result(-1);
}

Ze_Result Ze_ComponentWrapper::OnRowInserted(const char16_t* datasetId, int row, int count) {
    return m_component != nullptr ? m_component->OnRowInserted(datasetId, row, count) : Ze_Result(-1);
}

Ze_Result Ze_ComponentWrapper::OnRowDeleting(const char16_t* datasetId, int row, int count) {
    return m_component != nullptr ? m_component->OnRowDeleting(datasetId, row, count) : Ze_Result(-1);
}

// The row and count are not checked against the dataset here; the component gets them as the
// caller gave them.
Ze_Result Ze_ComponentWrapper::OnRowDeleted(const char16_t* datasetId, int row, int count) {
    return m_component != nullptr ? m_component->OnRowDeleted(datasetId, row, count) : Ze_Result(-1);
}
