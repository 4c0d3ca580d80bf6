// Sites and public suffixes (see osl/net/web_site.h), from the newest of
// the list libpsl was built with and the system's public suffix list.
#include "osl/net/web_site.h"

#include <libpsl.h>

#include <memory>

#include "osl/net/web_address.h"

namespace osl::net {

namespace {

// The list, loaded once and only read after.
const psl_ctx_t* List() {
    static const std::unique_ptr<psl_ctx_t, void (*)(psl_ctx_t*)> list(psl_latest(nullptr), psl_free);
    return list != nullptr ? list.get() : psl_builtin();
}

}  // namespace

std::string RegistrableDomain(std::string_view host) {
    const std::string name(host);
    // An IPv4 address is a site of its own, not a name below "1".
    if (!name.empty() && name.find_first_not_of("0123456789.") == std::string::npos)
        return name;
    const psl_ctx_t* list = List();
    const char* domain = list != nullptr ? psl_registrable_domain(list, name.c_str()) : nullptr;
    return domain != nullptr ? std::string(domain) : name;
}

bool IsPublicSuffix(std::string_view host) {
    const std::string name(host);
    const psl_ctx_t* list = List();
    // Without a list every name is taken for one: nothing is shared wider
    // than its own host.
    return list == nullptr || psl_is_public_suffix(list, name.c_str()) != 0;
}

std::string SiteOf(std::string_view url) {
    std::string scheme;
    for (const char c : url.substr(0, url.find(':')))
        scheme += c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
    if (scheme == "file" && url.size() > scheme.size())
        return "file:";
    const WebAddressReading read = ReadWebAddress(url);
    if (!read.address)
        return {};
    return read.address->scheme + "://" + RegistrableDomain(read.address->host);
}

}  // namespace osl::net
