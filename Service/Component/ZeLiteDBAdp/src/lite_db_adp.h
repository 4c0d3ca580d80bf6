// Ze_LiteDBAdp: the local protocol adapter. A form's transactions run on the
// device: each request's service id, variables and datasets go to the
// embedded database worker as one job, and the worker's outcome comes back
// as the reply's datasets and the variables ErrorCode, ErrorMsg,
// DBErrorCode and DBErrorMsg.
//
// The worker's settings are component properties (the protocol entry's
// attributes set them); three methods connect, disconnect and test the
// database; any other method goes to the worker's extension plug-in. One
// lock covers each job from InitJob to EndJob, so requests from several
// threads run one after the other; nothing else takes it.
//
// The environment store is declared before the worker so that it outlives
// the worker, whose own clean-up still reads its settings there.
#pragma once

#include "lite_db_worker.h"
#include "ze_adapter_base.h"
#include "ze_envprovider.h"
#include "ze_pool.h"

class Ze_LiteDBAdp : public Ze_AdapterBase {
public:
    enum : int {
        kPropCodePage = 100,
        kPropUseCache = 110,
        kPropSync = 120,
        kPropDriverId = 210,
        kPropDriverName = 220,
        kPropDriverVer = 230,
        kPropConnectionString = 240,
        kPropDBUser = 250,
        kPropDBPass = 260,
        kPropPreConnect = 270,
        kPropDBSyncCall = 280,
        kPropConnected = 290,
        kPropExtApiId = 310,
        kPropExtApiName = 320,
        kPropExtApiVer = 330,
        kPropBindMethod = 340,
    };
    enum : int {
        kMethodIsDBConnected = 410,
        kMethodConnectDB = 420,
        kMethodDisconnectDB = 430,
    };

    Ze_LiteDBAdp();
    ~Ze_LiteDBAdp() override;

    Ze_Result CreateComponent(const char16_t* id, const Ze_NamedStrList* attributes, const Ze_DOMElement* element,
                              int controlId, int designTime) override;
    Ze_Result Action(const char16_t* name, int kind, const Ze_VariantList* args, Ze_Variant* ret) override;
    Ze_Result ReqCache(Ze_NamedStrList& list) override;

    Ze_Result OnInitialize(int retry, int timeout, const Ze_WString& agent) override;
    void SetAgentName(const char16_t* agent) override;
    void GetError(int& code, Ze_WString& message) override;
    Ze_ProtocolObject* CreateAdaptorObject() override;
    void OnFinalize() override;

    // ---- one accessor pair per setting, as the property table does
    void GetCodePage(Ze_Variant& value) const;
    void SetCodePage(const Ze_Variant& value);
    void GetSync(Ze_Variant& value) const;
    void SetSync(const Ze_Variant& value);
    void GetDriverID(Ze_Variant& value) const;
    void SetDriverID(const Ze_Variant& value);
    void GetDriverName(Ze_Variant& value) const;
    void SetDriverName(const Ze_Variant& value);
    void GetDriverVer(Ze_Variant& value) const;
    void SetDriverVer(const Ze_Variant& value);
    void GetDriverCNS(Ze_Variant& value) const;
    void SetDriverCNS(const Ze_Variant& value);
    void GetDriverUser(Ze_Variant& value) const;
    void SetDriverUser(const Ze_Variant& value);
    void GetDriverPass(Ze_Variant& value) const;
    void SetDriverPass(const Ze_Variant& value);
    void GetPreConnect(Ze_Variant& value) const;
    void SetPreConnect(const Ze_Variant& value);
    void GetDBSyncCall(Ze_Variant& value) const;
    void SetDBSyncCall(const Ze_Variant& value);
    void GetConnected(Ze_Variant& value);
    void GetExtAPIID(Ze_Variant& value) const;
    void SetExtAPIID(const Ze_Variant& value);
    void GetExtAPIName(Ze_Variant& value) const;
    void SetExtAPIName(const Ze_Variant& value);
    void GetExtAPIVer(Ze_Variant& value) const;
    void SetExtAPIVer(const Ze_Variant& value);
    void GetBindMethod(Ze_Variant& value) const;
    void SetBindMethod(const Ze_Variant& value);

    // To the owning context's ShowMessage; 0.
    long Trace(const Ze_WString& text);

    Ze_LiteDBWorker& Worker() noexcept { return m_worker; }
    // Held for the whole of each service call.
    Ze_ThreadMutex& JobLock() noexcept { return m_lock; }
    unsigned int CodePageValue() const noexcept { return m_codePage; }

    static const tag_ZE_PROPINFO kPropertyTable[];
    static const tag_ZE_DATAINFO kMethodTable[];

protected:
    std::span<const tag_ZE_PROPINFO> PropertyRows() const override;
    Ze_Result ReadProperty(int id, Ze_Variant& value) override;
    Ze_Result WriteProperty(int id, const Ze_Variant& value) override;
    // Connected is only read.
    bool IsWritable(int id) const override { return id != kPropConnected; }
    unsigned int& CodePageSetting() override { return m_codePage; }

private:
    // 1 and the method's return value for the three own methods, else 0.
    bool CallOwnMethod(const char16_t* name, Ze_Variant* ret);

    Ze_EnvProvider m_env;
    Ze_LiteDBWorker m_worker;
    Ze_ThreadMutex m_lock;
    Ze_WString m_agent;
    unsigned int m_codePage = 0;
    int m_sync = 0;
};
