// Web addresses read one way wherever they are compared or sent: an http or
// https address by the rules of generic URI syntax, every byte a URI may
// not hold percent-encoded (a space becomes %20), and whatever a reader
// could take two ways refused rather than guessed: a user name before the
// host (the host is what follows it, which a careless reader misses), a
// second port, an IPv6 literal (the network layer dials IPv4 only), a host
// of bytes a name cannot hold. What is fetched is the address's Text(); its
// Target() goes on the request line as it is.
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

    bool Secure() const { return scheme == "https"; }
    int DefaultPort() const { return Secure() ? 443 : 80; }
    // The path and query, as the request line carries them.
    std::string Target() const;
    // scheme://host[:port]path[?query]: the port only when not the default.
    std::string Text() const;
};

// An address, or why it is refused.
struct WebAddressReading {
    std::optional<WebAddress> address;
    std::string refusal;
};

// Reads an absolute http or https address. The ends are trimmed of ASCII
// white space and control bytes, tabs and line breaks inside are dropped;
// a fragment is no part of what is fetched and is left out.
WebAddressReading ReadWebAddress(std::string_view text);

// Whether a URI may hold the byte as it is: the unreserved and reserved
// characters, and '%' (taken as the start of an escape already made).
bool UriByte(unsigned char c);
// The text with every byte a URI may not hold percent-encoded.
std::string PercentEncoded(std::string_view text);
// A path with its "." and ".." segments taken out.
std::string WithoutDotSegments(std::string_view path);

}  // namespace osl::net
