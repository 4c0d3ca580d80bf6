// The component side of binding a property to a dataset column: binding
// and unbinding through the context, the "BindDataset" and "Column"
// writers, writing an edit back, asking before an edit, and the dataset
// event handlers that repaint colours which follow the data.
#include "component_internal.h"
#include "ze_component.h"
#include "ze_component_codes.h"
#include "ze_context.h"
#include "ze_dataset.h"
#include "ze_datasetcomp.h"

// Ties a property of the component to a dataset column by registering it with the context under
// m_id, which therefore has to be set first. The overloads without arguments work on the stored
// pair m_datasetId and m_bindColumn, and the setters of that pair use them to move an existing
// binding. Edits travel out through FireOnChanged, after FireOnRequestEdit has checked that the
// dataset can take them. Events come back through the On handlers, three of which repaint when a
// colour expression gives a new result.
Ze_Result Ze_Component::AddBind() {
    Ze_Result result;
    if (m_id.IsEmpty()) {
        result.AddMsg(ze_ErrComponentIdNull);
        return result;
    }
    // In design mode an incomplete pair is skipped with an empty result. At run time the pair goes
    // to the context even if the column is empty.
    if (m_designTime != 0 && (m_datasetId.IsEmpty() || m_bindColumn.IsEmpty()))
        return result;
    const Ze_WString property = GetBindPropertyID();
    if (property.IsEmpty() || m_context == nullptr)
        return result;
    return m_context->AddBind(m_datasetId, m_bindColumn, m_id, property, m_context);
}

Ze_Result Ze_Component::DeleteBind() {
    Ze_Result result;
    if (m_id.IsEmpty()) {
        result.AddMsg(ze_ErrComponentIdNull);
        return result;
    }
    if (m_datasetId.IsEmpty() || m_bindColumn.IsEmpty() || m_context == nullptr)
        return result;
    const int row = FindBindProperty();
    // With no bind property found, "Text" is the name removed from the context.
    const Ze_WString property = row >= 0 ? Ze_WString(m_props[row].name) : Ze_WString(u"Text");
    return m_context->DeleteBind(m_datasetId, m_bindColumn, m_id, property, m_context);
}

Ze_Result Ze_Component::AddBind(const char16_t* datasetId, const char16_t* columnId, const char16_t* propertyName) {
    if (m_context == nullptr)
        return Ze_Result(-1);
    Ze_Result result = m_context->AddBind(datasetId, columnId, m_id, propertyName, m_context);
    // A bind result with a positive code still goes on to the load check; a negative one, a null
    // dataset id or a context that is not running ends here.
    if (result.GetLastCode() < 0 || datasetId == nullptr || m_context->GetState() != ZE_CONTEXT_RUNNING)
        return result;
    // A dataset that has already loaded sends no further load event: the
    // component shows its data at once.
    const auto* dataset = dynamic_cast<const Ze_DatasetComp*>(m_context->GetDataset(Ze_WString(datasetId)));
    if (dataset != nullptr && dataset->IsReady() == 1)
        (void)OnLoadCompleted(datasetId, 0, nullptr, 0);
    return result;
}

Ze_Result Ze_Component::DeleteBind(const char16_t* datasetId, const char16_t* columnId, const char16_t* propertyName) {
    if (m_context == nullptr)
        return Ze_Result(-1);
    return m_context->DeleteBind(datasetId, columnId, m_id, propertyName, m_context);
}

Ze_Result Ze_Component::SetDatasetID(const Ze_Variant& value) {
    const Ze_WString id = value.ToString();
    // While initialising, the name is just stored, because CreateComponent binds once after
    // clearing m_init. A name that replaces an empty one is stored without binding too.
    if (m_init != 0 || m_datasetId.IsEmpty()) {
        m_datasetId = id;
        return {};
    }
    Ze_Result result;
    const bool differs = m_datasetId.CompareNoCase(id.IsEmpty() ? u"" : static_cast<const char16_t*>(id)) != 0;
    // The old binding goes before the field changes, since DeleteBind reads m_datasetId to find
    // it. Changing "ds1" to "DS1" counts as no difference: the spelling is replaced and the
    // binding stays.
    if (differs)
        result = DeleteBind();
    m_datasetId = id;
    // An empty id leaves the component unbound and returns the result of DeleteBind; otherwise the
    // result of AddBind replaces it.
    if (differs && !id.IsEmpty())
        result = AddBind();
    return result;
}

Ze_Result Ze_Component::SetBindColumn(const Ze_Variant& value) {
    const Ze_WString column = value.ToString();
    if (m_init != 0 || m_bindColumn.IsEmpty()) {
        m_bindColumn = column;
        return {};
    }
    Ze_Result result;
    // Same order as in SetDatasetID: unbind under the old column, store, then bind under the new
    // one.
    const bool differs = m_bindColumn.CompareNoCase(column.IsEmpty() ? u"" : static_cast<const char16_t*>(column)) != 0;
    if (differs)
        result = DeleteBind();
    m_bindColumn = column;
    if (differs)
        result = AddBind();
    return result;
}

Ze_Result Ze_Component::FireOnChanged(int propertyId, const Ze_Variant* value) {
    Ze_Result result;
    if (m_init != 0)
        return result;
    if (m_id.IsEmpty()) {
        result.AddMsg(ze_ErrComponentIdNull);
        return result;
    }
    if (m_datasetId.IsEmpty() || m_bindColumn.IsEmpty() || m_context == nullptr)
        return result;
    // The text property is let through even if it is not the bind property; another unbound
    // property ends here with an empty result.
    if (FindBindProperty(propertyId) < 0 && propertyId != ZE_PROP_TEXT)
        return result;
    return m_context->FireOnChanged(m_id, m_datasetId, m_bindColumn, value);
}

Ze_Result Ze_Component::FireOnRequestEdit(int propertyId) {
    Ze_Result result;
    if (m_init != 0)
        return result;
    if (m_id.IsEmpty()) {
        result.AddMsg(ze_ErrComponentIdNull);
        return result;
    }
    // Unlike FireOnChanged, there is no exception for the text property here.
    if (FindBindProperty(propertyId) < 0)
        return result;
    if (m_designTime != 0 || m_datasetId.IsEmpty() || m_bindColumn.IsEmpty())
        return result;
    Ze_DatasetComp* dataset = m_context != nullptr ? m_context->GetDatasetComp(m_datasetId) : nullptr;
    const Ze_Dataset* data = dataset != nullptr ? dataset->GetExprDataset()->GetDataset() : nullptr;
    // The tests run from the outside in, so one message names the first obstacle: no dataset, no
    // columns, no rows, then an unknown column. An empty result means that none was found.
    if (dataset == nullptr)
        result.AddMsg(ze_ErrNoDataset, m_datasetId);
    else if (data == nullptr || data->GetColCount() <= 0)
        result.AddMsg(ze_ErrDatasetNoColumns, m_datasetId);
    else if (data->GetRowCount() <= 0)
        result.AddMsg(ze_ErrDatasetNoRows, m_datasetId);
    else if (dataset->GetExprDataset()->IsColumn(m_bindColumn) == 0)
        result.AddMsg(ze_ErrNoColumn, m_datasetId, m_bindColumn);
    return result;
}

namespace {
// Compares the evaluated colours with the stored ones, so moving to a row that gives the same
// colours causes no repaint.
Ze_Result RepaintOnColourChange(Ze_Component& component) {
    if (component.IsChangedExprValue() != 0)
        component.Refresh(1);
    return {};
}
}  // namespace

Ze_Result Ze_Component::OnLoadCompleted(const char16_t*, int, const char16_t*, int) {
    return RepaintOnColourChange(*this);
}
Ze_Result Ze_Component::OnColumnChanged(const char16_t*, const char16_t*, const Ze_Variant*, const Ze_Variant*, int) {
    return RepaintOnColourChange(*this);
}
Ze_Result Ze_Component::OnRowPosChanged(const char16_t*, int, int) {
    return RepaintOnColourChange(*this);
}
Ze_Result Ze_Component::OnFail(const char16_t*, int, const char16_t*) {
    return {};
}
// The base class adds no message to this question, nor to CanRowPosChange.
Ze_Result Ze_Component::CanColumnChange(const char16_t*, const char16_t*, const Ze_Variant*, const Ze_Variant*, int) {
    return {};
}
Ze_Result Ze_Component::CanRowPosChange(const char16_t*, int, int) {
    return {};
}
Ze_Result Ze_Component::OnRowInserted(const char16_t*, int, int) {
    return {};
}
Ze_Result Ze_Component::OnRowDeleting(const char16_t*, int, int) {
    return {};
}
Ze_Result Ze_Component::OnRowDeleted(const char16_t*, int, int) {
    return {};
}
Ze_Result Ze_Component::OnRowsChanging(const char16_t* datasetId) {
    // CommitInput runs for the component's own dataset; a null id or another dataset's event is
    // ignored.
    if (datasetId != nullptr && !m_datasetId.IsEmpty() && m_datasetId.CompareNoCase(datasetId) == 0)
        CommitInput();
    return {};
}
