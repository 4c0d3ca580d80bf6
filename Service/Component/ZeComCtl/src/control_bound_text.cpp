// The bound column's text, for the control windows that judge a change
// against it.
#include "control_bound_text.h"

#include "ze_component_codes.h"
#include "ze_context.h"
#include "ze_datasetcomp.h"

// Looks up the component's dataset in its context, then reads the bound column. A missing context
// counts as a missing dataset, and on failure text stays as the caller passed it.
bool ZeControlBoundText(Ze_Component& component, Ze_WString& text, Ze_Result& result) {
    Ze_Context* context = component.GetContext();
    Ze_DatasetComp* dataset = context != nullptr ? context->GetDatasetComp(component.GetDatasetID()) : nullptr;
    if (dataset == nullptr) {
        result.AddMsg(ze_ErrNoDataset, component.GetDatasetID());
        return false;
    }
    // Tested before the column, so an empty dataset succeeds even with an unknown column name.
    if (dataset->RowCount() == 0) {
        text.Empty();
        return true;
    }
    if (dataset->GetExprDataset()->IsColumn(component.GetBindColumn()) == 0) {
        result.AddMsg(ze_ErrNoColumn, component.GetDatasetID(), component.GetBindColumn());
        return false;
    }
    text = dataset->GetExprDataset()->GetColumn(component.GetBindColumn()).ToString();
    return true;
}
