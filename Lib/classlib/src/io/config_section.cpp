// Configuration sections, their element handler and the section list.
#include <new>

#include "ze_config.h"
#include "ze_text.h"

namespace {

constexpr int kSectionsPerChunk = 128;
const Ze_ConfigSection kEmptySection;

}  // namespace

// One handler serves every section list: the list constructor passes its address to the base,
// which can then create, copy, compare and destroy elements whose type it doesn't know.
Ze_ConfigSectionHandler Ze_ConfigSectionList::_ZeConfigSectionHandler;

// ---- section

Ze_ConfigSection& Ze_ConfigSection::operator=(const Ze_ConfigSection& other) {
    Assign(other);
    return *this;
}

// A null id is refused with -1 and the old id stays; the overload below has no such case and
// returns 0.
int Ze_ConfigSection::SetId(const char16_t* id) {
    if (id == nullptr)
        return -1;
    m_id = id;
    return 0;
}

int Ze_ConfigSection::SetId(const Ze_WString& id) {
    m_id = id;
    return 0;
}

int Ze_ConfigSection::Assign(const Ze_ConfigSection& other) {
    if (&other == this)
        return 0;
    // The id is a field of the section, not part of the item list, so it has to be copied apart
    // from the items.
    m_id = other.m_id;
    Ze_NamedStrList::Assign(&other);
    return 0;
}

// SetItem comes here only after its lookup has failed, while the loaders call it directly for each
// item they read, without a lookup of their own.
int Ze_ConfigSection::AddItem(const Ze_WString& id, const Ze_WString& value) {
    return AddStr(id, value, ZE_NAMEDSTR_KEEP);
}

// An existing item keeps its place and id and gets the new value; an unknown id is added.
int Ze_ConfigSection::SetItem(const Ze_WString& id, const Ze_WString& value) {
    const int at = FindId(id);
    if (at < 0)
        return AddItem(id, value);
    Ze_NamedStr* item = GetSafeItem(at);
    if (item == nullptr)
        return -1;
    item->SetStr(value);
    return 0;
}

// Constructs a section in memory the caller already owns; nothing is allocated.
void Ze_ConfigSection::InitWithMemory(Ze_ConfigSection* p) {
    if (p != nullptr)
        new (p) Ze_ConfigSection();
}

// Runs the destructor only. The memory itself stays with the caller, who must release it or
// construct in it again.
void Ze_ConfigSection::FreeWithMemory(Ze_ConfigSection* p) {
    if (p != nullptr)
        p->~Ze_ConfigSection();
}

// ---- handler

Ze_ConfigSectionHandler::Ze_ConfigSectionHandler()
    : Ze_ListObjHandler("Ze_ConfigSection", static_cast<int>(sizeof(Ze_ConfigSection)), kSectionsPerChunk) {}

void* Ze_ConfigSectionHandler::_InitItem(void* memory) {
    return new (memory) Ze_ConfigSection();
}

void Ze_ConfigSectionHandler::_FreeItem(void* element) {
    Ze_ConfigSection::FreeWithMemory(static_cast<Ze_ConfigSection*>(element));
}

// The destination must already be a constructed section, since Assign replaces its id and items
// rather than building them in raw memory.
void Ze_ConfigSectionHandler::_AssignItem(void* dst, const void* src) {
    static_cast<Ze_ConfigSection*>(dst)->Assign(*static_cast<const Ze_ConfigSection*>(src));
}

// Only the ids are compared, never the items, so a section with nothing but its id set is enough
// as a search key.
int Ze_ConfigSectionHandler::_CompareItem(const void* element, const void* key) {
    return ze_stricmpW(static_cast<const Ze_ConfigSection*>(element)->Id(),
                       static_cast<const Ze_ConfigSection*>(key)->Id());
}

// ---- section list

Ze_ConfigSectionList::Ze_ConfigSectionList() : Ze_ObjList(&_ZeConfigSectionHandler, 0) {}
Ze_ConfigSectionList::Ze_ConfigSectionList(const Ze_ConfigSectionList& other) = default;
Ze_ConfigSectionList::~Ze_ConfigSectionList() = default;

Ze_ConfigSectionList& Ze_ConfigSectionList::operator=(const Ze_ConfigSectionList& other) {
    if (&other != this) {
        AssignList(other);
        // The error code belongs to this class and not to the base list, so AssignList doesn't
        // bring it along.
        lastError = other.lastError;
    }
    return *this;
}

void Ze_ConfigSectionList::Clear() {
    Ze_ObjList::Clear();
    lastError = 0;
}

// The base list searches by comparing elements, so the id is dressed up as a temporary section.
// The result is negative when no section matches.
int Ze_ConfigSectionList::FindId(const char16_t* id) const {
    Ze_ConfigSection key;
    key.SetId(Ze_WString(id));
    return FindItem(&key);
}

// An id already present adds nothing and gives 0, which is not its position; otherwise the result
// is that of Add.
int Ze_ConfigSectionList::AddSection(const Ze_WString& id) {
    if (FindId(id) >= 0)
        return 0;
    Ze_ConfigSection section;
    section.SetId(id);
    return Ze_ObjList::Add(&section);
}

// Finds the section or adds an empty one, then returns it for writing. Add's result serves as the
// index, and a negative one becomes null in GetSafeItems.
Ze_ConfigSection* Ze_ConfigSectionList::SectionFor(const Ze_WString& id) {
    int at = FindId(id);
    if (at < 0) {
        Ze_ConfigSection section;
        section.SetId(id);
        at = Ze_ObjList::Add(&section);
    }
    return GetSafeItems(at);
}

// The result is the size of the whole list afterwards, not the number of sections appended; a null
// list gives 0 and changes nothing.
int Ze_ConfigSectionList::Append(const Ze_ConfigSectionList* other) {
    if (other == nullptr)
        return 0;
    AppendList(*other);
    return Count();
}

const Ze_ConfigSection* Ze_ConfigSectionList::GetItems(int index) const {
    return static_cast<const Ze_ConfigSection*>(Ze_ObjList::GetItem(index));
}

Ze_ConfigSection* Ze_ConfigSectionList::GetSafeItems(int index) {
    // This check lets callers pass the result of FindId straight in: a negative index becomes
    // null.
    if (index < 0 || index >= Count())
        return nullptr;
    return static_cast<Ze_ConfigSection*>(Ze_ObjList::GetSafeItem(index, 0));
}

// An index without a section gives the shared empty section, so loops can read the id and items
// without a null test.
const Ze_ConfigSection& Ze_ConfigSectionList::GetItemNN(int index) const {
    const Ze_ConfigSection* section = GetItems(index);
    return section != nullptr ? *section : kEmptySection;
}
