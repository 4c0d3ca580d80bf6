// Mapping group-relative names ("prefix::path") through a group's script
// and resource sub-groups to URLs and cache file extensions.
#include "ze_appgroup.h"
#include "ze_helper_block.h"
#include "ze_platformglobal.h"

namespace {
constexpr const char16_t* kSchemeMark = u"://";
constexpr const char16_t* kDefaultExtension = u"log";

// A URL with a scheme: "://" after its first unit.
bool HasScheme(const Ze_WString& url) {
    return url.Find(kSchemeMark) >= 1;
}
}  // namespace

int Ze_AppGroup::SeperateAppGroupID(const Ze_WString& text, Ze_WString& prefix, Ze_WString& rest) {
    return Ze_PlatformGlobal::SeperateAppGroupID(text, prefix, rest);
}

// Types other than script and resource have no sub-groups and give null, which the callers check.
const Ze_AppGroupList* Ze_AppGroup::SubGroups(ZeFileType type) const {
    switch (type) {
    case ZE_FILE_SCRIPT: return &m_scriptGroups;
    case ZE_FILE_RESOURCE: return &m_resourceGroups;
    }
    return nullptr;
}

Ze_AppGroup* Ze_AppGroup::GetAppGroup(ZeFileType type, const Ze_WString& prefix) const {
    const Ze_AppGroupList* groups = SubGroups(type);
    if (groups == nullptr)
        return nullptr;
    // An empty prefix means this group's own, the one MakeSubGroup gives to a child without a
    // Prefix attribute.
    const Ze_WString& wanted = prefix.IsEmpty() ? m_prefix : prefix;
    for (int i = 0; i < groups->Count(); ++i) {
        Ze_AppGroup* group = groups->GetItem(i);
        if (group->GetPrefix().CompareNoCase(wanted) == 0)
            return group;
    }
    return nullptr;
}

Ze_WString Ze_AppGroup::GetBaseURL(ZeFileType type, const Ze_WString& prefix) const {
    const Ze_AppGroupList* groups = SubGroups(type);
    if (groups == nullptr)
        return {};
    // A lone sub-group serves every name, so its base URL is returned without looking at the
    // prefix.
    if (groups->Count() == 1)
        return groups->GetItem(0)->GetBaseURL();
    // With several sub-groups the prefix decides, and an empty one is looked up as "none" by the
    // list. No match gives an empty base, which leaves MakeURL with the bare path.
    const Ze_AppGroup* group = groups->GetGroupFromPrefix(prefix);
    return group != nullptr ? group->GetBaseURL() : Ze_WString();
}

void Ze_AppGroup::MakeURL(Ze_WString& out, const Ze_WString& url, ZeFileType type) const {
    if (HasScheme(url)) {
        out = url;
        return;
    }
    Ze_WString prefix;
    Ze_WString path;
    SeperateAppGroupID(url, prefix, path);
    const Ze_WString base = GetBaseURL(type, prefix);
    // A base containing a backslash is combined with the path by ZeSplitURL, whose scheme output
    // is not used here.
    if (base.Find(u'\\') >= 0) {
        Ze_WString scheme;
        ZeSplitURL(scheme, out, base, path);
        return;
    }
    // No separator is inserted: a base ending in "/js/" and the path "a.js" end in "/js/a.js", so
    // the base must bring its own slash.
    out = base;
    out += path;
}

Ze_WString Ze_AppGroup::GetExt(const Ze_WString& url, ZeFileType type) const {
    if (HasScheme(url))
        return Ze_WString(kDefaultExtension);
    Ze_WString prefix;
    Ze_WString path;
    SeperateAppGroupID(url, prefix, path);
    // Here the prefix must match even when there is only one sub-group; otherwise the default
    // extension is returned.
    const Ze_AppGroup* group = GetAppGroup(type, prefix);
    return group != nullptr ? group->GetExtension() : Ze_WString(kDefaultExtension);
}
