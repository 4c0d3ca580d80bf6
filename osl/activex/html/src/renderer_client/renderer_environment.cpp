// The renderer's environment, kept by name.
#include <algorithm>
#include <string_view>

#include "osl/kernel/sanitizers.h"
#include "renderer_client/renderer_environment_internal.h"

namespace osl::renderer {

namespace {

// Filters an environment by a list of allowed names, so that a variable nobody listed is left out.
// RendererEnvironment copies the entries whose name Kept accepts, by exact name or by prefix, and
// EnvironmentPointers turns those copies into the null-ended array a spawn call takes. The
// pointers refer to the copies, which therefore have to outlive the call.
constexpr std::string_view kKeptNames[] = {
    "HOME",
    "XDG_CONFIG_HOME",
    "XDG_CACHE_HOME",
    "XDG_DATA_HOME",
    "XDG_DATA_DIRS",
    "XDG_CONFIG_DIRS",
    "LANG",
    "LANGUAGE",
    "LC_ALL",
    "ZE_DEBUG",
    "LD_LIBRARY_PATH",
    // Where the device lies, so that the renderer never reads there.
    "ZE_DEVICE_ROOT",
};
// "ZE_HTML_RENDERER" has no underscore at its end, so it matches the bare name as well as
// ZE_HTML_RENDERER_MEMORY_CAP.
constexpr std::string_view kKeptPrefixes[] = {"FONTCONFIG_", "FC_", "LC_", "ZE_HTML_RENDERER"};
constexpr std::string_view kSanitizerNames[] = {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS"};

bool Kept(std::string_view name) {
    const auto named = [&](std::string_view kept) {
        return name == kept;
    };
    const auto prefixed = [&](std::string_view prefix) {
        return name.starts_with(prefix);
    };
    return std::ranges::any_of(kKeptNames, named) || std::ranges::any_of(kKeptPrefixes, prefixed) ||
           ((kAddressSanitizer || kThreadSanitizer) && std::ranges::any_of(kSanitizerNames, named));
}

}  // namespace

std::vector<std::string> RendererEnvironment(char* const* from) {
    std::vector<std::string> kept;
    for (char* const* entry = from; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        const std::size_t equals = text.find('=');
        // An entry without '=' or with an empty name is dropped, as there is no name to judge it
        // by.
        if (equals != std::string_view::npos && equals > 0 && Kept(text.substr(0, equals)))
            kept.emplace_back(text);
    }
    return kept;
}

// Adding to or changing entries afterwards can move the characters and leave the pointers
// dangling.
std::vector<char*> EnvironmentPointers(std::vector<std::string>& entries) {
    std::vector<char*> pointers;
    for (std::string& entry : entries)
        pointers.push_back(entry.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace osl::renderer
