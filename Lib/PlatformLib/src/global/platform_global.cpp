// The application object's font members, which forward every font request
// to the one cache of the process, and its place in the manager: name,
// exists flag, the shared cache manager and Clear.
#include "ze_platformglobal.h"

Ze_PlatformGlobal::~Ze_PlatformGlobal() {
    Clear();
}

void Ze_PlatformGlobal::Clear() {
    m_container.Clear();
    m_hasContainer = 0;
    m_appGroups.Clear();
    m_dataGroups.Clear();
    m_resourceGroup.Clear();
    m_globalVariables.Clear();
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
