// The application object's component registry, groups and variable lists,
// as form building and requests read them: the registry is the Container
// element of the definition, set by the definition reader or by a host;
// the protocol elements of the definition, and the device's agent.
#include "ze_platformglobal.h"

namespace {
// The first child of parent named tag whose attribute equals value in any
// case; null without parent or match.
const Ze_DOMElement* FindChild(const Ze_DOMElement* parent, const char16_t* tag, const char16_t* attribute,
                               const char16_t* value) {
    if (parent == nullptr || value == nullptr)
        return nullptr;
    const Ze_DOMElemList& children = parent->children;
    for (int i = 0; i < children.Count(); ++i) {
        const Ze_DOMElement* child = children.GetItem(i);
        if (child != nullptr && child->tag.CompareNoCase(tag) == 0 &&
            child->attrs.Str(attribute).CompareNoCase(value) == 0)
            return child;
    }
    return nullptr;
}
}  // namespace

void Ze_PlatformGlobal::SetContainerElement(const Ze_DOMElement& container) {
    m_containerElement.Keep(container);
}

const Ze_DOMElement* Ze_PlatformGlobal::FindComponentElement(const char16_t* id) const {
    return FindChild(m_containerElement.Get(), u"Component", u"Id", id);
}

const char16_t* Ze_PlatformGlobal::FindComponentTag(const char16_t* name) const {
    const Ze_DOMElement* component = FindChild(m_containerElement.Get(), u"Component", u"Name", name);
    return component != nullptr ? static_cast<const char16_t*>(component->attrs.Str(u"Id")) : nullptr;
}

const Ze_DOMElement* Ze_PlatformGlobal::FindProtocolElement(const char16_t* id) const {
    return FindChild(m_protocolsElement.Get(), u"Protocol", u"Id", id);
}

int Ze_PlatformGlobal::AddDevice(const char16_t* agent) {
    (void)m_appGroups.AddDevice(Ze_WString(agent));
    m_adapters.SetAgentName(agent);
    return 1;
}

Ze_VariableList* Ze_PlatformGlobal::GetShareVarList() {
    return GetPlatformGlobalMng()->GetShareVarList();
}

int Ze_PlatformGlobal::FindShareVarList(const Ze_WString& id) {
    return GetShareVarList()->FindId(id);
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
