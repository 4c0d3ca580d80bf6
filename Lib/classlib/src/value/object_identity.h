// The series scriptable objects and script contexts take their identity
// from, and the table of the scriptable objects alive now.
#pragma once

#include <cstdint>

namespace ze_value {

// The next identity: nonzero, never handed out twice in the process's life
// (a 64-bit count does not wrap), safe to call from any thread.
std::uint64_t NextIdentity() noexcept;

// Every scriptable object is in the table of live objects from its
// construction to its destruction, under its address with its identity.
// Asking after an address never reads the object there, so a reference
// to an object that is gone may ask. Safe from any thread.
void EnterLiveObject(const void* address, std::uint64_t identity);
void LeaveLiveObject(const void* address) noexcept;
// The identity of the object alive at address, or 0 when none is.
std::uint64_t LiveObjectIdentity(const void* address) noexcept;

}  // namespace ze_value
