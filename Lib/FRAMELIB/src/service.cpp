// The service base class: initialisation with its provider and names, and
// freeing.
#include "ze_service.h"

// Stores the provider and, in the longer form, key and type name before calling InitService, so
// that step can already read them. FreeObject goes the other way: FreeService runs first, then the
// fields are cleared.
Ze_Service::~Ze_Service() = default;

Ze_Result Ze_Service::InitObject(Ze_Provider* provider, const char16_t* key, const char16_t* typeName) {
    m_provider = provider;
    m_key = key;
    m_typeName = typeName;
    return InitService();
}

Ze_Result Ze_Service::InitObject(Ze_Provider* provider) {
    m_provider = provider;
    return InitService();
}

Ze_Result Ze_Service::FreeObject() {
    FreeService();
    m_key.Empty();
    m_typeName.Empty();
    m_provider = nullptr;
    return Ze_Result();
}

Ze_Result Ze_Service::InitService() {
    return Ze_Result();
}

Ze_Result Ze_Service::FreeService() {
    return Ze_Result();
}
