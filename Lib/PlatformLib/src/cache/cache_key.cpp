// The key block of hashed cache files: a 4-byte little-endian byte count
// and the key's UTF-16LE units, bounds-checked when read.
#include "cache/cache_key.h"

#include <string>
#include <vector>

#include "cache/cache_header_layout.h"

namespace ze_cache {

namespace {

constexpr long kCountSize = 4;

}  // namespace

// MakeCacheFilePath hashes this text, WriteCacheFile stores it and ReadCacheFile compares it, so a
// change to how it is put together makes hashed files already on disk miss.
Ze_WString RequestKey(const Ze_WString& name, const Ze_WString& arguments) {
    Ze_WString key = name;
    key += arguments;
    return key;
}

// The file must already start with a full header, as SetCacheInfo builds it, because the block and
// the flag go to fixed offsets.
void AttachKey(Ze_Buffer& file, const Ze_WString& key) {
    const int units = key.GetLength();
    const unsigned long bytes = static_cast<unsigned long>(units) * 2;
    std::vector<unsigned char> block(static_cast<std::size_t>(kCountSize) + bytes);
    // The low byte goes first: a key of 300 units takes 600 bytes, 0x258, stored as 58 02 00 00.
    for (int i = 0; i < kCountSize; ++i)
        block[static_cast<std::size_t>(i)] = static_cast<unsigned char>(bytes >> (8 * i));
    for (int i = 0; i < units; ++i) {
        const char16_t unit = key.GetAt(i);
        block[static_cast<std::size_t>(kCountSize + 2 * i)] = static_cast<unsigned char>(unit & 0xFF);
        block[static_cast<std::size_t>(kCountSize + 2 * i + 1)] = static_cast<unsigned char>(unit >> 8);
    }
    file.Insert(kHeaderSize, block.data(), static_cast<long>(block.size()));
    file.SetAt(kKeyFlagOffset, kKeyFollows);
}

// On false, key and body are left as they were.
bool DetachKey(const Ze_Buffer& afterHeader, Ze_WString& key, Ze_Buffer& body) {
    const long length = afterHeader.GetLength();
    if (length < kCountSize)
        return false;
    unsigned long bytes = 0;
    for (int i = kCountSize - 1; i >= 0; --i)
        bytes = (bytes << 8) | afterHeader.GetAt(i);
    // An odd count cannot hold whole units. The count is compared with what is left after it,
    // since adding to an untrusted count could wrap around.
    if (bytes % 2 != 0 || bytes > static_cast<unsigned long>(length - kCountSize))
        return false;
    const int units = static_cast<int>(bytes / 2);
    std::u16string text(static_cast<std::size_t>(units), u'\0');
    for (int i = 0; i < units; ++i)
        text[static_cast<std::size_t>(i)] = static_cast<char16_t>(afterHeader.GetAt(kCountSize + 2 * i) |
                                                                  (afterHeader.GetAt(kCountSize + 2 * i + 1) << 8));
    key = units > 0 ? Ze_WString(text.data(), units) : Ze_WString();
    // For a 3-unit key the count is 6 and the body starts at 10. A key that fills the rest leaves
    // no body, which DecodeCacheFile answers with kDamagedFile.
    const long start = kCountSize + static_cast<long>(bytes);
    body.Set(afterHeader.GetPtr(start), length - start);
    return true;
}

}  // namespace ze_cache
