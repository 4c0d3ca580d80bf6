// The pooled element handler of service wrappers and the list that keeps
// them by type name and key.
#include <new>

#include "ze_svcwrapper.h"
#include "ze_text.h"

// Gives the pooled list what it needs to hold service wrappers: a handler that builds and destroys
// them in memory it is handed, and lookups over them. One static handler serves each
// Ze_SvcWrapperList, whose constructor passes on its address. A wrapper is matched by type name
// and key together, both in _CompareItem and in FindService.
Ze_SvcWrapperHandler Ze_SvcWrapper::_ZeSvcWrapperHandler;

Ze_SvcWrapperHandler::Ze_SvcWrapperHandler()
    : Ze_ListObjHandler("Ze_SvcWrapper", static_cast<int>(sizeof(Ze_SvcWrapper)), 128) {}

void* Ze_SvcWrapperHandler::_InitItem(void* memory) {
    Ze_SvcWrapper::InitWithMemory(static_cast<Ze_SvcWrapper*>(memory));
    return memory;
}

void Ze_SvcWrapperHandler::_FreeItem(void* element) {
    Ze_SvcWrapper::FreeWithMemory(static_cast<Ze_SvcWrapper*>(element));
}

// Copies nothing: a wrapper frees its service when destroyed, so two holding the same pointer
// would free it twice.
void Ze_SvcWrapperHandler::_AssignItem(void*, const void*) {}

int Ze_SvcWrapperHandler::_CompareItem(const void* element, const void* key) {
    const auto* a = static_cast<const Ze_SvcWrapper*>(element);
    const auto* b = static_cast<const Ze_SvcWrapper*>(key);
    if (a == nullptr || b == nullptr)
        return a == b ? 0 : (a == nullptr ? -1 : 1);
    const bool same =
        ze_stricmpW(a->GetTypeName(), b->GetTypeName()) == 0 && ze_stricmpW(a->GetKey(), b->GetKey()) == 0;
    // Says only equal or not: a mismatch in either text gives -1, so the result cannot order
    // wrappers.
    return same ? 0 : -1;
}

void Ze_SvcWrapper::InitWithMemory(Ze_SvcWrapper* p) {
    if (p != nullptr)
        new (p) Ze_SvcWrapper();
}

void Ze_SvcWrapper::FreeWithMemory(Ze_SvcWrapper* p) {
    if (p != nullptr)
        p->~Ze_SvcWrapper();
}

Ze_SvcWrapperList::Ze_SvcWrapperList() noexcept : Ze_ObjList(&Ze_SvcWrapper::_ZeSvcWrapperHandler, 0) {}

Ze_SvcWrapper& Ze_SvcWrapperList::operator[](long index) {
    // Shared by all indexes outside the list, so what a caller stores in it is still there at the
    // next miss.
    static Ze_SvcWrapper empty;
    Ze_SvcWrapper* wrapper = GetSafeItem(index);
    return wrapper != nullptr ? *wrapper : empty;
}

const Ze_SvcWrapper* Ze_SvcWrapperList::GetItem(long index) const {
    return static_cast<const Ze_SvcWrapper*>(Ze_ObjList::GetItem(static_cast<int>(index)));
}

Ze_SvcWrapper* Ze_SvcWrapperList::GetSafeItem(long index) {
    if (index < 0 || index >= Count())
        return nullptr;
    return static_cast<Ze_SvcWrapper*>(Ze_ObjList::GetSafeItem(static_cast<int>(index)));
}

long Ze_SvcWrapperList::FindService(const char16_t* typeName, const char16_t* key) const {
    for (int i = 0; i < Count(); ++i) {
        const Ze_SvcWrapper* wrapper = GetItem(i);
        if (wrapper != nullptr && ze_stricmpW(wrapper->GetTypeName(), typeName) == 0 &&
            ze_stricmpW(wrapper->GetKey(), key) == 0) {
            return i;
        }
    }
    return -1;
}
