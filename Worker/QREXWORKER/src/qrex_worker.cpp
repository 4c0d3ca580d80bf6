// The database worker's settings, its set-up and release, the adaptor and
// extension it reaches through the wrapper list, and its result fields.
#include "ze_qrexworker.h"

#include "ze_adapterdb.h"
#include "ze_codepage.h"
#include "ze_msgview.h"
#include "ze_qrexcodes.h"
#include "ze_qrexextapi.h"
#include "ze_qrexservice.h"
#include "ze_serviceid.h"
#include "ze_text.h"

#include <memory>

namespace {

// These names are the keys of the settings in the environment. The type and name entries also
// identify a plug-in's wrapper, so loading, lookup and release must all read the same ones.
constexpr char16_t kAdaptorDir[] = u"_ADAPTOR_DIR_";
constexpr char16_t kAdaptorDb[] = u"_ADAPTOR_DB_";
constexpr char16_t kAdaptorType[] = u"_ADAPTOR_DB_TYPE_";
constexpr char16_t kAdaptorId[] = u"_ADAPTOR_DB_ID_";
constexpr char16_t kAdaptorName[] = u"_ADAPTOR_DB_NAME_";
constexpr char16_t kAdaptorModule[] = u"_ADAPTOR_DB_MODULE_";
constexpr char16_t kAdaptorVer[] = u"_ADAPTOR_DB_VER_";
constexpr char16_t kExtApi[] = u"_EXTAPI_";
constexpr char16_t kExtApiType[] = u"_EXTAPI_TYPE_";
constexpr char16_t kExtApiId[] = u"_EXTAPI_ID_";
constexpr char16_t kExtApiName[] = u"_EXTAPI_NAME_";
constexpr char16_t kExtApiModule[] = u"_EXTAPI_MODULE_";
constexpr char16_t kExtApiVer[] = u"_EXTAPI_VER_";

}  // namespace

// The same parent goes to the base class and into m_parentWorker. The typed copy is what IsNested,
// TopWorker and the forwarding methods use.
Ze_QrexWorker::Ze_QrexWorker(Ze_EnvProvider* env, Ze_QrexWorker* parent)
    : Ze_Worker(env, parent), m_parentWorker(parent) {}

Ze_QrexWorker::~Ze_QrexWorker() {
    // Called here and not left to the base destructor, because virtual calls reach this class's
    // overrides, such as FreeWorker, only while this destructor is running.
    Ze_Worker::FreeObject();
}

// ---- settings

Ze_WString Ze_QrexWorker::EnvText(const char16_t* name) const {
    const Ze_Variant* value = GetEnv(name);
    return value != nullptr ? value->ToString() : Ze_WString();
}

long Ze_QrexWorker::EnvNumber(const char16_t* name) const {
    const Ze_Variant* value = GetEnv(name);
    // A variable that was not set reads as 0, so a caller cannot tell it from a stored 0.
    return value != nullptr ? value->ToInteger() : 0;
}

void Ze_QrexWorker::SetDriverPath(const Ze_WString& dir) {
    SetEnvStr(kAdaptorDir, dir);
}
Ze_WString Ze_QrexWorker::GetDriverPath() const {
    return EnvText(kAdaptorDir);
}

void Ze_QrexWorker::SetDriverID(const Ze_WString& id) {
    // One id fills four variables. With "db1", the first is the switch that LoadAdaptor tests,
    // type "AdaptDb" and name "db1" become the key of the wrapper lookup, and the id itself is
    // handed to CreateFrameService.
    SetEnvStr(kAdaptorDb, id);
    SetEnvStr(kAdaptorType, u"AdaptDb");
    SetEnvStr(kAdaptorId, id);
    SetEnvStr(kAdaptorName, id);
}
Ze_WString Ze_QrexWorker::GetDriverID() const {
    return EnvText(kAdaptorId);
}

void Ze_QrexWorker::SetDriverName(const Ze_WString& module) {
    SetEnvStr(kAdaptorModule, module);
}
Ze_WString Ze_QrexWorker::GetDriverName() const {
    return EnvText(kAdaptorModule);
}

void Ze_QrexWorker::SetDriverVer(long version) {
    SetEnv(kAdaptorVer, Ze_Variant(static_cast<int>(version)));
}
long Ze_QrexWorker::GetDriverVer() const {
    return EnvNumber(kAdaptorVer);
}

void Ze_QrexWorker::SetDBCNS(const Ze_WString& connection) {
    SetEnvStr(u"ConnectionString", connection);
}
Ze_WString Ze_QrexWorker::GetDBCNS() const {
    return EnvText(u"ConnectionString");
}

void Ze_QrexWorker::SetDBUser(const Ze_WString& user) {
    SetEnvStr(u"DBUser", user);
}
Ze_WString Ze_QrexWorker::GetDBUser() const {
    return EnvText(u"DBUser");
}

void Ze_QrexWorker::SetDBPass(const Ze_WString& password) {
    SetEnvStr(u"DBPass", password);
}
Ze_WString Ze_QrexWorker::GetDBPass() const {
    return EnvText(u"DBPass");
}

void Ze_QrexWorker::SetExtAPIID(const Ze_WString& id) {
    if (id.IsEmpty())
        return;
    // The first variable switches LoadExtAPI on, and the type is what GetExtAPIWrapper tests
    // before it searches.
    SetEnvStr(kExtApi, id);
    SetEnvStr(kExtApiType, u"ExtApi");
    SetEnvStr(kExtApiId, id);
}
Ze_WString Ze_QrexWorker::GetExtAPIID() const {
    return EnvText(kExtApiId);
}

void Ze_QrexWorker::SetExtAPIName(const Ze_WString& module) {
    SetEnvStr(kExtApiModule, module);
}
Ze_WString Ze_QrexWorker::GetExtAPIName() const {
    return EnvText(kExtApiModule);
}

void Ze_QrexWorker::SetExtAPIVer(long version) {
    SetEnv(kExtApiVer, Ze_Variant(static_cast<int>(version)));
}
long Ze_QrexWorker::GetExtAPIVer() const {
    return EnvNumber(kExtApiVer);
}

// ---- set-up and release

Ze_Result Ze_QrexWorker::InitWorker() {
    m_serviceName.Empty();
    // A nested worker works through its parent's adaptor and connection, so it must not load or
    // connect anything itself.
    if (IsNested())
        return Ze_Result();
    Ze_Result result = LoadAdaptor();
    if (int(result) < 0)
        return result;
    // The extension is tried only after the adaptor step has passed. Its failure becomes the
    // answer, though the adaptor stays loaded.
    Ze_Result ext = LoadExtAPI();
    if (int(ext) < 0)
        result = ext;
    return result;
}

Ze_Result Ze_QrexWorker::LoadAdaptor() {
    Ze_Result result;
    // No driver id means that no database was configured, which is a success here. Running a
    // service later answers ze_QrexDriverNotLoaded.
    if (EnvText(kAdaptorDb).IsEmpty())
        return result;
    // The module comes from the application's definition: only a base name
    // is loaded, and only from the adaptor directory.
    const Ze_WString module = EnvText(kAdaptorModule);
    Ze_SvcWrapper* wrapper = nullptr;
    // A refused module name leaves the result at 0 and the wrapper null; the null wrapper is what
    // makes the check below report the failure.
    if (ZeIsBaseModuleName(module)) {
        result = CreateFrameService(EnvText(kAdaptorDir), module, EnvText(kAdaptorId), EnvText(kAdaptorType),
                                    EnvNumber(kAdaptorVer), EnvText(kAdaptorName), wrapper, 1);
    }
    // The adaptor is fetched through the same lookup that later calls use, so a plug-in that was
    // created but cannot be found again also counts as not loaded.
    Ze_AdapterDB* adaptor = GetAdaptor();
    if (int(result) != 0 || wrapper == nullptr || adaptor == nullptr)
        return result.AddMsg(ze_QrexDriverNotLoaded);
    // The assignment inside the condition keeps the adaptor's own code in result before the
    // message is added. Here any answer other than 0, even a positive one, is a failure. Connect
    // may only follow a successful Initialize.
    if (int(result = adaptor->Initialize()) != 0)
        return result.AddMsg(ze_QrexDriverInitFailed);
    // With m_preConnect at 0 the connection stays closed, Connect is not called, and ConnectDB or
    // a service's DBConnect can open it later.
    if (m_preConnect != 0 && int(result = adaptor->Connect(GetDBUser(), GetDBPass())) != 0)
        return result.AddMsg(ze_QrexConnectFailed);
    return result;
}

Ze_Result Ze_QrexWorker::LoadExtAPI() {
    Ze_Result result;
    if (EnvText(kExtApi).IsEmpty())
        return result;
    const Ze_WString module = EnvText(kExtApiModule);
    Ze_SvcWrapper* wrapper = nullptr;
    if (ZeIsBaseModuleName(module)) {
        result = CreateFrameService(EnvText(kAdaptorDir), module, EnvText(kExtApiId), EnvText(kExtApiType),
                                    EnvNumber(kExtApiVer), EnvText(kExtApiName), wrapper, 1);
    } else {
        // The check below needs a non-zero result as well as a null wrapper, so a refused name
        // must set a code itself. With 0 it would pass as success.
        result = -1;
    }
    if (int(result) != 0 && wrapper == nullptr)
        return result.AddMsg(ze_QrexExtApiFailed);
    return result;
}

Ze_Result Ze_QrexWorker::FreeWorker() {
    Ze_Result result;
    // A nested worker shares the connection, so disconnecting here would close it under the
    // parent's running transaction.
    if (!IsNested()) {
        if (Ze_AdapterDB* adaptor = GetAdaptor()) {
            // Disconnect needs the plug-in alive and therefore comes before its release. A failure
            // is added to the answer but does not stop the release.
            if (int(adaptor->Disconnect()) == -1)
                result.AddMsg(ze_QrexDisconnectFailed);
            FreeFrameService(EnvText(kAdaptorType), EnvText(kAdaptorName));
        }
        if (GetExtAPIWrapper() != nullptr)
            FreeFrameService(EnvText(kExtApiType), EnvText(kExtApiName));
    }
    m_hasScriptService = false;
    // The qualified call goes straight to the provider and bypasses this class's FreeAll, which is
    // why the flag is reset by hand first.
    Ze_Provider::FreeAll();
    return result;
}

long Ze_QrexWorker::FreeAll() {
    // The script service goes with the provider's wrappers, so the flag must not go on claiming
    // that there is one.
    m_hasScriptService = false;
    return Ze_Provider::FreeAll();
}

// ---- the wrappers, looked up in the chain each time

Ze_SvcWrapper* Ze_QrexWorker::GetAdaptorWrapper() {
    // The type is written together with the driver id, so an empty type means no adaptor was
    // configured and the search is skipped.
    if (EnvText(kAdaptorType).IsEmpty())
        return nullptr;
    return GetFrameService(EnvText(kAdaptorType), EnvText(kAdaptorName));
}

Ze_AdapterDB* Ze_QrexWorker::GetAdaptor() {
    Ze_SvcWrapper* wrapper = GetAdaptorWrapper();
    // The unchecked cast relies on the type in the lookup key: a wrapper found under it must hold
    // a Ze_AdapterDB.
    return wrapper != nullptr ? static_cast<Ze_AdapterDB*>(wrapper->GetService()) : nullptr;
}

Ze_SvcWrapper* Ze_QrexWorker::GetExtAPIWrapper() {
    if (EnvText(kExtApiType).IsEmpty())
        return nullptr;
    return GetFrameService(EnvText(kExtApiType), EnvText(kExtApiName));
}

int Ze_QrexWorker::IsDBConnected() {
    Ze_AdapterDB* adaptor = GetAdaptor();
    // The answer 0 covers both a closed connection and a missing adaptor.
    return adaptor != nullptr ? adaptor->IsConnected() : 0;
}

Ze_Result Ze_QrexWorker::ConnectDB() {
    Ze_AdapterDB* adaptor = GetAdaptor();
    if (adaptor == nullptr)
        return Ze_Result().AddMsg(ze_QrexDriverNotLoaded);
    return adaptor->Connect(GetDBUser(), GetDBPass());
}

Ze_Result Ze_QrexWorker::DisConnectDB() {
    Ze_AdapterDB* adaptor = GetAdaptor();
    if (adaptor == nullptr)
        return Ze_Result().AddMsg(ze_QrexDriverNotLoaded);
    return adaptor->Disconnect();
}

int Ze_QrexWorker::IsExtAPILoaded() {
    return GetExtAPIWrapper() != nullptr ? 1 : 0;
}

long Ze_QrexWorker::CallExtAPI(const Ze_WString& name, const Ze_VariantList* args, Ze_Variant& ret) {
    Ze_SvcWrapper* wrapper = GetExtAPIWrapper();
    // Three outcomes can be told apart: -90000 without an extension, -1 for a wrapper that holds
    // no service, and otherwise the extension's own code.
    if (wrapper == nullptr)
        return ze_QrexNoExtApi;
    auto* ext = static_cast<Ze_QrexExtApi*>(wrapper->GetService());
    if (ext == nullptr)
        return -1;
    Ze_Result result;
    return ext->CallExtAPI(result, name, args, ret);
}

long Ze_QrexWorker::RequestScript(const Ze_WString& group, const Ze_WString& name, Ze_Buffer& out) {
    // Each nested worker passes the request one step up through a virtual call, so an override in
    // the top-level worker's class gets to fill out.
    if (m_parentWorker != nullptr)
        m_parentWorker->RequestScript(group, name, out);
    return 0;
}

long Ze_QrexWorker::Trace(const Ze_WString& text) {
    if (m_parentWorker != nullptr)
        m_parentWorker->Trace(text);
    return 0;
}

void Ze_QrexWorker::Stop(int) {}

Ze_Result Ze_QrexWorker::CreateLocalService(const char16_t* name, const char16_t*, Ze_Service*& out) {
    // Letter case is ignored. For another or a null name the answer is -1 and out is left
    // untouched.
    if (name == nullptr || ze_stricmpW(name, u"ScriptSvc") != 0)
        return Ze_Result(-1);
    // Ownership passes to the wrapper, which deletes it through the virtual
    // destructor.
    out = std::make_unique<Ze_QrexService>().release();
    return Ze_Result();
}

// ---- results

void Ze_QrexWorker::SetResultCode(long code, const char16_t* text) {
    // The code is always replaced, but a null text keeps the earlier message, so code and message
    // can come from different calls.
    m_resultCode = code;
    if (text != nullptr)
        m_resultMsg = text;
}

void Ze_QrexWorker::SetResultMsg(const char16_t* text) {
    if (text != nullptr)
        m_resultMsg = text;
}

void Ze_QrexWorker::SetResultDBCode(long code, const char16_t* text) {
    m_dbErrorCode = code;
    // The adaptor's own code stays in m_dbErrorCode while the job's result gets one common code:
    // -7 is stored as it is and ResultCode becomes ze_QrexDatabaseError. A code of 0 or above
    // leaves ResultCode as it was.
    if (code < 0)
        m_resultCode = ze_QrexDatabaseError;
    if (text != nullptr) {
        m_dbErrorMsg = text;
        m_resultMsg = text;
    }
}

void Ze_QrexWorker::SetResultMessage(const Ze_Message* message) {
    if (message == nullptr)
        return;
    m_resultCode = message->code;
    Ze_WString text;
    Ze_MsgView().GetMsgStr(ZeGetLocaleCP(), text, message, ZE_MSG_CODE_HEX, u':', ZE_MSG_UNQUOTED, u'"');
    m_resultMsg = text;
}

void Ze_QrexWorker::RecordResult(const Ze_Result& result) {
    // Without an error message only the code is taken over and ResultMsg keeps its text; if that
    // is empty, the service's EndService fills it in.
    if (const Ze_Message* first = result.GetFirstErrorMsg())
        SetResultMessage(first);
    else
        m_resultCode = int(result);
}

Ze_QrexWorker* Ze_QrexWorker::TopWorker() {
    Ze_QrexWorker* top = this;
    // The loop handles workers nested to any depth; a worker without a parent answers itself.
    while (top->m_parentWorker != nullptr)
        top = top->m_parentWorker;
    return top;
}

void Ze_QrexWorker::NoteNestedFailure(long code, const Ze_WString& text) {
    Ze_QrexWorker* top = TopWorker();
    // The first failure wins. If one nested service fails with -5 and a later one with -7, the
    // top-level worker keeps -5 and its text.
    if (top->m_nestedFailed)
        return;
    top->m_nestedFailed = true;
    top->m_nestedCode = code;
    top->m_nestedMsg = text;
}
