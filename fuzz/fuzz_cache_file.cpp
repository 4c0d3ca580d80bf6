// The reader of real-mode cache files given arbitrary bytes as a file: it
// answers a body exactly as long as it says, or nothing at all, and never
// reads outside the bytes. The same bytes as a reply must come back
// unchanged through the writer's header and container.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ze_cachemng.h"
#include "ze_compress.h"

namespace {

bool Same(const Ze_Buffer& a, const uint8_t* data, size_t size) {
    return static_cast<size_t>(a.GetLength()) == size && (size == 0 || std::memcmp(a.GetPtr(0), data, size) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Ze_Buffer file(data, static_cast<long>(size));
    ZE_CACHELEVEL level = ZE_CACHE_DEFAULT;
    Ze_WString eTag;
    Ze_WString lastModified;
    int session = 0;
    Ze_Buffer body;
    const int length = Ze_CacheMng::DecodeCacheFile(file, level, eTag, session, lastModified, body);
    if (length <= 0 ? body.GetLength() != 0 : body.GetLength() != length)
        std::abort();
    const Ze_WString key(u"name?id=1");
    Ze_Buffer keyed;
    const int keyedLength = Ze_CacheMng::DecodeCacheFile(file, level, eTag, session, lastModified, keyed, &key);
    if (keyedLength <= 0 ? keyed.GetLength() != 0 : keyed.GetLength() != keyedLength)
        std::abort();
    if (!ZeIsCacheLevel(level) || eTag.GetLength() > 24 || lastModified.GetLength() > 30)
        std::abort();

    Ze_Buffer packed;
    Ze_Compress().Encode(file, packed);
    Ze_Buffer written;
    if (Ze_CacheMng::SetCacheInfo(packed, ZE_CACHE_STATIC, eTag, 1, lastModified, written) != 1)
        std::abort();
    // A reply that is itself a container is stored as it is and read back
    // expanded. Any other reply comes back byte for byte, or is refused as
    // a damaged file: a cache miss.
    // An empty reply is written as an empty file, never behind a header.
    if (Ze_Compress::IsCompressBuffer(file) != 0 || size == 0)
        return 0;
    Ze_Buffer back;
    const int readBack = Ze_CacheMng::DecodeCacheFile(written, level, eTag, session, lastModified, back);
    // A stored reply the reader takes for a damaged file is a cache miss
    // (fetched again), never other bytes.
    if (readBack == Ze_CacheMng::kDamagedFile)
        return 0;
    if (readBack != static_cast<int>(size) || !Same(back, data, size))
        std::abort();
    return 0;
}
