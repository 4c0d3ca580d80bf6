// The application object and the process-wide platform manager, as far as
// fonts and form building go: the application forwards font requests to the
// manager's process font cache, keeps its component registry (the Container
// element of its definition) and its variable lists; the manager keeps the
// default font, the trace mode, the shared variables and the loaded
// component libraries with the names each serves. The manager is reached
// through the plain export GetPlatformGlobalMng.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "osl/gdi/gdi_defs.h"
#include "osl/types.h"
#include "ze_domelement.h"
#include "ze_fontinfo.h"
#include "ze_fontitem.h"
#include "ze_module.h"
#include "ze_result.h"
#include "ze_strlist.h"
#include "ze_variable.h"

// One loaded plug-in library and the names under which it serves.
class Ze_LibItem {
public:
    Ze_LibItem() = default;
    Ze_LibItem(const Ze_LibItem&) = delete;
    Ze_LibItem& operator=(const Ze_LibItem&) = delete;
    virtual ~Ze_LibItem();

    Ze_WStrList& GetNames() noexcept { return m_names; }
    Ze_Module& GetModule() noexcept { return m_module; }

private:
    Ze_WStrList m_names;
    Ze_Module m_module;
};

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
    // Trace mode (0 at start): warnings and messages are shown as text.
    int IsTraceMode() const noexcept { return m_traceMode; }
    void SetTraceMode(int on) noexcept { m_traceMode = on; }

    // The variables shared by every application of the process.
    Ze_VariableList* GetShareVarList() noexcept { return &m_sharedVariables; }

    // ---- component libraries
    // Loads module + "U" from path with the version; name is recorded as
    // served. 0x83b01015 (no message) when a library already serves name.
    Ze_Result LoadComponentDll(const Ze_WString& path, const Ze_WString& version, const Ze_WString& url,
                               const Ze_WString& module, const Ze_WString& name);
    // Index of the first library serving name (exact case); -1 when none.
    long FindLibItem(const Ze_WString& name);
    Ze_LibItem* GetLibItem(int index);
    int GetLibCount();
    // Asks every library in load order; the first that makes an object
    // records name among its served names.
    void* CreateFrameObject(const Ze_WString& typeName, const Ze_WString& name);
    // Frees every library.
    void FreeAllComponentDll();

private:
    Ze_FontItemList m_fonts;
    Ze_FontInfo m_defaultFont;
    int m_realMode = 1;
    int m_traceMode = 0;
    Ze_VariableList m_sharedVariables;
    // Libraries are loaded on the user-interface thread but looked up by
    // workers too.
    std::recursive_mutex m_libLock;
    std::vector<std::unique_ptr<Ze_LibItem>> m_libraries;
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

    // ---- component registry: the Component children of the definition's
    // Container element. A host or test sets the element until the
    // definition reader does.
    void SetContainerElement(const Ze_DOMElement& container);
    // The first Component child whose Id equals id in any case; null when none.
    const Ze_DOMElement* FindComponentElement(const char16_t* id) const;

    // ---- variables
    Ze_VariableList* GetVariableList() noexcept { return &m_globalVariables; }
    Ze_VariableList* GetShareVarList();
    // The own variables of an application group; null without such a group
    // (application groups come with the definition reader).
    Ze_VariableList* GetAppVariable(const char16_t* prefix);

    // Splits url at its first "::" (at index 2 or later) into prefix and
    // rest: 1; else prefix empty, rest the url: 0.
    static int SeperateAppGroupID(const Ze_WString& url, Ze_WString& prefix, Ze_WString& rest);

private:
    Ze_DOMElement m_container;
    int m_hasContainer = 0;
    Ze_VariableList m_globalVariables;
};
