// Reading web addresses (see osl/net/web_address.h).
#include "osl/net/web_address.h"

#include <algorithm>
#include <vector>

#include "osl/net/web_host.h"

namespace osl::net {

namespace {

// Splits a written http or https address into scheme, host, port, path, query and fragment, on its
// own or relative to a base address, and writes such an address back as text. The input is first
// cleaned, then a reader made for that one call passes the remaining text along from scheme to
// authority, path and rest, each step cutting off what it has used. Path segments gather in a
// list, so that ".." can drop the one before, and are joined at the end. The first step that meets
// something unacceptable returns a refusal with its reason, and no address.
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
    // The cast matters: where char is signed, bytes from 0x80 up would be negative, and the ends
    // of UTF-8 text would be cut off as white space.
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

bool Slash(char c) {
    return c == '/' || c == '\\';
}

// The length of the scheme before the text's first ':' (a letter, then
// letters, digits, '+', '-' and '.'), or 0 when it starts with none.
std::size_t SchemeLength(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A ':' at the very start gives length 0, the same as no scheme. "localhost:8080/x" gives
        // 9, so Read takes "localhost" for a scheme and refuses the address.
        if (c == ':')
            return i;
        if (!Letter(c) && !(i > 0 && (Digit(c) || c == '+' || c == '-' || c == '.')))
            return 0;
    }
    return 0;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}
bool SingleDot(std::string_view segment) {
    // Browsers take an escaped dot as a dot here, so "%2e" must not slip through as an ordinary
    // segment.
    return segment == "." || EqualsNoCase(segment, "%2e");
}
bool DoubleDot(std::string_view segment) {
    return segment == ".." || EqualsNoCase(segment, ".%2e") || EqualsNoCase(segment, "%2e.") ||
           EqualsNoCase(segment, "%2e%2e");
}

// The port as written: decimal digits (leading zeros allowed) up to 65535,
// or none; an empty port is the scheme's default.
std::optional<int> PortOf(std::string_view text, int defaultPort) {
    if (text.empty())
        return defaultPort;
    long port = 0;
    for (const char c : text) {
        if (!Digit(c))
            return std::nullopt;
        port = port * 10 + (c - '0');
        // Tested after every digit, so port never goes beyond 655359 and cannot overflow however
        // long the text is. "00080" gives 80. Zero passes here and is refused in Authority.
        if (port > 65535)
            return std::nullopt;
    }
    return static_cast<int>(port);
}

// Reads an address as browsers read a special one, against a base or none.
class AddressReader {
public:
    // A reader serves one Read: the parts are appended to its members and moved out at the end.
    // The base is kept as a pointer, so it must outlive the reader.
    explicit AddressReader(const WebAddress* base) : base_(base) {}

    WebAddressReading Read(std::string_view text) {
        if (const std::size_t length = SchemeLength(text); length > 0) {
            for (const char c : text.substr(0, length))
                address_.scheme += Lower(c);
            if (address_.scheme != "http" && address_.scheme != "https")
                return Refused("it is no http or https address");
            // Against an https base, "http:x" goes on to Authority and names the host x, since the
            // schemes differ.
            text.remove_prefix(length + 1);
            // "http:x" against an http page is a reference relative to it.
            if (base_ == nullptr || base_->scheme != address_.scheme)
                return Authority(text);
        } else if (base_ == nullptr) {
            return Refused("it names no scheme");
        } else {
            address_.scheme = base_->scheme;
        }
        // Reached only with a base, which Relative and BaseSegments use without a check.
        return Relative(text);
    }

private:
    WebAddressReading Relative(std::string_view text) {
        // Two slashes of either kind start a new host; only the scheme is then taken from the
        // base.
        if (text.size() >= 2 && Slash(text[0]) && Slash(text[1]))
            return Authority(text);
        address_.host = base_->host;
        address_.port = base_->port;
        if (!text.empty() && Slash(text[0])) {
            text.remove_prefix(1);
            return Path(text);
        }
        // From here the base's path counts: an empty reference or a bare fragment keeps path and
        // query, and "?q" keeps the path alone. The base's fragment is never carried over.
        segments_ = BaseSegments();
        if (text.empty() || text[0] == '#') {
            address_.query = base_->query;
            return Rest(text);
        }
        if (text[0] == '?')
            return Rest(text);
        // The last segment is the base's page name, or empty after a final slash. With base
        // "/a/b", the reference "c" leaves "a", and Path adds "c" to give "/a/c".
        if (!segments_.empty())
            segments_.pop_back();
        return Path(text);
    }

    // After the scheme: any slashes, then user, host and port.
    WebAddressReading Authority(std::string_view text) {
        while (!text.empty() && Slash(text.front()))
            text.remove_prefix(1);
        const std::size_t end = text.find_first_of("/\\?#");
        const std::string_view authority = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end);
        if (authority.find('@') != std::string_view::npos)
            return Refused("it names a user before its host");
        std::string_view host = authority;
        std::string_view port;
        // A bracketed host holds colons of its own, so it is not split and goes to ReadWebHost
        // whole, which refuses it.
        if (!authority.starts_with('[')) {
            // The first colon splits, so "a:80:90" leaves "80:90" as the port, which PortOf
            // refuses.
            if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
                host = authority.substr(0, colon);
                port = authority.substr(colon + 1);
            }
        }
        WebHostReading read = ReadWebHost(host);
        if (!read.host)
            return Refused(std::move(read.refusal));
        address_.host = std::move(*read.host);
        // DefaultPort is asked of address_, whose scheme Read has already set.
        const std::optional<int> number = PortOf(port, address_.DefaultPort());
        if (!number || *number == 0)
            return Refused("its port is no number from 1 to 65535");
        address_.port = *number;
        // Path expects the text after the leading slash. With no path at all it gets an empty
        // text, which becomes one empty segment and so the path "/".
        if (!text.empty() && Slash(text.front()))
            text.remove_prefix(1);
        return Path(text);
    }

    // The path's segments from the text, each "." and ".." taken out, then
    // the query and fragment.
    WebAddressReading Path(std::string_view text) {
        const std::size_t end = text.find_first_of("?#");
        std::string_view path = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end);
        while (true) {
            const auto slash = std::find_if(path.begin(), path.end(), Slash);
            const std::string_view segment(path.begin(), slash);
            const bool last = slash == path.end();
            if (DoubleDot(segment)) {
                // A ".." beyond the root has nothing to drop and is ignored.
                if (!segments_.empty())
                    segments_.pop_back();
                // A dot segment at the end leaves a final slash, as it names a directory: "a/.."
                // drops "a", adds an empty segment and gives "/", while "a/b/.." gives "/a/".
                if (last)
                    segments_.emplace_back();
            } else if (SingleDot(segment)) {
                if (last)
                    segments_.emplace_back();
            } else {
                segments_.push_back(PercentEncoded(segment));
            }
            if (last)
                break;
            // The 1 is the slash after the segment, which is there because this was not the last
            // one.
            path.remove_prefix(segment.size() + 1);
        }
        return Rest(text);
    }

    // The query and fragment, then the address whole.
    WebAddressReading Rest(std::string_view text) {
        if (!text.empty() && text.front() == '?') {
            const std::size_t hash = text.find('#');
            // In "?a=1#top" the '#' is at 4, so 3 characters are taken from position 1, "a=1". A
            // lone "?" sets an empty query, which is not the same as none: Target still writes its
            // '?'.
            address_.query = PercentEncoded(text.substr(1, hash == std::string_view::npos ? hash : hash - 1));
            text = hash == std::string_view::npos ? std::string_view{} : text.substr(hash);
        }
        if (!text.empty() && text.front() == '#')
            address_.fragment = PercentEncoded(text.substr(1));
        for (const std::string& segment : segments_)
            address_.path += '/' + segment;
        // Path leaves at least one segment behind, so this serves a reference that kept a base
        // path without segments.
        if (address_.path.empty())
            address_.path += '/';
        return {std::move(address_), {}};
    }

    // Splits the base path so that joining the segments with '/' gives it back: "/a/b/" becomes
    // "a", "b" and an empty segment that stands for the final slash.
    std::vector<std::string> BaseSegments() const {
        std::vector<std::string> segments;
        std::string_view path = base_->path;
        while (!path.empty() && path.front() == '/') {
            path.remove_prefix(1);
            const std::size_t next = path.find('/');
            segments.emplace_back(path.substr(0, next));
            path = next == std::string_view::npos ? std::string_view{} : path.substr(next);
        }
        return segments;
    }

    const WebAddress* base_;
    WebAddress address_;
    std::vector<std::string> segments_;
};

}  // namespace

bool UriByte(unsigned char c) {
    if (Letter(static_cast<char>(c)) || Digit(static_cast<char>(c)))
        return true;
    // '%' is in the list, so escapes already written stay as they are: "%20" does not become
    // "%2520". Encoding a text a second time therefore changes nothing.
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
            // The high four bits come first: a space (0x20) becomes "%20", and the two UTF-8 bytes
            // of "é" become "%C3%A9".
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
    // Each round shortens the input, so the loop ends. For "/a/b/../c", "/a" and "/b" move to the
    // output, "/../" takes "/b" back out, and "/c" follows, giving "/a/c". Unlike the reader's
    // Path, this knows plain dots and '/' only; "%2e" and backslashes are ordinary text.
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
            // Three characters go, not four: the second slash stays to start the next segment.
            in.remove_prefix(3);
            dropLastSegment();
        } else if (in == "/..") {
            in = "/";
            dropLastSegment();
        } else if (in == "." || in == "..") {
            in = {};
        } else {
            // The search starts at 1 so that a leading slash goes out together with its segment.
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

std::string WebAddress::TextWithFragment() const {
    return fragment ? Text() + '#' + *fragment : Text();
}

WebAddressReading ReadWebAddress(std::string_view written) {
    // The cleaned text is a temporary that lives until Read has returned; the result holds strings
    // of its own, so nothing refers to it afterwards.
    return AddressReader(nullptr).Read(Cleaned(written));
}

WebAddressReading ResolveWebAddress(const WebAddress& base, std::string_view reference) {
    return AddressReader(&base).Read(Cleaned(reference));
}

}  // namespace osl::net
