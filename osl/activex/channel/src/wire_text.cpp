// base64url, Base64, form fields and URL encoding of the channel's texts.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "wire_text_internal.h"

namespace osl::activex_detail {

namespace {
constexpr char kUrlAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr char kStdAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Encode(std::string_view bytes, const char* alphabet, bool pad) {
    const std::size_t whole = bytes.size() / 3;
    const std::size_t rest = bytes.size() - whole * 3;
    std::string text(whole * 4 + (rest == 0 ? 0 : pad ? 4 : rest + 1), '\0');
    const auto* in = reinterpret_cast<const std::uint8_t*>(bytes.data());
    char* out = text.data();
    for (std::size_t i = 0; i < whole; ++i, in += 3, out += 4) {
        const std::uint32_t n =
            static_cast<std::uint32_t>(in[0]) << 16 | static_cast<std::uint32_t>(in[1]) << 8 | in[2];
        out[0] = alphabet[n >> 18];
        out[1] = alphabet[(n >> 12) & 63];
        out[2] = alphabet[(n >> 6) & 63];
        out[3] = alphabet[n & 63];
    }
    if (rest > 0) {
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

// The two base64url characters of each 12-bit group, as stored in memory.
struct UrlPairs {
    std::array<std::array<char, 2>, 4096> pair{};
    constexpr UrlPairs() {
        for (int i = 0; i < 4096; ++i)
            pair[i] = {kUrlAlphabet[i >> 6], kUrlAlphabet[i & 63]};
    }
};
constexpr UrlPairs kUrlPairs;

// Eight bytes from p, most significant first.
std::uint64_t LoadBigEndian64(const std::uint8_t* p) {
    std::uint64_t n = 0;
    std::memcpy(&n, p, 8);
    if constexpr (std::endian::native == std::endian::little)
        n = __builtin_bswap64(n);
    return n;
}

// base64url without padding through the 12-bit pair table: six bytes (read
// as one eight-byte word while eight remain) make eight characters, stored
// at once; the last groups go three bytes at a time.
std::string EncodeUrl(std::string_view bytes) {
    const std::size_t whole = bytes.size() / 3;
    const std::size_t rest = bytes.size() - whole * 3;
    std::string text(whole * 4 + (rest == 0 ? 0 : rest + 1), '\0');
    const auto* in = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto* const end = in + bytes.size();
    char* out = text.data();
    const auto& pairs = kUrlPairs.pair;
    for (; end - in >= 8; in += 6, out += 8) {
        const std::uint64_t n = LoadBigEndian64(in);
        std::memcpy(out, pairs[n >> 52].data(), 2);
        std::memcpy(out + 2, pairs[(n >> 40) & 0xFFF].data(), 2);
        std::memcpy(out + 4, pairs[(n >> 28) & 0xFFF].data(), 2);
        std::memcpy(out + 6, pairs[(n >> 16) & 0xFFF].data(), 2);
    }
    for (; end - in >= 3; in += 3, out += 4) {
        const std::uint32_t n =
            static_cast<std::uint32_t>(in[0]) << 16 | static_cast<std::uint32_t>(in[1]) << 8 | in[2];
        std::memcpy(out, pairs[n >> 12].data(), 2);
        std::memcpy(out + 2, pairs[n & 0xFFF].data(), 2);
    }
    if (rest > 0) {
        std::uint32_t n = static_cast<std::uint32_t>(in[0]) << 16;
        if (rest == 2)
            n |= static_cast<std::uint32_t>(in[1]) << 8;
        out[0] = kUrlAlphabet[n >> 18];
        out[1] = kUrlAlphabet[(n >> 12) & 63];
        if (rest == 2)
            out[2] = kUrlAlphabet[(n >> 6) & 63];
    }
    return text;
}

// Each base64url character's six bits already shifted to its place in a
// group of four (table k for the k-th character); kBad, above every group's
// 24 bits, for the other characters, so that one test after the loop finds
// any of them.
constexpr std::uint32_t kBad = 0x80000000u;
struct UrlDigits {
    std::array<std::array<std::uint32_t, 256>, 4> shifted{};
    constexpr UrlDigits() {
        for (auto& table : shifted)
            table.fill(kBad);
        for (int i = 0; i < 64; ++i) {
            const auto c = static_cast<std::uint8_t>(kUrlAlphabet[i]);
            const auto v = static_cast<std::uint32_t>(i);
            shifted[0][c] = v << 18;
            shifted[1][c] = v << 12;
            shifted[2][c] = v << 6;
            shifted[3][c] = v;
        }
    }
};
constexpr UrlDigits kUrlDigits;

}  // namespace

std::string Base64UrlEncode(std::string_view bytes) {
    return EncodeUrl(bytes);
}

std::string Base64Encode(std::string_view bytes) {
    return Encode(bytes, kStdAlphabet, true);
}

std::optional<std::string> Base64UrlDecode(std::string_view text) {
    if (text.size() % 4 == 1)
        return std::nullopt;
    std::string bytes(text.size() / 4 * 3 + (text.size() % 4 == 0 ? 0 : text.size() % 4 - 1), '\0');
    const auto* in = reinterpret_cast<const std::uint8_t*>(text.data());
    char* out = bytes.data();
    const auto& d = kUrlDigits.shifted;
    const auto group = [&](const std::uint8_t* p) {
        return d[0][p[0]] | d[1][p[1]] | d[2][p[2]] | d[3][p[3]];
    };
    std::uint32_t bad = 0;
    std::size_t i = 0;
    // Eight characters make six bytes, stored as one eight-byte word while
    // the two bytes past them still lie inside the output.
    for (; i + 8 <= text.size() && bytes.size() - static_cast<std::size_t>(out - bytes.data()) >= 8; i += 8, out += 6) {
        const std::uint32_t high = group(in + i);
        const std::uint32_t low = group(in + i + 4);
        bad |= high | low;
        std::uint64_t n = static_cast<std::uint64_t>(high) << 40 | static_cast<std::uint64_t>(low) << 16;
        if constexpr (std::endian::native == std::endian::little)
            n = __builtin_bswap64(n);
        std::memcpy(out, &n, 8);
    }
    for (; i + 4 <= text.size(); i += 4, out += 3) {
        const std::uint32_t n = group(in + i);
        bad |= n;
        out[0] = static_cast<char>(n >> 16);
        out[1] = static_cast<char>(n >> 8);
        out[2] = static_cast<char>(n);
    }
    const std::size_t rest = text.size() - i;
    if (rest > 0) {
        const std::uint32_t n = d[0][in[i]] | d[1][in[i + 1]] | (rest == 3 ? d[2][in[i + 2]] : 0);
        bad |= n;
        // Bits left over must be zero, so that each text has one decoding.
        if ((rest == 2 && (n & 0xFFFF) != 0) || (rest == 3 && (n & 0xFF) != 0))
            return std::nullopt;
        out[0] = static_cast<char>(n >> 16);
        if (rest == 3)
            out[1] = static_cast<char>(n >> 8);
    }
    if ((bad & kBad) != 0)
        return std::nullopt;
    return bytes;
}

std::optional<std::string_view> FormField(std::string_view form, std::string_view name) {
    std::optional<std::string_view> found;
    while (!form.empty()) {
        const std::size_t end = form.find('&');
        const std::string_view pair = form.substr(0, end);
        const std::size_t equals = pair.find('=');
        if (equals != std::string_view::npos && pair.substr(0, equals) == name) {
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
