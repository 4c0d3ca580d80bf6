// The text form of the registry file, one line per key or value, UTF-8:
//
//   ; the current user's registry
//   [Software\OrvaWare\Aldervane3\settings]
//   "Timeout"=dword:0000001e
//   "CacheDir"=sz:"\Program Files\Aldervane3\cache"
//   ""=sz:"the key's unnamed value"
//
// A key line names the key's path from HKEY_CURRENT_USER ("[]" is the root
// itself); the value lines that follow belong to it. Every key is written,
// empty ones too, so that keys without values survive. Inside names and
// quoted text, '%' and '"', control characters, DEL and (in key names) '\'
// are written as %HH, and a lone surrogate as %uHHHH; everything else is
// plain UTF-8, so paths stay readable.
//
// Reading is forgiving: blank lines and lines starting with ';' are
// ignored, and a line that is damaged in any way (bad escape, bad UTF-8,
// unknown kind, bad number, a value before any key, a key deeper than
// REG_MAX_KEY_DEPTH) is skipped, with the value lines after a damaged key
// line. A later value of the same name replaces an earlier one.
#pragma once

#include <string>
#include <string_view>

#include "osl/registry/registry_tree.h"

namespace osl {

// The tree the text describes, as far as it is readable.
RegistryKey ReadRegistryText(std::string_view text);
// The same; damaged tells whether any line had to be skipped.
RegistryKey ReadRegistryText(std::string_view text, bool& damaged);

// The text of the tree; reading it gives the same tree back.
std::string WriteRegistryText(const RegistryKey& root);

}  // namespace osl
