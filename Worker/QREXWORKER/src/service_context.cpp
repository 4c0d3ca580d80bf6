// How a service script's names resolve: the job's variables, the service's
// member variables, the reserved variables of the database side, and the
// extension's functions before the commands (service_commands.cpp).
#include "ze_qrexservicecontext.h"

#include "service_commands.h"
#include "ze_codepage.h"
#include "ze_msgview.h"
#include "ze_qrexextapi.h"
#include "ze_qrexservice.h"
#include "ze_qrexworker.h"

namespace {

// Connects the names in a service script with the worker, the service and the database adaptor
// behind them. GetVarType and GetMethodType tell the script engine who answers for a name;
// GetVarValue, SetVarValue and GetExtFuncValue then do the actual access, so both groups must
// agree on which names are known. Reserved names have no storage here: each read asks their source
// anew. The context also keeps the bound dataset and its current row, which the tracedata command
// reports. The code 1000 stands for an unknown name throughout.
constexpr int kNotFound = 1000;

Ze_QrexExtApi* ExtApiOf(Ze_SvcWrapper* wrapper) {
    return wrapper != nullptr ? static_cast<Ze_QrexExtApi*>(wrapper->GetService()) : nullptr;
}

bool NameIs(const Ze_WString& name, const char16_t* reserved) {
    return name.CompareNoCase(reserved) == 0;
}

// Must list the same names that ReadReserved handles. A name missing here would be treated by
// WriteReserved as an ordinary one, and an assignment could create a worker variable for it.
constexpr const char16_t* kReservedNames[] = {
    u"SvcID",       u"Template",         u"SvcGroup",   u"Driver_Path", u"Driver_Id",   u"Driver_Name",
    u"Driver_Ver",  u"ConnectionString", u"DBUser",     u"DBPass",      u"DBErrorCode", u"DBErrorMsg",
    u"DBDoneCount", u"connected",        u"ResultCode", u"ResultMsg",
};

bool IsReservedName(const Ze_WString& name) {
    for (const char16_t* reserved : kReservedNames) {
        if (NameIs(name, reserved))
            return true;
    }
    return false;
}

}  // namespace

// The service pointer is kept and later used without a null check, so it must be valid for as long
// as the context is in use. The registration made here is taken back by the destructor.
Ze_QrexServiceContext::Ze_QrexServiceContext(Ze_QrexService* service) : m_service(service) {
    RegisterContainer(this);
    SetRegistered(1);
}

Ze_QrexServiceContext::~Ze_QrexServiceContext() {
    UnRegisterContainer(this);
}

// Stores the pointers without copying the lists, so these must outlive their use here. The
// variable list may be null; GetVarValue then skips it.
void Ze_QrexServiceContext::SetLists(Ze_VariableList* variables, Ze_DatasetList* datasets) {
    m_variables = variables;
    m_datasets = datasets;
}

// Resets the row together with the dataset, since a position kept from the previous one could
// point past the end of the new one. The value -1 means no current row.
void Ze_QrexServiceContext::BindDataset(Ze_Dataset* dataset) {
    m_defaultDataset.SetDataset(dataset);
    m_originalRow = 0;
    m_curRow = -1;
    m_rowIdx = -1;
}

void Ze_QrexServiceContext::SetLiveRow(int row) {
    m_originalRow = 0;
    SetRowPosition(row, -1, 0, -1);
}

// The index counts in the buffer of original rows, not in the live rows. SetLiveRow or BindDataset
// clears the flag again.
void Ze_QrexServiceContext::SetOriginalRow(int index) {
    m_originalRow = 1;
    m_curRow = index;
    m_rowIdx = index;
}

// Returns false when the name is not reserved or there is no worker. True means that the name was
// answered, even if the value is empty.
bool Ze_QrexServiceContext::ReadReserved(const Ze_WString& name, Ze_Variant& value) {
    Ze_QrexWorker* worker = m_service->Worker();
    if (worker == nullptr)
        return false;
    Ze_AdapterDB* adaptor = m_service->Adaptor();
    // A missing environment entry still counts as answered, with an empty value, so the lookup
    // does not go on to the script's globals.
    auto env = [&](const char16_t* key) {
        const Ze_Variant* v = worker->GetEnv(key);
        value = v != nullptr ? *v : Ze_Variant();
        return true;
    };
    if (NameIs(name, u"SvcID"))
        return value = Ze_Variant(m_service->GetSvcID()), true;
    if (NameIs(name, u"Template"))
        return value = Ze_Variant(m_service->GetTemplate()), true;
    if (NameIs(name, u"SvcGroup"))
        return value = Ze_Variant(m_service->GetSvcGroup()), true;
    if (NameIs(name, u"Driver_Path"))
        return env(u"_ADAPTOR_DIR_");
    if (NameIs(name, u"Driver_Id"))
        return env(u"_ADAPTOR_DB_NAME_");
    if (NameIs(name, u"Driver_Name"))
        return env(u"_ADAPTOR_DB_MODULE_");
    if (NameIs(name, u"Driver_Ver"))
        return env(u"_ADAPTOR_DB_VER_");
    // The key is taken from the fixed spelling, not from the script's: dbuser reads the entry
    // DBUser.
    if (NameIs(name, u"ConnectionString") || NameIs(name, u"DBUser") || NameIs(name, u"DBPass"))
        return env(NameIs(name, u"DBUser") ? u"DBUser" : NameIs(name, u"DBPass") ? u"DBPass" : u"ConnectionString");
    // Without an adaptor the error code reads as 0, the same as when no error has occurred.
    if (NameIs(name, u"DBErrorCode"))
        return value = Ze_Variant(adaptor != nullptr ? static_cast<int>(adaptor->GetErrorCode()) : 0), true;
    if (NameIs(name, u"DBErrorMsg")) {
        const Ze_WString* text = adaptor != nullptr ? adaptor->GetErrorMsg() : nullptr;
        value = text != nullptr ? Ze_Variant(*text) : Ze_Variant();
        return true;
    }
    if (NameIs(name, u"DBDoneCount"))
        return value = Ze_Variant(adaptor != nullptr ? static_cast<int>(adaptor->GetDoneCount()) : 0), true;
    if (NameIs(name, u"connected"))
        return value = Ze_Variant(adaptor != nullptr ? adaptor->IsConnected() : 0), true;
    if (NameIs(name, u"ResultCode"))
        return value = Ze_Variant(static_cast<int>(worker->GetResultCode())), true;
    if (NameIs(name, u"ResultMsg"))
        return value = Ze_Variant(worker->GetResultMsg()), true;
    return false;
}

// Gives 0 when the value was written, 1 for a reserved name that scripts may not change, and -1
// when the name is not reserved or there is no worker. SetVarValue needs the difference between 1
// and -1 to decide about creating a variable.
int Ze_QrexServiceContext::WriteReserved(const Ze_WString& name, const Ze_Variant& value) {
    Ze_QrexWorker* worker = m_service->Worker();
    if (worker == nullptr || !IsReservedName(name))
        return -1;
    if (NameIs(name, u"ConnectionString") || NameIs(name, u"DBUser") || NameIs(name, u"DBPass")) {
        worker->SetEnv(name, value);
        return 0;
    }
    if (NameIs(name, u"ResultCode")) {
        worker->SetResultCode(value.ToInteger(), nullptr);
        return 0;
    }
    if (NameIs(name, u"ResultMsg")) {
        worker->SetResultMsg(value.ToString());
        return 0;
    }
    return 1;
}

// Names this context answers are resolved to itself, so that a read or
// write from any scope of the script comes back here (the script's scopes
// do not pass reads on to their outer context). A name no scope knows
// resolves here too: assigning to it makes a variable of the worker, not a
// local of the function that assigns.
int Ze_QrexServiceContext::GetVarType(const Ze_WString& name, Ze_ExprObjInfo& info) {
    const int base = Ze_ExprContext::GetVarType(name, info);
    if (base != kNotFound)
        return base;
    if (Ze_VariableList* globals = ZeScriptGlobals(m_script); globals != nullptr) {
        if (const int at = globals->FindId(name); at >= 0) {
            // A script global is resolved with a pointer to its variable, while the members and
            // reserved names below pass null and are reached by name through this context.
            info.SetVarType(this, name, globals->GetSafeItem(at));
            return ZE_OBJ_VARIABLE;
        }
    }
    if (m_service->MemberVars().FindId(name) >= 0 || IsReservedName(name)) {
        info.SetVarType(this, name, nullptr);
        return ZE_OBJ_VARIABLE;
    }
    info.SetAutoVar(this, name);
    return ZE_OBJ_AUTOVAR;
}

// Asks the extension first, then the commands, then the base class. GetExtFuncValue follows the
// same order, and the two must stay in step.
int Ze_QrexServiceContext::GetMethodType(const Ze_WString& name, Ze_ExprObjInfo& info) {
    if (Ze_QrexExtApi* ext = ExtApiOf(m_extApi); ext != nullptr && ext->GetMethodType(name, info) != 0)
        return ZE_OBJ_API;
    if (ze_qrex_commands::IsCommand(name))
        return ZE_OBJ_API;
    return Ze_ExprContext::GetMethodType(name, info);
}

// The first source that knows the name wins: job variables, members, reserved names, then script
// globals. A job variable therefore hides a reserved name spelled the same.
Ze_Result Ze_QrexServiceContext::GetVarValue(const Ze_WString& name, Ze_Variant& value) {
    if (m_variables != nullptr) {
        if (const Ze_Variable* own = m_variables->GetItem(name)) {
            value = own->Var();
            return Ze_Result();
        }
    }
    if (const Ze_Variable* member = m_service->MemberVars().GetItem(name)) {
        value = member->Var();
        return Ze_Result();
    }
    if (ReadReserved(name, value))
        return Ze_Result();
    if (Ze_VariableList* globals = ZeScriptGlobals(m_script)) {
        if (const Ze_Variable* global = globals->GetItem(name)) {
            value = global->Var();
            return Ze_Result();
        }
    }
    return Ze_Result(kNotFound);
}

Ze_Result Ze_QrexServiceContext::SetVarValue(const Ze_WString& name, const Ze_Variant& value, int create) {
    // The base class is called with create 0, so that it does not make a variable before members
    // and reserved names have been tried.
    Ze_Result base = Ze_ExprContext::SetVarValue(name, value, 0);
    if (int(base) != kNotFound)
        return base;
    if (const int at = m_service->MemberVars().FindId(name); at >= 0) {
        m_service->MemberVars().SetVariant(at, value);
        return Ze_Result();
    }
    const int written = WriteReserved(name, value);
    if (written == 0)
        return Ze_Result();
    // Only -1 may create a variable. Assigning to an unknown total with create set makes a worker
    // variable, while DBErrorCode gives 1 and ends as not found, so no variable is made that would
    // hide it.
    if (written < 0 && create != 0 && m_service->Worker() != nullptr) {
        m_service->Worker()->SetVar(name, value);
        return Ze_Result();
    }
    return Ze_Result(kNotFound);
}

Ze_Result Ze_QrexServiceContext::GetExtFuncValue(const Ze_WString& name, const Ze_VariantList* args, Ze_Variant& ret,
                                                 Ze_ExprContext* caller) {
    if (Ze_QrexExtApi* ext = ExtApiOf(m_extApi)) {
        Ze_ExprObjInfo info;
        if (ext->GetMethodType(name, info) != 0) {
            Ze_Result result;
            // Zero means that the extension handled the call. Any other value drops its result and
            // lets the commands and the base class try the same name.
            if (ext->CallExtAPI(result, name, args, ret) == 0)
                return result;
        }
    }
    if (ze_qrex_commands::IsCommand(name))
        return ze_qrex_commands::Run(*m_service, name, args, ret, caller);
    return Ze_ExprContext::GetExtFuncValue(name, args, ret, caller);
}

// Writes the error to the trace and changes neither the result code nor the transaction; those are
// settled when the service returns.
void Ze_QrexServiceContext::OnRunTimeError(const Ze_Result& result) {
    Ze_QrexWorker* worker = m_service->Worker();
    if (worker == nullptr || worker->GetTrace() == 0)
        return;
    Ze_WString text;
    Ze_MsgView().GetMsgStr(ZeGetLocaleCP(), text, &result, ZE_MSG_CODE_DECIMAL, u':', ZE_MSG_UNQUOTED, u'"');
    if (!text.IsEmpty())
        worker->Trace(text);
}
