// The owner of one service together with the library it came from, and the
// list in which providers keep their wrappers.
#pragma once

#include "ze_module.h"
#include "ze_objlist.h"
#include "ze_result.h"
#include "ze_string.h"

class Ze_Provider;
class Ze_Service;

// Wrappers live in the pool "Ze_SvcWrapper". A wrapper can't be copied:
// assigning one list entry to another does nothing.
class Ze_SvcWrapperHandler : public Ze_ListObjHandler {
public:
    Ze_SvcWrapperHandler();
    void* _InitItem(void* memory) override;
    void _FreeItem(void* element) override;
    void _AssignItem(void* dst, const void* src) override;
    // 0 when type names and keys are equal without regard to case (null
    // equal to empty), else -1; a missing side orders first.
    int _CompareItem(const void* element, const void* key) override;
};

class Ze_SvcWrapper {
public:
    Ze_SvcWrapper() noexcept = default;
    Ze_SvcWrapper(const Ze_SvcWrapper&) = delete;
    Ze_SvcWrapper& operator=(const Ze_SvcWrapper&) = delete;
    // Frees the held service, then unloads the library.
    virtual ~Ze_SvcWrapper();

    // Loads dll from dir (when either is given) and makes the service there
    // by typeName; with neither, the provider's CreateLocalService makes it.
    // The service is then initialised with provider, key and typeName, and
    // its result is answered; the service stays held even when that fails.
    [[nodiscard]] virtual Ze_Result CreateSvc(Ze_Provider* provider, const Ze_WString& dir, const Ze_WString& dll,
                                              const Ze_WString& secondName, const Ze_WString& typeName, long version,
                                              const Ze_WString& key, int isStatic);
    // Makes the service in the library of another wrapper, which must stay
    // alive (and keep its library) as long as this wrapper holds the service.
    [[nodiscard]] virtual Ze_Result CreateSvc(Ze_Provider* provider, Ze_SvcWrapper* other, const char16_t* secondName,
                                              const char16_t* typeName, const char16_t* key, int isStatic);
    [[nodiscard]] virtual Ze_Result CreateSvc(Ze_Provider* provider, const char16_t* dir, const char16_t* dll,
                                              const char16_t* secondName, const char16_t* typeName, long version,
                                              const char16_t* key, int isStatic);
    // The library's update route; the string form initialises the service
    // with the provider only.
    [[nodiscard]] virtual Ze_Result CreateSvc2(Ze_Provider* provider, const Ze_WString& dir, const Ze_WString& dll,
                                               const Ze_WString& secondName, const Ze_WString& typeName,
                                               const Ze_WString& downloadDir, long version, const Ze_WString& key,
                                               int isStatic);
    [[nodiscard]] virtual Ze_Result CreateSvc2(Ze_Provider* provider, const char16_t* dir, const char16_t* dll,
                                               const char16_t* secondName, const char16_t* typeName,
                                               const char16_t* downloadDir, long version, const char16_t* key,
                                               int isStatic);
    // Tears the service down and frees it (through the library's free export
    // when it has one), then unloads the library.
    virtual Ze_Result FreeService();

    int IsInited() const noexcept { return m_service != nullptr ? 1 : 0; }
    Ze_Service* GetService() const noexcept { return m_service; }
    int IsStatic() const noexcept { return m_isStatic; }
    const Ze_WString& GetTypeName() const noexcept { return m_typeName; }
    const Ze_WString& GetSecondName() const noexcept { return m_secondName; }
    const Ze_WString& GetKey() const noexcept { return m_key; }
    Ze_Provider* GetProvider() const noexcept { return m_provider; }
    const Ze_Module& GetModule() const noexcept { return m_module; }

    // A non-null handle is stored and handed to the held service; null is
    // ignored.
    void SetDebug(void* handle);
    void SetError(void* handle);
    void SetSvcLog(void* handle);
    void* GetDebug() const noexcept { return m_debug; }
    void* GetError() const noexcept { return m_error; }
    void* GetSvcLog() const noexcept { return m_svcLog; }

    // Build a default wrapper in given memory, and destroy one in place.
    static void InitWithMemory(Ze_SvcWrapper* p);
    static void FreeWithMemory(Ze_SvcWrapper* p);

    static Ze_SvcWrapperHandler _ZeSvcWrapperHandler;

private:
    void Prepare(Ze_Provider* provider, const char16_t* secondName, const char16_t* typeName, const char16_t* key,
                 int isStatic);
    [[nodiscard]] Ze_Result CreateFromLibrary(const char16_t* dir, const char16_t* dll, long version);
    [[nodiscard]] Ze_Result CreateLocally();
    [[nodiscard]] Ze_Result CreateThroughUpdateRoute(const char16_t* dir, const char16_t* dll,
                                                     const char16_t* downloadDir, long version, bool withNames);
    Ze_Result InitHeldService(bool withNames);

    Ze_Service* m_service = nullptr;
    int m_isStatic = 0;
    Ze_WString m_typeName;
    Ze_WString m_secondName;
    Ze_WString m_key;
    Ze_Provider* m_provider = nullptr;
    Ze_Module m_module;
    void* m_debug = nullptr;
    void* m_error = nullptr;
    void* m_svcLog = nullptr;
};

// Unsorted; entries are made empty and filled through GetSafeItem. The
// list never shares its entries with a copy.
class Ze_SvcWrapperList : public Ze_ObjList {
public:
    Ze_SvcWrapperList() noexcept;
    Ze_SvcWrapperList(const Ze_SvcWrapperList&) = delete;
    Ze_SvcWrapperList& operator=(const Ze_SvcWrapperList&) = delete;

    // The wrapper at the index, or a shared empty wrapper when there is none.
    Ze_SvcWrapper& operator[](long index);
    const Ze_SvcWrapper* GetItem(long index) const;
    Ze_SvcWrapper* GetSafeItem(long index);
    // Index of the wrapper with this type name and key (case ignored), -1.
    long FindService(const char16_t* typeName, const char16_t* key) const;
};
