// Ze_LiteDBAdp's properties and methods: the tables, reads and writes by
// name (any letter case), and Action, through which the platform reads the
// adapter's settings and scripts call methods. Settings live in the worker's
// environment; strings are taken with ToString, numbers and flags with
// ToInteger ("TRUE" and "FALSE" give 1 and 0).
#include "lite_db_adp.h"
#include "ze_adapter_properties.h"
#include "ze_codepage.h"
#include "ze_component_codes.h"
#include "ze_context.h"
#include "ze_qrexcodes.h"
#include "ze_text.h"

namespace {
// Connects property and method names to the adapter's settings and its database worker. Action
// first offers a name to the shared property code, which works with the rows, ReadProperty and
// WriteProperty supplied here; these switch on the row's id and call one accessor. Most accessors
// pass straight to the worker, while the code page and Sync are kept in the adapter itself. A name
// that is no property goes on to the adapter's own methods, then the extension plug-in, then the
// base component, and the first to recognise it ends the search.
constexpr char16_t kBindMethod[] = u"BindMethod";
}  // namespace

// A new row needs an id in the header's enum and a case in both ReadProperty and WriteProperty,
// and the count of 18 has to change in the constructor and in the assertion below. Name and
// Version have no case of their own: the default branches pass them to the base class.
const tag_ZE_PROPINFO Ze_LiteDBAdp::kPropertyTable[] = {
    {kPropName, u"Name", -1, 0, 0, 1, nullptr, u"", 0, u"Name"},
    {kPropVersion, u"Version", -1, 0, 0, 1, nullptr, u"", 0, u"Version"},
    {kPropCodePage, u"CodePage", -1, 0, 0, 1, nullptr, u"", 0, u"CodePage"},
    {kPropUseCache, u"UseCache", -1, 0, 0, 4, nullptr, u"FALSE", 0, u"UseCache"},
    {kPropSync, u"Sync", -1, 0, 0, 2, nullptr, u"FALSE", 0, u"Sync"},
    {kPropDriverId, u"Driver_ID", -1, 0, 0, 1, nullptr, u"", 0, u"Driver_ID"},
    {kPropDriverName, u"Driver_Name", -1, 0, 0, 1, nullptr, u"", 0, u"Driver_Name"},
    {kPropDriverVer, u"Driver_Ver", -1, 0, 0, 0, nullptr, u"", 0, u"Driver_Ver"},
    {kPropConnectionString, u"ConnectionString", -1, 0, 0, 1, nullptr, u"", 0, u"ConnectionString"},
    {kPropDBUser, u"DBUSer", -1, 0, 0, 1, nullptr, u"", 0, u"DBUSer"},
    {kPropDBPass, u"DBPass", -1, 0, 0, 1, nullptr, u"", 0, u"DBPass"},
    {kPropPreConnect, u"PreConnect", -1, 0, 0, 2, nullptr, u"TRUE", 0, u"PreConnect"},
    {kPropDBSyncCall, u"DBSyncCall", -1, 0, 0, 2, nullptr, u"FALSE", 0, u"DBSyncCall"},
    {kPropConnected, u"Connected", -1, 0, 0, 4, nullptr, u"", 0, u"Connected"},
    {kPropExtApiId, u"ExtAPI_ID", -1, 0, 0, 1, nullptr, u"", 0, u"ExtAPI_ID"},
    {kPropExtApiName, u"ExtAPI_Name", -1, 0, 0, 1, nullptr, u"", 0, u"ExtAPI_Name"},
    {kPropExtApiVer, u"ExtAPI_Ver", -1, 0, 0, 0, nullptr, u"", 0, u"ExtAPI_Ver"},
    {kPropBindMethod, u"BindMethod", -1, 0, 0, 0, nullptr, u"", 0, u"BindMethod"},
};

// The constructor passes the count of 3 as a literal, so it has to change with the rows. A new row
// also needs its own case in CallOwnMethod, where the default branch disconnects the database.
const tag_ZE_DATAINFO Ze_LiteDBAdp::kMethodTable[] = {
    {kMethodIsDBConnected, u"IsDBConnected", 0, 1, u"IsDBConnected()"},
    {kMethodConnectDB, u"ConnectDB", 0, 1, u"ConnectDB()"},
    {kMethodDisconnectDB, u"DisconnectDB", 0, 1, u"DisconnectDB()"},
};

// Guards the literal 18 that the constructor passes along with the table; a row added or removed
// stops the build here.
static_assert(sizeof(Ze_LiteDBAdp::kPropertyTable) / sizeof(tag_ZE_PROPINFO) == 18);

// ---- the accessor pairs

void Ze_LiteDBAdp::GetCodePage(Ze_Variant& value) const {
    // The setting is held as a number, so a read gives the charset name for that number and not
    // the text that was written.
    value = ze_adp::CharsetNameOf(m_codePage);
}
// "script:" and "expr:" texts are evaluated in the owning context first.
void Ze_LiteDBAdp::SetCodePage(const Ze_Variant& value) {
    m_codePage = ze_findcodepageW(ResolveValue(value));
}
void Ze_LiteDBAdp::GetSync(Ze_Variant& value) const {
    value = m_sync;
}
void Ze_LiteDBAdp::SetSync(const Ze_Variant& value) {
    m_sync = static_cast<int>(value.ToInteger());
}
void Ze_LiteDBAdp::GetDriverID(Ze_Variant& value) const {
    value = m_worker.GetDriverID();
}
void Ze_LiteDBAdp::SetDriverID(const Ze_Variant& value) {
    m_worker.SetDriverID(value.ToString());
}
void Ze_LiteDBAdp::GetDriverName(Ze_Variant& value) const {
    value = m_worker.GetDriverName();
}
void Ze_LiteDBAdp::SetDriverName(const Ze_Variant& value) {
    m_worker.SetDriverName(value.ToString());
}
void Ze_LiteDBAdp::GetDriverVer(Ze_Variant& value) const {
    // Narrowed to int for the variant, as the extension's version is below; the setters pass the
    // full integer on.
    value = static_cast<int>(m_worker.GetDriverVer());
}
void Ze_LiteDBAdp::SetDriverVer(const Ze_Variant& value) {
    m_worker.SetDriverVer(value.ToInteger());
}
void Ze_LiteDBAdp::GetDriverCNS(Ze_Variant& value) const {
    value = m_worker.GetDBCNS();
}
void Ze_LiteDBAdp::SetDriverCNS(const Ze_Variant& value) {
    m_worker.SetDBCNS(value.ToString());
}
void Ze_LiteDBAdp::GetDriverUser(Ze_Variant& value) const {
    value = m_worker.GetDBUser();
}
void Ze_LiteDBAdp::SetDriverUser(const Ze_Variant& value) {
    m_worker.SetDBUser(value.ToString());
}
void Ze_LiteDBAdp::GetDriverPass(Ze_Variant& value) const {
    value = m_worker.GetDBPass();
}
void Ze_LiteDBAdp::SetDriverPass(const Ze_Variant& value) {
    m_worker.SetDBPass(value.ToString());
}
void Ze_LiteDBAdp::GetPreConnect(Ze_Variant& value) const {
    value = m_worker.GetPreConnect();
}
void Ze_LiteDBAdp::SetPreConnect(const Ze_Variant& value) {
    m_worker.SetPreConnect(static_cast<int>(value.ToInteger()));
}
void Ze_LiteDBAdp::GetDBSyncCall(Ze_Variant& value) const {
    value = m_worker.GetDBSyncCall();
}
void Ze_LiteDBAdp::SetDBSyncCall(const Ze_Variant& value) {
    m_worker.SetDBSyncCall(static_cast<int>(value.ToInteger()));
}
void Ze_LiteDBAdp::GetConnected(Ze_Variant& value) {
    // Asked of the worker at each read and not stored here. Any non-zero answer becomes 1, whereas
    // the IsDBConnected method hands back the worker's number as it is.
    value = m_worker.IsDBConnected() != 0 ? 1 : 0;
}
void Ze_LiteDBAdp::GetExtAPIID(Ze_Variant& value) const {
    value = m_worker.GetExtAPIID();
}
void Ze_LiteDBAdp::SetExtAPIID(const Ze_Variant& value) {
    m_worker.SetExtAPIID(value.ToString());
}
void Ze_LiteDBAdp::GetExtAPIName(Ze_Variant& value) const {
    value = m_worker.GetExtAPIName();
}
void Ze_LiteDBAdp::SetExtAPIName(const Ze_Variant& value) {
    m_worker.SetExtAPIName(value.ToString());
}
void Ze_LiteDBAdp::GetExtAPIVer(Ze_Variant& value) const {
    value = static_cast<int>(m_worker.GetExtAPIVer());
}
void Ze_LiteDBAdp::SetExtAPIVer(const Ze_Variant& value) {
    m_worker.SetExtAPIVer(value.ToInteger());
}
void Ze_LiteDBAdp::GetBindMethod(Ze_Variant& value) const {
    // This setting has no accessor on the worker and is read from its environment by key. GetEnv
    // gives null when there is no entry, which reads as an empty string.
    const Ze_Variant* stored = m_worker.GetEnv(kBindMethod);
    value = stored != nullptr ? stored->ToString() : Ze_WString();
}
void Ze_LiteDBAdp::SetBindMethod(const Ze_Variant& value) {
    // Stored as the variant it came in; unlike the other text settings, it is turned into a string
    // only when read.
    m_worker.SetEnv(kBindMethod, value);
}

// ---- by name

std::span<const tag_ZE_PROPINFO> Ze_LiteDBAdp::PropertyRows() const {
    return kPropertyTable;
}

// Answers 0 for each id handled here, whatever the accessor found; only the default branch can
// return another code.
Ze_Result Ze_LiteDBAdp::ReadProperty(int id, Ze_Variant& value) {
    switch (id) {
    case kPropCodePage: GetCodePage(value); break;
    // The platform then gives local requests their data group's cache
    // level, as it does server requests.
    case kPropUseCache: value = 1; break;
    case kPropSync: GetSync(value); break;
    case kPropDriverId: GetDriverID(value); break;
    case kPropDriverName: GetDriverName(value); break;
    case kPropDriverVer: GetDriverVer(value); break;
    case kPropConnectionString: GetDriverCNS(value); break;
    case kPropDBUser: GetDriverUser(value); break;
    case kPropDBPass: GetDriverPass(value); break;
    case kPropPreConnect: GetPreConnect(value); break;
    case kPropDBSyncCall: GetDBSyncCall(value); break;
    case kPropConnected: GetConnected(value); break;
    case kPropExtApiId: GetExtAPIID(value); break;
    case kPropExtApiName: GetExtAPIName(value); break;
    case kPropExtApiVer: GetExtAPIVer(value); break;
    case kPropBindMethod: GetBindMethod(value); break;
    // Takes Name, Version and any id without a case. The base class expects the value before the
    // id, the reverse of this method's order.
    default: return Ze_ProtocolAdp::GetProperty(value, id);
    }
    return {};
}

Ze_Result Ze_LiteDBAdp::WriteProperty(int id, const Ze_Variant& value) {
    switch (id) {
    case kPropCodePage: SetCodePage(value); break;
    // A write is accepted with code 0 and dropped, because reads always give 1.
    case kPropUseCache: break;
    case kPropSync: SetSync(value); break;
    case kPropDriverId: SetDriverID(value); break;
    case kPropDriverName: SetDriverName(value); break;
    case kPropDriverVer: SetDriverVer(value); break;
    case kPropConnectionString: SetDriverCNS(value); break;
    case kPropDBUser: SetDriverUser(value); break;
    case kPropDBPass: SetDriverPass(value); break;
    case kPropPreConnect: SetPreConnect(value); break;
    case kPropDBSyncCall: SetDBSyncCall(value); break;
    case kPropExtApiId: SetExtAPIID(value); break;
    case kPropExtApiName: SetExtAPIName(value); break;
    case kPropExtApiVer: SetExtAPIVer(value); break;
    case kPropBindMethod: SetBindMethod(value); break;
    // Connected has no case above, since IsWritable answers false for it.
    default: return Ze_ProtocolAdp::SetProperty(value, id);
    }
    return {};
}

bool Ze_LiteDBAdp::CallOwnMethod(const char16_t* name, Ze_Variant* ret) {
    for (const tag_ZE_DATAINFO& row : kMethodTable) {
        // Letter case is ignored, so "connectdb" finds ConnectDB.
        if (ze_stricmpW(row.name, name) != 0)
            continue;
        Ze_Variant answer;
        // The default branch stands for DisconnectDB, the one remaining row of the table.
        switch (row.id) {
        case kMethodIsDBConnected: answer = m_worker.IsDBConnected(); break;
        // Only the code of the result is kept, as the method's return value. Action itself then
        // answers 0, so a script learns of a failed connection from the returned value and not
        // from the call.
        case kMethodConnectDB: answer = int(m_worker.ConnectDB()); break;
        default: answer = int(m_worker.DisConnectDB()); break;
        }
        // The method has already run by now; a null ret only loses its answer.
        if (ret != nullptr)
            *ret = answer;
        return true;
    }
    return false;
}

// Kind 1 reads and kind 2 writes a property; a name that is no property
// (and every other kind) is tried as an own method, then on the extension
// plug-in, then as a common method of every component.
Ze_Result Ze_LiteDBAdp::Action(const char16_t* name, int kind, const Ze_VariantList* args, Ze_Variant* ret) {
    // A filled optional ends the call even when it holds an error, so a refused property access is
    // not tried again as a method.
    if (std::optional<Ze_Result> done = ze_adp::ActOnProperty(*this, GetContext(), name, kind, args, ret))
        return *done;
    // Own methods come before the extension, so a plug-in method with one of these three names is
    // not reached. Arguments are not passed on or counted.
    if (CallOwnMethod(name, ret))
        return {};
    if (m_worker.IsExtAPILoaded() != 0) {
        Ze_Variant value;
        const long code = m_worker.CallExtAPI(Ze_WString(name), args, value);
        // This one code lets the search go on to the base component. Any other, an error included,
        // ends it: the code becomes the result of the call, and the value is copied to ret even on
        // failure.
        if (code != ze_QrexNoExtApi) {
            if (ret != nullptr)
                *ret = value;
            return Ze_Result(static_cast<int>(code));
        }
    }
    return Ze_Component::Action(name, args, ret);
}
