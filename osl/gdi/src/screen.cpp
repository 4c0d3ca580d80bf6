// Reads the screen size from ZE_SCREEN; a malformed setting falls back to
// the default size rather than failing, and says so when asked.
#include "osl/gdi/screen.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace osl {

namespace {

// Turns the environment variable into a screen size, reading it anew on each call. ScreenSize and
// ScreenSettingProblem share one parser, so a non-empty setting is reported exactly when it is
// rejected.
constexpr SIZE kDefaultScreen{240, 320};
constexpr long kMaxSide = 16384;

// The number must fill the whole text, so "240px" fails, as do an empty text and a leading space.
// On failure *out is left unchanged.
bool ParseSide(std::string_view text, LONG* out) {
    long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxSide)
        return false;
    *out = static_cast<LONG>(value);
    return true;
}

// Splits at the first x only: "240x320x2" leaves "320x2" as the height, which is rejected.
std::optional<SIZE> ReadScreenSetting(std::string_view text) {
    const std::size_t x = text.find_first_of("xX");
    SIZE size;
    if (x == std::string_view::npos || !ParseSide(text.substr(0, x), &size.cx) ||
        !ParseSide(text.substr(x + 1), &size.cy))
        return std::nullopt;
    return size;
}

}  // namespace

SIZE ScreenSize() {
    const char* setting = std::getenv("ZE_SCREEN");
    if (!setting)
        return kDefaultScreen;
    return ReadScreenSetting(setting).value_or(kDefaultScreen);
}

std::string ScreenSettingProblem() {
    const char* setting = std::getenv("ZE_SCREEN");
    // An empty setting counts as not set and gives no message, though ScreenSize also uses the
    // default for it.
    if (!setting || !*setting || ReadScreenSetting(setting))
        return {};
    return "ZE_SCREEN=" + std::string(setting) + " is not a screen size WIDTHxHEIGHT with sides from 1 to " +
           std::to_string(kMaxSide) + "; the screen is " + std::to_string(kDefaultScreen.cx) + "x" +
           std::to_string(kDefaultScreen.cy);
}

}  // namespace osl
