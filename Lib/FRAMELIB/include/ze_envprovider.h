// The settings a whole chain of providers shares: environment variables and
// five opaque handles (debug output, errors, service log, configuration,
// events) that the framework only stores and hands back.
#pragma once

#include "ze_variable.h"
#include "ze_variable_setters.h"
#include "ze_variant.h"

class Ze_EnvProvider : public Ze_EnvSetters {
public:
    Ze_EnvProvider();
    Ze_EnvProvider(const Ze_EnvProvider&) = delete;
    Ze_EnvProvider& operator=(const Ze_EnvProvider&) = delete;
    virtual ~Ze_EnvProvider();

    // Empties the environment; 0.
    virtual long FreeAll();
    // Replaces the environment by the given variables; the new count.
    virtual long LoadEnvs(const Ze_VariableList* envs);
    virtual const Ze_VariableList* GetEnvList() const;
    virtual Ze_VariableList* GetSafeEnvList();
    // The value, or the shared null variant when absent (never null).
    virtual const Ze_Variant* GetEnv(const char16_t* name) const;
    // The writable value, or null when absent.
    virtual Ze_Variant* GetSafeEnv(const char16_t* name);
    // SetEnv and SetEnvStr (Ze_EnvSetters) set or add; the variable's
    // index, -1 for an empty name.
    // A handle once set can be replaced but not cleared: null is ignored.
    virtual void SetDebug(void* handle);
    virtual void SetError(void* handle);
    virtual void SetSvcLog(void* handle);
    virtual void SetConfig(void* handle);
    virtual void SetEvent(void* handle);

    void* GetDebug() const noexcept { return m_debug; }
    void* GetError() const noexcept { return m_error; }
    void* GetSvcLog() const noexcept { return m_svcLog; }
    void* GetConfig() const noexcept { return m_config; }
    void* GetEvent() const noexcept { return m_event; }

protected:
    long StoreEnv(const char16_t* name, const Ze_Variant* value) override;
    long StoreEnvText(const char16_t* name, const char16_t* text) override;

    Ze_VariableList m_envList{1};
    void* m_debug = nullptr;
    void* m_error = nullptr;
    void* m_svcLog = nullptr;
    void* m_config = nullptr;
    void* m_event = nullptr;
};
