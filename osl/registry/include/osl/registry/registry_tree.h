// The registry as it is held in memory: a tree of keys, each with its
// values and subkeys. Names compare without regard to letter case and keep
// the case they were first given. Subkeys are kept in name order ignoring
// case, values in the order they were created, so that listings and the
// file the tree is written to are stable.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "osl/types.h"

namespace osl {

struct RegistryValue {
    std::u16string name;
    DWORD type = 0;       // REG_SZ or REG_DWORD
    std::u16string text;  // REG_SZ: the text without terminator
    DWORD number = 0;     // REG_DWORD

    bool operator==(const RegistryValue&) const = default;
};

class RegistryKey {
public:
    RegistryKey() = default;
    explicit RegistryKey(std::u16string name) : name_(std::move(name)) {}

    const std::u16string& Name() const { return name_; }
    const std::vector<RegistryValue>& Values() const { return values_; }
    const std::vector<RegistryKey>& Subkeys() const { return subkeys_; }

    const RegistryKey* FindSubkey(std::u16string_view name) const;
    RegistryKey* FindSubkey(std::u16string_view name);
    // The subkey name, added when missing.
    RegistryKey& AddSubkey(std::u16string_view name);
    bool RemoveSubkey(std::u16string_view name);

    const RegistryValue* FindValue(std::u16string_view name) const;
    // Replaces the value of the same name (keeping its place) or adds it.
    void SetValue(RegistryValue value);
    bool RemoveValue(std::u16string_view name);

    // The key at the end of path (names from this key down), or null.
    const RegistryKey* Find(const std::vector<std::u16string>& path) const;
    RegistryKey* Find(const std::vector<std::u16string>& path);

    bool operator==(const RegistryKey&) const = default;

private:
    std::u16string name_;
    std::vector<RegistryValue> values_;
    std::vector<RegistryKey> subkeys_;
};

// Splits "a\b\c" into its names. False when a name is empty (doubled,
// leading or trailing separator) or the path is deeper than maxDepth.
bool SplitKeyPath(std::u16string_view path, std::size_t maxDepth, std::vector<std::u16string>& names);

}  // namespace osl
