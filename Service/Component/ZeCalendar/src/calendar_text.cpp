// The calendar's text path: Text and Value writes of scripts and bindings.
// A text that is no date is refused and leaves the value as it was. A
// bound calendar asks the column before it takes a new value; the window
// then shows the date and its own date text becomes the value, which is
// what the column is given and what OnChanged carries.
#include "calendar.h"
#include "calendar_value.h"
#include "ze_context.h"
#include "ze_datasetcomp.h"

Ze_Result Ze_Calendar::SetText(const Ze_Variant& value) {
    const Ze_WString text = value.ToString();
    if (m_valueText.Compare(text.IsEmpty() ? u"" : static_cast<const char16_t*>(text)) == 0)
        return {};
    Ze_Result result;
    if (!text.IsEmpty() && !ZeCalendarIsDateText(ZeCalendarView(text))) {
        result.AddMsg(ze_ErrCalendarText, GetComponentId());
        return result;
    }
    bool bound = false;
    Ze_WString columnText;
    if (IsDesignTime() == 0 && IsBound()) {
        Ze_Result asked = AskToEdit(true);
        if (asked.GetLastCode() != 0)
            return asked;
        Ze_DatasetComp* dataset = GetContext() != nullptr ? GetContext()->GetDatasetComp(GetDatasetID()) : nullptr;
        if (dataset == nullptr)
            return {};
        if (dataset->GetExprDataset()->IsColumn(GetBindColumn()) == 0) {
            result.AddMsg(ze_ErrNoColumn, GetDatasetID(), GetBindColumn());
            return result;
        }
        columnText = dataset->GetExprDataset()->GetColumn(GetBindColumn()).ToString();
        bound = true;
    }
    m_valueText = text;
    if (IsInit() != 0 || text.IsEmpty() || GetRedraw() != 1 || m_native == nullptr)
        return result;
    m_native->SetText(text);
    if (!bound || m_valueText.Compare(columnText.IsEmpty() ? u"" : static_cast<const char16_t*>(columnText)) == 0)
        return result;
    const Ze_Variant shown(m_valueText);
    Ze_VariantList args;
    args.Add(shown);
    return WriteBackAndFire(shown, ZE_EVENT_ONCHANGED, args);
}

Ze_Result Ze_Calendar::WriteBackAndFire(const Ze_Variant& value, int eventId, Ze_VariantList& args) {
    const Ze_Result written = FireOnChanged(ZE_PROP_TEXT, &value);
    const Ze_Result fired = FireEvent(eventId, &args, nullptr);
    Ze_Result result = written;
    result = fired;
    if (written.GetLastCode() != 0)
        result = written.GetLastCode();
    return result;
}
