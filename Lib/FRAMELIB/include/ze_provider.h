// The context in which services run: own variables and datasets, the
// services loaded through it, the names of what the current job hands back,
// and a parent to which by-name lookups fall back. Writes always stay with
// the provider itself. The environment is shared along the chain.
#pragma once

#include <memory>

#include "ze_buffer.h"
#include "ze_datasetlist.h"
#include "ze_envprovider.h"
#include "ze_result.h"
#include "ze_strlist.h"
#include "ze_svcwrapper.h"
#include "ze_util.h"
#include "ze_variable.h"
#include "ze_variable_setters.h"

class Ze_Service;

class Ze_Provider : public Ze_EnvSetters, public Ze_VarSetters {
public:
    // Neither is owned.
    Ze_Provider(Ze_EnvProvider* env = nullptr, Ze_Provider* parent = nullptr);
    Ze_Provider(const Ze_Provider&) = delete;
    Ze_Provider& operator=(const Ze_Provider&) = delete;
    // FreeAll, then the members.
    virtual ~Ze_Provider();

    // Stores both (neither owned).
    virtual Ze_Result InitChain(Ze_EnvProvider* env, Ze_Provider* parent);
    // Frees the services, the datasets and the variables, in this order, and
    // deletes an environment this provider made itself; 0.
    virtual long FreeAll();
    // Frees the variables and the datasets; 0.
    virtual long FreeDynamicData();

    // ---- environment (forwarded to the shared environment)
    // Without an environment and with a list, makes one of its own.
    virtual long LoadEnvs(const Ze_VariableList* envs);
    virtual const Ze_VariableList* GetEnvList() const;
    virtual Ze_VariableList* GetSafeEnvList();
    // Null without an environment; the shared null variant when absent.
    virtual const Ze_Variant* GetEnv(const char16_t* name) const;
    virtual Ze_Variant* GetSafeEnv(const char16_t* name);
    // SetEnv and SetEnvStr (Ze_EnvSetters): -1 without an environment.

    // ---- variables
    // Replaces the variables from their binary form at offset.
    virtual long LoadVarList(const Ze_Buffer& buffer, long offset);
    // Writes the variables' binary form at offset (the buffer ends right
    // behind it); length gets its size. Answers offset + length.
    virtual long SaveVarList(Ze_Buffer& buffer, long& length, long offset);
    virtual const Ze_VariableList* GetVarList() const;
    virtual Ze_VariableList* GetSafeVarList();
    // Own variable, else the parent's, and so on; null when none has it.
    virtual const Ze_Variant* GetVar(const char16_t* name) const;
    // Own variable only.
    virtual Ze_Variant* GetSafeVar(const char16_t* name);
    // SetVar and SetVarStr (Ze_VarSetters) set or add an own variable.

    // ---- datasets
    // Loads the binary form at offset into the own dataset "tempdata";
    // the position behind it or a negative result.
    virtual long LoadDataset(const Ze_Buffer& buffer, long offset);
    // Writes the own dataset (all rows with their states, then the deleted
    // rows) at offset; offset unchanged when there is no such dataset.
    virtual long SaveDataset(const char16_t* name, Ze_Buffer& buffer, long& length, long offset);
    virtual long SaveDataset(long index, Ze_Buffer& buffer, long& length, long offset);
    virtual const Ze_DatasetList* GetDatasetList() const;
    virtual Ze_DatasetList* GetSafeDatasetList();
    // Own dataset only.
    virtual const Ze_Dataset* GetDataset(long index) const;
    // Own dataset, else the parent's, and so on.
    virtual const Ze_Dataset* GetDataset(const char16_t* name) const;
    virtual Ze_Dataset* GetSafeDataset(long index);
    virtual Ze_Dataset* GetSafeDataset(const char16_t* name);
    // A dataset of that name takes the content, else a copy is added.
    virtual long AddDataset(const Ze_WString& name, const Ze_Dataset* dataset);
    virtual long AddDataset(const char16_t* name, const Ze_Dataset* dataset);
    // -1 when absent.
    virtual long DeleteDataset(const char16_t* name);

    // ---- services
    // A new service made by the library of a service that other (or its
    // parents) already holds.
    [[nodiscard]] virtual Ze_Result CreateFrameService(Ze_Provider* other, const char16_t* secondName,
                                                       const char16_t* typeName, const char16_t* key,
                                                       Ze_SvcWrapper*& out, int isStatic);
    // Loads the service's library (dll with "U" appended) from dir; with
    // neither, CreateLocalService makes it.
    [[nodiscard]] virtual Ze_Result CreateFrameService(const char16_t* dir, const char16_t* dll,
                                                       const char16_t* secondName, const char16_t* typeName,
                                                       long version, const char16_t* key, Ze_SvcWrapper*& out,
                                                       int isStatic);
    // The update route, dll as given.
    [[nodiscard]] virtual Ze_Result CreateFrameService2(const char16_t* dir, const char16_t* dll,
                                                        const char16_t* secondName, const char16_t* typeName,
                                                        const char16_t* downloadDir, long version, const char16_t* key,
                                                        Ze_SvcWrapper*& out, int isStatic);
    // Makes a service without a library; here success and nothing made.
    [[nodiscard]] virtual Ze_Result CreateLocalService(const char16_t* secondName, const char16_t* typeName,
                                                       Ze_Service*& out);
    // Removes an own service.
    virtual Ze_Result FreeFrameService(const char16_t* typeName, const char16_t* key);
    // Removes every own service that is not static, last first.
    virtual Ze_Result FreeDynamicService();
    // Own service, else the parent's, and so on; null when none.
    virtual Ze_SvcWrapper* GetFrameService(const char16_t* typeName, const char16_t* key);

    // ---- names of what the current job hands back
    virtual long AddOutVarName(const char16_t* name);
    virtual Ze_WStrList* GetOutVarNameList();
    virtual void ClearOutVarName();
    virtual long AddOutDataName(const char16_t* name);
    virtual Ze_WStrList* GetOutDataNameList();
    virtual void ClearOutDataName();

    // ---- the environment's handles; null without an environment
    void* GetDebug() const;
    void* GetError() const;
    void* GetSvcLog() const;
    void* GetConfig() const;
    void* GetEvent() const;
    // Forwarded; nothing without an environment.
    void SetDebug(void* handle);
    void SetError(void* handle);
    void SetSvcLog(void* handle);
    void SetEvent(void* handle);
    // Without an environment a non-null handle first makes one of its own.
    void SetConfig(void* handle);

    Ze_EnvProvider* GetEnvProvider() const noexcept { return m_env; }
    Ze_Provider* GetParent() const noexcept { return m_parent; }
    const Ze_SvcWrapperList& GetServiceList() const noexcept { return m_services; }

protected:
    // The environment's setters forward to the shared environment.
    long StoreEnv(const char16_t* name, const Ze_Variant* value) override;
    long StoreEnvText(const char16_t* name, const char16_t* text) override;
    long StoreVar(const char16_t* name, const Ze_Variant* value) override;
    long StoreVarText(const char16_t* name, const char16_t* text) override;
    // Makes an environment of its own (once).
    void MakeOwnEnv();
    // A new, empty entry at the end of the service list and its index, or null.
    Ze_SvcWrapper* AppendServiceEntry(int& index);
    // Writes bytes at offset, the buffer ending behind them.
    static long PlaceAt(Ze_Buffer& buffer, const Ze_Buffer& bytes, long& length, long offset);

    Ze_EnvProvider* m_env = nullptr;
    Ze_Provider* m_parent = nullptr;
    // The environment this provider made itself, if any.
    std::unique_ptr<Ze_EnvProvider> m_ownEnv;
    Ze_SvcWrapperList m_services;
    Ze_VariableList m_vars{1};
    Ze_DatasetList m_datasets;
    Ze_WStrList m_outVarNames;
    Ze_WStrList m_outDataNames;
    Ze_ElapsedTime m_elapsed;
};
