// The application object's font members and the process-wide manager that
// owns the font cache: the application forwards every font request to the
// one cache of the process.
#include "ze_platformglobal.h"

Ze_PlatformGlobalMng::~Ze_PlatformGlobalMng() = default;

Ze_PlatformGlobalMng* GetPlatformGlobalMng() {
    // The one manager of the process, made on first use.
    static Ze_PlatformGlobalMng manager;
    return &manager;
}

Ze_PlatformGlobal::~Ze_PlatformGlobal() = default;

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
