// The context's cache write for scripts that an adapter fetched itself
// (the local database adapter's service scripts). The file goes exactly
// where the request engine's script read looks for it: the URL is mapped
// through the same script target as a group request.
#include "request/script_target.h"
#include "ze_appgroup.h"
#include "ze_cachemng.h"
#include "ze_context.h"
#include "ze_context_codes.h"
#include "ze_platformglobal.h"

namespace {
// The cache file could not be written.
constexpr int kErrCacheWrite = static_cast<int>(0x83b03030);
}  // namespace

Ze_Result Ze_Context::WriteCache(const Ze_WString& url, const Ze_Buffer& body, const ZE_CACHELEVEL& level, int hashName,
                                 int deviceDir, const Ze_WString& eTag, int session, const Ze_WString& lastModified,
                                 int compress) {
    Ze_Result result;
    if (url.IsEmpty()) {
        result.AddMsg(ze_ErrUrlNull, u"URL is Null!");
        result.AddMsg(kErrCacheWrite, u"URL is Null!");
        return result;
    }
    Ze_CacheMng* cache = m_application != nullptr ? m_application->GetCacheMng() : nullptr;
    if (cache == nullptr) {
        result.AddMsg(ze_ErrNoApplication);
        result.AddMsg(kErrCacheWrite, url);
        return result;
    }
    Ze_WString prefix;
    Ze_WString path;
    Ze_PlatformGlobal::SeperateAppGroupID(url, prefix, path);
    const Ze_AppGroup* group = prefix.IsEmpty() ? cache->GetCurrentAppGroup() : m_application->GetAppGroup(prefix);
    if (group == nullptr)
        return result;
    const Ze_ScriptTarget target = ZeMapScriptURL(group, cache->GetBaseURL(), path);
    // Local files are never cached, and a URL no script sub-group serves
    // has no place in the cache.
    if (target.scheme.CompareNoCase(u"file") == 0 || target.subGroup == nullptr)
        return result;
    const ZE_CACHELEVEL used = level == ZE_CACHE_DEFAULT ? target.subGroup->GetCacheLevel() : level;
    if (used == ZE_CACHE_NONE)
        return result;
    if (cache->WriteCacheFile(target.name, target.groupDirectory, target.extension, Ze_WString(), body, hashName,
                              deviceDir, used, eTag, session, lastModified, compress) < 0)
        result.AddMsg(kErrCacheWrite, url);
    return result;
}
