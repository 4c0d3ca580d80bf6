// Ze_VariantList and the element handler behind it.
#include <new>

#include "ze_variant.h"

// ---- handler

// The handler lives in static storage, so threads may keep stocks of its
// pool's slots: values are made and freed by the million.
Ze_VariantHandler::Ze_VariantHandler() : Ze_ListObjHandler("Ze_Variant", sizeof(Ze_Variant), 256) {
    GetPool()->UseThreadStocks();
    GetPool()->BuildsElementsWhole();  // _InitItem fills the whole value
}

// Works on raw slot memory: the slot must hold no live value when this runs, and _FreeItem is the
// matching end of that value's life.
void* Ze_VariantHandler::_InitItem(void* memory) {
    Ze_Variant::InitWithMemory(static_cast<Ze_Variant*>(memory));
    return memory;
}

void Ze_VariantHandler::_FreeItem(void* element) {
    Ze_Variant::FreeWithMemory(static_cast<Ze_Variant*>(element));
}

// Runs Set on dst, so dst must already be a constructed value, not a raw slot.
void Ze_VariantHandler::_AssignItem(void* dst, const void* src) {
    static_cast<Ze_Variant*>(dst)->Set(*static_cast<const Ze_Variant*>(src));
}

// Answers -1 whatever it is given, so a comparison through this handler never reports a match.
int Ze_VariantHandler::_CompareItem(const void* /*element*/, const void* /*key*/) {
    return -1;
}

// ---- list

Ze_VariantList::Ze_VariantList() noexcept : Ze_ObjList(&Ze_Variant::_ZeVariantHandler, 0) {}

Ze_VariantList::Ze_VariantList(const Ze_VariantList& other) noexcept : Ze_ObjList(other) {}

Ze_VariantList::~Ze_VariantList() = default;

int Ze_VariantList::Set(int i, const Ze_Variant& value, int create) {
    return Ze_ObjList::Set(i, &value, create);
}

int Ze_VariantList::Set(int i, const Ze_Variant* value, int create) {
    return Ze_ObjList::Set(i, value, create);
}

// The list is handed the caller's own pointer, not a reference to a value as in Set; the const is
// cast away only because the base class takes a plain pointer.
int Ze_VariantList::SetLink(int i, const Ze_Variant* item, int create) {
    return Ze_ObjList::SetLink(i, const_cast<Ze_Variant*>(item), create);
}

int Ze_VariantList::Add(const Ze_Variant& value) {
    return Ze_ObjList::Add(&value);
}

int Ze_VariantList::Insert(int i, const Ze_Variant& value) {
    return Ze_ObjList::Insert(i, &value);
}

int Ze_VariantList::AddLink(const Ze_Variant* item) {
    return Ze_ObjList::AddLink(const_cast<Ze_Variant*>(item));
}

int Ze_VariantList::InsertLink(int i, const Ze_Variant* item) {
    return Ze_ObjList::InsertLink(i, const_cast<Ze_Variant*>(item));
}

const Ze_Variant* Ze_VariantList::GetItem(int i) const {
    return static_cast<const Ze_Variant*>(Ze_ObjList::GetItem(i));
}

// An index without an item yields the shared _ZeNullVariant, so the result can be used without a
// check. Call GetItem where a missing item must be told from an empty one.
const Ze_Variant& Ze_VariantList::GetItemNN(int i) const {
    const Ze_Variant* item = GetItem(i);
    return item != nullptr ? *item : Ze_Variant::_ZeNullVariant;
}

Ze_Variant* Ze_VariantList::GetSafeItem(int i, int create) {
    return static_cast<Ze_Variant*>(Ze_ObjList::GetSafeItem(i, create));
}

// A null other is no request to empty the list: the items stay and the current count is returned.
int Ze_VariantList::Assign(const Ze_VariantList* other) {
    if (other == nullptr)
        return Count();
    return AssignList(*other);
}

int Ze_VariantList::Append(const Ze_VariantList* other) {
    if (other == nullptr)
        return Count();
    return AppendList(*other);
}

Ze_VariantList& Ze_VariantList::operator=(const Ze_VariantList& other) {
    Assign(&other);
    return *this;
}

Ze_VariantList& Ze_VariantList::operator=(const Ze_VariantList* other) {
    Assign(other);
    return *this;
}

Ze_VariantList& Ze_VariantList::operator+=(const Ze_VariantList& other) {
    Append(&other);
    return *this;
}

Ze_VariantList& Ze_VariantList::operator+=(const Ze_VariantList* other) {
    Append(other);
    return *this;
}

// Builds an empty list in storage the caller supplies. The storage must not already hold a live
// list, because nothing is destroyed first.
void Ze_VariantList::InitWithMemory(Ze_VariantList* p) {
    if (p != nullptr)
        ::new (static_cast<void*>(p)) Ze_VariantList();
}

// Ends the list's life but leaves the storage to the caller, who must run InitWithMemory again
// before reusing it.
void Ze_VariantList::FreeWithMemory(Ze_VariantList* p) {
    if (p != nullptr)
        p->~Ze_VariantList();
}
