// The notifications of a dataset component: each tells the bound
// components first (while change events are on; otherwise it marks that
// they missed one) and then sends the script event of its row.
#include "dataset/dataset_comp_tables.h"
#include "ze_component_codes.h"
#include "ze_context.h"
#include "ze_dataset_codes.h"
#include "ze_datasetcomp.h"

using namespace ze_dataset_comp;

namespace {

// Tells the bound components of a dataset's changes and then runs the script event. Plain
// notifications leave the components out while events are off and set m_suppressed instead, but
// the script event is still sent. The two Can questions ask the components in either case, and ask
// the script only if no component refused. SendEvent is the common way to the script: it reports a
// failed handler to the context and marks a skipped load event in m_reserved.
Ze_Variant Text(const Ze_WString& text) {
    return Ze_Variant(text);
}

// A script answer decides only when it is an integer.
void ApplyScriptAnswer(const Ze_Variant& answer, int& allowed) {
    // Zero forbids and any other integer allows, so -1 gives 1. An answer of another type leaves
    // the components' yes standing.
    if (answer.vt == ZE_VT_INTEGER)
        allowed = answer.ToInteger() != 0 ? 1 : 0;
}

}  // namespace

void Ze_DatasetComp::SendEvent(int eventId, Ze_VariantList& args, Ze_Variant* ret) {
    // Without a context nothing is sent and ret stays as the caller built it, so a question keeps
    // its yes.
    Ze_Context* context = Ze_Component::GetContext();
    if (context == nullptr)
        return;
    Ze_Result result = FireEvent(eventId, &args, ret);
    // Returns before the error report below, so a skipped load event is kept for FireReservedEvent
    // and not told as an error. The same code from another event gets no such treatment.
    if (result.GetLastCode() == ze_ErrorReportSkipped && eventId == kEventOnLoadCompleted) {
        m_reserved = 1;
        return;
    }
    if (result.GetLastCode() != 0)
        context->FireOnError(GetID(), result);
}

void Ze_DatasetComp::FireOnLoadCompleted(int code, const Ze_WString& message, int reason) {
    // A load told without a change of the rows (a load with no URL, a
    // column added) still ends the bound components' edits: they are
    // written first.
    if (Ze_Dataset* rows = GetDataset())
        rows->NoticeChange();
    m_ready = 1;
    // Cleared before SendEvent, which may set it again; the check at the end relies on that.
    m_reserved = 0;
    // Must come before the components are told, since they are given the values of the current
    // row. A position of -1 becomes 0 when the load brought rows.
    if (m_rowPosition < 0 && GetRowCount() > 0)
        m_rowPosition = 0;
    if (IsEventEnabled() != 0)
        (void)CallCompOnLoadCompleted(code, message, reason);
    else
        m_suppressed = 1;
    Ze_VariantList args;
    // The code goes to this event as text, while FireOnFail passes it as an integer.
    args.Add(Text(Ze_WString::FromInteger(code)));
    args.Add(Text(message));
    args.Add(Ze_Variant(reason));
    SendEvent(kEventOnLoadCompleted, args);
    // The event was skipped, so its code and message are kept for FireReservedEvent to send later.
    if (m_reserved != 0)
        SetError(code, message);
}

void Ze_DatasetComp::FireOnFail(int code, const Ze_WString& message, int refresh) {
    m_ready = 1;
    if (IsEventEnabled() != 0)
        (void)CallCompOnFail(code, message, refresh);
    else
        m_suppressed = 1;
    Ze_VariantList args;
    args.Add(Ze_Variant(code));
    args.Add(Text(message));
    SendEvent(kEventOnError, args);
}

void Ze_DatasetComp::FireOnColumnChanged(const Ze_WString& columnId, const Ze_Variant& oldValue,
                                         const Ze_Variant& newValue, int row, const char16_t* source) {
    // The source only keeps the component that made the change from being told of it; the script
    // does not receive it.
    if (IsEventEnabled() != 0)
        (void)CallCompOnColumnChanged(columnId, oldValue, newValue, row, source);
    else
        m_suppressed = 1;
    Ze_VariantList args;
    args.Add(Ze_Variant(row));
    args.Add(Text(columnId));
    args.Add(oldValue);
    args.Add(newValue);
    SendEvent(kEventOnColumnChanged, args);
}

void Ze_DatasetComp::FireCanColumnChange(const Ze_WString& columnId, const Ze_Variant& oldValue,
                                         const Ze_Variant& newValue, int row, int& allowed, const char16_t* source) {
    allowed = 1;
    (void)CallCompCanColumnChange(columnId, oldValue, newValue, row, allowed, source);
    // A component's refusal is final: the script is not asked and cannot overrule it.
    if (allowed == 0)
        return;
    Ze_VariantList args;
    args.Add(Ze_Variant(row));
    args.Add(Text(columnId));
    args.Add(oldValue);
    args.Add(newValue);
    Ze_Variant answer;
    SendEvent(kEventCanColumnChange, args, &answer);
    ApplyScriptAnswer(answer, allowed);
}

void Ze_DatasetComp::FireCanRowPosChange(int oldRow, int newRow, int& allowed) {
    allowed = 1;
    (void)CallCompCanRowPosChange(oldRow, newRow, allowed);
    if (allowed == 0)
        return;
    Ze_VariantList args;
    args.Add(Ze_Variant(oldRow));
    args.Add(Ze_Variant(newRow));
    Ze_Variant answer;
    SendEvent(kEventCanRowPosChange, args, &answer);
    ApplyScriptAnswer(answer, allowed);
}

// The four plain row notifications differ only in what they call.
void Ze_DatasetComp::NotifyRows(RowCall callComp, int eventId, int first, int second) {
    // The callee is a member pointer taking two integers, which mean old and new row for a move,
    // and row and count for the others.
    if (IsEventEnabled() != 0)
        (void)(this->*callComp)(first, second);
    else
        m_suppressed = 1;
    Ze_VariantList args;
    args.Add(Ze_Variant(first));
    args.Add(Ze_Variant(second));
    SendEvent(eventId, args);
}

void Ze_DatasetComp::FireOnRowPosChanged(int oldRow, int newRow) {
    NotifyRows(&Ze_DatasetComp::CallCompOnRowPosChanged, kEventOnRowPosChanged, oldRow, newRow);
}

void Ze_DatasetComp::FireOnRowInserted(int row, int count) {
    // Unlike a move of the row position, an insertion only tells the components and sets no bound
    // property.
    NotifyRows(&Ze_DatasetComp::CallCompOnRowInserted, kEventOnRowInserted, row, count);
}

void Ze_DatasetComp::FireOnRowDeleting(int row, int count) {
    NotifyRows(&Ze_DatasetComp::CallCompOnRowDeleting, kEventOnRowDeleting, row, count);
}

void Ze_DatasetComp::FireOnRowDeleted(int row, int count) {
    NotifyRows(&Ze_DatasetComp::CallCompOnRowDeleted, kEventOnRowDeleted, row, count);
}
