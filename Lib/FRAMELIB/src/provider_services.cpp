// The provider's services: created through wrappers kept in its own list,
// found along the chain, freed by type name and key or by being dynamic.
#include "ze_framecodes.h"
#include "ze_provider.h"

namespace {

// Adds the provider's own codes after a failed wrapper creation.
Ze_Result CreationFailed(Ze_Result result) {
    result.AddMsg(ZE_FRAME_SVC_ENTRY);
    result.AddMsg(ZE_FRAME_SVC_CREATE);
    return result;
}

}  // namespace

Ze_SvcWrapper* Ze_Provider::AppendServiceEntry(int& index) {
    // The slot is added without a wrapper, and the writable lookup is then asked for the object to
    // fill. If it gives none, the slot is removed again. index goes back to the caller, who needs
    // it to undo the addition when the creation fails.
    index = m_services.Add(nullptr);
    if (index < 0)
        return nullptr;
    Ze_SvcWrapper* wrapper = m_services.GetSafeItem(index);
    if (wrapper == nullptr)
        m_services.Delete(index, 1);
    return wrapper;
}

// Reserves a list entry, lets its wrapper create the service, and removes the entry if that fails,
// so the list keeps no wrapper without a service. out is set only on success and otherwise keeps
// the caller's value.
Ze_Result Ze_Provider::CreateFrameService(const char16_t* dir, const char16_t* dll, const char16_t* secondName,
                                          const char16_t* typeName, long version, const char16_t* key,
                                          Ze_SvcWrapper*& out, int isStatic) {
    int index = -1;
    Ze_SvcWrapper* wrapper = AppendServiceEntry(index);
    if (wrapper == nullptr)
        return Ze_Result().AddMsg(ZE_FRAME_SVC_ENTRY);
    Ze_WString library;
    // The library name gets a trailing U, so that abc becomes abcU. A null dll is passed on as
    // null and does not turn into the bare suffix.
    if (dll != nullptr) {
        library = dll;
        library += u'U';
    }
    const Ze_Result created =
        wrapper->CreateSvc(this, dir, dll != nullptr ? static_cast<const char16_t*>(library) : nullptr, secondName,
                           typeName, version, key, isStatic);
    if (created.GetLastCode() != 0) {
        // Ends the use of wrapper, which belonged to this entry. The messages needed afterwards
        // are already held in created.
        m_services.Delete(index, 1);
        return CreationFailed(created);
    }
    out = wrapper;
    return Ze_Result();
}

Ze_Result Ze_Provider::CreateFrameService(Ze_Provider* other, const char16_t* secondName, const char16_t* typeName,
                                          const char16_t* key, Ze_SvcWrapper*& out, int isStatic) {
    // This lookup also climbs the parents of other, so the holder may belong to a provider further
    // up. It comes before the new entry is reserved, so a missing holder leaves nothing to undo.
    Ze_SvcWrapper* holder = other != nullptr ? other->GetFrameService(typeName, key) : nullptr;
    if (holder == nullptr) {
        Ze_Result result;
        result.AddMsg(ZE_FRAME_SVC_NO_OTHER);
        result.AddMsg(ZE_FRAME_SVC_CREATE);
        return result;
    }
    int index = -1;
    Ze_SvcWrapper* wrapper = AppendServiceEntry(index);
    if (wrapper == nullptr)
        return Ze_Result().AddMsg(ZE_FRAME_SVC_ENTRY);
    // The holder of the existing service takes the place of a directory, library name and version,
    // while the new wrapper still belongs to this provider's list.
    const Ze_Result created = wrapper->CreateSvc(this, holder, secondName, typeName, key, isStatic);
    if (created.GetLastCode() != 0) {
        m_services.Delete(index, 1);
        return CreationFailed(created);
    }
    out = wrapper;
    return Ze_Result();
}

Ze_Result Ze_Provider::CreateFrameService2(const char16_t* dir, const char16_t* dll, const char16_t* secondName,
                                           const char16_t* typeName, const char16_t* downloadDir, long version,
                                           const char16_t* key, Ze_SvcWrapper*& out, int isStatic) {
    int index = -1;
    Ze_SvcWrapper* wrapper = AppendServiceEntry(index);
    if (wrapper == nullptr)
        return Ze_Result().AddMsg(ZE_FRAME_SVC_ENTRY);
    // Here dll is passed on as given, without the U that CreateFrameService appends.
    Ze_Result created = wrapper->CreateSvc2(this, dir, dll, secondName, typeName, downloadDir, version, key, isStatic);
    if (created.GetLastCode() != 0) {
        m_services.Delete(index, 1);
        // Unlike the other two forms, this one clears out when the wrapper's creation fails, so no
        // earlier pointer is left in it.
        out = nullptr;
        created.AddMsg(ZE_FRAME_SVC_CREATE);
        return created;
    }
    out = wrapper;
    return created;
}

Ze_Result Ze_Provider::CreateLocalService(const char16_t*, const char16_t*, Ze_Service*&) {
    return Ze_Result();
}

Ze_Result Ze_Provider::FreeFrameService(const char16_t* typeName, const char16_t* key) {
    // Only the own list is searched. A service that GetFrameService finds through a parent must be
    // freed at that parent.
    const long index = m_services.FindService(typeName, key);
    if (index < 0)
        return Ze_Result().AddMsg(ZE_FRAME_SVC_NOT_FOUND, key);
    if (m_services.Delete(static_cast<int>(index), 1) < 0)
        return Ze_Result().AddMsg(ZE_FRAME_SVC_DELETE, key);
    return Ze_Result();
}

Ze_Result Ze_Provider::FreeDynamicService() {
    // Runs from the end because a deletion moves the later entries down. If entries 1 and 2 of
    // three are to go, the order 2, 1, 0 meets each of them, while counting up would delete 1,
    // move 2 into its place and step past it.
    for (int i = m_services.Count() - 1; i >= 0; --i) {
        const Ze_SvcWrapper* wrapper = m_services.GetItem(i);
        // Only a value of exactly 1 keeps a service. Empty entries and those with any other value
        // are removed.
        if (wrapper == nullptr || wrapper->IsStatic() != 1)
            m_services.Delete(i, 1);
    }
    return Ze_Result();
}

Ze_SvcWrapper* Ze_Provider::GetFrameService(const char16_t* typeName, const char16_t* key) {
    const long index = m_services.FindService(typeName, key);
    // An own service hides one with the same type name and key in a parent. The wrapper stays the
    // property of the provider whose list holds it.
    if (index >= 0)
        return m_services.GetSafeItem(index);
    return m_parent != nullptr ? m_parent->GetFrameService(typeName, key) : nullptr;
}
