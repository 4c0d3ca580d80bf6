// The container's deletion of one cache file that a script names by its
// group URL: a form or script file lives under the application group's
// script sub-group, in the device directory and under its own name; a
// dataset reply lives under its data group with a hashed name. Files the
// group serves from "file" URLs were never cached and are left alone.
#include "ze_appgroup.h"
#include "ze_cachemng.h"
#include "ze_container.h"
#include "ze_helper_block.h"
#include "ze_platformglobal.h"

namespace {
// Deletes a form or script file of the application group of prefix.
void DeleteFormFile(Ze_PlatformGlobal& application, const Ze_WString& prefix, const Ze_WString& path,
                    const Ze_WString& suffix) {
    const Ze_AppGroup* group = application.GetAppGroup(prefix);
    if (group == nullptr)
        return;
    Ze_WString full;
    group->MakeURL(full, path, ZE_FILE_SCRIPT);
    Ze_WString scheme;
    Ze_WString rest;
    ZeSplitURL(scheme, rest, Ze_WString(), full);
    if (scheme.CompareNoCase(u"file") == 0)
        return;
    const Ze_AppGroup* scripts = group->GetAppGroup(ZE_FILE_SCRIPT, group->GetPrefix());
    Ze_CacheMng* cache = application.GetCacheMng();
    if (scripts != nullptr && cache != nullptr)
        (void)cache->DeleteCacheFile(path, scripts->GetPrefix(), scripts->GetExtension(), suffix, 0, 1);
}

// Deletes a dataset reply of the data group of prefix.
void DeleteDataFile(Ze_PlatformGlobal& application, const Ze_WString& prefix, const Ze_WString& path,
                    const Ze_WString& suffix) {
    const Ze_AppGroup* group = application.GetDataGroup(prefix);
    Ze_CacheMng* cache = application.GetCacheMng();
    if (group != nullptr && cache != nullptr)
        (void)cache->DeleteCacheFile(path, group->GetPrefix(), group->GetExtension(), suffix, 1, 0);
}
}  // namespace

void Ze_Container::DeleteCacheFile(Ze_WString& url, Ze_WString& suffix, int formFile) {
    Ze_PlatformGlobal* application = GetPlatformGlobal();
    Ze_WString prefix;
    Ze_WString path;
    if (application == nullptr || Ze_PlatformGlobal::SeperateAppGroupID(url, prefix, path) == 0 || prefix.IsEmpty())
        return;
    if (formFile == 1)
        DeleteFormFile(*application, prefix, path, suffix);
    else
        DeleteDataFile(*application, prefix, path, suffix);
}
