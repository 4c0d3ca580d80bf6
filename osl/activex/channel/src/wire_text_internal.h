// The texts of the channel's wire format: base64url without padding, the
// "name=value&..." fields of handshake messages, and the URL-encoded form
// of error messages.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace osl::activex_detail {

std::string Base64UrlEncode(std::string_view bytes);
// Nullopt for any character outside the alphabet, padding, or a length no
// encoding has.
std::optional<std::string> Base64UrlDecode(std::string_view text);
// Standard Base64 with padding (signatures travel in it).
std::string Base64Encode(std::string_view bytes);

// The value of name in "a=1&b=2" (names compared exactly); nullopt when
// absent or given twice.
std::optional<std::string_view> FormField(std::string_view form, std::string_view name);

// Letters, digits and "-_.~" stay; every other byte becomes %XX.
std::string UrlEncode(std::string_view bytes);

}  // namespace osl::activex_detail
