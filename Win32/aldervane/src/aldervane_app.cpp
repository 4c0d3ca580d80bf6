// The application object's start-up and exit, in the order the program
// depends on: updates before any library is loaded by name, settings
// before the application object, the device before the request engine,
// the frame before the definition request that reports to it.
#include "aldervane_app.h"

#include <cstdint>
#include <cstdlib>

#include "background_view.h"
#include "document.h"
#include "main_frame.h"
#include "osl/ui/metrics.h"
#include "osl/ui/msgbox.h"
#include "ze_context_codes.h"
#include "ze_device_identity.h"
#include "ze_exit_status.h"
#include "ze_menuhandler.h"
#include "ze_platformglobal.h"
#include "ze_program_resources.h"
#include "ze_program_start.h"
#include "ze_start_checks.h"
#include "ze_win32container.h"
#include "ze_win32formkeys.h"
#include "ze_win32launchpolicy.h"

namespace {

constexpr int kNoDocument = static_cast<int>(0x83b01009);
constexpr int kCannotOpen = static_cast<int>(0x83b03046);
constexpr char16_t kAdapterModule[] = u"ZeHttpAdp";

// ZE_DIALUP_WAIT: how long a request waits for the dial-up program's
// report, in milliseconds; unset or not a positive number: the context's
// own limit.
std::uint32_t DialupWaitSetting() {
    const char* text = std::getenv("ZE_DIALUP_WAIT");
    if (text == nullptr)
        return 0;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    return end != text && *end == '\0' && value <= UINT32_MAX ? static_cast<std::uint32_t>(value) : 0;
}

}  // namespace

CAldervaneApp::CAldervaneApp() : CWinApp(kProgramCaption, &Ze_ProgramResources()) {
    GetPlatformGlobalMng()->SetRealMode(1);
    GetPlatformGlobalMng()->SetTraceMode(0);
}

CAldervaneApp::~CAldervaneApp() {
    DestroyFrameWindow();
    // The module's table goes with the module, which goes before the base.
    Resources().SetModuleTable(nullptr);
}

// The frame's window goes while the program is whole: its destruction asks
// the program for the application, which the base's destructor would be
// too late for.
void CAldervaneApp::DestroyFrameWindow() {
    CMainFrame* frame = Frame();
    if (frame != nullptr && frame->GetSafeHwnd() != nullptr)
        frame->EndProgram();
}

osl::BOOL CAldervaneApp::PreTranslateMessage(osl::MSG* message) {
    if (message == nullptr)
        return osl::FALSE;
    const osl::HWND mainWindow = m_pMainWnd != nullptr ? m_pMainWnd->GetSafeHwnd() : nullptr;
    if (Ze_ForwardUpParents(*message, mainWindow))
        return osl::TRUE;
    return CWinApp::PreTranslateMessage(message);
}

osl::BOOL CAldervaneApp::InitInstance() {
    m_settings = ReadProgramStart(m_profile, CommandLine());
    (void)ReportUnwritableDevice();
    SetRegistryKey(u"OrvaWare");

    Ze_PlatformGlobalMng* process = GetPlatformGlobalMng();
    (void)process->Init();
    m_application = process->GetPlatformGlobal(m_settings.startUrl);
    if (m_application == nullptr) {
        (void)osl::MessageBox(nullptr, u"Global Info is NULL!!", kProgramCaption, osl::MB_OK);
        return NotStarted();
    }
    if (m_resourceModule.Load(m_settings)) {
        // The module's menus, keys, strings, dialogs and bitmaps come before
        // the program's own from now on.
        Resources().SetModuleTable(osl::ResourceTableOfModule(m_resourceModule.Get()));
        m_splash = Ze_StartSplash(m_resourceModule.Get());
        if (m_splash.IsAvailable())
            (void)m_splash.Show(1);
    }
    ApplySettings();
    ApplyDeviceIdentity();
    m_cacheInitInfo.adapters = &m_application->GetAdapterManager();
    if (Ze_CacheMng* manager = process->GetCacheMng(); manager != nullptr)
        (void)manager->Init(m_cacheInitInfo);

    AddDocTemplate(std::make_unique<osl::CSingleDocTemplate>(
        ZE_MAIN_FRAME_RESOURCE, [this] { return std::make_unique<CDoc>(*this); },
        [this] { return std::make_unique<CMainFrame>(*this); },
        [this] { return std::make_unique<CBackgroundView>(m_viewHost); }));
    osl::CCommandLineInfo info;
    ParseCommandLine(info);
    if (ProcessShellCommand(info) == osl::FALSE || Frame() == nullptr)
        return NotStarted();
    CMainFrame* frame = Frame();
    (void)frame->ShowWindow(osl::SW_SHOW);
    m_shell.mainWindow = frame->GetSafeHwnd();
    m_shell.pumpWindow = frame->GetSafeHwnd();
    process->SetMainHwnd(frame->GetSafeHwnd());
    process->SetPumpHwnd(frame->GetSafeHwnd());

    Ze_Result result = OpenStartXml(frame->Requester());
    if (result.Count() > 0) {
        (void)frame->ShowWindow(osl::SW_SHOW);
        ShowStartFailure(frame->GetSafeHwnd(), result);
        return NotStarted();
    }
    return osl::TRUE;
}

osl::BOOL CAldervaneApp::NotStarted() {
    StartFailed();
    return osl::FALSE;
}

void CAldervaneApp::ApplySettings() {
    m_cacheInitInfo.baseURL = StartBaseUrl(m_settings.key, m_settings.startUrl);
    m_cacheInitInfo.cacheDir = m_settings.cacheDirectory;
    (void)Ze_CacheMng::MakeDir(m_cacheInitInfo.cacheDir);
    m_cacheInitInfo.scriptPath = m_settings.scriptPath;
    m_cacheInitInfo.waitTime = m_settings.timeout;
    m_cacheInitInfo.retryCount = m_settings.retry;
    m_application->SetComponentPath(m_settings.componentPath);
    Ze_PlatformGlobalMng* process = GetPlatformGlobalMng();
    process->SetUseAutoDialFlag(m_settings.useAutoDial != 0 ? 1 : 0);
    process->SetRasEntryName(m_settings.rasEntryName);
    m_shell.applicationKey = m_settings.key;
    m_shell.dialupWaitMs = DialupWaitSetting();
    m_shell.startUrl = m_settings.startUrl;
    m_shell.popupFactory = &m_popups;
    m_shell.definitionReady = [this] {
        return m_definitionReady;
    };
    m_shell.loadString = [this](unsigned id) {
        return Ze_WString(Resources().LoadString(id).c_str());
    };
    m_shell.hideStartSplash = [this] {
        m_splash.Hide();
    };
    Ze_ReadLaunchPolicy(m_shell);
}

void CAldervaneApp::ApplyDeviceIdentity() {
    m_screen.cx = osl::GetSystemMetrics(osl::SM_CXSCREEN);
    m_screen.cy = osl::GetSystemMetrics(osl::SM_CYSCREEN);
    const Ze_DeviceIdentity device = MakeDeviceIdentity(Ze_WString(), m_screen.cx, m_screen.cy);
    if (Ze_CacheMng* manager = GetPlatformGlobalMng()->GetCacheMng(); manager != nullptr)
        manager->SetDeviceInfo(device.name, device.resolution);
}

CMainFrame* CAldervaneApp::Frame() const {
    return DocTemplate() != nullptr ? dynamic_cast<CMainFrame*>(DocTemplate()->GetFrame()) : nullptr;
}

CDoc* CAldervaneApp::Document() const {
    return DocTemplate() != nullptr ? dynamic_cast<CDoc*>(DocTemplate()->GetDocument()) : nullptr;
}

Ze_Win32Container* CAldervaneApp::MainContainer() const {
    CDoc* doc = Document();
    return doc != nullptr ? doc->Main().GetContainer() : nullptr;
}

const Ze_MenuHandler* CAldervaneApp::ApplicationMenu() const {
    const CMainFrame* frame = Frame();
    return frame != nullptr ? &frame->Logic().GetMenuHandler() : nullptr;
}

Ze_Result CAldervaneApp::OpenStartXml(Ze_CommBase& requester) {
    const Ze_WString& url = m_settings.startUrl;
    Ze_Result result = CheckStartUrl(url);
    if (result.Count() > 0)
        return result;
    Ze_Win32Container* container = MainContainer();
    Ze_CacheMng* manager = GetPlatformGlobalMng()->GetCacheMng();
    if (container == nullptr || manager == nullptr) {
        result.AddMsg(kNoDocument, url);
        return result;
    }
    Ze_ProtocolAdpWrapMng& adapters = m_application->GetAdapterManager();
    (void)adapters.Init(manager->GetRetryCnt(), manager->GetMaxWaitTime(), manager->GetAgentInfo(),
                        m_application->GetComponentPath(), nullptr);
    // Libraries load only from the component directory: the default
    // adapters' library is loaded from there first, and the adapters then
    // find it loaded. A folder without it is named in the box.
    const Ze_Result loaded = GetPlatformGlobalMng()->LoadComponentDll(m_application->GetComponentPath(), u"1000",
                                                                      Ze_WString(), kAdapterModule, kAdapterModule);
    if (loaded.GetLastCode() != 0 && loaded.GetLastCode() != ze_ErrLibraryLoaded)
        return AdapterLibraryFailure(kAdapterModule, m_application->GetComponentPath(), url);
    result = adapters.MakeDefaultAdaptor(container);
    if (result.GetLastCode() < 0) {
        result.AddMsg(kCannotOpen, url);
        return result;
    }
    Ze_Buffer cached;
    Ze_WString lastModified;
    Ze_WString eTag;
    ZE_CACHELEVEL level = static_cast<ZE_CACHELEVEL>(4);
    int session = 0;
    const int length = manager->ReadCacheFile(url, u"EUC-KR", Ze_WString(), Ze_WString(), Ze_WString(), cached,
                                              lastModified, 0, 0, level, eTag, session);
    m_cachedDefinitionValid =
        length > 0 && m_cachedDefinition.SetStream(url, cached, length).GetLastCode() >= 0 ? 1 : 0;
    requester.Initialize(container);
    // The container knows its application before the definition arrives:
    // the request's connection check (and an automatic dial-up) asks it,
    // and without it every request of an http start URL fails at once.
    container->SetPlatformGlobal(m_application);
    m_cachedDefinition.SetContainer(container);
    m_application->SetContainer(container);
    m_startPending.Begin();
    result = m_application->GetCIMainInfo(&requester, url);
    if (result.GetLastCode() < 0) {
        result.AddMsg(kCannotOpen, url);
        m_definitionReady = 0;
        m_startPending.End();
        return result;
    }
    return Ze_Result();
}

void CAldervaneApp::ApplyXmlFormat(int xmlFormat) {
    m_cacheInitInfo.xmlFormat = xmlFormat;
    if (Ze_CacheMng* manager = GetPlatformGlobalMng()->GetCacheMng(); manager != nullptr)
        (void)manager->Init(m_cacheInitInfo);
}

void CAldervaneApp::ApplyCacheControl() {
    if (m_cachedDefinitionValid == 1 && m_application != nullptr)
        (void)m_cachedDefinition.ExecCacheControl(*m_application);
}

// Nothing of the program's own is written here: the settings stay as the
// user and start-up left them.
int CAldervaneApp::ExitInstance() {
    DestroyFrameWindow();
    if (DocTemplate() != nullptr)
        DocTemplate()->CloseAllDocuments();
    m_cachedDefinition.Clear();
    Ze_PlatformGlobalMng* process = GetPlatformGlobalMng();
    if (m_application != nullptr)
        (void)process->DestroyPlatformGlobal(m_application);
    m_application = nullptr;
    (void)process->Clear();
    const int status = CWinApp::ExitInstance();
    return m_startFailed ? kExitNotStarted : status;
}
