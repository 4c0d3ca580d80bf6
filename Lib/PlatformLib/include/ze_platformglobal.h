// The application objects and the process-wide platform manager. The
// manager owns what every application of the process shares: the
// applications themselves (one per start URL), the cache manager, the
// shared variables, the window settings the definition fixes, the font
// cache and default font, the image resources, the program's windows and
// the loaded component libraries with the names each serves. It is reached
// through the plain export GetPlatformGlobalMng. An application forwards
// font requests to the manager's font cache and keeps its groups, component
// registry and variable lists. Scripts reach an application as a context in
// which its adapters, main form and variables have names, and as the script
// object "global" that places the program's main window.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "osl/gdi/gdi_defs.h"
#include "osl/types.h"
#include "ze_appgroup.h"
#include "ze_domelement.h"
#include "ze_exprcontext.h"
#include "ze_fontinfo.h"
#include "ze_fontitem.h"
#include "ze_imgresource.h"
#include "ze_keptelement.h"
#include "ze_libitem.h"
#include "ze_platformmode.h"
#include "ze_protocoladpwrap.h"
#include "ze_result.h"
#include "ze_svcwrapper.h"
#include "ze_variable.h"

class Ze_CacheMng;
class Ze_CommBase;
class Ze_Component;
class Ze_Container;
class Ze_Buffer;
struct Ze_AppSettings;
class Ze_PlatformGlobal;

// The applications of the process in the order of creation, found by name
// (the start URL) without regard to case. The list owns them.
class Ze_PlatformGlobalList {
public:
    Ze_PlatformGlobalList();
    Ze_PlatformGlobalList(const Ze_PlatformGlobalList&) = delete;
    Ze_PlatformGlobalList& operator=(const Ze_PlatformGlobalList&) = delete;
    virtual ~Ze_PlatformGlobalList();

    int Count() const noexcept { return static_cast<int>(m_applications.size()); }
    // Null out of range.
    Ze_PlatformGlobal* GetItem(int index) const;
    Ze_PlatformGlobal* GetSafeItem(int index) const { return GetItem(index); }
    // Index of the first application of that name; -1 when none.
    int FindPlatformGlobal(const Ze_WString& name) const;

protected:
    std::vector<std::unique_ptr<Ze_PlatformGlobal>> m_applications;
};

class Ze_PlatformGlobalMng : public Ze_PlatformGlobalList {
public:
    Ze_PlatformGlobalMng();
    Ze_PlatformGlobalMng(const Ze_PlatformGlobalMng&) = delete;
    Ze_PlatformGlobalMng& operator=(const Ze_PlatformGlobalMng&) = delete;
    // Runs Clear.
    ~Ze_PlatformGlobalMng() override;

    // Success; nothing else.
    Ze_Result Init() { return {}; }
    // Releases everything, in this order: the requests, the font cache, the
    // image resources, the applications (each cleared first), the
    // component libraries. Success.
    Ze_Result Clear();

    // ---- applications
    // The application of a start URL (any case): an existing one with its
    // exists flag 1, else a new one with the name and the flag 0.
    Ze_PlatformGlobal* GetPlatformGlobal(const Ze_WString& name);
    // Deletes the application and drops it from the list. Success.
    Ze_Result DestroyPlatformGlobal(Ze_PlatformGlobal* application);
    // Clears, then deletes every application in list order. Success.
    Ze_Result DestroyAllPlatformGlobal();

    // The request engine and owner of the cache files.
    Ze_CacheMng* GetCacheMng() noexcept { return m_cacheMng.get(); }

    Ze_FontItemList& GetFontItemList() noexcept { return m_fonts; }
    Ze_FontInfo* GetDefaultFontInfo() noexcept { return &m_defaultFont; }

    // ---- image resources, one per resource group
    // A new empty resource, appended.
    Ze_ImgResource* AddImgResource();
    // The resource of key (a resource group's URL, any case), or a new one
    // with that key, appended.
    Ze_ImgResource* GetImgResource(const Ze_WString& key);
    Ze_ImgResourceList& GetImgResourceList() noexcept { return m_imgResources; }

    // The process-wide flags (see ze_platformmode.h).
    int IsRealMode() const noexcept;
    void SetRealMode(int on) noexcept;
    int IsTraceMode() const noexcept;
    void SetTraceMode(int on) noexcept;

    // The variables shared by every application of the process.
    Ze_VariableList* GetShareVarList() noexcept { return &m_sharedVariables; }

    // ---- the program's windows and the settings the definition fixes
    void SetMainHwnd(osl::HWND window) noexcept { m_mainWindow = window; }
    osl::HWND GetMainHwnd() const noexcept { return m_mainWindow; }
    void SetPumpHwnd(osl::HWND window) noexcept { m_pumpWindow = window; }
    osl::HWND GetPumpHwnd() const noexcept { return m_pumpWindow; }
    const Ze_WString& GetAboutImageID() const noexcept { return m_aboutImage; }
    void SetAboutImageID(const Ze_WString& id) { m_aboutImage = id; }
    const Ze_WString& GetAboutString() const noexcept { return m_aboutText; }
    void SetAboutString(const Ze_WString& text) { m_aboutText = text; }
    int GetAboutScroll() const noexcept { return m_aboutScroll; }
    void SetAboutScroll(int on) noexcept { m_aboutScroll = on; }
    // The dial-up settings: the settings dialog changes them on the
    // user-interface thread while requests read them on theirs.
    int GetUseAutoDialFlag() const noexcept { return m_useAutoDial.load(); }
    void SetUseAutoDialFlag(int on) noexcept { m_useAutoDial.store(on); }
    int GetResizeFlag() const noexcept { return m_resize; }
    void SetResizeFlag(int on) noexcept { m_resize = on; }
    int GetShowStatusBar() const noexcept { return m_statusBar; }
    void SetShowStatusBar(int on) noexcept { m_statusBar = on; }
    int GetShowTitleBar() const noexcept { return m_titleBar; }
    void SetShowTitleBar(int on) noexcept { m_titleBar = on; }
    int GetQuickViewFlag() const noexcept { return m_quickView; }
    void SetQuickViewFlag(int on) noexcept { m_quickView = on; }
    Ze_WString GetRasEntryName() const {
        const std::lock_guard<std::mutex> hold(m_rasEntryLock);
        return m_rasEntry;
    }
    void SetRasEntryName(const Ze_WString& name) {
        const std::lock_guard<std::mutex> hold(m_rasEntryLock);
        m_rasEntry = name;
    }

    // ---- component libraries
    // Loads module + "U" (name + "U" when module is empty) from path with
    // the version; a loaded library records name as served. 0x83b01015 (no
    // message) when a library already serves name; 0x83b01026 when the
    // library fails or its base is not a plain file name; success without
    // a message when only name was given and its file does not exist.
    Ze_Result LoadComponentDll(const Ze_WString& path, const Ze_WString& version, const Ze_WString& url,
                               const Ze_WString& module, const Ze_WString& name);
    // "ZeComctl", then "ZeTabDiv", recorded without served names; the last
    // code counts.
    Ze_Result LoadDefaultComponentDll(const Ze_WString& path, const Ze_WString& version, const Ze_WString& url);
    // The default libraries, then one per Component child of the
    // definition's Container element, from componentPath, with the
    // element's Version (1000 when absent). -1 without an element.
    Ze_Result LoadAllComponentDll(const Ze_WString& componentPath, const Ze_DOMElement* container);
    // Index of the first library serving name (exact case); -1 when none.
    long FindLibItem(const Ze_WString& name);
    Ze_LibItem* GetLibItem(int index);
    int GetLibCount();
    // Takes a loaded library; answers its index.
    long AddLib(std::unique_ptr<Ze_LibItem> item);
    // Asks every library in load order; the first that makes an object
    // records name among its served names.
    void* CreateFrameObject(const Ze_WString& typeName, const Ze_WString& name);
    // Frees every library.
    void FreeAllComponentDll();
    // Null: every library, the last first. Otherwise the libraries serving
    // the Name of each Component child, the last child first.
    void FreeAllComponentDll(const Ze_DOMElement* container);

private:
    std::unique_ptr<Ze_CacheMng> m_cacheMng;
    Ze_VariableList m_sharedVariables;
    Ze_WString m_aboutImage;
    Ze_WString m_aboutText;
    int m_aboutScroll = 0;
    std::atomic<int> m_useAutoDial{1};
    int m_resize = 0;
    int m_statusBar = 1;
    int m_titleBar = 1;
    int m_quickView = 0;
    mutable std::mutex m_rasEntryLock;
    Ze_WString m_rasEntry;
    Ze_ImgResourceList m_imgResources;
    Ze_FontItemList m_fonts;
    Ze_FontInfo m_defaultFont;
    osl::HWND m_mainWindow = nullptr;
    osl::HWND m_pumpWindow = nullptr;
    // Libraries are loaded on the user-interface thread but looked up by
    // workers too.
    std::recursive_mutex m_libLock;
    Ze_LibItemList m_libraries;
};

// The one manager of the process.
extern "C" Ze_PlatformGlobalMng* GetPlatformGlobalMng();

class Ze_PlatformGlobal : public Ze_ExprContext, public Ze_VarObjectBase {
public:
    // Registers the application as a script context.
    Ze_PlatformGlobal();
    Ze_PlatformGlobal(const Ze_PlatformGlobal&) = delete;
    Ze_PlatformGlobal& operator=(const Ze_PlatformGlobal&) = delete;
    ~Ze_PlatformGlobal() override;

    // ---- the application as a script context (platform_global_script.cpp).
    // Names: adapter ids, the main form's id, the window sides, then the
    // variables of the start group, the global and the shared variables.
    Ze_VarObjectBase* GetSelfComponent() override;
    int GetVarType(const Ze_WString& name, Ze_ExprObjInfo& info) override;
    // 1 for "MoveWindow", else 1000.
    int GetMethodType(const Ze_WString& name, Ze_ExprObjInfo& info) override;
    // Success; the path is not touched.
    Ze_Result GetContextPath(Ze_WString& path) override;
    int GetReserved(const Ze_WString& name, Ze_Variant& value) override;
    Ze_ExprDataset* GetDefaultDataset() override;
    Ze_ExprDataset* GetDataset(const Ze_WString& id) override;
    // 0x83b03120 with the name when no variable has it.
    Ze_Result GetVarValue(const Ze_WString& name, Ze_Variant& value) override;
    // Sets an existing variable only: 1000 when none has the name.
    Ze_Result SetVarValue(const Ze_WString& name, const Ze_Variant& value, int create) override;
    void AddVariableListChain(Ze_VariableListChain& chain) override;
    // The application has no functions of its own: -1.
    Ze_Result GetExtFuncValue(const Ze_WString& name, const Ze_VariantList* args, Ze_Variant& ret,
                              Ze_ExprContext* caller) override;
    Ze_Result GetScriptFuncValue(const Ze_WString& name, const Ze_VariantList* args, Ze_Variant& ret) override;
    // The container when its form has the id, else null.
    Ze_ExprContext* GetChildContext(const Ze_WString& id) override;
    // The adapter of that id, else null.
    Ze_VarObjectBase* GetComponent(const Ze_WString& id) override;
    // Handed to the container.
    void OnRunTimeError(const Ze_Result& result) override;

    // ---- the script object "global": the sides "Left", "Top", "Right",
    // "Bottom" of the main window and its method "MoveWindow".
    void Destroy() override {}
    Ze_VarObjectCtx* GetContainedContext() const override;
    Ze_WString GetID() const override;
    [[nodiscard]] Ze_Result GetProperty(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                                        Ze_Variant& out) override;
    [[nodiscard]] Ze_Result SetProperty(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                                        const Ze_Variant& value) override;
    [[nodiscard]] Ze_Result CallMethod(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                                       Ze_Variant& ret) override;
    int GetPropertyInfo(const char16_t*, PropertyGetter&, PropertySetter&) override { return 0; }
    int GetMethodInfo(const char16_t*, MethodEntry&) override { return 0; }
    const char16_t* GetDefaultProp() override { return nullptr; }
    int GetItemCount() const override { return 0; }
    [[nodiscard]] Ze_Result GetItem(int, Ze_Variant&) override { return {}; }
    [[nodiscard]] Ze_Result GetItem(const Ze_WString&, Ze_Variant&) override { return {}; }
    int GetType() const override { return 0; }
    void* GetInnerObject() const override { return nullptr; }

    // ---- the main window through the container
    // The program moves its main window; the values are not stored.
    void MoveWindow(int left, int top, int right, int bottom);
    // Asks the program to report its main window's rectangle.
    void InitWindowRect();
    // Stores the rectangle the program reports.
    void SetwindowRect(int left, int top, int right, int bottom);

    // The shared font of the description, one more use counted.
    void* CreateFont(const Ze_FontInfo& info);
    // Gives back one use: 1 when the cache held the font, else 0.
    int DestroyFont(void* font);
    // The description the cache recorded for font, or null.
    const Ze_FontInfo* GetFindFontInfo(void* font);
    // The manager's default font.
    Ze_FontInfo* GetDefaultFontInfo();

    // ---- identity in the manager
    // The start URL, the key of the application in the manager.
    const Ze_WString& GetName() const noexcept { return m_name; }
    void SetName(const Ze_WString& name) { m_name = name; }
    // 1 when the manager handed out an application that already existed.
    int IsExistPlatformGlobal() const noexcept { return m_exists; }
    void SetExistPlatformGlobal(int exists) noexcept { m_exists = exists; }
    // Releases what the definition made: the kept elements, the groups, the
    // application's variables and its adapters; clears the requests.
    void Clear();
    // The manager's cache manager.
    Ze_CacheMng* GetCacheMng();

    // ---- the program's side
    // The container the application's groups, adapters and requests use.
    void SetContainer(Ze_Container* container);
    Ze_Container* GetContainer() const noexcept { return m_containerCtx; }
    // The program's component directory: libraries named by a definition
    // load from here only.
    void SetComponentPath(const Ze_WString& path) { m_componentPath = path; }
    const Ze_WString& GetComponentPath() const noexcept { return m_componentPath; }
    Ze_ProtocolAdpWrapMng& GetAdapterManager() noexcept { return m_adapters; }

    // ---- the application definition
    // Starts the download of the definition through requester ("OrvaMain");
    // in real mode the session marks of the cache files are reset first.
    // 0x83b03047 with the url when it cannot be started.
    Ze_Result GetCIMainInfo(Ze_CommBase* requester, const char16_t* url);
    // Reads a definition that arrived. It is read apart from the running
    // application and applied only when it read whole: then the settings,
    // variables, groups, adapters, component libraries, kept elements and
    // extension services follow it, and the process code page becomes the
    // document's. A failure leaves the application as it was (adapters
    // made before a failing one excepted).
    Ze_Result SetStream(const Ze_WString& url, const Ze_Buffer& data, int length);
    // Re-reads the application from a fresh download of the definition at
    // url, deleting the cache files the new versions outdate (see
    // ze_versioncheck.h). Without a stored definition: success, nothing
    // fetched. 0x83b03047 with url when the download fails.
    Ze_Result ResetCache(const Ze_WString& url);
    // Code and text of the last failure of a definition document itself
    // (not XML, the server's error document); 0 and empty otherwise.
    int GetLastErrorCode() const noexcept { return m_lastErrorCode; }
    const Ze_WString& GetLastErrorText() const noexcept { return m_lastErrorText; }

    const Ze_WString& GetInitURL() const noexcept { return m_initUrl; }
    // The program may name the start form before the definition does.
    void SetInitURL(const Ze_WString& url) { m_initUrl = url; }
    const Ze_WString& GetTargetURL() const noexcept { return m_targetUrl; }
    const Ze_WString& GetTitle() const noexcept { return m_title; }
    const Ze_WString& GetVersion() const noexcept { return m_version; }
    const Ze_WString& GetPrefix() const noexcept { return m_prefix; }
    // The current group: the prefix of the group the last form came from.
    void SetPrefix(const Ze_WString& prefix) { m_prefix = prefix; }
    int GetXmlFormat() const noexcept { return m_xmlFormat; }
    unsigned int GetCodePage() const noexcept { return m_codePage; }
    // The application's code page; the process code page is not changed.
    void SetCodePage(unsigned int codePage) noexcept { m_codePage = codePage; }
    // The kept Menu and Protocols elements; null when the definition has
    // none. Valid until the next definition is applied or Clear.
    const Ze_DOMElement* GetMenuElement() const { return m_menuElement.Get(); }
    const Ze_DOMElement* GetProtocolsElement() const { return m_protocolsElement.Get(); }
    // The first Protocol child of the Protocols element with that Id; null.
    const Ze_DOMElement* FindProtocolElement(const char16_t* id) const;
    // The Id of the first Component child whose Name equals name; null.
    const char16_t* FindComponentTag(const char16_t* name) const;
    // The extension services, one per EXTAPI loaded.
    Ze_SvcWrapperList& GetExtApiServices() noexcept { return m_extServices; }

    // ---- groups of the definition
    Ze_AppGroupList& GetAppGroupList() noexcept { return m_appGroups; }
    Ze_AppGroupList& GetDataGroupList() noexcept { return m_dataGroups; }
    Ze_AppGroup& GetResourceInfo() noexcept { return m_resourceGroup; }
    // The application or data group of a prefix (empty: "none"); null.
    Ze_AppGroup* GetAppGroup(const char16_t* prefix) const;
    Ze_AppGroup* GetDataGroup(const char16_t* prefix) const;
    // The application groups' AddDevice, then the adapters' agent: 1.
    int AddDevice(const char16_t* agent);

    // ---- image packages (platform_global_images.cpp)
    // Starts the download ("OrvaImage", reply to requester) of the next
    // image package not loaded: the resource group's first, then the
    // application groups' lists for the agent text. *list (when given) and
    // the answer are that list; null with a clear result once none is
    // left, null with 0x83b03040 and the group's URL when it cannot start.
    Ze_ImageItemList* GetImageList(Ze_CommBase* requester, Ze_ImageItemList** list, Ze_Result& result);
    // 0 while the resource group has a URL and its list is not loaded;
    // otherwise the application groups' answer for the agent text.
    int IsLoadCompletedImage();
    // The resource image list; null before the first GetImageList.
    Ze_ImageItemList* GetImageList() const noexcept { return m_resourceImages; }
    // The image list for the agent text of the application group of prefix
    // (empty: the group without a prefix); null without such a group or
    // list.
    Ze_ImageItemList* GetAppImgList(const char16_t* prefix);

    // ---- component registry: the Component children of the definition's
    // Container element. A host or test sets the element until the
    // definition reader does.
    void SetContainerElement(const Ze_DOMElement& container);
    // The first Component child whose Id equals id in any case; null when none.
    const Ze_DOMElement* FindComponentElement(const char16_t* id) const;
    // The Container element itself (its attributes initialise every
    // container); null before one is set.
    const Ze_DOMElement* GetContainerElement() const { return m_containerElement.Get(); }

    // ---- variables
    Ze_VariableList* GetVariableList() noexcept { return &m_globalVariables; }
    Ze_VariableList* GetShareVarList();
    // Index of the shared variable id (any case); -1 when none.
    int FindShareVarList(const Ze_WString& id);
    // The own variables of the application group of prefix; null without
    // such a group.
    Ze_VariableList* GetAppVariable(const char16_t* prefix);

    // Splits url at its first "::" (at index 2 or later) into prefix and
    // rest: 1; else prefix empty, rest the url: 0.
    static int SeperateAppGroupID(const Ze_WString& url, Ze_WString& prefix, Ze_WString& rest);

protected:
    void SetVersion(const Ze_WString& version) { m_version = version; }

private:
    // The steps of applying a definition that read whole.
    Ze_Result ApplyProtocols(const Ze_DOMElement* protocols);
    void ApplySettings(const Ze_AppSettings& settings);
    void LoadExtApiService(const Ze_DOMElement* extApis);
    // Starts the download of images from group; see GetImageList.
    Ze_ImageItemList* StartImageDownload(Ze_CommBase* requester, Ze_ImageItemList* images, Ze_AppGroup* group,
                                         Ze_ImageItemList** list, Ze_Result& result);
    // Points the cache manager at the start group and the data groups.
    void PointCacheAtGroups();
    // The variable of name in the start group's, the global, then the
    // shared variables, with the list that holds it; null when none.
    Ze_Variable* FindScriptVariable(const Ze_WString& name, Ze_VariableList** holder);
    // The adapter component of that id, or null.
    Ze_Component* FindAdapter(const Ze_WString& id) const;
    // 1 when the container's form has the id (any case).
    int IsMainFormId(const Ze_WString& id) const;

    Ze_WString m_name;
    int m_exists = 0;
    Ze_Container* m_containerCtx = nullptr;
    unsigned int m_codePage = 0;
    Ze_WString m_initUrl;
    Ze_WString m_targetUrl;
    Ze_WString m_title;
    Ze_WString m_version;
    Ze_WString m_prefix;
    Ze_WString m_componentPath;
    int m_xmlFormat = 1;
    int m_lastErrorCode = 0;
    Ze_WString m_lastErrorText;
    Ze_KeptElement m_containerElement;
    Ze_KeptElement m_protocolsElement;
    Ze_KeptElement m_menuElement;
    Ze_VariableList m_globalVariables;
    Ze_AppGroup m_resourceGroup;
    // The image list of the platform manager's resource for the resource
    // group, taken on the first GetImageList; the manager owns it.
    Ze_ImageItemList* m_resourceImages = nullptr;
    Ze_AppGroupList m_appGroups;
    Ze_AppGroupList m_dataGroups;
    Ze_ProtocolAdpWrapMng m_adapters;
    Ze_SvcWrapperList m_extServices;
    // The main window's left, top, right and bottom; -1 until known.
    int m_windowRect[4] = {-1, -1, -1, -1};
};
