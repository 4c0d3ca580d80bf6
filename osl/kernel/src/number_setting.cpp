/*
 * Reads an environment variable as a positive decimal number, giving nullopt when it is unset,
 * zero or malformed.
 */
#include "osl/kernel/number_setting.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace osl {

std::optional<std::uint64_t> PositiveNumberSetting(const char* name) {
    const char* text = std::getenv(name);
    if (text == nullptr)
        return std::nullopt;
    const std::string_view digits(text);
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Requiring the whole text refuses "12x"; from_chars itself refuses a sign, a leading blank
    // and overflow.
    const bool whole = !digits.empty() && error == std::errc() && end == digits.data() + digits.size();
    if (!whole || value == 0)
        return std::nullopt;
    return value;
}

}  // namespace osl
