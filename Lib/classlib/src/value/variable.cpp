// Variables, their element handler and the lists that find them by id.
#include <new>

#include "ze_text.h"
#include "ze_variable.h"

namespace {

constexpr int kVariablesPerChunk = 64;
// Stands in for a missing entry in GetItemNN, so Id and Var can return references without a null
// check. All failed lookups share it.
const Ze_Variable kEmptyVariable;

// The value stays at its default because _CompareItem looks at the ids only.
Ze_Variable KeyFor(const char16_t* id) {
    Ze_Variable key;
    key.SetId(id, -1);
    return key;
}

}  // namespace

Ze_VariableHandler Ze_Variable::_ZeVariableHandler;

// ---- handler

Ze_VariableHandler::Ze_VariableHandler()
    : Ze_ListObjHandler("Ze_Variable", static_cast<int>(sizeof(Ze_Variable)), kVariablesPerChunk) {}

void* Ze_VariableHandler::_InitItem(void* memory) {
    return new (memory) Ze_Variable();
}

// Ends the variable but leaves its memory alone, matching the placement new in _InitItem.
void Ze_VariableHandler::_FreeItem(void* element) {
    Ze_Variable::FreeWithMemory(static_cast<Ze_Variable*>(element));
}

void Ze_VariableHandler::_AssignItem(void* dst, const void* src) {
    static_cast<Ze_Variable*>(dst)->Set(*static_cast<const Ze_Variable*>(src));
}

// Case is ignored and the value plays no part, so a search for "RATE" finds "Rate" whatever it
// holds.
int Ze_VariableHandler::_CompareItem(const void* element, const void* key) {
    return ze_stricmpW(static_cast<const Ze_Variable*>(element)->Id(), static_cast<const Ze_Variable*>(key)->Id());
}

// ---- variable

Ze_Variable& Ze_Variable::operator=(const Ze_Variable& other) {
    if (&other != this) {
        m_id = other.m_id;
        m_value = other.m_value;
    }
    return *this;
}

int Ze_Variable::operator==(const char16_t* text) const {
    return ze_strcmpW(m_id, text);
}

int Ze_Variable::operator==(const Ze_Variant& value) const {
    return m_value == value;
}

// Stricter than the list's search, since the id must match in case too. The variant comparison
// returns an int, and only exactly 1 counts as equal; any other result makes the variables differ.
int Ze_Variable::operator==(const Ze_Variable& other) const {
    return ze_strcmpW(m_id, other.m_id) == 0 && (m_value == other.m_value) == 1 ? 1 : 0;
}

// Null is accepted and does nothing, as in FreeWithMemory.
void Ze_Variable::InitWithMemory(Ze_Variable* p) {
    if (p != nullptr)
        new (p) Ze_Variable();
}

void Ze_Variable::FreeWithMemory(Ze_Variable* p) {
    if (p != nullptr)
        p->~Ze_Variable();
}

// ---- list

Ze_VariableList::Ze_VariableList(int sorted) : Ze_ObjList(&Ze_Variable::_ZeVariableHandler, sorted) {}
Ze_VariableList::Ze_VariableList(const Ze_VariableList& other) = default;
Ze_VariableList::~Ze_VariableList() = default;

Ze_VariableList& Ze_VariableList::operator=(const Ze_VariableList& other) {
    Assign(&other);
    return *this;
}

Ze_VariableList& Ze_VariableList::operator=(const Ze_VariableList* other) {
    Assign(other);
    return *this;
}

// Null changes nothing and does not clear the list. The operators above go through here and behave
// the same.
int Ze_VariableList::Assign(const Ze_VariableList* other) {
    if (other != nullptr)
        AssignList(*other);
    return Count();
}

int Ze_VariableList::Append(const Ze_VariableList* other) {
    if (other != nullptr)
        AppendList(*other);
    return Count();
}

Ze_VariableList& Ze_VariableList::operator+=(const Ze_VariableList& other) {
    Append(&other);
    return *this;
}

Ze_VariableList& Ze_VariableList::operator+=(const Ze_VariableList* other) {
    Append(other);
    return *this;
}

// Null is answered before a key is built. The other methods that take an id build on this search
// and its negative result for "not found".
int Ze_VariableList::FindId(const char16_t* id) const {
    if (id == nullptr)
        return -1;
    const Ze_Variable key = KeyFor(id);
    return FindItem(&key);
}

// Does not look for an existing variable with the same id; AddVariable is the call that updates
// one in place.
int Ze_VariableList::Add(const Ze_Variable& variable) {
    if (variable.Id().IsEmpty())
        return -1;
    return Ze_ObjList::Add(&variable);
}

int Ze_VariableList::Add(const Ze_Variable* variable) {
    return variable == nullptr ? -1 : Add(*variable);
}

// Refuses null only: the empty id that Add turns away is not checked here. The cast drops const
// before the caller's own pointer goes to the base list.
int Ze_VariableList::AddLink(const Ze_Variable* variable) {
    if (variable == nullptr)
        return -1;
    return Ze_ObjList::AddLink(const_cast<Ze_Variable*>(variable));
}

// Updates the variable if the id is known, otherwise adds it. With "Rate" = 1 in the list, setting
// "RATE" to 2 returns the same index and leaves "Rate" = 2, since only the value is written.
int Ze_VariableList::AddVariable(const Ze_WString& id, const Ze_Variant& value) {
    if (id.IsEmpty())
        return -1;
    const int at = FindId(id);
    if (at < 0)
        return Add(Ze_Variable(id, value));
    Ze_Variable* variable = GetSafeItem(at);
    if (variable == nullptr)
        return -1;
    variable->SetVar(value);
    return at;
}

// A null value is not an error: the shared null variant is stored instead, overwriting what an
// existing variable held.
int Ze_VariableList::AddVariable(const Ze_WString& id, const Ze_Variant* value) {
    return AddVariable(id, value != nullptr ? *value : Ze_Variant::_ZeNullVariant);
}

// Null is caught before a string is made from it; an empty id is refused by the overload called.
int Ze_VariableList::AddVariable(const char16_t* id, const Ze_Variant& value) {
    return id == nullptr ? -1 : AddVariable(Ze_WString(id), value);
}

int Ze_VariableList::AddVariable(const char16_t* id, const Ze_Variant* value) {
    return id == nullptr ? -1 : AddVariable(Ze_WString(id), value);
}

int Ze_VariableList::AddStr(const Ze_WString& id, const Ze_WString& text) {
    if (id.IsEmpty())
        return -1;
    return AddVariable(id, Ze_Variant(text));
}

int Ze_VariableList::AddStr(const Ze_WString& id, const char16_t* text, int len) {
    if (id.IsEmpty())
        return -1;
    return AddVariable(id, Ze_Variant(text, len));
}

// Changes existing entries only. An index outside the list gives -1 and adds nothing, which SetStr
// passes on.
int Ze_VariableList::SetVariant(int index, const Ze_Variant& value) {
    Ze_Variable* variable = GetSafeItem(index);
    if (variable == nullptr)
        return -1;
    variable->SetVar(value);
    return index;
}

int Ze_VariableList::SetStr(int index, const Ze_WString& text) {
    return SetVariant(index, Ze_Variant(text));
}

int Ze_VariableList::SetStr(int index, const char16_t* text, int len) {
    return SetVariant(index, Ze_Variant(text, len));
}

const Ze_Variable* Ze_VariableList::GetItem(int index) const {
    return static_cast<const Ze_Variable*>(Ze_ObjList::GetItem(index));
}

const Ze_Variable* Ze_VariableList::GetItem(const char16_t* id) const {
    return GetItem(FindId(id));
}

const Ze_Variable& Ze_VariableList::GetItemNN(int index) const {
    const Ze_Variable* variable = GetItem(index);
    return variable != nullptr ? *variable : kEmptyVariable;
}

// With three entries, 0 to 2 pass and 3 or -1 gives null. The -1 case is what a failed FindId
// brings in from the overload by id.
Ze_Variable* Ze_VariableList::GetSafeItem(int index) {
    if (index < 0 || index >= Count())
        return nullptr;
    return static_cast<Ze_Variable*>(Ze_ObjList::GetSafeItem(index, 0));
}

Ze_Variable* Ze_VariableList::GetSafeItem(const char16_t* id) {
    return GetSafeItem(FindId(id));
}

const Ze_WString& Ze_VariableList::Id(int index) const {
    return GetItemNN(index).Id();
}

const Ze_Variant& Ze_VariableList::Var(int index) const {
    return GetItemNN(index).Var();
}

// An unknown id gives the empty variable's value, so the result alone does not show whether the
// variable exists.
const Ze_Variant& Ze_VariableList::Var(const char16_t* id) const {
    return GetItemNN(FindId(id)).Var();
}

void Ze_VariableList::InitWithMemory(Ze_VariableList* p) {
    if (p != nullptr)
        new (p) Ze_VariableList();
}

// Destroys the list in place; whoever provided the memory still has to release it.
void Ze_VariableList::FreeWithMemory(Ze_VariableList* p) {
    if (p != nullptr)
        p->~Ze_VariableList();
}

// ---- chain

Ze_VariableListChain::Ze_VariableListChain(Ze_VariableList* first) {
    // A null first list is refused by Add, which leaves the chain empty.
    Add(first);
}

// A list already in the chain keeps its position and its index is returned. This matters because
// position decides which list wins a lookup.
int Ze_VariableListChain::Add(Ze_VariableList* list) {
    if (list == nullptr)
        return -1;
    const int at = IndexOf(list);
    return at >= 0 ? at : Ze_PtrList::Add(list);
}

// Earlier lists hide later ones: with x = 1 in the first list and x = 2, y = 3 in the second, "x"
// gives 1 and "y" gives 3. The pointer leads to the value inside the list's variable, not to a
// copy.
const Ze_Variant* Ze_VariableListChain::GetVar(const char16_t* id) const {
    for (int i = 0; i < Count(); ++i) {
        const Ze_VariableList* list = GetList(i);
        if (list == nullptr)
            continue;
        if (const Ze_Variable* variable = list->GetItem(id))
            return &variable->Var();
    }
    return nullptr;
}

// Searches in the same order as GetVar, so a write lands in the first list that has the id. An id
// found nowhere gives null; no variable is created for it.
Ze_Variant* Ze_VariableListChain::GetSafeVar(const char16_t* id) {
    for (int i = 0; i < Count(); ++i) {
        Ze_VariableList* list = GetList(i);
        if (list == nullptr)
            continue;
        if (Ze_Variable* variable = list->GetSafeItem(id))
            return &variable->Var();
    }
    return nullptr;
}
