// Hosts of web addresses of arbitrary text. A host read is in its one
// form: not empty, only the bytes of a DNS name, and it reads back as
// itself; a refusal always says why. A reference resolved against a page
// reads the same way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "osl/net/web_address.h"
#include "osl/net/web_host.h"

namespace {
bool NameByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_';
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const osl::net::WebHostReading read = osl::net::ReadWebHost(text);
    if (!read.host) {
        if (read.refusal.empty())
            std::abort();
    } else {
        if (read.host->empty())
            std::abort();
        for (const char c : *read.host)
            if (!NameByte(c))
                std::abort();
        const osl::net::WebHostReading again = osl::net::ReadWebHost(*read.host);
        if (!again.host || *again.host != *read.host)
            std::abort();
    }
    static const osl::net::WebAddress page = *osl::net::ReadWebAddress("http://example.com/a/b?q").address;
    const osl::net::WebAddressReading resolved = osl::net::ResolveWebAddress(page, text);
    if (resolved.address) {
        const osl::net::WebAddressReading again = osl::net::ReadWebAddress(resolved.address->Text());
        if (!again.address || again.address->Text() != resolved.address->Text())
            std::abort();
    } else if (resolved.refusal.empty()) {
        std::abort();
    }
    return 0;
}
