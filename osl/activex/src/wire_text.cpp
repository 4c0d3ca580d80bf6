// base64url, Base64, form fields and URL encoding of the channel's texts.
#include <array>
#include <cstdint>

#include "wire_text_internal.h"

namespace osl::activex_detail {

namespace {
constexpr char kUrlAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr char kStdAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Encode(std::string_view bytes, const char* alphabet, bool pad) {
    const std::size_t whole = bytes.size() / 3;
    const std::size_t rest = bytes.size() - whole * 3;
    // Without padding, one byte left over takes two characters and two bytes take three. Four
    // bytes thus give 4 + 2 = 6 characters, or 8 with padding.
    std::string text(whole * 4 + (rest == 0 ? 0 : pad ? 4 : rest + 1), '\0');
    const auto* in = reinterpret_cast<const std::uint8_t*>(bytes.data());
    char* out = text.data();
    for (std::size_t i = 0; i < whole; ++i, in += 3, out += 4) {
        // Three bytes form a 24-bit number that is cut into four 6-bit digits: "Man" gives "TWFu".
        // The top digit needs no mask, as nothing lies above bit 23.
        const std::uint32_t n =
            static_cast<std::uint32_t>(in[0]) << 16 | static_cast<std::uint32_t>(in[1]) << 8 | in[2];
        out[0] = alphabet[n >> 18];
        out[1] = alphabet[(n >> 12) & 63];
        out[2] = alphabet[(n >> 6) & 63];
        out[3] = alphabet[n & 63];
    }
    if (rest > 0) {
        // Missing bytes count as zero bits, so "M" alone gives "TQ", or "TQ==" with padding.
        std::uint32_t n = static_cast<std::uint32_t>(in[0]) << 16;
        if (rest == 2)
            n |= static_cast<std::uint32_t>(in[1]) << 8;
        out[0] = alphabet[n >> 18];
        out[1] = alphabet[(n >> 12) & 63];
        if (rest == 2)
            out[2] = alphabet[(n >> 6) & 63];
        if (pad) {
            out[2] = rest == 2 ? out[2] : '=';
            out[3] = '=';
        }
    }
    return text;
}

// The value of each base64url character, -1 for the others.
struct UrlDigits {
    // One entry for each byte value, so a lookup by an unsigned byte cannot leave the table.
    std::array<std::int8_t, 256> value{};
    constexpr UrlDigits() {
        value.fill(-1);
        for (int i = 0; i < 64; ++i)
            value[static_cast<std::uint8_t>(kUrlAlphabet[i])] = static_cast<std::int8_t>(i);
    }
};
constexpr UrlDigits kUrlDigits;

}  // namespace

std::string Base64UrlEncode(std::string_view bytes) {
    return Encode(bytes, kUrlAlphabet, false);
}

std::string Base64Encode(std::string_view bytes) {
    return Encode(bytes, kStdAlphabet, true);
}

// Accepts only the unpadded form: '=' is not in the alphabet and fails like any other foreign
// character. Empty text gives an empty string, not a failure.
std::optional<std::string> Base64UrlDecode(std::string_view text) {
    // A single character left over carries 6 bits, too few for a byte.
    if (text.size() % 4 == 1)
        return std::nullopt;
    // Two characters left over hold one byte and three hold two, so 6 characters give 3 + 1 = 4
    // bytes.
    std::string bytes(text.size() / 4 * 3 + (text.size() % 4 == 0 ? 0 : text.size() % 4 - 1), '\0');
    const auto* in = reinterpret_cast<const std::uint8_t*>(text.data());
    char* out = bytes.data();
    std::size_t i = 0;
    for (; i + 4 <= text.size(); i += 4, out += 3) {
        const int a = kUrlDigits.value[in[i]], b = kUrlDigits.value[in[i + 1]];
        const int c = kUrlDigits.value[in[i + 2]], d = kUrlDigits.value[in[i + 3]];
        // -1 has all its bits set, so the combined value is negative as soon as one digit is
        // invalid.
        if ((a | b | c | d) < 0)
            return std::nullopt;
        const std::uint32_t n = static_cast<std::uint32_t>(a << 18 | b << 12 | c << 6 | d);
        out[0] = static_cast<char>(n >> 16);
        out[1] = static_cast<char>(n >> 8);
        out[2] = static_cast<char>(n);
    }
    const std::size_t rest = text.size() - i;
    if (rest > 0) {
        const int a = kUrlDigits.value[in[i]], b = kUrlDigits.value[in[i + 1]];
        const int c = rest == 3 ? kUrlDigits.value[in[i + 2]] : 0;
        if ((a | b | c) < 0)
            return std::nullopt;
        // Two characters hold 12 bits, of which a byte uses 8. "TQ" gives 0x4D0000 and decodes to
        // "M", while "TR" gives 0x4D1000 and is refused.
        const std::uint32_t n = static_cast<std::uint32_t>(a << 18 | b << 12 | c << 6);
        // Bits left over must be zero, so that each text has one decoding.
        if ((rest == 2 && (n & 0xFFFF) != 0) || (rest == 3 && (n & 0xFF) != 0))
            return std::nullopt;
        out[0] = static_cast<char>(n >> 16);
        if (rest == 3)
            out[1] = static_cast<char>(n >> 8);
    }
    return bytes;
}

// Finds the raw value of a field; nothing is URL-decoded. The result is a view into form, so it
// lasts only as long as that text does. In "a=&b=x=y" field a is present but empty, and b is
// "x=y".
std::optional<std::string_view> FormField(std::string_view form, std::string_view name) {
    std::optional<std::string_view> found;
    while (!form.empty()) {
        const std::size_t end = form.find('&');
        const std::string_view pair = form.substr(0, end);
        const std::size_t equals = pair.find('=');
        if (equals != std::string_view::npos && pair.substr(0, equals) == name) {
            // A name given twice yields nothing, the same as a missing one, so that neither value
            // is picked over the other.
            if (found)
                return std::nullopt;
            found = pair.substr(equals + 1);
        }
        if (end == std::string_view::npos)
            break;
        form.remove_prefix(end + 1);
    }
    return found;
}

std::string UrlEncode(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : bytes) {
        // Made unsigned so that bytes from 0x80 up give a high digit of 0 to 15: 0xE9 becomes
        // "%E9". A space becomes "%20", not '+'.
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' || u == '_' ||
            u == '.' || u == '~') {
            text += c;
        } else {
            text += '%';
            text += kHex[u >> 4];
            text += kHex[u & 15];
        }
    }
    return text;
}

}  // namespace osl::activex_detail
