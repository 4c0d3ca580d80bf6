// Sites and public suffixes, from the public suffix list: the registrable
// domain of a host (its public suffix and one label more), which web
// browsers take as the bound of a site and of a cookie's domain.
#pragma once

#include <string>
#include <string_view>

namespace osl::net {

// The registrable domain of a host name (in lower case); the host itself
// when it has none (an IP address, a single label, a public suffix).
std::string RegistrableDomain(std::string_view host);

// Whether the host name is a public suffix ("com", "co.uk", "github.io").
bool IsPublicSuffix(std::string_view host);

// The site of an address: scheme and registrable domain for an http or
// https address ("https://example.com"), "file:" for a device file's; empty
// for any other (an about: page, an unreadable address), whose pages share
// a site with no other page.
std::string SiteOf(std::string_view url);

}  // namespace osl::net
