// What the fuzz targets of sub-form hosts (the div, the tab) share: the
// limits of an input and of the scripts it may start, the bytes read as
// UTF-8 text, and the host component on an empty form of the program's
// container, whose sub-forms are built with the test component library
// (tags Fx and Button). One form and host serve every input, so each input
// replaces the sub-forms of the one before, as a script writing Contents
// again would.
#pragma once

#include <cstddef>
#include <cstdint>

#include "headless_form_host.h"

namespace subform_fuzz {

// Larger contents add elements, not paths worth the time.
constexpr std::size_t kMaxInput = 64 * 1024;

// The host on its form, per thread: windows go with the thread that made
// them.
template <class Host>
HostedOnEmptyForm<Host>& Hosted(const char16_t* id) {
    thread_local HostedOnEmptyForm<Host> hosted(id, 200, 200);
    return hosted;
}

// A statement budget ends sub-form scripts that loop; joins that double a
// text in a loop stop instead of filling memory.
inline void LimitScripts(Ze_Context* child) {
    constexpr long long kMaxSteps = 20000;
    constexpr int kMaxMilliseconds = 2000;
    constexpr int kMaxValueLength = 1 << 20;
    if (child != nullptr)
        child->GetScript()->SetRunLimit(kMaxSteps, kMaxMilliseconds, kMaxValueLength);
}

inline Ze_WString Utf8Text(const std::uint8_t* data, std::size_t size) {
    constexpr unsigned kUtf8 = 65001;
    return Ze_WString(reinterpret_cast<const char*>(data), static_cast<int>(size), kUtf8);
}

}  // namespace subform_fuzz
