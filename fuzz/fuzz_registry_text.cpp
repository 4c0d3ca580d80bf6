// Arbitrary bytes read as the registry file. Whatever tree the reader
// makes of them must write out as text that reads back as the same tree
// and writes out the same again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "osl/registry/registry_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const osl::RegistryKey tree = osl::ReadRegistryText(text);
    const std::string written = osl::WriteRegistryText(tree);
    const osl::RegistryKey again = osl::ReadRegistryText(written);
    if (!(again == tree) || osl::WriteRegistryText(again) != written)
        std::abort();
    return 0;
}
