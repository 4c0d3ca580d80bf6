// Values written together: the registry file is rewritten once with all
// of them, or not at all, so a run killed midway leaves either none or all
// of them. Settings that only make sense as a set (a program's first-run
// values) are written this way.
#pragma once

#include <string>
#include <vector>

#include "osl/registry/registry.h"
#include "osl/registry/registry_tree.h"

namespace osl {

struct RegistryValueWrite {
    // The key below HKEY_CURRENT_USER ("a\b\c"), made when missing.
    std::u16string keyPath;
    // REG_SZ (text) or REG_DWORD (number).
    RegistryValue value;
};

// What a batch does with a value that exists already, of any kind.
enum class ExistingRegistryValue { replace, keep };

// Writes the values in one rewrite of the registry file. With keep, only
// missing values are written, and nothing at all when none is missing.
// ERROR_SUCCESS, or the error (a bad path or kind, a failed write) with
// nothing written.
LONG RegSetValues(const std::vector<RegistryValueWrite>& writes, ExistingRegistryValue existing);

}  // namespace osl
