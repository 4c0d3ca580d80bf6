// Code strings, their element handler and the list found by code.
#include <new>

#include "messages/code_compare.h"
#include "value/keyed_list.h"
#include "ze_namedstr.h"
#include "ze_text.h"

namespace {

constexpr int kCodeStrsPerChunk = 128;
// Stands in for a missing item or a null argument. It has static storage, so GetItemNN can hand
// out a reference to it.
const Ze_CodeStr kEmptyCodeStr;

}  // namespace

Ze_CodeStrHandler Ze_CodeStr::_ZeCodeStrHandler;

// ---- Ze_CodeStrHandler

Ze_CodeStrHandler::Ze_CodeStrHandler()
    : Ze_ListObjHandler("Ze_CodeStr", static_cast<int>(sizeof(Ze_CodeStr)), kCodeStrsPerChunk) {}

// Constructs in memory the caller supplies; nothing is allocated here, and _FreeItem is the
// counterpart.
void* Ze_CodeStrHandler::_InitItem(void* memory) {
    return new (memory) Ze_CodeStr();
}

// Runs the destructor but does not release the memory, which belongs to the caller.
void Ze_CodeStrHandler::_FreeItem(void* element) {
    Ze_CodeStr::FreeWithMemory(static_cast<Ze_CodeStr*>(element));
}

// Needs dst to be a constructed element already, since Set assigns to its string rather than
// creating it.
void Ze_CodeStrHandler::_AssignItem(void* dst, const void* src) {
    static_cast<Ze_CodeStr*>(dst)->Set(*static_cast<const Ze_CodeStr*>(src));
}

// Looks at the codes alone, so a search key needs no matching text. Ze_CodeStr::Compare, in
// contrast, also weighs the text.
int Ze_CodeStrHandler::_CompareItem(const void* element, const void* key) {
    return ze_messages::CompareCodes(static_cast<const Ze_CodeStr*>(element)->Code(),
                                     static_cast<const Ze_CodeStr*>(key)->Code());
}

// ---- Ze_CodeStr

void Ze_CodeStr::Set(const Ze_CodeStr& other) {
    if (&other == this)
        return;
    m_code = other.m_code;
    m_str = other.m_str;
}

void Ze_CodeStr::Set(int code, const Ze_WString& str) {
    m_code = code;
    m_str = str;
}

// The code decides first and the text breaks a tie: two items with code 7 and texts "a" and "b"
// are ordered by ze_strcmpW.
int Ze_CodeStr::Compare(const Ze_CodeStr& other) const {
    if (m_code != other.m_code)
        return ze_messages::CompareCodes(m_code, other.m_code);
    return ze_strcmpW(m_str, other.m_str);
}

// A null pointer is compared as if it were the empty item.
int Ze_CodeStr::Compare(const Ze_CodeStr* other) const {
    return Compare(other != nullptr ? *other : kEmptyCodeStr);
}

int Ze_CodeStr::CompareStr(const char16_t* text) const {
    return ze_strcmpW(m_str, text);
}

void Ze_CodeStr::InitWithMemory(Ze_CodeStr* p) {
    new (p) Ze_CodeStr();
}

void Ze_CodeStr::FreeWithMemory(Ze_CodeStr* p) {
    if (p != nullptr)
        p->~Ze_CodeStr();
}

// ---- Ze_CodeStrList

Ze_CodeStrList::Ze_CodeStrList(int sorted) : Ze_ObjList(&Ze_CodeStr::_ZeCodeStrHandler, sorted) {}
Ze_CodeStrList::Ze_CodeStrList(const Ze_CodeStrList& other) = default;
Ze_CodeStrList::~Ze_CodeStrList() = default;

// Builds a temporary key with an empty text, which is enough because the handler compares codes. A
// negative result means the code is not in the list.
int Ze_CodeStrList::FindCode(int code) const {
    const Ze_CodeStr key(code, Ze_WString());
    return FindItem(&key);
}

int Ze_CodeStrList::Add(const Ze_CodeStr& item) {
    return Ze_ObjList::Add(&item);
}

int Ze_CodeStrList::AddStr(int code, const Ze_WString& str) {
    return Add(Ze_CodeStr(code, str));
}

int Ze_CodeStrList::AddStr(int code, const char16_t* str) {
    return Add(Ze_CodeStr(code, str));
}

// Returns the index the item had before removal, or -1 if the code is absent or the deletion
// fails. One call removes a single item.
int Ze_CodeStrList::DelStr(int code) {
    const int at = FindCode(code);
    if (at < 0 || Delete(at) < 0)
        return -1;
    return at;
}

const Ze_CodeStr* Ze_CodeStrList::GetItem(int i) const {
    return static_cast<const Ze_CodeStr*>(Ze_ObjList::GetItem(i));
}

// Turns a null from GetItem into the shared empty item, so Code, Str and StrByCode can read
// through the result without a null test.
const Ze_CodeStr& Ze_CodeStrList::GetItemNN(int i) const {
    const Ze_CodeStr* item = GetItem(i);
    return item != nullptr ? *item : kEmptyCodeStr;
}

// The range is tested first, so an index outside the list yields null and does not reach the base
// class. The pointer returned allows the item to be changed.
Ze_CodeStr* Ze_CodeStrList::GetSafeItem(int i) {
    if (i < 0 || i >= Count())
        return nullptr;
    return static_cast<Ze_CodeStr*>(Ze_ObjList::GetSafeItem(i, 0));
}

int Ze_CodeStrList::Code(int i) const {
    return GetItemNN(i).Code();
}

const Ze_WString& Ze_CodeStrList::Str(int i) const {
    return GetItemNN(i).Str();
}

const Ze_WString& Ze_CodeStrList::StrByCode(int code) const {
    return GetItemNN(FindCode(code)).Str();
}

// Null leaves the list as it is; either way the resulting count is returned. Both assignment
// operators come through here.
int Ze_CodeStrList::Assign(const Ze_CodeStrList* other) {
    if (other != nullptr)
        AssignList(*other);
    return Count();
}

Ze_CodeStrList& Ze_CodeStrList::operator=(const Ze_CodeStrList& other) {
    Assign(&other);
    return *this;
}

Ze_CodeStrList& Ze_CodeStrList::operator=(const Ze_CodeStrList* other) {
    Assign(other);
    return *this;
}

// Null adds nothing, and the return value is the total count afterwards, not the number of items
// appended.
int Ze_CodeStrList::Append(const Ze_CodeStrList* other) {
    if (other != nullptr)
        AppendList(*other);
    return Count();
}

Ze_CodeStrList& Ze_CodeStrList::operator+=(const Ze_CodeStrList& other) {
    Append(&other);
    return *this;
}

Ze_CodeStrList& Ze_CodeStrList::operator+=(const Ze_CodeStrList* other) {
    Append(other);
    return *this;
}

// Tests for the same storage, not for equal content: two lists without any data answer false.
// CompareKeyedLists uses it to skip the item loop.
bool Ze_CodeStrList::SharesEntries(const Ze_CodeStrList& other) const noexcept {
    return GetListData() != nullptr && GetListData() == other.GetListData();
}

int Ze_CodeStrList::Compare(const Ze_CodeStrList& other) const {
    return ze_value::CompareKeyedLists(*this, other);
}

// Appends to this list what is new or different in changed. With base 1:"a", 2:"b" and changed
// 1:"a", 2:"c", 3:"d", it adds 2:"c" and 3:"d" and returns 2 if both additions succeed. Codes
// found only in base are not reported.
int Ze_CodeStrList::AppendDiffList(const Ze_CodeStrList& base, const Ze_CodeStrList& changed) {
    return ze_value::AppendKeyedDiff(base, changed,
                                     [this](const Ze_CodeStr& item) { return AddStr(item.Code(), item.Str()); });
}
