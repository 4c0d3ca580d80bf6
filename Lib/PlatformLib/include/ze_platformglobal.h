// The application object and the process-wide platform manager, as far as
// fonts go: the application forwards font requests to the manager's process
// font cache, and the manager keeps the default font of the definition.
// The manager is reached through the plain export GetPlatformGlobalMng.
#pragma once

#include "osl/gdi/gdi_defs.h"
#include "osl/types.h"
#include "ze_fontinfo.h"
#include "ze_fontitem.h"

class Ze_PlatformGlobalMng {
public:
    Ze_PlatformGlobalMng() = default;
    Ze_PlatformGlobalMng(const Ze_PlatformGlobalMng&) = delete;
    Ze_PlatformGlobalMng& operator=(const Ze_PlatformGlobalMng&) = delete;
    virtual ~Ze_PlatformGlobalMng();

    Ze_FontItemList& GetFontItemList() noexcept { return m_fonts; }
    Ze_FontInfo* GetDefaultFontInfo() noexcept { return &m_defaultFont; }

    // Real mode (1 at start): the run with cache headers and stored
    // definitions.
    int IsRealMode() const noexcept { return m_realMode; }
    void SetRealMode(int on) noexcept { m_realMode = on; }

private:
    Ze_FontItemList m_fonts;
    Ze_FontInfo m_defaultFont;
    int m_realMode = 1;
};

// The one manager of the process.
extern "C" Ze_PlatformGlobalMng* GetPlatformGlobalMng();

class Ze_PlatformGlobal {
public:
    Ze_PlatformGlobal() = default;
    Ze_PlatformGlobal(const Ze_PlatformGlobal&) = delete;
    Ze_PlatformGlobal& operator=(const Ze_PlatformGlobal&) = delete;
    virtual ~Ze_PlatformGlobal();

    // The shared font of the description, one more use counted.
    void* CreateFont(const Ze_FontInfo& info);
    // Gives back one use: 1 when the cache held the font, else 0.
    int DestroyFont(void* font);
    // The description the cache recorded for font, or null.
    const Ze_FontInfo* GetFindFontInfo(void* font);
    // The manager's default font.
    Ze_FontInfo* GetDefaultFontInfo();
};
