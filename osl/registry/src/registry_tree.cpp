// The in-memory registry tree: lookups ignoring case, subkeys kept in name
// order ignoring case.
#include "osl/registry/registry_tree.h"

#include <algorithm>

#include "osl/files/path_text.h"

namespace osl {
namespace {

// Orders names by their case-folded units, so that names differing only in
// case sit at one place.
bool LessIgnoringCase(std::u16string_view a, std::u16string_view b) {
    // Both sides go through FoldCase before comparing, so "Demo" and "DEMO" order as equal while
    // "demo" sorts before "Echo".
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char16_t x, char16_t y) { return FoldCase(x) < FoldCase(y); });
}

// Where name sits among keys kept in name order ignoring case.
template <class Keys>
auto PlaceOf(Keys& keys, std::u16string_view name) {
    // A binary search, right only while the keys stay sorted by LessIgnoringCase. It gives the
    // first key not below name, which is either the match or the place to insert: among "a" and
    // "C", looking for "B" gives "C".
    return std::lower_bound(keys.begin(), keys.end(), name, [](const RegistryKey& key, std::u16string_view n) {
        return LessIgnoringCase(key.Name(), n);
    });
}

// PlaceOf may land on the next greater key or on the end, so the end is ruled out first and then
// the name compared. The pointer goes into the container itself and may dangle once a subkey is
// added or removed there.
template <class Keys>
auto* FindNamed(Keys& keys, std::u16string_view name) {
    auto it = PlaceOf(keys, name);
    return it != keys.end() && EqualIgnoringCase(it->Name(), name) ? &*it : nullptr;
}

// One walk serves the const and the non-const Find. An empty path gives the starting key, and the
// first name not found ends the walk with null.
template <class Key>
auto* FindPath(Key* key, const std::vector<std::u16string>& path) {
    for (const std::u16string& name : path) {
        key = key->FindSubkey(name);
        if (key == nullptr)
            return key;
    }
    return key;
}

}  // namespace

const RegistryKey* RegistryKey::FindSubkey(std::u16string_view name) const {
    return FindNamed(subkeys_, name);
}

RegistryKey* RegistryKey::FindSubkey(std::u16string_view name) {
    return FindNamed(subkeys_, name);
}

// A key already there is returned with the case it was first given. Inserting moves later siblings
// and may move the whole storage, so references to sibling keys taken earlier must not be used
// afterwards.
RegistryKey& RegistryKey::AddSubkey(std::u16string_view name) {
    auto it = PlaceOf(subkeys_, name);
    if (it != subkeys_.end() && EqualIgnoringCase(it->Name(), name))
        return *it;
    return *subkeys_.insert(it, RegistryKey(std::u16string(name)));
}

bool RegistryKey::RemoveSubkey(std::u16string_view name) {
    const RegistryKey* found = FindSubkey(name);
    if (found == nullptr)
        return false;
    // The subkeys lie in one block, so the pointer's distance from data() is the index to erase.
    // Everything below the key goes with it.
    subkeys_.erase(subkeys_.begin() + (found - subkeys_.data()));
    return true;
}

const RegistryValue* RegistryKey::FindValue(std::u16string_view name) const {
    auto it = std::find_if(values_.begin(), values_.end(),
                           [&](const RegistryValue& value) { return EqualIgnoringCase(value.name, name); });
    return it == values_.end() ? nullptr : &*it;
}

// Values stay in the order they were first set, unlike subkeys, so finding one is a linear search.
void RegistryKey::SetValue(RegistryValue value) {
    auto it = std::find_if(values_.begin(), values_.end(),
                           [&](const RegistryValue& held) { return EqualIgnoringCase(held.name, value.name); });
    if (it == values_.end()) {
        values_.push_back(std::move(value));
        return;
    }
    // The held spelling is put into the new value before it replaces the old: setting "STARTxml"
    // over "StartXML" keeps "StartXML", at the same position.
    value.name = it->name;
    *it = std::move(value);
}

bool RegistryKey::RemoveValue(std::u16string_view name) {
    const RegistryValue* found = FindValue(name);
    if (found == nullptr)
        return false;
    values_.erase(values_.begin() + (found - values_.data()));
    return true;
}

const RegistryKey* RegistryKey::Find(const std::vector<std::u16string>& path) const {
    return FindPath(this, path);
}

RegistryKey* RegistryKey::Find(const std::vector<std::u16string>& path) {
    return FindPath(this, path);
}

// An empty path succeeds with no names and so means the starting key itself. On failure names may
// still hold the parts split so far.
bool SplitKeyPath(std::u16string_view path, std::size_t maxDepth, std::vector<std::u16string>& names) {
    names.clear();
    if (path.empty())
        return true;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(path.find(u'\\', start), path.size());
        // An empty part covers a leading, doubled or trailing backslash: for "a\" the second round
        // starts at 2, which is also the size. The depth is checked before adding, so exactly
        // maxDepth names are accepted.
        if (end == start || names.size() == maxDepth)
            return false;
        names.emplace_back(path.substr(start, end - start));
        if (end == path.size())
            return true;
        start = end + 1;
    }
}

}  // namespace osl
