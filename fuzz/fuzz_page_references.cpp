// The scans of the addresses a page and a style sheet name: any bytes as a
// page and as a sheet, each reference resolved against a page's address.
// A resolved address holds only bytes a URI may hold (a device file's keeps
// its path as written), and the set of named addresses names each of them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "browser/html_named_addresses_internal.h"
#include "browser/html_reference_internal.h"
#include "browser/html_reference_scan_internal.h"
#include "osl/activex/html_view.h"

namespace {

constexpr std::string_view kPage = "http://h/d/page.html";

bool UriText(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9');
        if (!plain && std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) == std::string_view::npos)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace osl::html_detail;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    NamedAddresses named;
    named.StartPage(kPage, bytes);
    const ReferenceSink check = [&](ReferenceKind kind, std::string_view reference) {
        const std::string resolved = osl::ResolveUrl(kPage, reference);
        if (!resolved.starts_with("file:") && !UriText(resolved))
            __builtin_trap();
        if (kind != ReferenceKind::kBase && named.Complete() && !TrimAsciiWhitespace(reference).empty() &&
            !named.Names(resolved))
            __builtin_trap();
    };
    ScanPageReferences(bytes, check);
    ScanStyleReferences(bytes, [](ReferenceKind, std::string_view reference) {
        const std::string resolved = osl::ResolveUrl(kPage, reference);
        if (!resolved.starts_with("file:") && !UriText(resolved))
            __builtin_trap();
    });
    return 0;
}
