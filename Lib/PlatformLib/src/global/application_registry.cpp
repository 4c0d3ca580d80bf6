// The application object's component registry, groups and variable lists,
// as form building and requests read them: the registry is the Container
// element of the definition, set by the definition reader or, until it
// exists, by a host.
#include "ze_platformglobal.h"

void Ze_PlatformGlobal::SetContainerElement(const Ze_DOMElement& container) {
    m_container = container;
    m_hasContainer = 1;
}

const Ze_DOMElement* Ze_PlatformGlobal::FindComponentElement(const char16_t* id) const {
    if (m_hasContainer == 0 || id == nullptr)
        return nullptr;
    const Ze_DOMElemList& children = m_container.children;
    for (int i = 0; i < children.Count(); ++i) {
        const Ze_DOMElement* child = children.GetItem(i);
        if (child != nullptr && child->tag.CompareNoCase(u"Component") == 0 &&
            child->attrs.Str(u"Id").CompareNoCase(id) == 0)
            return child;
    }
    return nullptr;
}

Ze_VariableList* Ze_PlatformGlobal::GetShareVarList() {
    return GetPlatformGlobalMng()->GetShareVarList();
}

Ze_AppGroup* Ze_PlatformGlobal::GetAppGroup(const char16_t* prefix) const {
    return m_appGroups.GetGroupFromPrefix(Ze_WString(prefix));
}

Ze_AppGroup* Ze_PlatformGlobal::GetDataGroup(const char16_t* prefix) const {
    return m_dataGroups.GetGroupFromPrefix(Ze_WString(prefix));
}

Ze_VariableList* Ze_PlatformGlobal::GetAppVariable(const char16_t* prefix) {
    Ze_AppGroup* group = GetAppGroup(prefix);
    return group != nullptr ? group->GetVariableList() : nullptr;
}

int Ze_PlatformGlobal::SeperateAppGroupID(const Ze_WString& url, Ze_WString& prefix, Ze_WString& rest) {
    const int at = url.Find(u"::", 0);
    if (at >= 2) {
        prefix = url.Left(at);
        rest = url.Mid(at + 2);
        return 1;
    }
    prefix.Empty();
    rest = url;
    return 0;
}
