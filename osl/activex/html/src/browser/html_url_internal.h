// A page's address read once, against which the many references of a page
// or a style sheet resolve (see ResolveUrl in osl/activex/html_view.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace osl::net {
struct WebAddress;
}  // namespace osl::net

namespace osl::html_detail {

class UrlBase {
public:
    explicit UrlBase(std::string_view base);
    // The reference as ResolveUrl(base, reference) resolves it.
    std::string Resolve(std::string_view reference) const;
    const std::string& Text() const noexcept { return text_; }

private:
    std::string text_;  // without the white space around it
    // Read, when an http or https address; shared by the copies.
    std::shared_ptr<const net::WebAddress> web_;
};

}  // namespace osl::html_detail
