// Ze_QrexService: the script service a database worker makes for every job.
// It holds one service (its id, group and template, member variables, the
// script and the script's context), loads its definition, and runs its
// template or built-in inside the job's transaction. The database
// operations go to the worker's adaptor and record a failure in the worker.
#pragma once

#include "script_engine.h"
#include "ze_adapterdb.h"
#include "ze_qrexservicecontext.h"
#include "ze_service.h"
#include "ze_strlist.h"
#include "ze_variable.h"

class Ze_QrexWorker;
class Ze_DOMElement;

class Ze_QrexService : public Ze_Service, public Ze_ScriptLoadHandler {
public:
    Ze_QrexService();
    ~Ze_QrexService() override;

    Ze_Result LoadServiceDefinition(const Ze_WString& group, const Ze_WString& name, const Ze_Buffer& document);
    Ze_Result SetSystemService(const char16_t* name);
    virtual Ze_Result PrepareService();
    virtual Ze_Result RunService();
    virtual Ze_Result EndService();
    Ze_Result LoadExternalScript(Ze_Script* script, Ze_WStrList& names) override;

    void SetDefaultDataset(Ze_Dataset* dataset) { m_context.BindDataset(dataset); }
    Ze_WString GetInputValue(const char16_t* name);

    // ---- the worker's result, forwarded
    void SetResultCode(long code, const char16_t* text);
    void SetResultMsg(const char16_t* text);
    void SetResultDBCode(long code, const char16_t* text);
    long GetResultCode() const;
    const Ze_WString& GetResultMsg() const;

    // ---- database operations: the adaptor's answer; a failure is recorded
    // in the worker; 0x83b10522 without an adaptor.
    Ze_Result DBConnect(const Ze_WString& user, const Ze_WString& password);
    Ze_Result DBDisconnect();
    Ze_Result DBBeginTran();
    Ze_Result DBCommit();
    Ze_Result DBRollback();
    Ze_Result DBOpenCursor(const Ze_WString& cursor, const Ze_WString& statement, Ze_VariableListChain* chain,
                           const Ze_WString& input, int row, int useOriginal);
    Ze_Result DBFetchCursor(const Ze_WString& cursor, const Ze_WString& output, int maxRows, int reset);
    Ze_Result DBCloseCursor(const Ze_WString& cursor);
    Ze_Result DBExecuteQuery(const Ze_WString& statement, Ze_VariableListChain* chain, const Ze_WString& input, int row,
                             const Ze_WString& output, int useOriginal);
    Ze_Result DBExecuteSQL(const Ze_WString& statement, Ze_VariableListChain* chain, const Ze_WString& input);

    // ---- what the templates, built-ins and the context reach
    Ze_QrexWorker* Worker() const;
    Ze_AdapterDB* Adaptor() const;
    Ze_Script& Script() noexcept { return m_script; }
    Ze_QrexServiceContext& Context() noexcept { return m_context; }
    Ze_VariableList& MemberVars() noexcept { return m_members; }
    const Ze_WString& GetSvcID() const noexcept { return m_svcId; }
    const Ze_WString& GetSvcGroup() const noexcept { return m_svcGroup; }
    const Ze_WString& GetTemplate() const noexcept { return m_template; }
    // The chain of variables a statement binds from: the script's globals
    // (or, from a calling context, its scopes first).
    void BuildChain(Ze_VariableListChain& chain, Ze_ExprContext* caller);
    // Records the adaptor's last error in the worker.
    void RecordDBError();

protected:
    Ze_Result InitService() override;

private:
    Ze_Result LoadDocument(const Ze_DOMElement& class2);
    void LoadDataset(const Ze_DOMElement& element);
    void LoadMemberVars(const Ze_DOMElement& element);
    void LoadScript(const Ze_WString& text);
    void ParseInto(const Ze_WString& text);
    Ze_Result RunTemplate();

    Ze_WString m_svcId;
    Ze_WString m_svcGroup;
    Ze_WString m_template;
    Ze_VariableList m_members{1};
    Ze_QrexServiceContext m_context;
    Ze_Script m_script;
    Ze_WStrList m_includes{ZE_LIST_UNSORTED};
    Ze_SvcWrapper* m_adaptor = nullptr;
    Ze_SvcWrapper* m_extApi = nullptr;
};
