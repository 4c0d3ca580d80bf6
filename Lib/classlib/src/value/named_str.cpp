// Named strings, their element handler and the list found by id.
#include <new>

#include "value/keyed_list.h"
#include "ze_namedstr.h"
#include "ze_text.h"

namespace {

constexpr int kPairsPerChunk = 256;
// Handed out by reference whenever a lookup by index or id finds nothing, and compared against
// when a null pair is passed to Compare. It is shared by all such callers, so it has to stay const
// and unchanged.
const Ze_NamedStr kEmptyPair;

// Only the id is filled in, which is enough because _CompareItem reads nothing else of the key.
Ze_NamedStr KeyFor(const char16_t* id) {
    Ze_NamedStr key;
    key.SetId(id, -1);
    return key;
}

}  // namespace

// One handler serves the lists built here: their constructor passes its address to the base list,
// which reaches the element operations below through it.
Ze_NamedStrHandler Ze_NamedStr::_ZeNamedStrHandler;

// ---- Ze_NamedStrHandler

Ze_NamedStrHandler::Ze_NamedStrHandler()
    : Ze_ListObjHandler("Ze_NamedStr", static_cast<int>(sizeof(Ze_NamedStr)), kPairsPerChunk) {}

void* Ze_NamedStrHandler::_InitItem(void* memory) {
    return new (memory) Ze_NamedStr();
}

// Runs the destructor only; the element's memory is not released here.
void Ze_NamedStrHandler::_FreeItem(void* element) {
    Ze_NamedStr::FreeWithMemory(static_cast<Ze_NamedStr*>(element));
}

void Ze_NamedStrHandler::_AssignItem(void* dst, const void* src) {
    static_cast<Ze_NamedStr*>(dst)->Set(*static_cast<const Ze_NamedStr*>(src));
}

// Entries are matched by id alone and ignoring case, so "Name" and "NAME" are the same entry to
// FindId even when their strings differ.
int Ze_NamedStrHandler::_CompareItem(const void* element, const void* key) {
    return ze_stricmpW(static_cast<const Ze_NamedStr*>(element)->Id(), static_cast<const Ze_NamedStr*>(key)->Id());
}

// ---- Ze_NamedStr

void Ze_NamedStr::Set(const Ze_NamedStr& other) {
    if (&other == this)
        return;
    m_id = other.m_id;
    m_str = other.m_str;
}

void Ze_NamedStr::Set(const Ze_WString& id, const Ze_WString& str) {
    m_id = id;
    m_str = str;
}

// The string decides only between equal ids. Case counts here, unlike in the list's own matching,
// so two pairs that FindId treats as one can still compare as different.
int Ze_NamedStr::Compare(const Ze_NamedStr& other) const {
    const int byId = ze_strcmpW(m_id, other.m_id);
    return byId != 0 ? byId : ze_strcmpW(m_str, other.m_str);
}

int Ze_NamedStr::Compare(const Ze_NamedStr* other) const {
    return Compare(other != nullptr ? *other : kEmptyPair);
}

int Ze_NamedStr::operator==(const char16_t* text) const {
    return ze_strcmpW(m_id, text);
}

// Ignores case, as the list's search does; CompareStr below does not.
int Ze_NamedStr::CompareId(const char16_t* text) const {
    return ze_stricmpW(m_id, text);
}

int Ze_NamedStr::CompareStr(const char16_t* text) const {
    return ze_strcmpW(m_str, text);
}

void Ze_NamedStr::InitWithMemory(Ze_NamedStr* p) {
    new (p) Ze_NamedStr();
}

void Ze_NamedStr::FreeWithMemory(Ze_NamedStr* p) {
    if (p != nullptr)
        p->~Ze_NamedStr();
}

// ---- Ze_NamedStrList

Ze_NamedStrList::Ze_NamedStrList(int sorted) : Ze_ObjList(&Ze_NamedStr::_ZeNamedStrHandler, sorted) {}
Ze_NamedStrList::Ze_NamedStrList(const Ze_NamedStrList& other) = default;
Ze_NamedStrList::~Ze_NamedStrList() = default;

int Ze_NamedStrList::FindId(const char16_t* id) const {
    const Ze_NamedStr key = KeyFor(id);
    return FindItem(&key);
}

// Looks for the id first, so a match is never added a second time. With replace other than 1 the
// existing entry stays untouched and its index is returned, which looks the same to the caller as
// a successful add.
int Ze_NamedStrList::Add(const Ze_NamedStr& item, int replace) {
    if (item.Id().IsEmpty())
        return -1;
    const int at = FindId(item.Id());
    if (at < 0)
        return Ze_ObjList::Add(&item);
    if (replace == 1) {
        // The id stays equal ignoring case, so a sorted list keeps its order.
        Ze_NamedStr* existing = GetSafeItem(at);
        if (existing == nullptr)
            return -1;
        // Takes over the id's spelling along with the string: ("Name", "1") replaced by ("NAME",
        // "2") becomes ("NAME", "2").
        existing->Set(item);
    }
    return at;
}

// Searches only when replace is 1. With other values the pair goes straight to the base list,
// without the check for an existing id that Add makes.
int Ze_NamedStrList::AddStr(const Ze_WString& id, const Ze_WString& str, int replace) {
    if (id.IsEmpty())
        return -1;
    if (replace == 1) {
        const int at = FindId(id);
        if (at >= 0) {
            Ze_NamedStr* item = GetSafeItem(at);
            if (item == nullptr)
                return -1;
            // Only the string changes, so the stored id keeps its spelling: ("Name", "1") updated
            // through "NAME" with "2" becomes ("Name", "2").
            item->SetStr(str);
            return at;
        }
    }
    const Ze_NamedStr pair(id, str);
    return Ze_ObjList::Add(&pair);
}

int Ze_NamedStrList::AddStr(const Ze_WString& id, int value, int replace) {
    return AddStr(id, Ze_WString::FromInteger(value), replace);
}

int Ze_NamedStrList::AddStr(const Ze_WString& id, double value, int replace) {
    return AddStr(id, Ze_WString::FromDouble(value), replace);
}

// Returns the index the entry had before it was removed, so the result tells success from failure
// but no longer leads to that entry.
int Ze_NamedStrList::DelStr(const char16_t* id) {
    if (id == nullptr || id[0] == 0)
        return -1;
    const int at = FindId(id);
    if (at < 0 || Delete(at) < 0)
        return -1;
    return at;
}

const Ze_NamedStr* Ze_NamedStrList::GetItem(int i) const {
    return static_cast<const Ze_NamedStr*>(Ze_ObjList::GetItem(i));
}

const Ze_NamedStr* Ze_NamedStrList::GetItem(const char16_t* id) const {
    return GetItem(FindId(id));
}

// Never yields null, so Id and Str can chain on it. A caller who must tell a missing entry from a
// blank one has to use GetItem.
const Ze_NamedStr& Ze_NamedStrList::GetItemNN(int i) const {
    const Ze_NamedStr* item = GetItem(i);
    return item != nullptr ? *item : kEmptyPair;
}

const Ze_NamedStr& Ze_NamedStrList::GetItemNN(const char16_t* id) const {
    return GetItemNN(FindId(id));
}

// The range check also catches the negative index of a failed FindId, which lets the overload by
// id pass its result on unchecked.
Ze_NamedStr* Ze_NamedStrList::GetSafeItem(int i) {
    if (i < 0 || i >= Count())
        return nullptr;
    return static_cast<Ze_NamedStr*>(Ze_ObjList::GetSafeItem(i, 0));
}

Ze_NamedStr* Ze_NamedStrList::GetSafeItem(const char16_t* id) {
    return GetSafeItem(FindId(id));
}

const Ze_WString& Ze_NamedStrList::Id(int i) const {
    return GetItemNN(i).Id();
}

const Ze_WString& Ze_NamedStrList::Str(int i) const {
    return GetItemNN(i).Str();
}

const Ze_WString& Ze_NamedStrList::Str(const char16_t* id) const {
    return GetItemNN(id).Str();
}

// A null source leaves the list as it was instead of emptying it; the count returned does not show
// which happened. Both assignment operators inherit this.
int Ze_NamedStrList::Assign(const Ze_NamedStrList* other) {
    if (other != nullptr)
        AssignList(*other);
    return Count();
}

Ze_NamedStrList& Ze_NamedStrList::operator=(const Ze_NamedStrList& other) {
    Assign(&other);
    return *this;
}

Ze_NamedStrList& Ze_NamedStrList::operator=(const Ze_NamedStrList* other) {
    Assign(other);
    return *this;
}

int Ze_NamedStrList::Append(const Ze_NamedStrList* other) {
    if (other != nullptr)
        AppendList(*other);
    return Count();
}

Ze_NamedStrList& Ze_NamedStrList::operator+=(const Ze_NamedStrList& other) {
    Append(&other);
    return *this;
}

Ze_NamedStrList& Ze_NamedStrList::operator+=(const Ze_NamedStrList* other) {
    Append(other);
    return *this;
}

// Compares the addresses of the list data, not the contents: two lists with equal entries in
// separate data give false, and so do two lists that have no data yet.
bool Ze_NamedStrList::SharesEntries(const Ze_NamedStrList& other) const noexcept {
    return GetListData() != nullptr && GetListData() == other.GetListData();
}

int Ze_NamedStrList::Compare(const Ze_NamedStrList& other) const {
    return ze_value::CompareKeyedLists(*this, other);
}

// The differences are added to this list through AddStr, which refuses entries with an empty id;
// base and changed are only read.
int Ze_NamedStrList::AppendDiffList(const Ze_NamedStrList& base, const Ze_NamedStrList& changed) {
    return ze_value::AppendKeyedDiff(
        base, changed, [this](const Ze_NamedStr& item) { return AddStr(item.Id(), item.Str(), ZE_NAMEDSTR_KEEP); });
}
