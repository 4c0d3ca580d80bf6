// The form runner's run: forms opened one after another in one view, the
// message loop with the form windows' key rules, and menu commands turned
// into the next form.
#include "run_session.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "osl/display/display.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "run_definition.h"
#include "ze_cachemng.h"
#include "ze_win32formkeys.h"
#include "ze_win32messages.h"

namespace ze_formrun {
namespace {

constexpr int kViewWidth = 240;
constexpr int kViewHeight = 320;
constexpr int kUtf8CodePage = 65001;
constexpr char kFileScheme[] = "file://";

Ze_WString Wide(const std::string& text) {
    return Ze_WString(text.c_str(), -1, kUtf8CodePage);
}

// A tag's server: the module, and the component type it makes, which is
// the module's name unless given after a ':' ("ZeComCtl:ZeButton").
struct ServedBy {
    std::string module;
    std::string type;
};

ServedBy SplitServer(const std::string& served) {
    const auto colon = served.find(':');
    const std::string module = served.substr(0, colon);
    return {module, colon == std::string::npos ? module : served.substr(colon + 1)};
}

// The application's component registry: each tag served by its type.
Ze_DOMElement ComponentRegistry(const Options& options) {
    Ze_DOMElement registry;
    registry.tag = u"Container";
    for (const auto& [tag, served] : options.components) {
        const ServedBy server = SplitServer(served);
        Ze_DOMElement entry;
        entry.tag = u"Component";
        entry.attrs.AddStr(Ze_WString(u"Id"), Wide(tag), 0);
        entry.attrs.AddStr(Ze_WString(u"Name"), Wide(server.type), 0);
        entry.attrs.AddStr(Ze_WString(u"Module"), Wide(server.type), 0);
        registry.children.Add(entry, nullptr);
    }
    return registry;
}

// Libraries whose component types differ from their names are loaded
// up front, each recorded as serving its type, as an application
// definition's component list loads them.
void LoadTypedLibraries(const Options& options) {
    for (const auto& [tag, served] : options.components) {
        const ServedBy server = SplitServer(served);
        if (server.type != server.module)
            (void)GetPlatformGlobalMng()->LoadComponentDll(Wide(options.libraryDir), Ze_WString(u"1000"), Ze_WString(),
                                                           Wide(server.module), Wide(server.type));
    }
}

// A menu item's url as a file path: file:// URLs lose their scheme, other
// relative paths are taken from the folder of the form shown.
std::string PathOfUrl(const std::string& url, const std::string& shownForm) {
    if (url.rfind(kFileScheme, 0) == 0)
        return url.substr(sizeof(kFileScheme) - 1);
    if (url.empty() || url[0] == '/')
        return url;
    const auto slash = shownForm.rfind('/');
    return slash == std::string::npos ? url : shownForm.substr(0, slash + 1) + url;
}

std::string Utf8(const Ze_WString& text) {
    const Ze_AString bytes(text, -1, kUtf8CodePage);
    const char* p = bytes;
    return p != nullptr ? std::string(p) : std::string();
}

}  // namespace

RunSession::RunSession(const Options& options, std::FILE* out)
    : m_out(out),
      m_libraryDir(options.libraryDir),
      m_view(u"ze_formrun", kViewWidth, kViewHeight),
      m_pump(*GetPlatformGlobalMng()->GetCacheMng()) {
    m_application.SetContainerElement(ComponentRegistry(options));
    LoadTypedLibraries(options);
    // The runner has no dial-up settings dialog and dials nothing.
    GetPlatformGlobalMng()->SetUseAutoDialFlag(0);
    m_shell.mainWindow = m_view.GetHandle();
    m_shell.pumpWindow = m_pump.GetHandle();
    m_view.SetStopCommand([] { GetPlatformGlobalMng()->GetCacheMng()->Stop(nullptr, 0); });
    m_shell.popupFactory = &m_popups;
    m_view.SetProgramMessageHandler([this](osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) -> osl::LRESULT {
        // The busy state of the form's requests comes to the main window;
        // the pump counts it.
        if (message == ZE_WM_PLATFORM_COMMSTATUS)
            return osl::SendMessage(m_pump.GetHandle(), message, wParam, lParam);
        if (message == ZE_WM_PLATFORM_CLOSE && CloseForm())
            osl::PostQuitMessage(0);
        return 0;
    });
}

RunSession::~RunSession() {
    if (m_container != nullptr && !CloseForm())
        m_container->WriteLine(u"close refused");
    FreeForm();
    // Requests still running or waiting for their release go before the
    // pump window that would have freed them.
    GetPlatformGlobalMng()->GetCacheMng()->Clear();
    if (m_holdingIdle)
        osl::display::EndPendingWork();
    if (m_holdingReplay)
        osl::display::ReleaseReplay();
    if (m_definitionLoaded)
        UnloadDefinition();
}

bool RunSession::LoadApplication(const std::string& path, std::string& error) {
    m_definitionLoaded = true;
    return LoadDefinition(m_application, path, m_libraryDir, error);
}

bool RunSession::CloseForm() {
    if (m_container == nullptr || m_container->GetState() == ZE_CONTEXT_CLOSING)
        return true;
    return m_container->EndScriptServcie().GetLastCode() != -1;
}

void RunSession::FreeForm() {
    if (m_container == nullptr)
        return;
    m_view.Attach(nullptr);
    // A worker still running would hand its reply to the freed form.
    GetPlatformGlobalMng()->GetCacheMng()->KillThread(m_container.get());
    m_images.Stop();
    m_formPending = false;
    m_application.SetContainer(nullptr);
    (void)m_container->FreeContainer();
    m_container.reset();
}

bool RunSession::Open(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    const std::string document = bytes.str();
    if (!CloseForm()) {
        m_container->WriteLine(u"close refused");
        return false;
    }
    FreeForm();

    m_formPath = path;
    m_container = std::make_unique<RunContainer>(m_shell, m_out);
    m_view.Attach(m_container.get());
    m_container->Init(&m_application, Ze_WString());
    // As in the program, the application's adapters serve through the form's
    // container (an adapter that runs services on the device needs it).
    m_application.SetContainer(m_container.get());
    Ze_NamedStrList environment;
    environment.AddStr(Ze_WString(u"Version"), Ze_WString(u"1000"), 0);
    (void)m_container->InitContainer(m_view.GetHandle(), Wide(m_libraryDir), &environment);
    m_pendingDocument = document;
    m_formPending = true;
    if (!m_holdingReplay) {
        m_holdingReplay = true;
        osl::display::HoldReplay();
    }
    // The first form waits for the image packages the definition names, as
    // the program's first form does.
    if (m_definitionLoaded && !m_imagesStarted) {
        m_imagesStarted = true;
        m_images.Start(m_application, *m_container, [this] { m_imagesReady = true; });
    } else {
        m_imagesReady = true;
    }
    ShowPendingForm();
    HoldIdleWhileRequestsRun();
    return true;
}

void RunSession::ShowPendingForm() {
    if (!m_formPending || !m_imagesReady || m_container == nullptr)
        return;
    m_formPending = false;
    const Ze_WString widePath = Wide(m_formPath);
    const std::string document = std::move(m_pendingDocument);
    m_pendingDocument.clear();
    (void)m_container->SetFormStream(Ze_WString(u"file://") + widePath, widePath, document.data(),
                                     static_cast<long>(document.size()));
    m_menu.Show(m_view.GetHandle(), m_container->GetDocument());
}

void RunSession::HoldIdleWhileRequestsRun() {
    const bool running = GetPlatformGlobalMng()->GetCacheMng()->GetRequests().Count() > 0;
    if (m_holdingReplay && !running && !m_formPending) {
        m_holdingReplay = false;
        osl::display::ReleaseReplay();
    }
    if (running == m_holdingIdle)
        return;
    m_holdingIdle = running;
    if (running)
        osl::display::BeginPendingWork();
    else
        osl::display::EndPendingWork();
}

bool RunSession::HandleMenuCommand(const osl::MSG& message) {
    if (message.message != osl::WM_COMMAND || message.lParam != 0 || message.hwnd != m_view.GetHandle())
        return false;
    const Ze_WString url = m_menu.UrlOfCommand(osl::LOWORD(message.wParam));
    if (!url.IsEmpty())
        (void)Open(PathOfUrl(Utf8(url), m_formPath));
    return true;
}

void RunSession::Run() {
    osl::MSG message{};
    while (osl::GetMessage(&message, nullptr, 0, 0) > 0) {
        if (HandleMenuCommand(message) || Ze_ForwardUpParents(message, m_view.GetHandle()) ||
            m_view.PreTranslate(message))
            continue;
        (void)osl::TranslateMessage(&message);
        (void)osl::DispatchMessage(&message);
        ShowPendingForm();
        HoldIdleWhileRequestsRun();
    }
}

}  // namespace ze_formrun
