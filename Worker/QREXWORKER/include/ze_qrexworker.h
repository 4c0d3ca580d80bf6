// Ze_QrexWorker: runs services on the device. It keeps the settings of one
// local database connection in its environment, loads one database adaptor
// plug-in (and optionally one extension plug-in), keeps the connection open
// and runs jobs: InitJob, Run, EndJob. Each job fetches a service
// definition, hands it to a script service (Ze_QrexService) and runs that
// service inside one database transaction. A nested worker (made by a
// service script's CallService) shares its parent's environment, adaptor
// and transaction; its failure is remembered by the top-level worker so
// that the whole job rolls back.
//
// The adaptor and extension are owned by the provider's wrapper list; the
// worker never keeps a pointer to them, it looks them up whenever it needs
// them, so a list emptied by FreeAll leaves nothing dangling.
#pragma once

#include "ze_result.h"
#include "ze_strlist.h"
#include "ze_worker.h"

class Ze_AdapterDB;
class Ze_QrexService;
class Ze_VariantList;

class Ze_QrexWorker : public Ze_Worker {
public:
    Ze_QrexWorker(Ze_EnvProvider* env = nullptr, Ze_QrexWorker* parent = nullptr);
    ~Ze_QrexWorker() override;

    // ---- settings (environment variables)
    void SetDriverPath(const Ze_WString& dir);
    Ze_WString GetDriverPath() const;
    void SetDriverID(const Ze_WString& id);
    Ze_WString GetDriverID() const;
    void SetDriverName(const Ze_WString& module);
    Ze_WString GetDriverName() const;
    void SetDriverVer(long version);
    long GetDriverVer() const;
    void SetDBCNS(const Ze_WString& connection);
    Ze_WString GetDBCNS() const;
    void SetDBUser(const Ze_WString& user);
    Ze_WString GetDBUser() const;
    void SetDBPass(const Ze_WString& password);
    Ze_WString GetDBPass() const;
    // An empty id leaves the extension's variables untouched.
    void SetExtAPIID(const Ze_WString& id);
    Ze_WString GetExtAPIID() const;
    void SetExtAPIName(const Ze_WString& module);
    Ze_WString GetExtAPIName() const;
    void SetExtAPIVer(long version);
    long GetExtAPIVer() const;
    void SetPreConnect(int on) noexcept { m_preConnect = on; }
    int GetPreConnect() const noexcept { return m_preConnect; }
    void SetDBSyncCall(int on) noexcept { m_dbSyncCall = on; }
    int GetDBSyncCall() const noexcept { return m_dbSyncCall; }

    // ---- jobs
    Ze_Result InitJob(const char16_t* first, const char16_t* name) override;
    Ze_Result InitJob(const Ze_WString& first, const Ze_WString& name) override;
    // Runs the stored service group and name; both arguments are unused.
    Ze_Result Run(const char16_t* first, const char16_t* second) override;
    Ze_Result EndJob() override;
    void Stop(int how) override;
    // Forgets the job's script service before the wrappers go.
    long FreeAll() override;
    Ze_Result CreateLocalService(const char16_t* name, const char16_t* type, Ze_Service*& out) override;

    // ---- operations of the worker
    virtual const Ze_WString* GetServiceName() const { return &m_serviceName; }
    virtual int IsDBConnected();
    virtual Ze_Result ConnectDB();
    virtual Ze_Result DisConnectDB();
    virtual int IsExtAPILoaded();
    virtual long CallExtAPI(const Ze_WString& name, const Ze_VariantList* args, Ze_Variant& ret);
    // Fetches a service definition or an included script into out; the base
    // asks the parent (its answer ignored) and answers 0.
    virtual long RequestScript(const Ze_WString& group, const Ze_WString& name, Ze_Buffer& out);
    // Trace output; the base hands the text to the parent.
    virtual long Trace(const Ze_WString& text);

    void SetServiceName(const char16_t* name) { m_serviceName = name; }
    void SetTrace(int on) noexcept { m_trace = on; }
    int GetTrace() const noexcept { return m_trace; }
    Ze_Result SetScript(const Ze_WString& group, const Ze_WString& name, const Ze_Buffer& definition);

    // ---- outcome of the job
    const Ze_WStrList* GetOutDSList() const noexcept { return &m_outDatasets; }
    const Ze_WStrList* GetOutVarList() const noexcept { return &m_outVariables; }
    Ze_WStrList& OutDSList() noexcept { return m_outDatasets; }
    Ze_WStrList& OutVarList() noexcept { return m_outVariables; }
    long GetResultCode() const noexcept { return m_resultCode; }
    const Ze_WString& GetResultMsg() const noexcept { return m_resultMsg; }
    long GetDBErrorCode() const noexcept { return m_dbErrorCode; }
    const Ze_WString& GetDBErrorMsg() const noexcept { return m_dbErrorMsg; }
    void SetResultCode(long code, const char16_t* text);
    void SetResultMsg(const char16_t* text);
    void SetResultDBCode(long code, const char16_t* text);
    void SetResultMessage(const Ze_Message* message);

    // ---- what the script service reaches through the worker
    // The adaptor of the chain (a nested worker finds its parent's), or null.
    Ze_AdapterDB* GetAdaptor();
    Ze_SvcWrapper* GetAdaptorWrapper();
    Ze_SvcWrapper* GetExtAPIWrapper();
    Ze_QrexWorker* GetParentWorker() const noexcept { return m_parentWorker; }
    bool IsNested() const noexcept { return m_parentWorker != nullptr; }
    // Called by a nested worker whose service failed: the top-level job
    // rolls back whatever its script does with ResultCode afterwards.
    void NoteNestedFailure(long code, const Ze_WString& text);

protected:
    Ze_Result InitWorker() override;
    Ze_Result FreeWorker() override;

    // Takes the first negative message of result into ResultCode and
    // ResultMsg, else its code.
    void RecordResult(const Ze_Result& result);

private:
    Ze_WString EnvText(const char16_t* name) const;
    long EnvNumber(const char16_t* name) const;
    Ze_Result LoadAdaptor();
    Ze_Result LoadExtAPI();
    Ze_QrexService* GetScriptService();
    Ze_Result LoadDefinition(Ze_QrexService& service, Ze_Result& result);
    Ze_Result RunInTransaction(Ze_QrexService& service, Ze_Result& result);
    Ze_QrexWorker* TopWorker();

    Ze_QrexWorker* m_parentWorker;
    Ze_WString m_serviceName;
    int m_trace = 1;
    bool m_hasScriptService = false;
    Ze_WStrList m_outDatasets{ZE_LIST_UNSORTED};
    Ze_WStrList m_outVariables{ZE_LIST_UNSORTED};
    long m_resultCode = 0;
    Ze_WString m_resultMsg;
    long m_dbErrorCode = 0;
    Ze_WString m_dbErrorMsg;
    int m_preConnect = 1;
    int m_dbSyncCall = 0;
    // Set on the top-level worker when a nested service of the job failed.
    bool m_nestedFailed = false;
    long m_nestedCode = 0;
    Ze_WString m_nestedMsg;
};
