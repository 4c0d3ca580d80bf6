// The application object's font members, which forward every font request
// to the one cache of the process, and its place in the manager: name,
// exists flag, the shared cache manager, the container and Clear.
#include "ze_cachemng.h"
#include "ze_container.h"
#include "ze_platformglobal.h"

// The application is a script context for as long as it lives.
Ze_PlatformGlobal::Ze_PlatformGlobal() {
    Ze_VarObjectCtx::RegisterContainer(this);
    SetRegistered(1);
}

Ze_PlatformGlobal::~Ze_PlatformGlobal() {
    Ze_VarObjectCtx::UnRegisterContainer(this);
    Clear();
}

void Ze_PlatformGlobal::Clear() {
    // Requests may still hold protocol objects of this application's
    // adapters. An application without adapters (a version check) leaves
    // the requests of the process alone.
    if (Ze_CacheMng* cache = GetCacheMng(); cache != nullptr && m_adapters.GetCount() > 0)
        cache->Clear();
    if (Ze_CacheMng* cache = GetCacheMng(); cache != nullptr && cache->GetCurrentAppGroup() != nullptr &&
                                            m_appGroups.GetGroupFromPrefix(m_prefix) == cache->GetCurrentAppGroup()) {
        cache->SetAppGroup(nullptr);
        cache->SetDataGroupList(nullptr);
    }
    m_containerElement.Forget();
    m_protocolsElement.Forget();
    m_menuElement.Forget();
    m_adapters.Clear();
    m_appGroups.Clear();
    m_dataGroups.Clear();
    m_resourceGroup.Clear();
    m_globalVariables.Clear();
    m_extServices.Clear();
}

void Ze_PlatformGlobal::SetContainer(Ze_Container* container) {
    m_containerCtx = container;
    m_adapters.SetContainer(container);
}

Ze_CacheMng* Ze_PlatformGlobal::GetCacheMng() {
    return GetPlatformGlobalMng()->GetCacheMng();
}

void* Ze_PlatformGlobal::CreateFont(const Ze_FontInfo& info) {
    return GetPlatformGlobalMng()->GetFontItemList().CreateFont(info);
}

int Ze_PlatformGlobal::DestroyFont(void* font) {
    return GetPlatformGlobalMng()->GetFontItemList().DestroyFont(static_cast<osl::HFONT>(font));
}

const Ze_FontInfo* Ze_PlatformGlobal::GetFindFontInfo(void* font) {
    return GetPlatformGlobalMng()->GetFontItemList().FindFontInfo(static_cast<osl::HFONT>(font));
}

Ze_FontInfo* Ze_PlatformGlobal::GetDefaultFontInfo() {
    return GetPlatformGlobalMng()->GetDefaultFontInfo();
}
