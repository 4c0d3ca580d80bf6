// Bytes as a reply block of a session: the block text is decoded and
// opened under a fixed key, and the raw bytes are opened as a sealed block.
// Nothing may open (no tag can match), nothing may crash, and a text that
// decodes must encode back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "block_cipher_internal.h"
#include "wire_text_internal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace osl::activex_detail;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    SecretKey key;
    key.bytes.fill(0x5A);
    const std::string aad = BlockAssociatedData("0123456789abcdef", Direction::toClient, "REPLY", "");
    if (const auto decoded = Base64UrlDecode(bytes)) {
        if (Base64UrlEncode(*decoded) != bytes)
            std::abort();
        if (OpenBlock(key, Direction::toClient, 0, aad, *decoded, 1 << 16).failure == OpenFailure::none)
            std::abort();
    }
    const OpenedBlock raw = OpenBlock(key, Direction::toClient, 3, aad, bytes, 1 << 16);
    if (raw.failure == OpenFailure::none || !raw.plain.empty())
        std::abort();
    return 0;
}
