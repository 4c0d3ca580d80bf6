// Which addresses a page may load its style sheets and pictures from and
// lead to: a page fetched over the network stays on the network, a local
// page stays among the device's files (whose paths never lead above the
// device root) and may lead to the network, and a page of any other scheme
// loads nothing. A network address is one of the form scheme://host: a
// site reads "http:\x" as a device path.
#include <string>
#include <string_view>

#include "ascii_case_internal.h"
#include "osl/activex/html_browser.h"

namespace osl {

namespace {

enum class Origin { kNetwork, kLocal, kNone };

Origin OriginOf(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos)
        return Origin::kNone;
    const std::string scheme = html_detail::AsciiLowered(url.substr(0, colon));
    const bool authority = url.substr(colon + 1).starts_with("//");
    if ((scheme == "http" || scheme == "https") && authority)
        return Origin::kNetwork;
    return scheme == "file" ? Origin::kLocal : Origin::kNone;
}

}  // namespace

bool HtmlBrowser::MayLoad(const std::string& pageUrl, const std::string& resourceUrl) {
    const Origin page = OriginOf(pageUrl);
    return page != Origin::kNone && OriginOf(resourceUrl) == page;
}

bool HtmlBrowser::MayOpen(const std::string& pageUrl, const std::string& target) {
    const Origin to = OriginOf(target);
    return to == Origin::kNetwork || (to == Origin::kLocal && OriginOf(pageUrl) == Origin::kLocal);
}

}  // namespace osl
