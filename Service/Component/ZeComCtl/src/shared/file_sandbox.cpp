// The file object's two settings; see file_sandbox.h.
#include "shared/file_sandbox.h"

#include <cstdlib>
#include <string>

namespace {
// Reads two environment settings afresh on each call and uses a built-in value when one is unset
// or empty; the default limit works out to 16,777,216 bytes.
constexpr long kDefaultReadLimit = 16L * 1024 * 1024;
}

Ze_WString ZeFileSandboxFolder() {
    const char* setting = std::getenv("ZE_FILE_SANDBOX");
    if (setting == nullptr || *setting == '\0')
        return Ze_WString(u"\\Sandbox");
    return Ze_WString(setting, -1, 65001);
}

long ZeFileReadLimit() {
    const char* setting = std::getenv("ZE_FILE_READ_LIMIT");
    if (setting == nullptr || *setting == '\0')
        return kDefaultReadLimit;
    char* end = nullptr;
    const long long value = std::strtoll(setting, &end, 10);
    // The whole text must be a number: "64k" stops at the k and gives the default, while "0" is
    // accepted.
    if (end == setting || *end != '\0' || value < 0)
        return kDefaultReadLimit;
    return static_cast<long>(value);
}
