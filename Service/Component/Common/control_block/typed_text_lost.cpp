// The rule and the report of a typed text its record never took.
#include "typed_text_lost.h"

#include "control_text.h"
#include "ze_component_codes.h"

bool ZeTypedTextLostTo(const Ze_WString& recordText, const Ze_WString& typed, const Ze_WString& newText) {
    return !ZeControlSameText(typed, recordText) && !ZeControlSameText(typed, newText);
}

void ZeReportLostText(Ze_Component& component, const Ze_LostText& lost) {
    Ze_Result report;
    report.AddMsg(ze_ErrTypedTextLost, lost.datasetId, Ze_WString::FromInteger(lost.row), lost.column, lost.recordText,
                  lost.typed);
    component.FireOnError(report);
}
