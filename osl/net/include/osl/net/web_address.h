// Web addresses read one way wherever they are compared or sent: an http or
// https address as web browsers read it (backslashes as slashes, "%2e"
// segments as dots, the host as osl/net/web_host.h reads it, a relative
// reference against its base), every byte a URI may not hold
// percent-encoded (a space becomes %20), and whatever a reader could take
// two ways refused rather than guessed: a user name before the host (the
// host is what follows it, which a careless reader misses), port 0, and
// the hosts web_host.h refuses. What is fetched is the address's Text();
// its Target() goes on the request line as it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace osl::net {

struct WebAddress {
    std::string scheme;                // "http" or "https"
    std::string host;                  // in lower case
    int port = 0;                      // the scheme's default when none is written
    std::string path;                  // "/" at least, percent-encoded, without dot segments
    std::optional<std::string> query;  // after '?', percent-encoded
    // After '#', percent-encoded: no part of what is fetched.
    std::optional<std::string> fragment;

    bool Secure() const { return scheme == "https"; }
    int DefaultPort() const { return Secure() ? 443 : 80; }
    // The path and query, as the request line carries them.
    std::string Target() const;
    // scheme://host[:port]path[?query]: the port only when not the default.
    std::string Text() const;
    // Text() and the fragment.
    std::string TextWithFragment() const;
};

// An address, or why it is refused.
struct WebAddressReading {
    std::optional<WebAddress> address;
    std::string refusal;
};

// Reads an absolute http or https address. The ends are trimmed of ASCII
// white space and control bytes, tabs and line breaks inside are dropped;
// a fragment is no part of what is fetched and is left out of Text().
WebAddressReading ReadWebAddress(std::string_view text);
// Reads a reference (relative, or absolute) against the address of the
// page that names it.
WebAddressReading ResolveWebAddress(const WebAddress& base, std::string_view reference);

// Whether a URI may hold the byte as it is: the unreserved and reserved
// characters, and '%' (taken as the start of an escape already made).
bool UriByte(unsigned char c);
// The text with every byte a URI may not hold percent-encoded.
std::string PercentEncoded(std::string_view text);
// A path with its "." and ".." segments taken out.
std::string WithoutDotSegments(std::string_view path);

}  // namespace osl::net
