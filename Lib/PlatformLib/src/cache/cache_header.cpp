// The 60-byte header of a real-mode cache file: magic 0F 0F, level, session
// mark, entity tag (24 bytes) and Last-Modified (30 bytes) in the process
// code page, zero-terminated inside their fields, a zero and a reserved
// byte. Texts are read only up to their widths and written cut so that
// they fit in bytes, whatever the code page.
#include <cstring>

#include "cache/cache_header_layout.h"
#include "ze_cachemng.h"

namespace {

using namespace ze_cache;

// The text of a zero-terminated field of at most width bytes.
Ze_WString ReadField(const unsigned char* field, int width) {
    int length = 0;
    while (length < width && field[length] != 0)
        ++length;
    return length == 0 ? Ze_WString() : Ze_WString(reinterpret_cast<const char*>(field), length, 0);
}

// The text converted to the process code page, cut to at most maxUnits
// units and then to whole units that fit in maxBytes bytes.
void WriteField(unsigned char* field, const Ze_WString& text, int maxUnits, int maxBytes) {
    int units = text.GetLength() < maxUnits ? text.GetLength() : maxUnits;
    while (units > 0) {
        const Ze_AString bytes(static_cast<const char16_t*>(text), units, 0);
        if (bytes.GetLength() <= maxBytes) {
            std::memcpy(field, static_cast<const char*>(bytes), static_cast<std::size_t>(bytes.GetLength()));
            return;
        }
        --units;
    }
}

}  // namespace

int Ze_CacheMng::GetCacheInfo(const Ze_Buffer& file, ZE_CACHELEVEL& level, Ze_WString& eTag, int& session,
                              Ze_WString& lastModified, Ze_Buffer& body) {
    if (file.GetLength() < kHeaderSize)
        return 0;
    const unsigned char* header = file.GetPtr(0);
    if (!HasMagic(header)) {
        eTag.Empty();
        lastModified.Empty();
        session = 0;
        body = file;
        return 1;
    }
    // A header that names no level was not written by this manager.
    if (header[kLevelOffset] == ZE_CACHE_NONE || !ZeIsCacheLevel(header[kLevelOffset]))
        return -1;
    if (header[kLevelOffset] != ZE_CACHE_DEFAULT)
        level = static_cast<ZE_CACHELEVEL>(header[kLevelOffset]);
    session = header[kSessionOffset];
    eTag = ReadField(header + kETagOffset, kETagWidth);
    lastModified = ReadField(header + kDateOffset, kDateWidth);
    body.Set(file.GetPtr(kHeaderSize), file.GetLength() - kHeaderSize);
    return 1;
}

int Ze_CacheMng::SetCacheInfo(const Ze_Buffer& body, ZE_CACHELEVEL level, const Ze_WString& eTag, int session,
                              const Ze_WString& lastModified, Ze_Buffer& out) {
    if (level == ZE_CACHE_NONE)
        return 0;
    unsigned char header[kHeaderSize] = {};
    header[0] = kMagic0;
    header[1] = kMagic1;
    header[kLevelOffset] = static_cast<unsigned char>(level);
    header[kSessionOffset] = static_cast<unsigned char>(session);
    WriteField(header + kETagOffset, eTag, kETagWidth - 1, kETagWidth - 1);
    WriteField(header + kDateOffset, lastModified, kDateWidth, kDateWidth);
    Ze_Buffer result(header, kHeaderSize);
    result.Append(body.GetPtr(0), body.GetLength());
    out = result;
    return 1;
}
