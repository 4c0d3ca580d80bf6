// Web addresses of arbitrary text. An address read is one a request line
// can carry (no byte a URI may not hold, no white space), its text reads
// back as itself, and the site of any text is found without fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "osl/net/web_address.h"
#include "osl/net/web_site.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)osl::net::SiteOf(text);
    const osl::net::WebAddressReading read = osl::net::ReadWebAddress(text);
    if (!read.address) {
        if (read.refusal.empty())
            std::abort();
        return 0;
    }
    const std::string fetched = read.address->Text();
    for (const char c : fetched)
        if (!osl::net::UriByte(static_cast<unsigned char>(c)))
            std::abort();
    const osl::net::WebAddressReading again = osl::net::ReadWebAddress(fetched);
    if (!again.address || again.address->Text() != fetched || again.address->Target() != read.address->Target())
        std::abort();
    return 0;
}
