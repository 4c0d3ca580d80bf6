// One block of the channel: AES-256-GCM under a direction's key, the nonce
// made of the direction's 4-byte prefix and a 64-bit counter, the
// associated data binding session, direction, method and path. A sealed
// block is counter (8 bytes, big-endian) || cipher text || tag (16 bytes).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace osl::activex_detail {

enum class Direction : char { toGate = 'C', toClient = 'G' };

// Key material that is wiped when it goes.
struct SecretKey {
    std::array<std::uint8_t, 32> bytes{};
    SecretKey() = default;
    SecretKey(const SecretKey&) = delete;
    SecretKey& operator=(const SecretKey&) = delete;
    ~SecretKey();
    void Wipe();
};

inline constexpr std::size_t kCounterBytes = 8;
inline constexpr std::size_t kTagBytes = 16;

// "XGATE-BLOCK-1\n" || session id || direction || method || "\n" || path.
std::string BlockAssociatedData(std::string_view sessionId, Direction direction, std::string_view method,
                                std::string_view path);

// The sealed block, or an empty text when the cipher library fails.
std::string SealBlock(const SecretKey& key, Direction direction, std::uint64_t counter, std::string_view aad,
                      std::string_view plain);

enum class OpenFailure { none, format, tooLarge, replayed, tampered, crypto };

struct OpenedBlock {
    OpenFailure failure = OpenFailure::none;
    std::uint64_t counter = 0;
    std::string plain;
};

// Opens sealed, refusing a counter not above lastSeen, a block longer
// than maxPlain plain bytes, and a tag that does not match.
OpenedBlock OpenBlock(const SecretKey& key, Direction direction, std::uint64_t lastSeen, std::string_view aad,
                      std::string_view sealed, std::size_t maxPlain);

}  // namespace osl::activex_detail
