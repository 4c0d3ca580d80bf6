// The configuration: sections and items by id, renames and deletions.
#include "ze_config.h"

namespace {

// GetItemNN returns this by reference for a missing value, so it needs static storage; a local
// string would be gone by the time the caller read it.
const Ze_WString kEmptyValue;

// The value string of a pair that the caller has made private.
Ze_WString* WritableValue(Ze_NamedStr* item) {
    // Null passes through, so a failed item lookup can be handed in directly. The cast drops the
    // const of Str(), which is why the item must come from GetSafeItem.
    return item != nullptr ? const_cast<Ze_WString*>(&item->Str()) : nullptr;
}

}  // namespace

void Ze_Config::Clear() {
    Ze_ConfigSectionList::Clear();
    lastError = 0;
}

int Ze_Config::Assign(const Ze_Config& other) {
    const Ze_ConfigSectionList sections(other);  // stays valid when other is this
    Clear();
    return Append(&sections);
}

int Ze_Config::AddSection(const char16_t* id) {
    return Ze_ConfigSectionList::AddSection(Ze_WString(id));
}

// The other SetItem overloads end up here. SectionFor adds a missing section, so setting a value
// in an unknown section creates it; the section then replaces the item's value or adds the item.
// The result is -1 when no writable section can be had.
int Ze_Config::SetItem(const Ze_WString& section, const Ze_WString& id, const Ze_WString& value) {
    Ze_ConfigSection* target = SectionFor(section);
    return target == nullptr ? -1 : target->SetItem(id, value);
}

int Ze_Config::SetItem(const Ze_WString& section, const Ze_WString& id, const char16_t* value) {
    return SetItem(section, id, Ze_WString(value));
}

// A character needs its own overload: without it u'7' would be promoted to int and stored as the
// number 55.
int Ze_Config::SetItem(const Ze_WString& section, const Ze_WString& id, char16_t value) {
    return SetItem(section, id, Ze_WString(value, 1));
}

int Ze_Config::SetItem(const Ze_WString& section, const Ze_WString& id, int value) {
    return SetItem(section, id, Ze_WString::FromInteger(value));
}

int Ze_Config::SetItem(const Ze_WString& section, const Ze_WString& id, double value) {
    return SetItem(section, id, Ze_WString::FromDouble(value));
}

// The ids are wrapped here so that the call resolves to the Ze_WString overload, which does the
// work, and not back to one taking pointers.
int Ze_Config::SetItem(const char16_t* section, const char16_t* id, const Ze_WString& value) {
    return SetItem(Ze_WString(section), Ze_WString(id), value);
}

int Ze_Config::SetItem(const char16_t* section, const char16_t* id, const char16_t* value) {
    return SetItem(Ze_WString(section), Ze_WString(id), Ze_WString(value));
}

int Ze_Config::SetItem(const char16_t* section, const char16_t* id, char16_t value) {
    return SetItem(Ze_WString(section), Ze_WString(id), value);
}

int Ze_Config::SetItem(const char16_t* section, const char16_t* id, int value) {
    return SetItem(Ze_WString(section), Ze_WString(id), value);
}

int Ze_Config::SetItem(const char16_t* section, const char16_t* id, double value) {
    return SetItem(Ze_WString(section), Ze_WString(id), value);
}

const Ze_ConfigSection* Ze_Config::GetSection(const char16_t* id) const {
    return GetItems(FindId(id));
}

Ze_ConfigSection* Ze_Config::GetSafeSection(const char16_t* id) {
    return GetSafeItems(FindId(id));
}

// Null means that the section or the item is missing, which keeps a missing item distinct from one
// whose value is empty.
const Ze_WString* Ze_Config::GetItem(const char16_t* section, const char16_t* id) const {
    const Ze_ConfigSection* s = GetSection(section);
    const Ze_NamedStr* item = s != nullptr ? s->GetItem(id) : nullptr;
    return item != nullptr ? &item->Str() : nullptr;
}

const Ze_WString* Ze_Config::GetItem(int section, int item) const {
    const Ze_ConfigSection* s = GetItems(section);
    const Ze_NamedStr* pair = s != nullptr ? s->GetItem(item) : nullptr;
    return pair != nullptr ? &pair->Str() : nullptr;
}

// For callers that don't need to tell a missing item from an empty value: both come back as an
// empty string, and there is no null to test for.
const Ze_WString& Ze_Config::GetItemNN(const char16_t* section, const char16_t* id) const {
    const Ze_WString* value = GetItem(section, id);
    return value != nullptr ? *value : kEmptyValue;
}

const Ze_WString& Ze_Config::GetItemNN(int section, int item) const {
    const Ze_WString* value = GetItem(section, item);
    return value != nullptr ? *value : kEmptyValue;
}

// Both levels go through the Safe getters, because the caller may write through the result and
// plain getters give const access only. Nothing is created here; a missing section or item gives
// null.
Ze_WString* Ze_Config::GetSafeItem(const char16_t* section, const char16_t* id) {
    Ze_ConfigSection* s = GetSafeSection(section);
    return s != nullptr ? WritableValue(s->GetSafeItem(id)) : nullptr;
}

// The result is 0 even when no section has the old id, so it doesn't tell whether anything was
// renamed.
int Ze_Config::ChangeSectionId(const char16_t* oldId, const Ze_WString& newId) {
    if (Ze_ConfigSection* s = GetSafeSection(oldId))
        s->SetId(newId);
    return 0;
}

int Ze_Config::ChangeSectionId(const char16_t* oldId, const char16_t* newId) {
    return ChangeSectionId(oldId, Ze_WString(newId));
}

// The section is fetched for writing before the item, since the rename changes an element inside
// it. As with sections, an id that isn't found changes nothing and still gives 0.
int Ze_Config::ChangeItemId(const char16_t* section, const char16_t* oldId, const Ze_WString& newId) {
    Ze_ConfigSection* s = GetSafeSection(section);
    Ze_NamedStr* item = s != nullptr ? s->GetSafeItem(oldId) : nullptr;
    if (item != nullptr)
        item->SetId(newId);
    return 0;
}

int Ze_Config::ChangeItemId(const char16_t* section, const char16_t* oldId, const char16_t* newId) {
    return ChangeItemId(section, oldId, Ze_WString(newId));
}

int Ze_Config::DelSection(const char16_t* id) {
    // FindId is negative for an unknown id, and that must not reach Delete as an index.
    const int at = FindId(id);
    if (at >= 0)
        Delete(at);
    return 0;
}

int Ze_Config::DelItem(const char16_t* section, const char16_t* id) {
    if (Ze_ConfigSection* s = GetSafeSection(section))
        s->DelStr(id);
    return 0;
}

int Ze_Config::Load(const char16_t* path) {
    // The path is remembered before the read, so a later Save with a null path goes to it even if
    // this load fails.
    fileName = path;
    const int result = Ze_ConfigSectionList::Load(path);
    // This class has its own lastError beside the list's, and it is refreshed from there on
    // failure. A null or empty path fails before the platform is asked, so it gives -1 with an
    // error code of 0.
    lastError = result < 0 ? Ze_ConfigSectionList::lastError : 0;
    return result;
}

// A null path means the file named in the last Load. A path given here is used for this call only
// and doesn't replace the remembered one.
int Ze_Config::Save(const char16_t* path) const {
    return Ze_ConfigSectionList::Save(path != nullptr ? path : static_cast<const char16_t*>(fileName));
}
