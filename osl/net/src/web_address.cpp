// Reading web addresses (see osl/net/web_address.h).
#include "osl/net/web_address.h"

namespace osl::net {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool Letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool Digit(char c) {
    return c >= '0' && c <= '9';
}
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// The text without the white space and control bytes at its ends, and
// without tabs and line breaks anywhere.
std::string Cleaned(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 0x20)
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 0x20)
        text.remove_suffix(1);
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (c != '\t' && c != '\n' && c != '\r')
            out += c;
    return out;
}

WebAddressReading Refused(std::string why) {
    return {std::nullopt, std::move(why)};
}

// The port as written: 1 to 65535 in decimal digits, or 0.
int PortOf(std::string_view text) {
    if (text.empty() || text.size() > 5)
        return 0;
    int port = 0;
    for (const char c : text) {
        if (!Digit(c))
            return 0;
        port = port * 10 + (c - '0');
    }
    return port <= 65535 ? port : 0;
}

bool HostByte(char c) {
    return Letter(c) || Digit(c) || c == '-' || c == '.' || c == '_';
}

}  // namespace

bool UriByte(unsigned char c) {
    if (Letter(static_cast<char>(c)) || Digit(static_cast<char>(c)))
        return true;
    return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(static_cast<char>(c)) != std::string_view::npos;
}

std::string PercentEncoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (UriByte(byte)) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

std::string WithoutDotSegments(std::string_view in) {
    std::string out;
    auto dropLastSegment = [&out] {
        const std::size_t slash = out.rfind('/');
        out.erase(slash == std::string::npos ? 0 : slash);
    };
    while (!in.empty()) {
        if (in.starts_with("../")) {
            in.remove_prefix(3);
        } else if (in.starts_with("./")) {
            in.remove_prefix(2);
        } else if (in.starts_with("/./")) {
            in.remove_prefix(2);
        } else if (in == "/.") {
            in = "/";
        } else if (in.starts_with("/../")) {
            in.remove_prefix(3);
            dropLastSegment();
        } else if (in == "/..") {
            in = "/";
            dropLastSegment();
        } else if (in == "." || in == "..") {
            in = {};
        } else {
            const std::size_t end = in.find('/', 1);
            const std::size_t length = end == std::string_view::npos ? in.size() : end;
            out.append(in.substr(0, length));
            in.remove_prefix(length);
        }
    }
    return out;
}

std::string WebAddress::Target() const {
    std::string out = path;
    if (query) {
        out += '?';
        out += *query;
    }
    return out;
}

std::string WebAddress::Text() const {
    std::string out = scheme + "://" + host;
    if (port != DefaultPort())
        out += ':' + std::to_string(port);
    return out + Target();
}

WebAddressReading ReadWebAddress(std::string_view written) {
    const std::string cleaned = Cleaned(written);
    std::string_view text = cleaned;
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return Refused("it names no scheme");
    std::string scheme;
    for (const char c : text.substr(0, colon))
        scheme += Lower(c);
    if (scheme != "http" && scheme != "https")
        return Refused("it is no http or https address");
    text.remove_prefix(colon + 1);
    if (!text.starts_with("//"))
        return Refused("it names no host after its scheme");
    text.remove_prefix(2);
    const std::size_t authorityEnd = text.find_first_of("/?#");
    const std::string_view authority = text.substr(0, authorityEnd);
    text = authorityEnd == std::string_view::npos ? std::string_view{} : text.substr(authorityEnd);
    if (authority.find('@') != std::string_view::npos)
        return Refused("it names a user before its host");
    if (authority.starts_with('['))
        return Refused("it names an IPv6 address, and only IPv4 addresses and host names are reached");
    WebAddress address;
    address.scheme = std::move(scheme);
    address.port = address.DefaultPort();
    std::string_view host = authority;
    if (const std::size_t portColon = authority.find(':'); portColon != std::string_view::npos) {
        host = authority.substr(0, portColon);
        const std::string_view port = authority.substr(portColon + 1);
        if (port.find(':') != std::string_view::npos)
            return Refused("it names more than one port");
        if (!port.empty()) {
            address.port = PortOf(port);
            if (address.port == 0)
                return Refused("its port is no number from 1 to 65535");
        }
    }
    if (host.empty())
        return Refused("it names no host");
    for (const char c : host) {
        if (!HostByte(c))
            return Refused("its host holds a character no host name holds");
        address.host += Lower(c);
    }
    const std::size_t fragment = text.find('#');
    text = text.substr(0, fragment);
    const std::size_t mark = text.find('?');
    address.path = WithoutDotSegments(PercentEncoded(text.substr(0, mark)));
    if (address.path.empty())
        address.path += '/';
    if (mark != std::string_view::npos)
        address.query = PercentEncoded(text.substr(mark + 1));
    return {std::move(address), {}};
}

}  // namespace osl::net
