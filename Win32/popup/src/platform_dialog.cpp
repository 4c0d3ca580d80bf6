// The popup's life: its template and commands, the modal run, the first
// placement and the start of the form download, the form's arrival, and a
// modeless popup's hold on itself.
#include <utility>

#include "osl/appfw/dialog_template.h"
#include "osl/ui/input.h"
#include "osl/ui/menu.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/metrics.h"
#include "osl/ui/paint.h"
#include "osl/ui/styles.h"
#include "ze_commparam.h"
#include "ze_component.h"
#include "ze_context_codes.h"
#include "ze_form.h"
#include "ze_platformdialog.h"
#include "ze_platformglobal.h"
#include "ze_win32formkeys.h"

namespace {

constexpr char16_t kErrorSource[] = u"Aldervane";
constexpr osl::DWORD kCaptionAndMenu = osl::WS_CAPTION | osl::WS_SYSMENU;
constexpr osl::UINT kCloseCommand = 0xF060;
constexpr int kVariableScopeForm = 3;
constexpr osl::UINT kReloadCommand = 32778;
constexpr osl::UINT kSourceViewCommand = 32782;
// The main window's device-size, option and always-on-top commands, which
// a popup never offers.
constexpr osl::UINT kMainWindowOnlyCommands[] = {32771, 32772, 32773, 32774, 57346, 32784, 32780, 32775, 32783};

// The popup's template: an empty dialog with caption, system menu and a
// modal frame.
osl::DialogTemplate PopupTemplate() {
    osl::DialogTemplate popup;
    popup.id = 130;
    popup.caption = u"Dialog";
    popup.style = osl::DS_MODALFRAME | osl::WS_POPUP | osl::WS_CAPTION | osl::WS_SYSMENU;
    popup.size = osl::SIZE{135, 203};
    popup.fontName = u"MS Sans Serif";
    popup.fontPoints = 9;
    return popup;
}

// The z-order place of a winlevel, null for none.
bool ZOrderOf(int level, osl::HWND& after) {
    switch (level) {
    case -2: after = osl::HWND_BOTTOM; return true;
    case -1: after = osl::HWND_NOTOPMOST; return true;
    case 1: after = osl::HWND_TOP; return true;
    case 2: after = osl::HWND_TOPMOST; return true;
    default: return false;
    }
}

// The top-level window a popup of window is owned by.
osl::HWND TopLevelOf(osl::HWND window) {
    while (window != nullptr && (osl::GetWindowLong(window, osl::GWL_STYLE) & osl::WS_CHILD) != 0)
        window = osl::GetParent(window);
    return window;
}

// The windows from the message's window up to the popup are offered it as
// WM_FORWARDMSG, then the framework's windows up through parents and owners
// look at it before it is dispatched, as the application's own loop lets
// them.
bool PreTranslateAlongWindows(osl::MSG& message, osl::HWND popup) {
    if (Ze_ForwardUpParents(message, popup))
        return true;
    for (osl::HWND window = message.hwnd; window != nullptr; window = osl::GetParent(window)) {
        osl::CWnd* object = osl::CWnd::FromHandlePermanent(window);
        if (object != nullptr && object->PreTranslateMessage(&message) != 0)
            return true;
    }
    return false;
}

// One axis of a centred placement, kept inside the parent's span.
int CentredWithin(int low, int high, int size) {
    int start = (low + high) / 2 - size / 2;
    if (start < low)
        start = low;
    else if (start + size > high)
        start = high - size;
    return start;
}

}  // namespace

Ze_PlatformDialog::Ze_PlatformDialog(Ze_Win32Container& opener, const Ze_PopupRequest& request)
    : osl::CDialog(PopupTemplate(), nullptr),
      m_shell(opener.Shell()),
      m_application(opener.GetPlatformGlobal()),
      m_opener(opener),
      m_container(m_shell),
      m_request(request) {
    m_container.SetParentCtx(static_cast<Ze_ExprContext*>(&opener));
    AddCommand(kReloadCommand, [this] { (void)m_container.Reload(); });
    AddCommand(kSourceViewCommand, [] {});
    for (const osl::UINT command : kMainWindowOnlyCommands)
        AddCommandUpdate(command, [](osl::CCmdUI& state) { state.Enable(osl::FALSE); });
}

Ze_PlatformDialog::~Ze_PlatformDialog() {
    // The window, when still there, goes before the container it shows.
    (void)DestroyWindow();
}

Ze_Win32Container* Ze_PlatformDialog::GetPopupContainer() const {
    return const_cast<Ze_Win32Container*>(&m_container);
}

osl::LONG_PTR Ze_PlatformDialog::RunModal(osl::HWND parent) {
    m_modal = 1;
    m_modalEnded = false;
    m_modalResult = -1;
    const osl::HWND owner = TopLevelOf(parent);
    if (CreateModeless(owner) == 0)
        return -1;
    const bool disabledOwner =
        owner != nullptr && osl::IsWindowEnabled(owner) != 0 && osl::EnableWindow(owner, osl::FALSE) == 0;
    const osl::HWND previousFocus = osl::GetFocus();
    if (!m_modalEnded && m_hWnd != nullptr) {
        (void)ShowWindow(osl::SW_SHOW);
        (void)osl::SetFocus(m_hWnd);
        RunModalLoop();
    }
    if (disabledOwner)
        (void)osl::EnableWindow(owner, osl::TRUE);
    EndForm();
    (void)DestroyWindow();
    if (previousFocus != nullptr && osl::IsWindow(previousFocus) != 0)
        (void)osl::SetFocus(previousFocus);
    return m_modalResult;
}

void Ze_PlatformDialog::RunModalLoop() {
    osl::MSG message{};
    while (!m_modalEnded && m_hWnd != nullptr && osl::IsWindow(m_hWnd) != 0) {
        const osl::BOOL got = osl::GetMessage(&message, nullptr, 0, 0);
        if (got == 0) {
            // The outer loop ends too.
            osl::PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (got < 0 || PreTranslateAlongWindows(message, m_hWnd))
            continue;
        (void)osl::TranslateMessage(&message);
        (void)osl::DispatchMessage(&message);
    }
}

void Ze_PlatformDialog::EndModal(int code) {
    m_modalEnded = true;
    m_modalResult = code;
    StopRequests();
    // The popups this one opened end with it: a Dialog among them runs a
    // loop inside this popup's, which must return first.
    m_container.GetPopupList().CloseAll();
    // A loop waiting for a message looks again.
    if (m_hWnd != nullptr)
        (void)osl::PostMessage(m_hWnd, osl::WM_NULL, 0, 0);
}

void Ze_PlatformDialog::OnOK() {
    if (m_modal == 1)
        EndModal(osl::IDOK);
}

void Ze_PlatformDialog::OnCancel() {
    if (m_modal == 1)
        EndModal(osl::IDCANCEL);
}

bool Ze_PlatformDialog::OpenModeless(std::unique_ptr<Ze_PlatformDialog> popup, Ze_PopupWindowList& ownerList,
                                     osl::HWND parent) {
    Ze_PlatformDialog& self = *popup;
    self.m_modal = 0;
    self.m_ownerList = &ownerList;
    (void)ownerList.Add(&self);
    self.m_self = std::move(popup);
    if (self.CreateModeless(parent) == 0) {
        (void)ownerList.Remove(&self);
        // The window never came, so nothing else lets go of it.
        self.m_self.reset();
        return false;
    }
    (void)self.ShowWindow(osl::SW_SHOW);
    (void)osl::UpdateWindow(self.m_hWnd);
    return true;
}

osl::SIZE Ze_PlatformDialog::FrameSize() const {
    osl::SIZE frame{2 * osl::GetSystemMetrics(osl::SM_CXDLGFRAME), 2 * osl::GetSystemMetrics(osl::SM_CYDLGFRAME)};
    if (m_request.options.title == 1)
        frame.cy += osl::GetSystemMetrics(osl::SM_CYCAPTION);
    return frame;
}

void Ze_PlatformDialog::Place(int width, int height) {
    if (m_request.left != -1 && m_request.top != -1) {
        (void)MoveWindow(osl::RECT{m_request.left, m_request.top, m_request.left + width, m_request.top + height});
        return;
    }
    osl::HWND parent = osl::GetParent(m_hWnd);
    if (parent == nullptr)
        parent = m_shell.mainWindow;
    osl::RECT area{0, 0, osl::GetSystemMetrics(osl::SM_CXSCREEN), osl::GetSystemMetrics(osl::SM_CYSCREEN)};
    if (parent != nullptr)
        (void)osl::GetWindowRect(parent, &area);
    const int x = CentredWithin(area.left, area.right, width);
    const int y = CentredWithin(area.top, area.bottom, height);
    (void)MoveWindow(osl::RECT{x, y, x + width, y + height});
}

osl::BOOL Ze_PlatformDialog::OnInitDialog() {
    osl::DWORD style = static_cast<osl::DWORD>(osl::GetWindowLong(m_hWnd, osl::GWL_STYLE));
    if (m_request.options.title == 0)
        style &= ~kCaptionAndMenu;
    if (m_request.options.border == 1)
        style |= osl::WS_BORDER;
    else
        style &= ~osl::WS_BORDER;
    (void)osl::SetWindowLong(m_hWnd, osl::GWL_STYLE, static_cast<osl::LONG_PTR>(style));
    if (m_request.outerWidth > 1 && m_request.outerHeight > 1)
        Place(m_request.outerWidth, m_request.outerHeight);

    Ze_PlatformGlobal* application = m_application;
    const Ze_DOMElement* definition = application != nullptr ? application->GetContainerElement() : nullptr;
    (void)m_container.InitContainer(m_hWnd, application != nullptr ? application->GetComponentPath() : Ze_WString(),
                                    definition != nullptr ? &definition->attrs : nullptr);
    // Before the main window has applied the definition the popup stays
    // empty: the form would be built without the application's settings.
    if (m_shell.definitionReady && m_shell.definitionReady() != 1)
        return osl::FALSE;
    Initialize(static_cast<Ze_Context*>(&m_container));
    m_container.SetTitleFlag(m_request.options.title);
    m_container.SetPopupFlag(1);
    if (m_request.options.closeFlag == 0)
        (void)osl::EnableMenuItem(reinterpret_cast<osl::HMENU>(m_hWnd), kCloseCommand, osl::MF_GRAYED);
    if (osl::HWND after = nullptr; ZOrderOf(m_request.options.winLevel, after)) {
        osl::RECT now{};
        GetWindowRect(&now);
        (void)osl::SetWindowPos(m_hWnd, after, now.left, now.top, now.right - now.left, now.bottom - now.top,
                                osl::SWP_SHOWWINDOW);
    }
    m_container.Clear();
    m_container.Init(application, Ze_WString());
    m_receiver.SetManager(CacheManager());
    StartDownload(m_request.url);
    return 1;
}

Ze_CacheMng* Ze_PlatformDialog::CacheManager() const {
    Ze_PlatformGlobal* application = m_container.GetPlatformGlobal();
    return application != nullptr ? application->GetCacheMng() : nullptr;
}

Ze_Result Ze_PlatformDialog::RequestForm(const Ze_WString& url) {
    return m_container.Go(this, url, 0);
}

void Ze_PlatformDialog::StartDownload(const Ze_WString& url) {
    Ze_Result started = RequestForm(url);
    if (started.GetLastCode() == 0)
        return;
    started.AddMsg(ze_ErrGoFailed, url);
    m_container.FireOnError(kErrorSource, started);
}

void Ze_PlatformDialog::SetStream(Ze_CommParam* request) {
    if (request == nullptr || HasEnded())
        return;
    if (request->result.GetLastCode() != 0) {
        Ze_Result failure = request->result;
        m_container.FireOnError(kErrorSource, failure);
        return;
    }
    request->stopped.store(0, std::memory_order_release);
    (void)m_container.SetVariableStr(m_request.argument, kVariableScopeForm);
    {
        // The build runs the form's start, whose script may close the
        // popup and pump messages: the popup's end waits for the build.
        const Ze_Context::StackFrame frame(m_container);
        m_container.SetStream(request);
    }
    // A built form has started, also with a script that did not parse.
    if (HasEnded() || (request->result.GetLastCode() != 0 && m_container.IsFormMade() != 1))
        return;
    ApplyForm();
}

bool Ze_PlatformDialog::WantedOuterSize(osl::SIZE& size) {
    Ze_Component* form = m_container.GetForm();
    if (form == nullptr)
        return false;
    const osl::RECT rect = form->GetRect();
    const osl::SIZE frame = FrameSize();
    size = osl::SIZE{rect.right - rect.left + frame.cx, rect.bottom - rect.top + frame.cy};
    return true;
}

void Ze_PlatformDialog::ApplyForm() {
    osl::SIZE wanted{};
    if (!WantedOuterSize(wanted))
        return;
    osl::RECT window{};
    GetWindowRect(&window);
    if (window.right - window.left != wanted.cx || window.bottom - window.top != wanted.cy) {
        if (m_request.left != -1 && m_request.top != -1)
            (void)MoveWindow(osl::RECT{window.left, window.top, window.left + wanted.cx, window.top + wanted.cy});
        else
            Place(wanted.cx, wanted.cy);
        GetWindowRect(&window);
    }
    const int frameX = osl::GetSystemMetrics(osl::SM_CXDLGFRAME);
    const int frameY = osl::GetSystemMetrics(osl::SM_CYDLGFRAME);
    // The frame on every side, and the caption on top when there is one, so
    // the size lock finds the window at the form's size plus the frame.
    osl::RECT client{window.left + frameX, window.top + frameY, window.right - frameX, window.bottom - frameY};
    if (m_request.options.title == 1)
        client.top += osl::GetSystemMetrics(osl::SM_CYCAPTION);
    auto* form = dynamic_cast<Ze_Form*>(m_container.GetForm());
    if (form != nullptr)
        form->SetRect(client);
    TakeFormColours();
    const Ze_WString& title = form != nullptr ? form->GetTitle() : Ze_WString();
    SetWindowText(title.IsEmpty() ? std::u16string(u"AldervaneU") : std::u16string(title));
    if (m_container.GetForm() != nullptr && m_container.GetForm()->GetEnable() == 0)
        (void)EnableWindow(0);
    (void)osl::InvalidateRect(m_hWnd, nullptr, 1);
    (void)osl::UpdateWindow(m_hWnd);
    (void)osl::SetForegroundWindow(m_hWnd);
}

void Ze_PlatformDialog::PostNcDestroy() {
    if (m_modal == 1)
        return;
    if (m_ownerList != nullptr)
        (void)m_ownerList->Remove(this);
    // The last use of the object: it goes with the hold on itself.
    std::unique_ptr<Ze_PlatformDialog> self = std::move(m_self);
}
