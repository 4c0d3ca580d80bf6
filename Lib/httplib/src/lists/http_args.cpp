// Ze_HttpArgs, its element handler and Ze_HttpArgsList.
#include <new>
#include <utility>

#include "ze_httpargs.h"
#include "ze_text.h"

namespace {

// Keeps argument records, each an ID with a reference text, two expressions and two use flags, in
// an object list that finds them by ID. The list base gets a handler that builds, destroys, copies
// and compares records in memory the handler does not own. Setters by ID go through Writable,
// which finds the record or adds one, and then report its index. Reads go through the
// range-checked GetItems, so a missing record gives a null pointer, an empty text or 0. Copies of
// a list share their records, so changes are made through GetSafeItems.
constexpr int kArgsPerChunk = 128;
// Stands in for a missing record. operator[] returns a reference to it, so it has to outlive the
// call.
const Ze_HttpArgs kEmptyArgs;

}  // namespace

Ze_HttpArgsHandler Ze_HttpArgs::_ZeHttpArgsHandler;

Ze_HttpArgsHandler::Ze_HttpArgsHandler()
    : Ze_ListObjHandler("Ze_HttpArgs", static_cast<int>(sizeof(Ze_HttpArgs)), kArgsPerChunk) {}

// Constructs the record in memory the caller provides. _FreeItem is the counterpart: it runs the
// destructor and leaves the memory to its owner.
void* Ze_HttpArgsHandler::_InitItem(void* memory) {
    return new (memory) Ze_HttpArgs();
}

void Ze_HttpArgsHandler::_FreeItem(void* element) {
    static_cast<Ze_HttpArgs*>(element)->~Ze_HttpArgs();
}

// The target must already be a constructed record, because Set assigns to its existing strings.
void Ze_HttpArgsHandler::_AssignItem(void* dst, const void* src) {
    static_cast<Ze_HttpArgs*>(dst)->Set(*static_cast<const Ze_HttpArgs*>(src));
}

int Ze_HttpArgsHandler::_CompareItem(const void* element, const void* key) {
    return static_cast<const Ze_HttpArgs*>(element)->Compare(*static_cast<const Ze_HttpArgs*>(key));
}

// ---- Ze_HttpArgs

Ze_HttpArgs& Ze_HttpArgs::operator=(const Ze_HttpArgs& other) {
    Set(other);
    return *this;
}

void Ze_HttpArgs::Clear() {
    m_id.Empty();
    m_ref.Empty();
    m_preExpr.Empty();
    m_sendExpr.Empty();
}

// operator= and the list handler both copy through here, so a new field has to be added here to be
// copied by either.
void Ze_HttpArgs::Set(const Ze_HttpArgs& other) {
    if (&other == this)
        return;
    m_id = other.m_id;
    m_ref = other.m_ref;
    m_preExpr = other.m_preExpr;
    m_sendExpr = other.m_sendExpr;
    m_preUse = other.m_preUse;
    m_sendUse = other.m_sendUse;
}

namespace {

// A null text or a length of 0 leaves the field empty; other lengths, negative ones included, are
// passed on to Set. The field is emptied first, so the text must not point into it.
void StoreText(Ze_WString& field, const char16_t* text, int length) {
    field.Empty();
    if (text != nullptr && length != 0)
        field.Set(text, length);
}

}  // namespace

void Ze_HttpArgs::SetId(const char16_t* text, int length) {
    StoreText(m_id, text, length);
}
void Ze_HttpArgs::SetRef(const char16_t* text, int length) {
    StoreText(m_ref, text, length);
}
void Ze_HttpArgs::SetPreExpr(const char16_t* text, int length) {
    StoreText(m_preExpr, text, length);
}
void Ze_HttpArgs::SetSendExpr(const char16_t* text, int length) {
    StoreText(m_sendExpr, text, length);
}

// The first differing text decides, in the order ID, pre expression, send expression, reference.
// The use flags take no part, so records that differ only in them compare as equal.
int Ze_HttpArgs::Compare(const Ze_HttpArgs& other) const {
    for (auto [mine, theirs] : {std::pair{&m_id, &other.m_id},
                                {&m_preExpr, &other.m_preExpr},
                                {&m_sendExpr, &other.m_sendExpr},
                                {&m_ref, &other.m_ref}}) {
        if (const int order = ze_strcmpW(*mine, *theirs); order != 0)
            return order;
    }
    return 0;
}

int Ze_HttpArgs::CompareID(const char16_t* text) const {
    return ze_strcmpW(m_id, text);
}

// ---- Ze_HttpArgsList

Ze_HttpArgsList::Ze_HttpArgsList() : Ze_ObjList(&Ze_HttpArgs::_ZeHttpArgsHandler) {}

// Returns the first match or -1, which the index-based calls below treat as no record. It compares
// with ze_stricmpW, unlike CompareID, which uses ze_strcmpW.
int Ze_HttpArgsList::FindId(const char16_t* id) const {
    for (int i = 0; i < Count(); ++i) {
        if (ze_stricmpW(static_cast<const Ze_HttpArgs*>(Ze_ObjList::GetItem(i))->GetId(), id) == 0)
            return i;
    }
    return -1;
}

// Returns the record for the ID, adding one that has just the ID if there is none. The pointer is
// to the list's own element, not to the local record, which ends with its block. If Add reports a
// negative index, GetSafeItems gives null, and the callers turn that into -1.
Ze_HttpArgs* Ze_HttpArgsList::Writable(const Ze_WString& id) {
    int at = FindId(id);
    if (at < 0) {
        Ze_HttpArgs fresh;
        fresh.SetId(id);
        at = Add(&fresh);
    }
    return GetSafeItems(at);
}

// Changes just the reference text, so the expressions and flags of an existing record stay.
int Ze_HttpArgsList::AddArg(const Ze_WString& id, const Ze_WString& ref) {
    Ze_HttpArgs* record = Writable(id);
    if (record == nullptr)
        return -1;
    record->SetRef(ref);
    return FindId(id);
}

// Overwrites everything but the ID, so an existing record keeps the ID it was first added with.
int Ze_HttpArgsList::AddArg(const Ze_WString& id, const Ze_WString& pre, const Ze_WString& send, const Ze_WString& ref,
                            int preUse, int sendUse) {
    Ze_HttpArgs* record = Writable(id);
    if (record == nullptr)
        return -1;
    record->SetPreExpr(pre);
    record->SetSendExpr(send);
    record->SetRef(ref);
    record->SetPreUse(preUse);
    record->SetSendUse(sendUse);
    return FindId(id);
}

// An unknown ID becomes index -1, which the overload below rejects with -1.
int Ze_HttpArgsList::Delete(const char16_t* id) {
    return Delete(FindId(id));
}

int Ze_HttpArgsList::Delete(int index) {
    if (index < 0 || index >= Count())
        return -1;
    Ze_ObjList::Delete(index, 1);
    return index;
}

// This and the four setters after it create the record when the ID is new. The comma expression
// stores the value first and then yields the record's index.
int Ze_HttpArgsList::SetRef(const Ze_WString& id, const Ze_WString& text) {
    Ze_HttpArgs* record = Writable(id);
    return record == nullptr ? -1 : (record->SetRef(text), FindId(id));
}
int Ze_HttpArgsList::SetPreExpr(const Ze_WString& id, const Ze_WString& text) {
    Ze_HttpArgs* record = Writable(id);
    return record == nullptr ? -1 : (record->SetPreExpr(text), FindId(id));
}
int Ze_HttpArgsList::SetSendExpr(const Ze_WString& id, const Ze_WString& text) {
    Ze_HttpArgs* record = Writable(id);
    return record == nullptr ? -1 : (record->SetSendExpr(text), FindId(id));
}
int Ze_HttpArgsList::SetPreUse(const Ze_WString& id, int flag) {
    Ze_HttpArgs* record = Writable(id);
    return record == nullptr ? -1 : (record->SetPreUse(flag), FindId(id));
}
int Ze_HttpArgsList::SetSendUse(const Ze_WString& id, int flag) {
    Ze_HttpArgs* record = Writable(id);
    return record == nullptr ? -1 : (record->SetSendUse(flag), FindId(id));
}

// An index out of range, such as the -1 from a failed FindId, gives the empty record. The text
// getters below rely on this and need no check of their own.
const Ze_HttpArgs& Ze_HttpArgsList::operator[](int index) const {
    const Ze_HttpArgs* record = GetItems(index);
    return record != nullptr ? *record : kEmptyArgs;
}
const Ze_HttpArgs* Ze_HttpArgsList::GetItems(const char16_t* id) const {
    return GetItems(FindId(id));
}
const Ze_HttpArgs* Ze_HttpArgsList::GetItems(int index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return static_cast<const Ze_HttpArgs*>(Ze_ObjList::GetItem(index));
}
Ze_HttpArgs* Ze_HttpArgsList::GetSafeItems(const char16_t* id) {
    return GetSafeItems(FindId(id));
}
// Use this one for changes: the pointer comes from the list's GetSafeItem, since the records may
// be shared with a copy of the list.
Ze_HttpArgs* Ze_HttpArgsList::GetSafeItems(int index) {
    if (index < 0 || index >= Count())
        return nullptr;
    return static_cast<Ze_HttpArgs*>(Ze_ObjList::GetSafeItem(index, 0));
}

const Ze_WString& Ze_HttpArgsList::GetId(int index) const {
    return (*this)[index].GetId();
}
const Ze_WString& Ze_HttpArgsList::GetRef(int index) const {
    return (*this)[index].GetRef();
}
const Ze_WString& Ze_HttpArgsList::GetRef(const char16_t* id) const {
    return (*this)[FindId(id)].GetRef();
}
const Ze_WString& Ze_HttpArgsList::GetPreExpr(int index) const {
    return (*this)[index].GetPreExpr();
}
const Ze_WString& Ze_HttpArgsList::GetPreExpr(const char16_t* id) const {
    return (*this)[FindId(id)].GetPreExpr();
}
const Ze_WString& Ze_HttpArgsList::GetSendExpr(int index) const {
    return (*this)[index].GetSendExpr();
}
const Ze_WString& Ze_HttpArgsList::GetSendExpr(const char16_t* id) const {
    return (*this)[FindId(id)].GetSendExpr();
}
// A missing record reads as 0 here, stated outright rather than taken from the empty record's
// flag.
int Ze_HttpArgsList::GetPreUse(int index) const {
    const Ze_HttpArgs* record = GetItems(index);
    return record != nullptr ? record->GetPreUse() : 0;
}
int Ze_HttpArgsList::GetPreUse(const char16_t* id) const {
    return GetPreUse(FindId(id));
}
int Ze_HttpArgsList::GetSendUse(int index) const {
    const Ze_HttpArgs* record = GetItems(index);
    return record != nullptr ? record->GetSendUse() : 0;
}
int Ze_HttpArgsList::GetSendUse(const char16_t* id) const {
    return GetSendUse(FindId(id));
}

// A record whose ID is already present is overwritten, not doubled: A and B with B and C appended
// give three records, B holding the appended values. Returns the new count.
int Ze_HttpArgsList::Append(const Ze_HttpArgsList& other) {
    const Ze_HttpArgsList source = other;  // shares, so appending to oneself is safe
    for (int i = 0; i < source.Count(); ++i) {
        // The reference is into the local copy, so it stays valid while AddArg changes this list.
        const Ze_HttpArgs& r = source[i];
        AddArg(r.GetId(), r.GetPreExpr(), r.GetSendExpr(), r.GetRef(), r.GetPreUse(), r.GetSendUse());
    }
    return Count();
}
