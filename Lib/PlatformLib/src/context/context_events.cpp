// Events and errors of a context: running the script function an event
// names (with the state rules and the hand-on to the parent context),
// building and delivering error reports, and the message helpers.
#include "osl/kernel/debug_output.h"
#include "ze_codepage.h"
#include "ze_component.h"
#include "ze_component_codes.h"
#include "ze_context.h"
#include "ze_context_codes.h"
#include "ze_platformglobal.h"
#include "ze_sendmsg.h"

namespace {
constexpr char16_t kDefaultSource[] = u"Aldervane";

Ze_WString SenderId(const ZE_SENDMSG& message) {
    const Ze_VarObject* sender = message.sender.GetConstObject();
    return sender != nullptr ? sender->GetID() : Ze_WString();
}

// The messages of a result, one line each: code in decimal, ':', the text.
Ze_WString ResultText(const Ze_Result& result) {
    Ze_WString text;
    (void)Ze_MsgView().GetMsgStr(ZeGetLocaleCP(), text, &result, ZE_MSG_CODE_DECIMAL, u':', ZE_MSG_UNQUOTED, u'"');
    return text;
}

// The function the form's attribute names for its OnError event; empty
// when it names none. The last attribute of the event counts, as when the
// attributes were applied.
Ze_WString FormErrorHandler(Ze_Component& form) {
    const int row = form.FindEvent(ze_FormOnError);
    if (row < 0)
        return {};
    const Ze_NamedStrList& attributes = form.GetArgList();
    for (int i = attributes.Count() - 1; i >= 0; --i) {
        if (form.FindEvent(attributes.Id(i)) == row)
            return attributes.Str(i);
    }
    return {};
}

// The form's OnError takes a report only while the form runs and names a
// function that the script (or a parent's, for a sub-form) has.
bool FormTakesErrors(Ze_Context& context) {
    Ze_Component* form = context.GetForm();
    if (form == nullptr || context.GetState() != ZE_CONTEXT_RUNNING)
        return false;
    const Ze_WString function = FormErrorHandler(*form);
    if (function.IsEmpty())
        return false;
    for (Ze_Context* each = &context; each != nullptr; each = each->GetParentContext()) {
        if (each->GetScript()->GetFunc(function) != nullptr)
            return true;
    }
    return false;
}

// A form that was built and has started (or runs) shows nothing of a
// report its OnError does not take: forms are written for that silence.
// A form that could not be built has not started, and its report is shown.
bool FormKeepsReportsQuiet(Ze_Context& context) {
    const int state = context.GetState();
    return context.GetForm() != nullptr && context.IsFormMade() == 1 &&
           (state == ZE_CONTEXT_INITIALISING || state == ZE_CONTEXT_LOADING || state == ZE_CONTEXT_RUNNING);
}

// The report of a result: its messages as text, taken now.
tag_ZE_ERRORMSG ReportOf(const char16_t* source, const Ze_Result& result) {
    tag_ZE_ERRORMSG report;
    report.message = ResultText(result);
    report.code = result.GetFirstError();
    report.source = source != nullptr ? source : kDefaultSource;
    report.result.Set(result);
    return report;
}

// The report that was not shown goes to the debugger output.
void WriteQuietReport(const tag_ZE_ERRORMSG& report) {
    Ze_WString text(u"error report of ");
    text += report.source;
    text += u" not shown, code ";
    text += report.code;
    text += u":\n";
    text += report.message;
    if (text[text.GetLength() - 1] != u'\n')
        text += u"\n";
    osl::OutputDebugStringW(text);
}
}  // namespace

Ze_Result Ze_Context::FireEvent(ZE_SENDMSG* message) {
    if (m_state == ZE_CONTEXT_CLOSING || m_scriptStopped)
        return {};
    if (message == nullptr)
        return Ze_Result(-1);
    if (m_state != ZE_CONTEXT_RUNNING && message->eventId != 0) {
        const bool datasetDone = message->eventId == ze_DatasetOnLoadCompleted || message->eventId == ze_DatasetOnError;
        if (datasetDone && (m_state == ZE_CONTEXT_INITIALISING || m_state == ZE_CONTEXT_LOADING))
            (void)OnDownLoadCompleted();
        if (m_state != ZE_CONTEXT_RUNNING)
            return {};
    }
    if (message->functionName.IsEmpty())
        return {};
    const ScriptEntry entry(*this);
    Ze_Result result;
    if (m_formScript.GetFunc(message->functionName) == nullptr) {
        if (Ze_Context* parent = GetParentContext())
            return parent->FireEvent(message);
        result.AddMsg(ze_ErrEventFunction, message->functionName);
        FireOnError(SenderId(*message), result);
        return {};
    }
    Ze_VariantList args;
    args.Add(message->sender);
    if (message->args != nullptr)
        args.Append(message->args);
    result = m_formScript.ExecFunc(message->functionName, &args, message->returnValue);
    if (result.GetLastCode() == ze_EndScript || result.GetLastCode() == 0)
        return {};
    result.AddMsg(ze_ErrEventFunction, message->functionName);
    FireOnError(SenderId(*message), result);
    return {};
}

void Ze_Context::FireOnError(const char16_t* source, Ze_Result& result) {
    tag_ZE_ERRORMSG report = ReportOf(source, result);
    DeliverReport(report);
}

void Ze_Context::DeliverReport(tag_ZE_ERRORMSG& report) {
    Ze_Context* top = GetTopContext();
    if (top->m_reportingError != 0)
        return;
    if (GetPlatformGlobalMng()->IsTraceMode() != 0 && !report.announced)
        ShowMessage(report.message);
    top->m_reportingError = 1;
    // A report kept for a starting form passed its context's watchers (the
    // overrides of FireOnError) when it was made: handed on, it goes the
    // context's own way only.
    if (report.announced)
        Ze_Context::FireOnError(&report);
    else
        FireOnError(&report);
    top->m_reportingError = 0;
}

void Ze_Context::FireOnErrorWhenRunning(const char16_t* source, Ze_Result& result) {
    if (m_state == ZE_CONTEXT_RUNNING || m_state == ZE_CONTEXT_CLOSING)
        FireOnError(source, result);
    else
        m_keptReports.push_back(ReportOf(source, result));
}

void Ze_Context::DeliverKeptReports() {
    std::vector<tag_ZE_ERRORMSG> kept;
    kept.swap(m_keptReports);
    for (tag_ZE_ERRORMSG& report : kept)
        DeliverReport(report);
}

void Ze_Context::WriteKeptReports() {
    for (const tag_ZE_ERRORMSG& report : m_keptReports)
        WriteQuietReport(report);
    m_keptReports.clear();
}

void Ze_Context::FireOnError(tag_ZE_ERRORMSG* report) {
    if (report == nullptr)
        return;
    if (m_state == ZE_CONTEXT_CLOSING) {
        ShowError(report, 0);
    } else if (FormTakesErrors(*this)) {
        Ze_VariantList args;
        args.Add(Ze_Variant(Ze_WString::FromInteger(report->code)));
        args.Add(Ze_Variant(report->message));
        args.Add(Ze_Variant(report->source));
        (void)FireFormEvent(ze_FormOnError, &args);
    } else if (m_hostedChild != 0 && GetWindowContext() != nullptr && GetWindowContext() != this) {
        GetWindowContext()->FireOnError(report);
    } else if (FormKeepsReportsQuiet(*this) && m_state != ZE_CONTEXT_RUNNING) {
        // Still starting: the form hears it once it runs (its OnError may
        // take it then).
        m_keptReports.push_back(*report);
        m_keptReports.back().announced = true;
    } else if (FormKeepsReportsQuiet(*this)) {
        WriteQuietReport(*report);
    } else {
        ShowError(report, 1);
    }
}

void Ze_Context::AddMsg(Ze_Result& result) {
    if (GetPlatformGlobalMng()->IsTraceMode() != 0)
        ShowMessage(ResultText(result));
}

void Ze_Context::ShowMessage(const Ze_WString& text) {
    if (m_hostedChild != 0) {
        if (Ze_Context* parent = GetParentContext()) {
            parent->ShowMessage(text);
            return;
        }
    }
    Ze_WString line = text.IsEmpty() ? Ze_WString(u"(null)") : text;
    if (line[line.GetLength() - 1] != u'\n')
        line += u"\n";
    OutputMessage(line);
}

Ze_WString Ze_Context::GetResultMessage(const Ze_Message* message) const {
    Ze_WString text;
    if (message != nullptr)
        (void)Ze_MsgView().GetMsgStr(ZeGetLocaleCP(), text, message, ZE_MSG_CODE_DECIMAL, u':', ZE_MSG_UNQUOTED, u'"');
    return text;
}
