// Which addresses a page shown in the browser may have fetched through the
// form's loader: a page from the network only addresses the loader reads
// as network ones (http or https by their own "scheme://"), never a device
// file nor an address of another of the application's protocols. The
// browser control holds the same rule; the site holds it again at the one
// door every fetch takes.
#pragma once

#include <string>

// Whether the loader reads url as an http or https address.
bool ZeIsNetworkAddress(const std::string& url);
// Whether the page at pageUrl may lead to or load url.
bool ZePageMayFetch(const std::string& pageUrl, const std::string& url);
// Whether url is of the page's own site (osl/net/web_site.h): its requests
// carry the site's cookies.
bool ZeSameSite(const std::string& pageUrl, const std::string& url);
