// URL resolution for pages: an http or https address is read as browsers
// read it, by the network layer's one reader (osl/net/web_address.h);
// other references against the page's address by the rules of generic URI
// syntax, the reference first trimmed of the white
// space around it (tabs and line breaks inside are dropped) and every byte
// a URI may not hold percent-encoded as the network layer encodes it
// (osl/net/web_address.h), so that what is fetched is what a browser would
// fetch. A device file's path is read as written by the
// device: a file: address keeps its bytes.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "ascii_case_internal.h"
#include "browser/html_reference_internal.h"
#include "browser/html_url_internal.h"
#include "osl/activex/html_view.h"
#include "osl/net/web_address.h"

namespace osl {

namespace {

// The length of a valid scheme before the first ':', or 0.
std::size_t SchemeLength(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ':')
            return i;
        const bool letter = html_detail::IsAsciiLetter(c);
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!letter && !(i > 0 && other))
            return 0;
    }
    return 0;
}

// The five parts of a URI reference; those absent are empty optionals.
struct UriParts {
    std::optional<std::string_view> scheme;
    std::optional<std::string_view> authority;
    std::string_view path;
    std::optional<std::string_view> query;
    std::optional<std::string_view> fragment;
};

UriParts Split(std::string_view text) {
    UriParts parts;
    if (const std::size_t scheme = SchemeLength(text); scheme > 0) {
        parts.scheme = text.substr(0, scheme);
        text.remove_prefix(scheme + 1);
    }
    if (const std::size_t hash = text.find('#'); hash != std::string_view::npos) {
        parts.fragment = text.substr(hash + 1);
        text = text.substr(0, hash);
    }
    if (const std::size_t mark = text.find('?'); mark != std::string_view::npos) {
        parts.query = text.substr(mark + 1);
        text = text.substr(0, mark);
    }
    if (text.starts_with("//")) {
        const std::size_t end = text.find('/', 2);
        parts.authority = text.substr(2, end == std::string_view::npos ? std::string_view::npos : end - 2);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end);
    }
    parts.path = text;
    return parts;
}

// The reference as a URI: tabs and line breaks dropped, every other byte a
// URI may not hold percent-encoded (unless the address is a device file's,
// whose path the device reads as written).
std::string Encoded(std::string_view text, bool devicePath) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (c != '\t' && c != '\n' && c != '\r')
            out += c;
    return devicePath ? out : net::PercentEncoded(out);
}

std::string Joined(std::string_view scheme, std::optional<std::string_view> authority, std::string_view path,
                   std::optional<std::string_view> query, std::optional<std::string_view> fragment) {
    std::string out;
    if (!scheme.empty()) {
        out = html_detail::AsciiLowered(scheme);
        out += ':';
    }
    if (authority) {
        out += "//";
        out += *authority;
    }
    out += path;
    if (query) {
        out += '?';
        out += *query;
    }
    if (fragment) {
        out += '#';
        out += *fragment;
    }
    return out;
}

// Whether the text's scheme is file.
bool FileScheme(std::string_view text) {
    const std::size_t length = SchemeLength(text);
    return length == 4 && html_detail::AsciiLowered(text.substr(0, 4)) == "file";
}

bool WebScheme(std::string_view scheme) {
    const std::string lowered = html_detail::AsciiLowered(scheme);
    return lowered == "http" || lowered == "https";
}

}  // namespace

namespace html_detail {

UrlBase::UrlBase(std::string_view base) : text_(TrimAsciiWhitespace(base)) {
    if (net::WebAddressReading read = net::ReadWebAddress(text_); read.address)
        web_ = std::make_shared<const net::WebAddress>(std::move(*read.address));
}

// An http or https reference is read as browsers read it, against the
// page's address when that is one; a reference the reader refuses stays as
// written (percent-encoded, as every resolved address is), which no fetch
// or link takes. Others, and references relative
// to a page of another scheme, resolve by generic URI syntax.
std::string UrlBase::Resolve(std::string_view reference) const {
    reference = TrimAsciiWhitespace(reference);
    const std::size_t referenceScheme = SchemeLength(reference);
    if ((referenceScheme == 0 && web_) || (referenceScheme > 0 && WebScheme(reference.substr(0, referenceScheme)))) {
        const net::WebAddressReading read =
            web_ ? net::ResolveWebAddress(*web_, reference) : net::ReadWebAddress(reference);
        return read.address ? read.address->TextWithFragment() : Encoded(reference, false);
    }
    const std::string_view base = text_;
    const bool devicePath = referenceScheme > 0 ? FileScheme(reference) : FileScheme(base);
    const std::string baseText = Encoded(base, devicePath);
    const std::string referenceText = Encoded(reference, devicePath);
    const UriParts b = Split(baseText);
    const UriParts r = Split(referenceText);
    if (r.scheme)
        return Joined(*r.scheme, r.authority, net::WithoutDotSegments(r.path), r.query, r.fragment);
    const std::string_view scheme = b.scheme.value_or(std::string_view{});
    if (r.authority)
        return Joined(scheme, r.authority, net::WithoutDotSegments(r.path), r.query, r.fragment);
    if (r.path.empty())
        return Joined(scheme, b.authority, b.path, r.query ? r.query : b.query, r.fragment);
    if (r.path.front() == '/')
        return Joined(scheme, b.authority, net::WithoutDotSegments(r.path), r.query, r.fragment);
    std::string merged;
    if (b.authority && b.path.empty()) {
        merged = "/";
    } else if (const std::size_t slash = b.path.rfind('/'); slash != std::string_view::npos) {
        merged = b.path.substr(0, slash + 1);
    }
    merged += r.path;
    return Joined(scheme, b.authority, net::WithoutDotSegments(merged), r.query, r.fragment);
}

}  // namespace html_detail

std::string ResolveUrl(std::string_view base, std::string_view reference) {
    return html_detail::UrlBase(base).Resolve(reference);
}

}  // namespace osl
