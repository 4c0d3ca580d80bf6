// Bounded little-endian reads from the bytes of an image package. Every
// read names its position and length and answers nothing instead of
// reaching past the end, so the package readers cannot read out of bounds
// whatever lengths a package claims.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace ze_image {

class ByteSpan {
public:
    ByteSpan(const unsigned char* data, long length) noexcept
        : m_data(data), m_size(data != nullptr && length > 0 ? static_cast<std::size_t>(length) : 0) {}

    std::size_t Size() const noexcept { return m_size; }
    // Whether count bytes at at lie inside.
    bool Holds(std::uint64_t at, std::uint64_t count) const noexcept { return at <= m_size && count <= m_size - at; }
    // The first of count bytes at at, or null when they do not lie inside.
    const unsigned char* At(std::uint64_t at, std::uint64_t count) const noexcept {
        return Holds(at, count) ? m_data + at : nullptr;
    }
    std::optional<std::uint16_t> U16(std::uint64_t at) const noexcept {
        const unsigned char* p = At(at, 2);
        if (p == nullptr)
            return std::nullopt;
        return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
    }
    std::optional<std::uint32_t> U32(std::uint64_t at) const noexcept {
        const unsigned char* p = At(at, 4);
        if (p == nullptr)
            return std::nullopt;
        return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
               (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    }

private:
    const unsigned char* m_data;
    std::size_t m_size;
};

}  // namespace ze_image
