// Session marks: the byte of a cache file's header that says whether the
// copy was fetched during this run. The header is rewritten by replacing
// the whole file, so a reader never meets a half-changed one.
#include "cache/cache_entries.h"
#include "cache/cache_header_layout.h"
#include "ze_cachemng.h"
#include "ze_file.h"

namespace {

// The first 60 bytes of the file, or false when it has fewer.
bool ReadHeader(const Ze_WString& path, unsigned char (&header)[ze_cache::kHeaderSize]) {
    Ze_File file;
    if (path.IsEmpty() || file.Open(path, "rb") != 0)
        return false;
    char bytes[ze_cache::kHeaderSize + 1];
    int length = ze_cache::kHeaderSize;
    if (file.Read(bytes, length, 0) != ze_cache::kHeaderSize)
        return false;
    for (int i = 0; i < ze_cache::kHeaderSize; ++i)
        header[i] = static_cast<unsigned char>(bytes[i]);
    return true;
}

}  // namespace

int Ze_CacheMng::IsSessionFile(const Ze_WString& path) {
    unsigned char header[ze_cache::kHeaderSize];
    return ReadHeader(path, header) && ze_cache::HasMagic(header) && ze_cache::HasSessionLevel(header) ? 1 : 0;
}

int Ze_CacheMng::MarkSession(const Ze_WString& path, int mark) {
    Ze_Buffer file;
    if (GetFileData(path, file) < ze_cache::kHeaderSize)
        return 0;
    const unsigned char* header = file.GetPtr(0);
    if (!ze_cache::HasMagic(header) || !ze_cache::HasSessionLevel(header))
        return 0;
    file.SetAt(ze_cache::kSessionOffset, static_cast<unsigned char>(mark));
    return ReplaceFile(path, file) >= 0 ? 1 : 0;
}

int Ze_CacheMng::InitSessionFile(const Ze_WString& path, int mark) {
    Ze_ThreadMutexLock hold(m_fileLock);
    return MarkSession(path, mark);
}

long Ze_CacheMng::InitSessionFiles(const Ze_WString& directory) {
    if (directory.IsEmpty())
        return -1;
    ze_cache::ForEachEntry(directory, [this](const Ze_WString& path, ze_cache::EntryKind kind) {
        if (kind == ze_cache::EntryKind::directory)
            InitSessionFiles(path);
        else if (kind == ze_cache::EntryKind::file && IsSessionFile(path))
            InitSessionFile(path, 0);
    });
    return 0;
}
