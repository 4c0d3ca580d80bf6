// The pooled element handler of worker wrappers and the list that keeps
// them by name.
#include <new>

#include "ze_text.h"
#include "ze_workwrapper.h"

// Keeps worker wrappers in a pooled list and finds them by name. The static handler builds a
// wrapper with placement new in memory it is handed and ends it with a bare destructor call, so
// releasing that memory is left to its caller. Bad indexes are caught by GetSafeItem, which
// operator[] builds on.
Ze_WorkWrapperHandler Ze_WorkWrapper::_Ze_WorkWrapperHandler;

Ze_WorkWrapperHandler::Ze_WorkWrapperHandler()
    : Ze_ListObjHandler("Ze_WorkWrapper", static_cast<int>(sizeof(Ze_WorkWrapper)), 128) {}

void* Ze_WorkWrapperHandler::_InitItem(void* memory) {
    Ze_WorkWrapper::InitWithMemory(static_cast<Ze_WorkWrapper*>(memory));
    return memory;
}

void Ze_WorkWrapperHandler::_FreeItem(void* element) {
    Ze_WorkWrapper::FreeWithMemory(static_cast<Ze_WorkWrapper*>(element));
}

void Ze_WorkWrapperHandler::_AssignItem(void*, const void*) {}

int Ze_WorkWrapperHandler::_CompareItem(const void* element, const void* key) {
    const auto* a = static_cast<const Ze_WorkWrapper*>(element);
    const auto* b = static_cast<const Ze_WorkWrapper*>(key);
    if (a == nullptr || b == nullptr)
        return a == b ? 0 : (b == nullptr ? 1 : -1);
    // Different names give -1 in either direction, so the result tells equal from unequal but
    // gives no order.
    return ze_strcmpW(a->GetName(), b->GetName()) == 0 ? 0 : -1;
}

void Ze_WorkWrapper::InitWithMemory(Ze_WorkWrapper* p) {
    if (p != nullptr)
        new (p) Ze_WorkWrapper();
}

void Ze_WorkWrapper::FreeWithMemory(Ze_WorkWrapper* p) {
    if (p != nullptr)
        p->~Ze_WorkWrapper();
}

Ze_WorkWrapperList::Ze_WorkWrapperList() noexcept : Ze_ObjList(&Ze_WorkWrapper::_Ze_WorkWrapperHandler, 0) {}

Ze_WorkWrapper& Ze_WorkWrapperList::operator[](long index) {
    // A miss returns this one object, which all lists share.
    static Ze_WorkWrapper empty;
    Ze_WorkWrapper* wrapper = GetSafeItem(index);
    return wrapper != nullptr ? *wrapper : empty;
}

const Ze_WorkWrapper* Ze_WorkWrapperList::GetItem(long index) const {
    return static_cast<const Ze_WorkWrapper*>(Ze_ObjList::GetItem(static_cast<int>(index)));
}

Ze_WorkWrapper* Ze_WorkWrapperList::GetSafeItem(long index) {
    // Checked as long before the cast: where long has 64 bits, 4294967296 could otherwise turn
    // into index 0.
    if (index < 0 || index >= Count())
        return nullptr;
    return static_cast<Ze_WorkWrapper*>(Ze_ObjList::GetSafeItem(static_cast<int>(index)));
}

// Returns the first match, or -1. The second argument is not looked at, since workers are kept by
// name alone.
long Ze_WorkWrapperList::FindService(const char16_t* name, const char16_t*) const {
    for (int i = 0; i < Count(); ++i) {
        const Ze_WorkWrapper* wrapper = GetItem(i);
        if (wrapper != nullptr && ze_stricmpW(wrapper->GetName(), name) == 0)
            return i;
    }
    return -1;
}
