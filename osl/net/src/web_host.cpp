// Reading the host of a web address (see osl/net/web_host.h). The steps
// are the browsers': decode, map to ASCII, refuse the code points no
// domain holds, then read a host that ends in a number as IPv4.
#include "osl/net/web_host.h"

#include <idn2.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace osl::net {

namespace {

constexpr std::uint64_t kPastIPv4 = std::uint64_t{1} << 32;

WebHostReading Refused(std::string why) {
    return {std::nullopt, std::move(why)};
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

std::string PercentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The code points no domain holds: controls, space and the delimiters of
// an address.
bool ForbiddenInDomain(unsigned char c) {
    return c <= 0x20 || c == 0x7F ||
           std::string_view("#%/:<>?@[\\]^|").find(static_cast<char>(c)) != std::string_view::npos;
}
bool HasForbidden(std::string_view text) {
    for (const char c : text)
        if (ForbiddenInDomain(static_cast<unsigned char>(c)))
            return true;
    return false;
}

// The bytes of a DNS name as this program dials it: letters, digits, '-',
// '.' and '_'.
bool NameByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_';
}

bool Ascii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

std::vector<std::string_view> Labels(std::string_view host) {
    std::vector<std::string_view> labels;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = host.find('.', start);
        labels.push_back(host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos)
            return labels;
        start = dot + 1;
    }
}

// The international name as browsers look it up (the mapping of
// international domain names, non-transitional), or none when the name
// holds what such names may not.
std::optional<std::string> LookedUp(const std::string& name) {
    char* out = nullptr;
    const int result = idn2_lookup_u8(reinterpret_cast<const uint8_t*>(name.c_str()), reinterpret_cast<uint8_t**>(&out),
                                      IDN2_NONTRANSITIONAL | IDN2_NFC_INPUT);
    const std::unique_ptr<char, void (*)(void*)> owned(out, idn2_free);
    if (result != IDN2_OK || out == nullptr)
        return std::nullopt;
    return std::string(out);
}

// The name in ASCII, lower case; none when an international name or an
// "xn--" label of it is not one.
std::optional<std::string> AsciiName(const std::string& decoded) {
    if (!Ascii(decoded))
        return LookedUp(decoded);
    std::string lowered;
    for (const char c : decoded)
        lowered += Lower(c);
    for (const std::string_view label : Labels(lowered)) {
        if (!label.starts_with("xn--"))
            continue;
        const std::optional<std::string> checked = LookedUp(std::string(label));
        if (!checked || *checked != label)
            return std::nullopt;
    }
    return lowered;
}

// One part of an IPv4 address: "0x" hexadecimal, a leading 0 octal, else
// decimal; values past 32 bits are kept at kPastIPv4.
std::optional<std::uint64_t> IPv4Number(std::string_view part) {
    if (part.empty())
        return std::nullopt;
    int radix = 10;
    if (part.size() >= 2 && part[0] == '0' && (part[1] == 'x' || part[1] == 'X')) {
        part.remove_prefix(2);
        radix = 16;
    } else if (part.size() >= 2 && part[0] == '0') {
        part.remove_prefix(1);
        radix = 8;
    }
    std::uint64_t value = 0;
    for (const char c : part) {
        const int digit = HexValue(c);
        if (digit < 0 || digit >= radix)
            return std::nullopt;
        value = std::min(kPastIPv4, value * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(digit));
    }
    return value;
}

// The labels without the one empty label a trailing dot leaves.
std::vector<std::string_view> AddressParts(std::string_view host) {
    std::vector<std::string_view> parts = Labels(host);
    if (parts.size() > 1 && parts.back().empty())
        parts.pop_back();
    return parts;
}

// Whether the host's last label is a number: then it is an IPv4 address
// or nothing.
bool EndsInNumber(std::string_view host) {
    const std::vector<std::string_view> parts = AddressParts(host);
    const std::string_view last = parts.back();
    if (last.empty())
        return false;
    if (last.find_first_not_of("0123456789") == std::string_view::npos)
        return true;
    return IPv4Number(last).has_value();
}

std::optional<std::string> IPv4(std::string_view host) {
    const std::vector<std::string_view> parts = AddressParts(host);
    if (parts.size() > 4)
        return std::nullopt;
    std::vector<std::uint64_t> numbers;
    for (const std::string_view part : parts) {
        const std::optional<std::uint64_t> number = IPv4Number(part);
        if (!number)
            return std::nullopt;
        numbers.push_back(*number);
    }
    std::uint64_t address = numbers.back();
    // The last number fills the bytes the parts before it leave.
    if (address >= (std::uint64_t{1} << (8 * (5 - numbers.size()))))
        return std::nullopt;
    for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
        if (numbers[i] > 255)
            return std::nullopt;
        address += numbers[i] << (8 * (3 - i));
    }
    return std::to_string(address >> 24) + '.' + std::to_string((address >> 16) & 0xFF) + '.' +
           std::to_string((address >> 8) & 0xFF) + '.' + std::to_string(address & 0xFF);
}

}  // namespace

WebHostReading ReadWebHost(std::string_view written) {
    if (written.empty())
        return Refused("it names no host");
    if (written.front() == '[')
        return Refused("it names an IPv6 address, and only IPv4 addresses and host names are reached");
    const std::string decoded = PercentDecoded(written);
    // Checked before the name is looked up too: a NUL would end it there.
    if (HasForbidden(decoded))
        return Refused("its host holds a character no host name holds");
    const std::optional<std::string> name = AsciiName(decoded);
    if (!name || name->empty())
        return Refused("its host is no valid international domain name");
    if (HasForbidden(*name))
        return Refused("its host holds a character no host name holds");
    if (EndsInNumber(*name)) {
        std::optional<std::string> address = IPv4(*name);
        if (!address)
            return Refused("its host ends in a number but is no IPv4 address");
        return {std::move(address), {}};
    }
    for (const char c : *name)
        if (!NameByte(c))
            return Refused("its host holds a character no host name holds");
    return {*name, {}};
}

}  // namespace osl::net
