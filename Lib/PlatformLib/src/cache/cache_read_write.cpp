// Writing a reply into its cache file after delivery and reading it back
// before a transfer. In real mode the file is the header and the body in
// the compressed container; the reader refuses what it cannot trust, so
// that a broken file counts as absent and the request goes to the server
// instead. A file shorter than its header or written for another request
// is merely absent; a file that is there but damaged (a header naming no
// level, a header with no body behind it, a body the writer cannot have
// made) answers kDamagedFile, so that the caller deletes it.
#include "cache/cache_header_layout.h"
#include "cache/cache_key.h"
#include "ze_cachemng.h"
#include "ze_compress.h"
#include "ze_file.h"

namespace {

constexpr long kMinContainer = 18;

// Starts like a compressed container (either byte order) and is long
// enough to be one, but its check sum does not hold.
bool IsDamagedContainer(const Ze_Buffer& body) {
    if (body.GetLength() < kMinContainer)
        return false;
    const unsigned char first = body.GetAt(0);
    const unsigned char second = body.GetAt(1);
    const bool magic = (first == 0xFF && second == 0xAC) || (first == 0xAC && second == 0xFF);
    return magic && Ze_Compress::IsCompressBuffer(body) == 0;
}

// What follows a header is always the compressed container of the body, or
// a body too short to compress (an empty reply makes an empty file, not a
// header). Anything else (a file cut to its header, zeros, other bytes) was
// not written by the manager.
bool IsForeignBody(const Ze_Buffer& stored) {
    if (stored.GetLength() == 0)
        return true;
    return stored.GetLength() >= kMinContainer && Ze_Compress::IsCompressBuffer(stored) == 0;
}

}  // namespace

int Ze_CacheMng::WriteCacheFile(const Ze_WString& name, const Ze_WString& groupDirectory, const Ze_WString& extension,
                                const Ze_WString& arguments, const Ze_Buffer& body, int hashName, int deviceDirectory,
                                ZE_CACHELEVEL level, const Ze_WString& eTag, int session,
                                const Ze_WString& lastModified, int compress) {
    const ZE_CACHELEVEL headerLevel = groupDirectory.IsEmpty() ? ZE_CACHE_DEFAULT : level;
    const Ze_WString directory = MakeCacheDirectory(groupDirectory, deviceDirectory);
    if (m_cacheDir.IsEmpty() || directory.IsEmpty() || MakeDir(directory) != 0)
        return -1;
    const Ze_WString path = MakeCacheFilePath(name, groupDirectory, extension, arguments, hashName, deviceDirectory);
    if (path.IsEmpty())
        return -1;
    if (body.GetLength() == 0)
        return SaveFile(path, body, 0);
    const int realMode = IsRealMode();
    if (realMode && session == 2) {
        InitSessionFile(path, 1);
        return static_cast<int>(body.GetLength());
    }
    if (realMode && compress) {
        Ze_Buffer packed;
        Ze_Compress().Encode(body, packed);
        Ze_Buffer file;
        // Level none has no header: the body is then kept bare.
        if (SetCacheInfo(packed, headerLevel, eTag, 1, lastModified, file) == 0)
            file = body;
        else if (hashName)
            ze_cache::AttachKey(file, ze_cache::RequestKey(name, arguments));
        return SaveFile(path, file, file.GetLength());
    }
    return SaveFile(path, body, body.GetLength());
}

int Ze_CacheMng::ReadCacheFile(const Ze_WString& name, const Ze_WString& characterSetName,
                               const Ze_WString& groupDirectory, const Ze_WString& extension,
                               const Ze_WString& arguments, Ze_Buffer& body, Ze_WString& lastModified, int hashName,
                               int deviceDirectory, ZE_CACHELEVEL& level, Ze_WString& eTag, int& session) {
    const Ze_WString path = MakeCacheFilePath(name, groupDirectory, extension, arguments, hashName, deviceDirectory);
    if (path.IsEmpty()) {
        body.Empty();
        return -1;
    }
    const int read = LoadFile(path, characterSetName, body);
    if (!IsRealMode()) {
        session = 0;
        return read;
    }
    if (read <= 0)
        return read;
    const Ze_Buffer file = body;
    const Ze_WString key = ze_cache::RequestKey(name, arguments);
    return DecodeCacheFile(file, level, eTag, session, lastModified, body, hashName ? &key : nullptr);
}

int Ze_CacheMng::DecodeCacheFile(const Ze_Buffer& file, ZE_CACHELEVEL& level, Ze_WString& eTag, int& session,
                                 Ze_WString& lastModified, Ze_Buffer& body, const Ze_WString* expectedKey) {
    ZE_CACHELEVEL fileLevel = level;
    Ze_WString fileETag;
    Ze_WString fileDate;
    int fileSession = 0;
    Ze_Buffer stored;
    const int info = GetCacheInfo(file, fileLevel, fileETag, fileSession, fileDate, stored);
    body.Empty();
    if (info == 0)
        return 0;
    if (info < 0)
        return kDamagedFile;
    const bool headed = ze_cache::HasMagic(file.GetPtr(0));
    if (headed && file.GetAt(ze_cache::kKeyFlagOffset) == ze_cache::kKeyFollows) {
        Ze_WString key;
        Ze_Buffer rest;
        if (!ze_cache::DetachKey(stored, key, rest))
            return kDamagedFile;
        if (expectedKey != nullptr && key != *expectedKey)
            return -1;
        stored = rest;
    } else if (headed && expectedKey != nullptr) {
        return -1;
    }
    if (IsDamagedContainer(stored) || (headed && IsForeignBody(stored)))
        return kDamagedFile;
    level = fileLevel;
    eTag = fileETag;
    lastModified = fileDate;
    session = fileSession;
    Ze_Compress().Decode(stored, body);
    return static_cast<int>(body.GetLength());
}

int Ze_CacheMng::DeleteCacheFile(const Ze_WString& name, const Ze_WString& groupDirectory, const Ze_WString& extension,
                                 const Ze_WString& arguments, int hashName, int deviceDirectory) {
    const Ze_WString path = MakeCacheFilePath(name, groupDirectory, extension, arguments, hashName, deviceDirectory);
    if (path.IsEmpty())
        return 0;
    Ze_ThreadMutexLock hold(m_fileLock);
    return Ze_File::Delete(path) != 0 ? 1 : 0;
}
