// The script service's life in a job: set-up, preparation, the choice of
// template or built-in, the end of the service, and the database operations
// that record a failure in the worker.
#include "ze_qrexservice.h"

#include "ze_qrex_templates.h"
#include "ze_qrexcodes.h"
#include "ze_qrexworker.h"
#include "ze_serviceid.h"

// The context is declared before the script, so it already exists when the script takes its
// address. The way back from context to script can only be set in the body, once both are built.
Ze_QrexService::Ze_QrexService() : m_context(this), m_script(&m_context) {
    m_context.SetScript(&m_script);
}

Ze_QrexService::~Ze_QrexService() = default;

Ze_QrexWorker* Ze_QrexService::Worker() const {
    // The cast is unchecked: a script service must be provided by a Ze_QrexWorker. Without a
    // provider the answer is null, which callers test for.
    return static_cast<Ze_QrexWorker*>(m_provider);
}

Ze_AdapterDB* Ze_QrexService::Adaptor() const {
    return m_adaptor != nullptr ? static_cast<Ze_AdapterDB*>(m_adaptor->GetService()) : nullptr;
}

Ze_Result Ze_QrexService::InitService() {
    // The context is given the worker's own lists, so scripts and template handlers work on the
    // job's variables and datasets.
    if (m_provider != nullptr)
        m_context.SetLists(m_provider->GetSafeVarList(), m_provider->GetSafeDatasetList());
    return Ze_Result();
}

Ze_Result Ze_QrexService::SetSystemService(const char16_t* name) {
    m_template = u"_system_";
    m_svcGroup = u"_system_";
    m_svcId = name;
    return Ze_Result();
}

Ze_Result Ze_QrexService::PrepareService() {
    Ze_QrexWorker* worker = Worker();
    if (worker == nullptr)
        return Ze_Result();
    m_adaptor = worker->GetAdaptorWrapper();
    // The adaptor stays loaded from job to job, so an error left by an earlier job is cleared
    // before this one can report it as its own.
    if (Ze_AdapterDB* adaptor = Adaptor())
        adaptor->ClearError();
    m_extApi = worker->GetExtAPIWrapper();
    // The extension is set before the script's global code runs, because that code may already
    // call the extension's functions.
    m_context.SetExtAPI(m_extApi);
    // A built-in set up by SetSystemService has no script definition, so there is no global code
    // to run.
    if (m_template.CompareNoCase(u"_system_") != 0)
        (void)m_script.ExecGlobal();
    return Ze_Result();
}

Ze_Result Ze_QrexService::RunService() {
    if (Adaptor() == nullptr)
        return Ze_Result().AddMsg(ze_QrexDriverNotLoaded);
    // The id decides, not the template: an id beginning with "dbm_svc_" goes to the built-ins, and
    // the rest are looked up by template name.
    Ze_Result result = ZeIsSystemServiceName(m_svcId) ? ze_qrex_templates::RunSystemService(*this) : RunTemplate();
    if (int(result) < 0)
        return result;
    if (Ze_QrexWorker* worker = Worker()) {
        // Templates and scripts may name the same output more than once; each name is kept once
        // for the reply. A failed service has returned above with its lists as they are.
        worker->OutDSList().RemoveDupList();
        worker->OutVarList().RemoveDupList();
    }
    // A positive code counts as success: 3 becomes 0 here, while negative codes have already been
    // returned.
    if (int(result) > 0)
        result = 0;
    return result;
}

Ze_Result Ze_QrexService::RunTemplate() {
    using namespace ze_qrex_templates;
    struct Entry {
        const char16_t* name;
        Ze_Result (*run)(Ze_QrexService&);
    };
    // Whole names are compared without regard to letter case, so "select" finds Select and not
    // SimpleSelect, and the order of the entries does not matter. A new template needs a row here
    // and a handler of the same signature.
    static constexpr Entry kTemplates[] = {
        {u"SimpleSelect", RunSimpleSelect},
        {u"Select", RunSelect},
        {u"SimpleTransaction", RunSimpleTransaction},
        {u"Transaction", RunTransaction},
        {u"NoUpdateTr", RunNoUpdateTr},
        {u"Free", RunFree},
    };
    for (const Entry& entry : kTemplates) {
        if (m_template.CompareNoCase(entry.name) == 0)
            return entry.run(*this);
    }
    // An empty or unknown template ends here with a negative code, and the message carries the
    // template and the service id.
    return Ze_Result().AddMsg(ze_QrexScriptSvcFailed, m_template, m_svcId);
}

Ze_Result Ze_QrexService::EndService() {
    Ze_QrexWorker* worker = Worker();
    // Only a missing message is filled in, so a text set by the script or by a database error
    // survives. With no message, code 0 gives "SUCCESS" and -1 gives "ERROR".
    if (worker != nullptr && worker->GetResultMsg().IsEmpty())
        worker->SetResultMsg(worker->GetResultCode() < 0 ? u"ERROR" : u"SUCCESS");
    return Ze_Result();
}

Ze_WString Ze_QrexService::GetInputValue(const char16_t* name) {
    Ze_QrexWorker* worker = Worker();
    if (worker == nullptr)
        return Ze_WString();
    // A worker variable wins even when its text is empty. Only when there is none is the column of
    // that name read from row 0 of the dataset "input".
    if (const Ze_Variant* value = worker->GetVar(name))
        return value->ToString();
    const Ze_Dataset* input = worker->GetDataset(u"input");
    if (input == nullptr)
        return Ze_WString();
    Ze_Variant value;
    input->GetColumn(0, name, value);
    return value.ToString();
}

void Ze_QrexService::BuildChain(Ze_VariableListChain& chain, Ze_ExprContext* caller) {
    // The caller's scopes replace the globals here rather than adding to them; the caller's own
    // chain decides what a statement can bind.
    if (caller != nullptr) {
        caller->AddVariableListChain(chain);
        return;
    }
    if (Ze_VariableList* globals = ZeScriptGlobals(&m_script))
        chain.Add(globals);
}

// ---- results, forwarded to the worker

void Ze_QrexService::SetResultCode(long code, const char16_t* text) {
    if (Ze_QrexWorker* worker = Worker())
        worker->SetResultCode(code, text);
}

void Ze_QrexService::SetResultMsg(const char16_t* text) {
    if (Ze_QrexWorker* worker = Worker())
        worker->SetResultMsg(text);
}

void Ze_QrexService::SetResultDBCode(long code, const char16_t* text) {
    if (Ze_QrexWorker* worker = Worker())
        worker->SetResultDBCode(code, text);
}

long Ze_QrexService::GetResultCode() const {
    Ze_QrexWorker* worker = Worker();
    return worker != nullptr ? worker->GetResultCode() : 0;
}

const Ze_WString& Ze_QrexService::GetResultMsg() const {
    // The method returns a reference, so the empty answer must outlive the call; a local string
    // would leave the caller with a dangling one.
    static const Ze_WString kEmpty;
    Ze_QrexWorker* worker = Worker();
    return worker != nullptr ? worker->GetResultMsg() : kEmpty;
}

void Ze_QrexService::RecordDBError() {
    Ze_AdapterDB* adaptor = Adaptor();
    if (adaptor == nullptr)
        return;
    const Ze_WString* text = adaptor->GetErrorMsg();
    // A null text keeps the message recorded earlier, since SetResultDBCode skips it. A negative
    // code also turns the worker's result code into ze_QrexDatabaseError.
    SetResultDBCode(adaptor->GetErrorCode(), text != nullptr ? static_cast<const char16_t*>(*text) : nullptr);
}

// ---- database operations

namespace {

// The adaptor's answer to call; a failure is recorded in the worker, and
// without an adaptor the answer is 0x83b10522.
template <class Call>
Ze_Result OnAdaptor(Ze_QrexService& service, Call call) {
    Ze_AdapterDB* adaptor = service.Adaptor();
    if (adaptor == nullptr)
        return Ze_Result().AddMsg(ze_QrexNoAdaptorForCommand, u"AdaptDb");
    Ze_Result result = call(*adaptor);
    // Only negative answers are recorded. A positive one goes back to the caller and leaves the
    // worker's result fields alone.
    if (int(result) < 0)
        service.RecordDBError();
    return result;
}

}  // namespace

Ze_Result Ze_QrexService::DBConnect(const Ze_WString& user, const Ze_WString& password) {
    return OnAdaptor(*this, [&](Ze_AdapterDB& db) { return db.Connect(user, password); });
}
Ze_Result Ze_QrexService::DBDisconnect() {
    return OnAdaptor(*this, [](Ze_AdapterDB& db) { return db.Disconnect(); });
}
Ze_Result Ze_QrexService::DBBeginTran() {
    return OnAdaptor(*this, [](Ze_AdapterDB& db) { return db.BeginTran(); });
}
Ze_Result Ze_QrexService::DBCommit() {
    return OnAdaptor(*this, [](Ze_AdapterDB& db) { return db.Commit(); });
}
Ze_Result Ze_QrexService::DBRollback() {
    return OnAdaptor(*this, [](Ze_AdapterDB& db) { return db.Rollback(); });
}
Ze_Result Ze_QrexService::DBOpenCursor(const Ze_WString& cursor, const Ze_WString& statement,
                                       Ze_VariableListChain* chain, const Ze_WString& input, int row, int useOriginal) {
    // The lambda captures by reference, which holds because OnAdaptor runs it before returning and
    // does not keep it.
    return OnAdaptor(*this, [&](Ze_AdapterDB& db) {
        return db.OpenCursor(m_provider, cursor, statement, chain, input, row, useOriginal);
    });
}
Ze_Result Ze_QrexService::DBFetchCursor(const Ze_WString& cursor, const Ze_WString& output, int maxRows, int reset) {
    return OnAdaptor(*this,
                     [&](Ze_AdapterDB& db) { return db.FetchCursor(m_provider, cursor, output, maxRows, reset); });
}
Ze_Result Ze_QrexService::DBCloseCursor(const Ze_WString& cursor) {
    return OnAdaptor(*this, [&](Ze_AdapterDB& db) { return db.CloseCursor(m_provider, cursor); });
}
Ze_Result Ze_QrexService::DBExecuteQuery(const Ze_WString& statement, Ze_VariableListChain* chain,
                                         const Ze_WString& input, int row, const Ze_WString& output, int useOriginal) {
    return OnAdaptor(*this, [&](Ze_AdapterDB& db) {
        return db.ExecuteQuery(m_provider, statement, chain, input, row, output, useOriginal);
    });
}
Ze_Result Ze_QrexService::DBExecuteSQL(const Ze_WString& statement, Ze_VariableListChain* chain,
                                       const Ze_WString& input) {
    // This operation has no row or original-row parameter of its own, so it passes the fixed
    // values -1 and 0.
    return OnAdaptor(*this,
                     [&](Ze_AdapterDB& db) { return db.ExecuteSQL(m_provider, statement, chain, input, -1, 0); });
}
