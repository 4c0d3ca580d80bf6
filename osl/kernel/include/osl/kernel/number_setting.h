// Reading a number setting of the layer from the environment.
#pragma once

#include <cstdint>
#include <optional>

namespace osl {

// The setting `name` when it is decimal digits only naming a positive number
// that fits in 64 bits; nothing when it is unset, empty or anything else (a
// sign, spaces, "-1", which strtoull would wrap to no limit, a number past
// 64 bits, zero), so that the caller keeps its default.
std::optional<std::uint64_t> PositiveNumberSetting(const char* name);

}  // namespace osl
