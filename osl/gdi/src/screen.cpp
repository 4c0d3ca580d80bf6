// Reads the screen size from ZE_SCREEN; a malformed setting falls back to
// the default size rather than failing.
#include "osl/gdi/screen.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace osl {

namespace {

constexpr SIZE kDefaultScreen{240, 320};
constexpr long kMaxSide = 16384;

bool ParseSide(std::string_view text, LONG* out) {
    long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxSide)
        return false;
    *out = static_cast<LONG>(value);
    return true;
}

}  // namespace

SIZE ScreenSize() {
    const char* setting = std::getenv("ZE_SCREEN");
    if (!setting)
        return kDefaultScreen;
    const std::string_view text(setting);
    const std::size_t x = text.find_first_of("xX");
    SIZE size;
    if (x == std::string_view::npos || !ParseSide(text.substr(0, x), &size.cx) ||
        !ParseSide(text.substr(x + 1), &size.cy))
        return kDefaultScreen;
    return size;
}

}  // namespace osl
