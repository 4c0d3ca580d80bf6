// ResetCache: the application re-read from a fresh download of its
// definition, with the version check between the stored definition and the
// new one. The download runs in the calling thread.
//
// The session marks are reset in real mode, as when the definition is first
// fetched: only real-mode cache files carry the marks, so a reset outside
// real mode would have nothing to reset. The running groups stay until the
// new definition has read whole (SetStream applies only whole definitions).
#include "ze_cachemng.h"
#include "ze_platformglobal.h"
#include "ze_platformglobal_codes.h"
#include "ze_versioncheck.h"

Ze_Result Ze_PlatformGlobal::ResetCache(const Ze_WString& url) {
    Ze_CacheMng* cache = GetCacheMng();
    Ze_Buffer body;
    Ze_WString lastModified;
    Ze_WString eTag;
    ZE_CACHELEVEL level = ZE_CACHE_DEFAULT;
    int session = 0;
    const int stored = cache->ReadCacheFile(url, u"EUC-KR", Ze_WString(), Ze_WString(), Ze_WString(), body,
                                            lastModified, 0, 0, level, eTag, session);
    if (stored <= 0)
        return {};
    Ze_VersionCheckPlatformGlobal previous;
    Ze_Result result = previous.SetStream(url, body, stored);
    if (result.GetLastCode() != 0)
        return result;
    if (IsRealMode() != 0)
        (void)cache->InitSessionFiles(cache->GetCacheDir());

    body.Empty();
    result = cache->GetSyncScript(nullptr, url, *GetShareVarList(), body, eTag, session, lastModified, 0, 1);
    if (result.GetLastCode() != 0) {
        result.AddMsg(ze_ErrScriptInstall, url);
        return result;
    }
    result = SetStream(url, body, static_cast<int>(body.GetLength()));
    if (result.GetLastCode() != 0)
        return result;
    if (previous.ExecCacheControl(*this).GetLastCode() == 0)
        (void)cache->WriteCacheFile(url, Ze_WString(), Ze_WString(), Ze_WString(), body, 0, 0, level, eTag, session,
                                    lastModified, IsRealMode());
    return {};
}
