// The version check: reading the stored definition apart from the running
// application, and deleting the cache files whose application, group or
// sub-group version went up. Files are always deleted in the directories of
// the new definition's groups.
#include <algorithm>

#include "global/app_definition.h"
#include "ze_cachemng.h"
#include "ze_versioncheck.h"

namespace {

// Deletes the files of every sub-group of newGroup that matches one of
// oldGroup's of the kind, when outdated says so.
template <class Outdated>
void DeleteSubGroups(Ze_CacheMng& cache, Ze_AppGroup& oldGroup, const Ze_AppGroup& newGroup, ZeFileType type,
                     Outdated outdated) {
    // The stored group drives the walk and each prefix is then looked up in newGroup, so a
    // sub-group present in only one of the two definitions deletes nothing.
    Ze_AppGroupList& oldSubs = type == ZE_FILE_SCRIPT ? oldGroup.GetScriptGroups() : oldGroup.GetResourceGroups();
    for (int i = 0; i < oldSubs.Count(); ++i) {
        const Ze_AppGroup* oldSub = oldSubs.GetItem(i);
        const Ze_AppGroup* newSub = oldSub != nullptr ? newGroup.GetAppGroup(type, oldSub->GetPrefix()) : nullptr;
        // Both arguments are needed: the predicate compares the stored sub-group with the running
        // one, but the files are named by the running one's prefix.
        if (newSub != nullptr && outdated(*oldSub, *newSub))
            (void)cache.DeleteGroupFiles(newSub->GetPrefix());
    }
}

}  // namespace

int Ze_VersionCheckPlatformGlobal::CompareVersion(const Ze_WString& oldVersion, const Ze_WString& newVersion) {
    // Versions compare as text without case. The result is narrowed to -1, 0 or 1, where -1 means
    // that the stored version is the older one.
    const int order = oldVersion.CompareNoCase(newVersion);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

Ze_Result Ze_VersionCheckPlatformGlobal::SetStream(const Ze_WString& url, const Ze_Buffer& data, int length) {
    Ze_AppDefinitionReadInfo info;
    info.applicationName = GetName();
    Ze_AppDefinition definition;
    // A negative length reads nothing and a length beyond the buffer is cut to it: 500 claimed
    // over 300 bytes held gives 300.
    const int usable = length < 0 ? 0 : static_cast<int>(std::min<long>(length, data.GetLength()));
    Ze_Result result = ReadAppDefinition(static_cast<const char*>(data), usable, url, info, definition);
    // Nothing has been stored yet at this point, so a definition that fails to read leaves this
    // object as it was.
    if (result.GetLastCode() != 0)
        return result;
    SetVersion(definition.settings.version);
    // Application groups are replaced only when the definition carried them. Data groups, in
    // contrast, are appended to those already held.
    if (definition.appGroupsRead)
        GetAppGroupList() = definition.appGroups;
    (void)GetDataGroupList().Append(&definition.dataGroups);
    if (definition.resourceRead)
        GetResourceInfo().SetDescription(definition.resourceGroup);
    return result;
}

Ze_Result Ze_VersionCheckPlatformGlobal::ExecCacheControl(Ze_PlatformGlobal& running) {
    Ze_CacheMng* cache = running.GetCacheMng();
    // Without a cache directory there is nothing to delete from, so -1 is returned before any
    // comparison.
    if (cache == nullptr || cache->GetCacheDir().IsEmpty())
        return Ze_Result(-1);
    // This object holds the stored definition and running the new one. A newer application clears
    // the whole cache directory, which leaves the group checks below nothing to do.
    if (CompareVersion(GetVersion(), running.GetVersion()) < 0) {
        (void)cache->DeleteDirnFiles(cache->GetCacheDir());
        return {};
    }
    // The resource package is cached without a prefix: every file goes.
    if (CompareVersion(GetResourceInfo().GetVersion(), running.GetResourceInfo().GetVersion()) < 0)
        (void)cache->DeleteGroupFiles(Ze_WString());

    // A changed cache level outdates the files in either direction, even when both versions are
    // equal.
    const auto changed = [](const Ze_AppGroup& oldSub, const Ze_AppGroup& newSub) {
        return CompareVersion(oldSub.GetVersion(), newSub.GetVersion()) < 0 ||
               oldSub.GetCacheLevel() != newSub.GetCacheLevel();
    };
    // Used when the parent's version went up: its matching sub-groups are then outdated whatever
    // their own versions say.
    const auto always = [](const Ze_AppGroup&, const Ze_AppGroup&) {
        return true;
    };
    Ze_AppGroupList& oldGroups = GetAppGroupList();
    for (int i = 0; i < oldGroups.Count(); ++i) {
        Ze_AppGroup* oldGroup = oldGroups.GetItem(i);
        // A stored group without a running counterpart is passed over, and its files stay.
        const Ze_AppGroup* newGroup = oldGroup != nullptr ? running.GetAppGroup(oldGroup->GetPrefix()) : nullptr;
        if (newGroup == nullptr)
            continue;
        // An order of 1, a stored group newer than the running one, matches neither branch and
        // deletes nothing. With equal group versions each sub-group is judged by its own version
        // and level.
        const int order = CompareVersion(oldGroup->GetVersion(), newGroup->GetVersion());
        if (order == 0) {
            DeleteSubGroups(*cache, *oldGroup, *newGroup, ZE_FILE_SCRIPT, changed);
            DeleteSubGroups(*cache, *oldGroup, *newGroup, ZE_FILE_RESOURCE, changed);
        } else if (order < 0) {
            DeleteSubGroups(*cache, *oldGroup, *newGroup, ZE_FILE_SCRIPT, always);
            DeleteSubGroups(*cache, *oldGroup, *newGroup, ZE_FILE_RESOURCE, always);
        }
    }
    return {};
}
