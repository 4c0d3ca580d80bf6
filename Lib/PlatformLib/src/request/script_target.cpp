// Mapping a form or script URL to its scheme, URL and cache place.
#include "request/script_target.h"

#include "ze_appgroup.h"
#include "ze_codepage.h"
#include "ze_helper_block.h"

// Without a group the URL is split against base as it stands, with extension "xml" and the whole
// url as name. With one, the group first builds the full URL, while the prefix cut from the
// original url picks the sub-group.
Ze_ScriptTarget ZeMapScriptURL(const Ze_AppGroup* group, const Ze_WString& base, const Ze_WString& url) {
    Ze_ScriptTarget target;
    target.extension = u"log";
    target.codePage = ZeGetLocaleCP();
    target.name = url;
    if (group == nullptr) {
        ZeSplitURL(target.scheme, target.url, base, url);
        target.extension = u"xml";
        return target;
    }
    Ze_WString full;
    group->MakeURL(full, url, ZE_FILE_SCRIPT);
    ZeSplitURL(target.scheme, target.url, base, full);
    Ze_WString prefix;
    Ze_AppGroup::SeperateAppGroupID(url, prefix, target.name);
    target.subGroup = group->GetAppGroup(ZE_FILE_SCRIPT, prefix);
    // A prefix without a script sub-group falls back to the group's own prefix.
    if (target.subGroup == nullptr)
        target.subGroup = group->GetAppGroup(ZE_FILE_SCRIPT, group->GetPrefix());
    // With no sub-group at all, "log" and the locale's code page set above remain.
    if (target.subGroup == nullptr) {
        target.groupDirectory = prefix;
        return target;
    }
    target.extension = target.subGroup->GetExtension();
    target.codePage = target.subGroup->GetCodePage();
    target.groupDirectory = target.subGroup->GetPrefix();
    return target;
}

// The order of the tests matters: forceSession wins even when useCache is 0.
ZE_CACHELEVEL ZeScriptCacheLevel(const Ze_ScriptTarget& target, int useCache, int forceSession) {
    if (forceSession)
        return ZE_CACHE_SESSION;
    if (!useCache)
        return ZE_CACHE_NONE;
    return target.subGroup != nullptr ? target.subGroup->GetCacheLevel() : ZE_CACHE_SESSION;
}
