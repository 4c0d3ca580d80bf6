// The base class of every service: an object with a set-up and a tear-down
// hook that a provider creates by library, type name and key.
#pragma once

#include "ze_result.h"
#include "ze_string.h"

class Ze_Provider;

class Ze_Service {
public:
    Ze_Service() noexcept = default;
    Ze_Service(const Ze_Service&) = delete;
    Ze_Service& operator=(const Ze_Service&) = delete;
    // Runs no tear-down hook: FreeObject does.
    virtual ~Ze_Service();

    // Stores the three, then runs InitService and answers its result.
    [[nodiscard]] virtual Ze_Result InitObject(Ze_Provider* provider, const char16_t* key, const char16_t* typeName);
    // Stores the provider only, then runs InitService.
    [[nodiscard]] virtual Ze_Result InitObject(Ze_Provider* provider);
    // Runs FreeService (its result dropped), empties the names and forgets
    // the provider.
    virtual Ze_Result FreeObject();

    // Stored as given, null included.
    void SetDebug(void* handle) noexcept { m_debug = handle; }
    void SetError(void* handle) noexcept { m_error = handle; }
    void SetSvcLog(void* handle) noexcept { m_svcLog = handle; }
    void* GetDebug() const noexcept { return m_debug; }
    void* GetError() const noexcept { return m_error; }
    void* GetSvcLog() const noexcept { return m_svcLog; }

    const Ze_WString& GetKey() const noexcept { return m_key; }
    const Ze_WString& GetTypeName() const noexcept { return m_typeName; }
    Ze_Provider* GetProvider() const noexcept { return m_provider; }
    const Ze_Result& GetResult() const noexcept { return m_result; }

protected:
    // Set-up and tear-down hooks of derived services; success here.
    virtual Ze_Result InitService();
    virtual Ze_Result FreeService();

    Ze_WString m_key;
    Ze_WString m_typeName;
    Ze_Provider* m_provider = nullptr;
    Ze_Result m_result;
    void* m_debug = nullptr;
    void* m_error = nullptr;
    void* m_svcLog = nullptr;
};
