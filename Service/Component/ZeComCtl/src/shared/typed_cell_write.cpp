// The typed text of a bound control meeting a write of its own cell.
#include "shared/typed_cell_write.h"

#include "typed_text_lost.h"
#include "ze_context.h"
#include "ze_datasetcomp.h"

namespace {

bool SameName(const Ze_WString& own, const char16_t* told) {
    return told != nullptr && !own.IsEmpty() && own.CompareNoCase(told) == 0;
}

Ze_WString TextOf(const Ze_Variant* value) {
    return value != nullptr ? value->ToString() : Ze_WString();
}

// The write is of the control's cell: its dataset and column, in the row
// the binding shows.
bool WritesOwnCell(Ze_Component& control, const char16_t* datasetId, const char16_t* columnId, int row) {
    if (!SameName(control.GetDatasetID(), datasetId) || !SameName(control.GetBindColumn(), columnId))
        return false;
    Ze_Context* context = control.GetContext();
    Ze_DatasetComp* dataset = context != nullptr ? context->GetDatasetComp(control.GetDatasetID()) : nullptr;
    return dataset != nullptr && row >= 0 && row == dataset->GetCurrentRow();
}

}  // namespace

void ZeTypedTextMeetsWrite(Ze_Component& control, Ze_TypedInput& input, const char16_t* datasetId,
                           const char16_t* columnId, const Ze_Variant* oldValue, const Ze_Variant* newValue, int row) {
    const std::optional<Ze_WString> typed = input.PendingText();
    if (!typed || !WritesOwnCell(control, datasetId, columnId, row))
        return;
    // Dropped before it is told: a handler of the report that reads the
    // rows or moves the focus finds nothing left to write.
    input.DropPending();
    Ze_LostText lost;
    lost.recordText = TextOf(oldValue);
    if (!ZeTypedTextLostTo(lost.recordText, *typed, TextOf(newValue)))
        return;
    lost.datasetId = control.GetDatasetID();
    lost.row = row;
    lost.column = control.GetBindColumn();
    lost.typed = *typed;
    ZeReportLostText(control, lost);
}
