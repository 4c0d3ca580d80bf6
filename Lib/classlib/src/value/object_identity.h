// The series scriptable objects and script contexts take their identity
// from.
#pragma once

#include <cstdint>

namespace ze_value {

// The next identity: nonzero, never handed out twice in the process's life
// (a 64-bit count does not wrap), safe to call from any thread.
std::uint64_t NextIdentity() noexcept;

}  // namespace ze_value
