// Creating a service through a plug-in library, locally through the
// provider or by the update route, and freeing it.
#include "ze_framecodes.h"
#include "ze_provider.h"
#include "ze_service.h"
#include "ze_svcwrapper.h"

namespace {

// A string argument counts as given when it holds text.
const char16_t* GivenOrNull(const Ze_WString& text) {
    // An empty dir or dll turns into null here, which is how the pointer form of CreateSvc knows
    // it was not given; two empty strings therefore lead to CreateLocally.
    return text.IsEmpty() ? nullptr : static_cast<const char16_t*>(text);
}

Ze_Result NoServiceMade() {
    Ze_Result result;
    result.AddMsg(ZE_FRAME_CREATE_FAILED);
    result.AddMsg(ZE_FRAME_SVC_WRAPPER);
    return result;
}

}  // namespace

Ze_SvcWrapper::~Ze_SvcWrapper() {
    if (m_service != nullptr)
        FreeService();
    m_module.FreeFrameModule();
}

// Clears out the old state ahead of each creation route. Freeing a held service also clears the
// debug handle, so one set earlier survives only in a wrapper without a service.
void Ze_SvcWrapper::Prepare(Ze_Provider* provider, const char16_t* secondName, const char16_t* typeName,
                            const char16_t* key, int isStatic) {
    // A held service goes first, so that what is stored below survives it.
    if (m_service != nullptr)
        FreeService();
    m_provider = provider;
    m_isStatic = isStatic;
    m_typeName = typeName;
    m_key = key;
    m_secondName = secondName;
    // A library can be held without a service, after a creation that loaded it but got no object;
    // FreeService was not run above in that case.
    if (m_module.GetHandle() != nullptr)
        m_module.FreeFrameModule();
}

Ze_Result Ze_SvcWrapper::CreateFromLibrary(const char16_t* dir, const char16_t* dll, long version) {
    Ze_Result result = m_module.LoadFrameModule(dir, dll, static_cast<int>(version));
    if (result.GetLastCode() != 0) {
        result.AddMsg(ZE_FRAME_CREATE_FAILED);
        result.AddMsg(ZE_FRAME_SVC_WRAPPER);
        return result;
    }
    // The library hands back an untyped pointer and the cast checks nothing, so the type name has
    // to stand for a class derived from Ze_Service.
    m_service = static_cast<Ze_Service*>(m_module.CreateFrameObject(m_typeName, m_secondName));
    return m_service == nullptr ? NoServiceMade() : result;
}

Ze_Result Ze_SvcWrapper::CreateLocally() {
    Ze_Result result;
    if (m_provider != nullptr) {
        Ze_Service* made = nullptr;
        result = m_provider->CreateLocalService(m_secondName, m_typeName, made);
        if (result.GetLastCode() == 0)
            m_service = made;
    }
    // No provider, a failure, or a success that made nothing.
    if (m_service == nullptr)
        result.AddMsg(ZE_FRAME_SVC_WRAPPER);
    return result;
}

// Sets the debug handle ahead of InitObject so the service has it while it initialises. If
// InitObject fails, the service stays held and the caller gets the failure.
Ze_Result Ze_SvcWrapper::InitHeldService(bool withNames) {
    m_service->SetDebug(m_debug);
    if (!withNames)
        return m_service->InitObject(m_provider);
    return m_service->InitObject(m_provider, m_key, m_typeName);
}

Ze_Result Ze_SvcWrapper::CreateSvc(Ze_Provider* provider, const char16_t* dir, const char16_t* dll,
                                   const char16_t* secondName, const char16_t* typeName, long version,
                                   const char16_t* key, int isStatic) {
    Prepare(provider, secondName, typeName, key, isStatic);
    const Ze_Result made = (dir != nullptr || dll != nullptr) ? CreateFromLibrary(dir, dll, version) : CreateLocally();
    // Messages gathered while making the service are returned only when there is none; otherwise
    // the caller gets the result of InitObject alone.
    if (m_service == nullptr)
        return made;
    return InitHeldService(true);
}

Ze_Result Ze_SvcWrapper::CreateSvc(Ze_Provider* provider, const Ze_WString& dir, const Ze_WString& dll,
                                   const Ze_WString& secondName, const Ze_WString& typeName, long version,
                                   const Ze_WString& key, int isStatic) {
    return CreateSvc(provider, GivenOrNull(dir), GivenOrNull(dll), static_cast<const char16_t*>(secondName),
                     static_cast<const char16_t*>(typeName), version, static_cast<const char16_t*>(key), isStatic);
}

Ze_Result Ze_SvcWrapper::CreateSvc(Ze_Provider* provider, Ze_SvcWrapper* other, const char16_t* secondName,
                                   const char16_t* typeName, const char16_t* key, int isStatic) {
    Prepare(provider, secondName, typeName, key, isStatic);
    // Prepare has freed this wrapper's own library by now, so passing the wrapper itself as other
    // ends here as well.
    if (other == nullptr || other->m_module.GetHandle() == nullptr) {
        Ze_Result result;
        result.AddMsg(ZE_FRAME_SVC_WRAPPER);
        return result;
    }
    // The object comes from the other wrapper's library while this m_module stays empty, so
    // FreeService ends it with delete, and the other library must stay loaded until then.
    m_service = static_cast<Ze_Service*>(other->m_module.CreateFrameObject(m_typeName, m_secondName));
    if (m_service == nullptr)
        return NoServiceMade();
    return InitHeldService(true);
}

Ze_Result Ze_SvcWrapper::CreateThroughUpdateRoute(const char16_t* dir, const char16_t* dll, const char16_t* downloadDir,
                                                  long version, bool withNames) {
    Ze_Result result = m_module.LoadFrameModule2(dir, dll, downloadDir, static_cast<int>(version));
    if (result.GetLastCode() != 0) {
        result.AddMsg(ZE_FRAME_CREATE_FAILED);
        return result;
    }
    m_service = static_cast<Ze_Service*>(m_module.CreateFrameObject(m_typeName, m_secondName));
    if (m_service == nullptr)
        return Ze_Result().AddMsg(ZE_FRAME_CREATE_FAILED);
    return InitHeldService(withNames);
}

Ze_Result Ze_SvcWrapper::CreateSvc2(Ze_Provider* provider, const char16_t* dir, const char16_t* dll,
                                    const char16_t* secondName, const char16_t* typeName, const char16_t* downloadDir,
                                    long version, const char16_t* key, int isStatic) {
    Prepare(provider, secondName, typeName, key, isStatic);
    return CreateThroughUpdateRoute(dir, dll, downloadDir, version, true);
}

Ze_Result Ze_SvcWrapper::CreateSvc2(Ze_Provider* provider, const Ze_WString& dir, const Ze_WString& dll,
                                    const Ze_WString& secondName, const Ze_WString& typeName,
                                    const Ze_WString& downloadDir, long version, const Ze_WString& key, int isStatic) {
    Prepare(provider, secondName, typeName, key, isStatic);
    // Passing false hands the service just the provider; key and type name stay in the wrapper,
    // where the list looks them up.
    return CreateThroughUpdateRoute(dir, dll, downloadDir, version, false);
}

Ze_Result Ze_SvcWrapper::FreeService() {
    if (m_service != nullptr) {
        Ze_Service* service = m_service;
        // Cleared before FreeObject, so a call back into the wrapper meanwhile finds no service
        // and cannot free it a second time.
        m_service = nullptr;
        service->FreeObject();
        // A return of 1 means the library destroyed the object; with other values, or no library,
        // it is deleted here.
        const bool takenByLibrary =
            m_module.GetHandle() != nullptr && m_module.FreeFrameObject(m_secondName, service) == 1;
        if (!takenByLibrary)
            delete service;
    }
    // Unloaded last, because the code of a service made by this library, its destructor included,
    // lives there.
    if (m_module.GetHandle() != nullptr)
        m_module.FreeFrameModule();
    m_provider = nullptr;
    m_debug = nullptr;
    return Ze_Result();
}

void Ze_SvcWrapper::SetDebug(void* handle) {
    if (handle == nullptr)
        return;
    // Kept even with no service held, since InitHeldService passes it to the next one; a null
    // handle is ignored and leaves the earlier one in place.
    m_debug = handle;
    if (m_service != nullptr)
        m_service->SetDebug(handle);
}

void Ze_SvcWrapper::SetError(void* handle) {
    if (handle == nullptr)
        return;
    m_error = handle;
    if (m_service != nullptr)
        m_service->SetError(handle);
}

void Ze_SvcWrapper::SetSvcLog(void* handle) {
    if (handle == nullptr)
        return;
    m_svcLog = handle;
    if (m_service != nullptr)
        m_service->SetSvcLog(handle);
}
