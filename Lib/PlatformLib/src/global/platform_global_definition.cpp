// The application object and its definition: starting the download, and
// applying a definition that read whole (global/app_definition.h) to the
// application, the platform manager and the adapters.
//
// Libraries a definition names load only from the component directory the
// program set, by plain base names: the protocol elements' own Path is not
// followed, and an EXTAPI name with a separator or ".." is refused.
#include <algorithm>

#include "global/app_definition.h"
#include "global/plain_base_name.h"
#include "ze_adapter_codes.h"
#include "ze_cachemng.h"
#include "ze_codepage.h"
#include "ze_commbase.h"
#include "ze_container.h"
#include "ze_context_codes.h"
#include "ze_platformglobal.h"
#include "ze_platformglobal_codes.h"

namespace {

// The protocol element with every Path (its own and its children's)
// replaced by the component directory.
Ze_DOMElement ProtocolsInComponentPath(const Ze_DOMElement& protocols, const Ze_WString& componentPath) {
    // The rewriting is done on a copy, so the caller's element keeps the paths it was read with.
    Ze_DOMElement copy(protocols);
    (void)copy.attrs.AddStr(u"Path", componentPath, ZE_NAMEDSTR_REPLACE);
    // Only the direct children are visited; a Path set deeper in the tree stays as it was.
    for (int i = 0; i < copy.children.Count(); ++i) {
        Ze_DOMElement* child = copy.children.GetSafeItem(i);
        // Nodes whose type lies outside this range, and empty slots, are passed over.
        if (child != nullptr && child->type >= ZE_DOM_ELEMENT && child->type <= ZE_DOM_EMPTY_ELEMENT)
            (void)child->attrs.AddStr(u"Path", componentPath, ZE_NAMEDSTR_REPLACE);
    }
    return copy;
}

}  // namespace

Ze_Result Ze_PlatformGlobal::GetCIMainInfo(Ze_CommBase* requester, const char16_t* url) {
    if (requester != nullptr)
        requester->SetRequestName(u"OrvaMain");
    Ze_CacheMng* cache = GetCacheMng();
    // The session marks are reset before the request goes out, so that the cache files are judged
    // afresh by the download that follows.
    if (IsRealMode() != 0)
        (void)cache->InitSessionFiles(cache->GetCacheDir());
    Ze_Result result = cache->GetScript(requester, url, *GetShareVarList(), 0, 1);
    // Any code but zero, a positive one included, gets the message with the URL added; the code is
    // then left for the caller to judge.
    if (result.GetLastCode() != 0)
        result.AddMsg(ze_ErrScriptInstall, url);
    return result;
}

// Reads the definition into a local object and makes the adapters before anything else is applied,
// because those two steps can fail. On a negative code the settings, variables and groups in use
// stay as they were.
Ze_Result Ze_PlatformGlobal::SetStream(const Ze_WString& url, const Ze_Buffer& data, int length) {
    m_lastErrorCode = 0;
    m_lastErrorText.Empty();

    Ze_AppDefinitionReadInfo info;
    info.applicationName = m_name;
    info.container = m_containerCtx;
    info.deviceKey = GetCacheMng()->GetAgentInfo();
    info.currentAppGroups = m_appGroups.Count();
    Ze_AppDefinition definition;
    // The settings start from the current values because ApplySettings writes every one of them
    // back: a value the reader leaves alone therefore survives the reload.
    definition.settings.initUrl = m_initUrl;
    definition.settings.targetUrl = m_targetUrl;
    definition.settings.xmlFormat = m_xmlFormat;
    Ze_PlatformGlobalMng* manager = GetPlatformGlobalMng();
    definition.settings.resize = manager->GetResizeFlag();
    definition.settings.statusBar = manager->GetShowStatusBar();
    definition.settings.titleBar = manager->GetShowTitleBar();

    // Keeps the length inside the buffer: -1 becomes 0, and 500 for a buffer of 300 bytes becomes
    // 300.
    const int usable = length < 0 ? 0 : std::min<long>(length, data.GetLength());
    Ze_Result result = ReadAppDefinition(static_cast<const char*>(data), usable, url, info, definition);
    if (result.GetLastCode() == 0)
        result = ApplyProtocols(definition.protocols.Get());
    if (result.GetLastCode() < 0) {
        // A result holding nothing but ze_ErrFormEmpty is recorded with the parse error text;
        // otherwise an error the server reported is recorded, if there is one.
        if (result.GetLastCode() == ze_ErrFormEmpty && result.Count() == 1) {
            m_lastErrorCode = ze_ErrFormEmpty;
            m_lastErrorText = DefinitionParseErrorText(url);
            // Where the markup went wrong, beside the message.
            if (!definition.syntaxError.IsEmpty())
                result.AddMsg(ze_ErrWithCause, u"XML syntax error at " + definition.syntaxError, url);
        } else if (definition.serverErrorCode != 0 || !definition.serverErrorText.IsEmpty()) {
            m_lastErrorCode = definition.serverErrorCode;
            m_lastErrorText = definition.serverErrorText;
        }
        // The application groups have not been replaced yet, so after a failure the cache is
        // pointed at the ones still in use.
        PointCacheAtGroups();
        return result;
    }

    // From here on the results of the single steps are dropped and the method reports success.
    ApplySettings(definition.settings);
    (void)manager->GetShareVarList()->Append(&definition.sharedVariables);
    (void)m_globalVariables.Append(&definition.globalVariables);
    // Application groups are replaced as a whole, whereas variables and data groups are appended
    // to what is there. Without groups in the definition the current ones stay.
    if (definition.appGroupsRead)
        m_appGroups = definition.appGroups;
    (void)m_dataGroups.Append(&definition.dataGroups);
    if (definition.resourceRead)
        m_resourceGroup.SetDescription(definition.resourceGroup);
    // The element is kept as it was read; the paths rewritten for the adapters exist only in the
    // copy made by ApplyProtocols.
    if (definition.protocols.present)
        m_protocolsElement = definition.protocols;
    if (definition.container.present) {
        m_containerElement = definition.container;
        (void)manager->LoadAllComponentDll(m_componentPath, m_containerElement.Get());
    }
    if (definition.menu.present)
        m_menuElement = definition.menu;
    LoadExtApiService(definition.extApis.Get());
    // Has to follow ApplySettings and the group assignment, since the lookup uses the new prefix
    // on the new groups.
    PointCacheAtGroups();
    (void)ZeSetLocaleCP(definition.documentCodePage);
    return {};
}

// No protocols element counts as success and leaves the adapters untouched.
Ze_Result Ze_PlatformGlobal::ApplyProtocols(const Ze_DOMElement* protocols) {
    if (protocols == nullptr)
        return {};
    const Ze_DOMElement inComponentPath = ProtocolsInComponentPath(*protocols, m_componentPath);
    Ze_CacheMng* cache = GetCacheMng();
    (void)m_adapters.Init(cache->GetRetryCnt(), cache->GetMaxWaitTime(), cache->GetAgentInfo(), m_componentPath,
                          &inComponentPath.attrs);
    // The adapter list has its common settings by now; without children there is no adapter to
    // make.
    if (!inComponentPath.IsHaveChild())
        return {};
    Ze_Result result = m_adapters.MakeAdapter(inComponentPath.children);
    // A warning (a positive code) still made the adapters.
    if (result.GetLastCode() > 0)
        result = 0;
    return result;
}

// The values up to the code page belong to this application. The rest go to the platform manager,
// which all applications of the process share, so the definition applied last decides them.
void Ze_PlatformGlobal::ApplySettings(const Ze_AppSettings& settings) {
    m_initUrl = settings.initUrl;
    m_targetUrl = settings.targetUrl;
    m_title = settings.title;
    m_version = settings.version;
    m_prefix = settings.prefix;
    m_xmlFormat = settings.xmlFormat;
    m_codePage = settings.codePage;
    Ze_PlatformGlobalMng* manager = GetPlatformGlobalMng();
    manager->SetAboutImageID(settings.aboutImage);
    manager->SetAboutString(settings.aboutString);
    // An empty font leaves the default font of the process as it is.
    if (!settings.font.IsEmpty()) {
        int changed = 0;
        (void)manager->GetDefaultFontInfo()->SetStr(settings.font, changed);
    }
    manager->SetAboutScroll(settings.aboutScroll);
    manager->SetResizeFlag(settings.resize);
    manager->SetShowStatusBar(settings.statusBar);
    manager->SetShowTitleBar(settings.titleBar);
}

// Loads the services in document order and stops at the first one refused or not created. With A,
// B and C, a failure of B keeps A loaded and leaves C untried.
void Ze_PlatformGlobal::LoadExtApiService(const Ze_DOMElement* extApis) {
    if (extApis == nullptr)
        return;
    const Ze_DOMElemList& children = extApis->children;
    for (int i = 0; i < children.Count(); ++i) {
        const Ze_DOMElement* child = children.GetItem(i);
        if (child == nullptr || child->tag.CompareNoCase(u"EXTAPI") != 0)
            continue;
        Ze_WString name = child->attrs.Str(u"Name");
        // The test must see the name before the suffix is added: "." is refused here, but would
        // pass as ".U". An empty name passes.
        if (!ZeIsPlainBaseName(name))
            return;
        // The index just past the end makes the list grow by one entry, and the same index removes
        // it again if creation fails.
        const int at = m_extServices.Count();
        auto* wrapper = static_cast<Ze_SvcWrapper*>(m_extServices.Ze_ObjList::GetSafeItem(at, ZE_LIST_GROW));
        if (wrapper == nullptr)
            return;
        // "Chart" is loaded as "ChartU"; an empty name stays empty.
        if (!name.IsEmpty())
            name += u"U";
        const Ze_Result created =
            wrapper->CreateSvc(nullptr, m_componentPath, name, Ze_WString(), Ze_WString(u"EXTAPIMODULE"),
                               child->attrs.Str(u"Version").ToInteger(), Ze_WString(), 1);
        if (created.GetLastCode() != 0) {
            (void)m_extServices.Delete(at);
            return;
        }
    }
}

// The cache is handed the address of this application's own data group list, so it must not use it
// once the application is gone; Clear resets both settings if the cache's current group is this
// application's.
void Ze_PlatformGlobal::PointCacheAtGroups() {
    Ze_CacheMng* cache = GetCacheMng();
    cache->SetAppGroup(GetAppGroup(m_prefix));
    cache->SetDataGroupList(&m_dataGroups);
}
