// Which addresses a page may have fetched: read as the loader reads them.
#include "web_address.h"

#include "osl/net/web_site.h"
#include "ze_helper_block.h"

namespace {
Ze_WString Text(const std::string& utf8) {
    return Ze_WString(utf8.c_str(), static_cast<int>(utf8.size()), 65001);
}
}  // namespace

bool ZeIsNetworkAddress(const std::string& url) {
    const std::size_t mark = url.find("://");
    if (mark == std::string::npos)
        return false;
    const Ze_WString written = Text(url.substr(0, mark));
    if (written.CompareNoCase(u"http") != 0 && written.CompareNoCase(u"https") != 0)
        return false;
    // The loader's own reading: a relative or device path, or another
    // scheme, is not the network.
    Ze_WString scheme;
    Ze_WString path;
    ZeSplitURL(scheme, path, Ze_WString(), Text(url));
    return scheme.CompareNoCase(written) == 0;
}

bool ZeSameSite(const std::string& pageUrl, const std::string& url) {
    const std::string site = osl::net::SiteOf(pageUrl);
    return !site.empty() && osl::net::SiteOf(url) == site;
}

bool ZePageMayFetch(const std::string& pageUrl, const std::string& url) {
    return !ZeIsNetworkAddress(pageUrl) || ZeIsNetworkAddress(url);
}
