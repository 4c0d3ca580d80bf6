// The host of an http or https address, read as web browsers read it:
// percent-escapes decoded, international names mapped to their ASCII form
// (and "xn--" labels checked), letters lowered, and a host whose last label
// is a number read as an IPv4 address in any of its forms (decimal, octal,
// hexadecimal, fewer than four parts, a trailing dot) and kept in dotted
// decimal. A host that names one machine in two spellings ("0x7f.1",
// "127.0.0.1") is thus one host wherever it is compared or dialled.
// Refused beyond what browsers refuse: IPv6 literals (the network layer
// dials IPv4 only), names of characters no DNS name holds, and symbols
// that international domain names do not hold.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace osl::net {

// A host in its one form, or why it is refused.
struct WebHostReading {
    std::optional<std::string> host;
    std::string refusal;
};

// Reads the host as written between "//" and the port.
WebHostReading ReadWebHost(std::string_view written);

}  // namespace osl::net
