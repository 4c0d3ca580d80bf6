// What the program's container shows the user and does with its windows:
// message boxes (alert, confirm, error box), title, timers, the wait
// cursor, capture, scrolling, the main window, and closing or reloading the
// form through the program's messages.
#include <thread>

#include "error_box_text.h"
#include "osl/kernel/thread.h"
#include "osl/ui/input.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/msgbox.h"
#include "osl/ui/scroll.h"
#include "osl/ui/styles.h"
#include "osl/ui/thread_task.h"
#include "osl/ui/window.h"
#include "ze_component.h"
#include "ze_component_codes.h"
#include "ze_errorreport.h"
#include "ze_platformglobal.h"
#include "ze_platformmode.h"
#include "ze_win32container.h"
#include "ze_win32messages.h"

namespace {
constexpr int kTitleLength = 256;
constexpr int kOnTimer = 5;

// A popup's container acts on its own window; the others on the program's.
osl::HWND OwnOr(int popup, osl::HWND own, osl::HWND program) {
    return popup == 1 ? own : program;
}
}  // namespace

bool Ze_HandleContainerMessage(osl::UINT message, osl::WPARAM, osl::LPARAM lParam, osl::LRESULT& answer) {
    if (message != ZE_WM_PLATFORM_MESSAGEBOX || lParam == 0)
        return false;
    const auto* box = reinterpret_cast<const Ze_ContainerBox*>(lParam);
    answer = osl::MessageBox(box->owner, box->text, box->title, box->type);
    return true;
}

osl::HWND Ze_Win32Container::MainWindow() const {
    return m_shell.mainWindow != nullptr ? m_shell.mainWindow : osl::GetActiveWindow();
}

osl::HWND Ze_Win32Container::PumpWindow() const {
    return m_shell.pumpWindow != nullptr ? m_shell.pumpWindow : MainWindow();
}

osl::HWND Ze_Win32Container::BoxOwner() {
    return osl::IsWindow(m_window) != 0 ? m_window : MainWindow();
}

Ze_WString Ze_Win32Container::BoxTitle() {
    if (GetForm() != nullptr)
        return GetTitle();
    char16_t text[kTitleLength + 1] = {};
    if (osl::HWND main = MainWindow())
        (void)osl::GetWindowText(main, text, kTitleLength + 1);
    return Ze_WString(text);
}

void Ze_Win32Container::SetStatus(const Ze_WString&) {}

void Ze_Win32Container::SetTitle(const Ze_WString& title) {
    m_title = title;
    const bool captioned = osl::IsWindow(m_window) != 0 &&
                           (osl::GetWindowLong(m_window, osl::GWL_STYLE) & osl::WS_CAPTION) == osl::WS_CAPTION;
    osl::HWND shown = captioned ? m_window : MainWindow();
    if (shown != nullptr)
        (void)osl::SetWindowText(shown, title);
}

void Ze_Win32Container::Alert(const Ze_WString& text) {
    const StackFrame frame(*this);
    (void)osl::MessageBox(m_window, text, BoxTitle(), osl::MB_ICONINFORMATION);
    (void)Idle();
}

void Ze_Win32Container::Confirm(const Ze_WString& text, Ze_Variant& ret) {
    const StackFrame frame(*this);
    const int button = osl::MessageBox(BoxOwner(), text, BoxTitle(), osl::MB_OKCANCEL | osl::MB_ICONINFORMATION);
    ret = button == osl::IDOK ? 1 : 0;
    (void)Idle();
}

// The text for the report's first error code, from the resource source or
// the program's own strings; at start-up the main window is shown first.
void Ze_Win32Container::ShowError(tag_ZE_ERRORMSG* report, int live) {
    if (report == nullptr)
        return;
    const StackFrame frame(*this);
    if (live == 1) {
        if (GetPlatformGlobal() != nullptr && m_shell.hideStartSplash)
            m_shell.hideStartSplash();
        if (MainWindow() != nullptr)
            (void)osl::ShowWindow(MainWindow(), osl::SW_SHOW);
    }
    const Ze_WString text = ze_win32::ErrorBoxText(report->message, report->result.GetFirstErrorMsg(),
                                                   IsTraceMode() != 0, m_shell.loadString);
    (void)osl::MessageBox(m_window, text, BoxTitle(), osl::MB_ICONINFORMATION);
}

void Ze_Win32Container::OutputMessage(const Ze_WString&) {}

int Ze_Win32Container::SetTimer(const Ze_Variant& id, const Ze_Variant& elapse) {
    const auto made = osl::SetTimer(m_window, static_cast<osl::UINT_PTR>(id.ToInteger()),
                                    static_cast<osl::UINT>(elapse.ToInteger()), nullptr);
    return static_cast<int>(made);
}

int Ze_Win32Container::KillTimer(const Ze_Variant& id) {
    return osl::KillTimer(m_window, static_cast<osl::UINT_PTR>(id.ToInteger()));
}

void Ze_Win32Container::OnTimerTick(int id) {
    Ze_VariantList args;
    args.Add(Ze_Variant(id));
    (void)FireFormEvent(kOnTimer, &args);
}

int Ze_Win32Container::SetWaitCursor(int on) {
    (void)osl::SetCursor(osl::LoadCursor(nullptr, on == 1 ? osl::IDC_WAIT : osl::IDC_ARROW));
    return 1;
}

// The loops here and in the boxes run inside a frame of the form, so that
// nothing of it is freed under their caller. A quit taken here (the program
// ended from a handler that pumps) is posted again for the loop that owns
// it, and the loop here stops.
int Ze_Win32Container::Idle() {
    const StackFrame frame(*this);
    osl::MSG message{};
    while (osl::PeekMessage(&message, nullptr, 0, 0, osl::PM_REMOVE) != 0) {
        if (message.message == osl::WM_QUIT) {
            osl::PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        (void)osl::TranslateMessage(&message);
        (void)osl::DispatchMessage(&message);
    }
    return 0;
}

int Ze_Win32Container::ReleaseCapture() {
    return osl::ReleaseCapture();
}

osl::HWND Ze_Win32Container::SetCapture() {
    osl::HWND target = osl::IsWindow(m_window) != 0 ? m_window : MainWindow();
    return osl::IsWindow(target) != 0 ? osl::SetCapture(target) : nullptr;
}

// Only the main form's container moves the main window's scroll bars: a
// popup has none of its own.
Ze_Result Ze_Win32Container::SetScroll(int x, int y) {
    if (m_popup != 0)
        return {};
    if (osl::HWND main = m_shell.mainWindow; main != nullptr && osl::IsWindow(main)) {
        (void)osl::SetScrollPos(main, osl::SB_HORZ, x, 1);
        (void)osl::SetScrollPos(main, osl::SB_VERT, y, 1);
    }
    return {};
}

namespace {
int ScrollPosition(osl::HWND window, int bar) {
    osl::SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = osl::SIF_POS;
    if (window == nullptr || osl::GetScrollInfo(window, bar, &info) == 0)
        return -1;
    return info.nPos;
}
}  // namespace

int Ze_Win32Container::GetHScroll() {
    return ScrollPosition(m_shell.mainWindow, osl::SB_HORZ);
}

int Ze_Win32Container::GetVScroll() {
    return ScrollPosition(m_shell.mainWindow, osl::SB_VERT);
}

int Ze_Win32Container::MoveMainWindow(int left, int top, int right, int bottom) {
    osl::HWND target = OwnOr(m_popup, m_window, m_shell.mainWindow);
    return target != nullptr ? osl::MoveWindow(target, left, top, right - left, bottom - top, 0) : 0;
}

// Only the main form's container keeps the main window's place.
void Ze_Win32Container::SaveWindowRect() {
    Ze_PlatformGlobal* application = GetPlatformGlobal();
    osl::RECT rect{};
    if (m_popup != 0 || application == nullptr || m_shell.mainWindow == nullptr ||
        osl::GetWindowRect(m_shell.mainWindow, &rect) == 0)
        return;
    application->SetwindowRect(rect.left, rect.top, rect.right, rect.bottom);
}

Ze_Result Ze_Win32Container::Close(const Ze_Variant& value) {
    m_closeValue = value;
    if (IsHostedChild() != 0)
        return CloseSubForm();
    osl::HWND target = OwnOr(m_popup, m_window, m_shell.mainWindow);
    if (target != nullptr)
        (void)osl::PostMessage(target, ZE_WM_PLATFORM_CLOSE, 1, 0);
    return {};
}

// A sub-form's script stops at once and its host ends it once the script
// has returned, as when its contents are replaced; the form around it goes
// on.
Ze_Result Ze_Win32Container::CloseSubForm() {
    StopScript();
    if (Ze_Component* host = GetForm(); host != nullptr)
        host->CloseSubForm();
    return Ze_Result(ze_EndScript);
}

// The URL travels in a task of the loop, which owns it: the window is told
// once the script has returned, and a task dropped unrun (its window gone,
// the loop ended) frees the URL with it. The receiver only reads it.
int Ze_Win32Container::GoURL(const Ze_Variant& url, Ze_Variant& ret) {
    ret = u"TRUE";
    m_closeValue = u"TRUE";
    osl::HWND target = OwnOr(m_popup, m_window, PumpWindow());
    if (osl::IsWindow(target) == 0)
        return 0;
    return osl::PostThreadTask(std::this_thread::get_id(), [target, next = url] {
        if (osl::IsWindow(target) != 0)
            (void)osl::SendMessage(target, ZE_WM_PLATFORM_RELOAD, 1, reinterpret_cast<osl::LPARAM>(&next));
    });
}

int Ze_Win32Container::Reload() {
    if (IsHostedChild() != 0) {
        if (GetForm() != nullptr)
            GetForm()->Reload();
        return 1;
    }
    return osl::PostMessage(OwnOr(m_popup, m_window, PumpWindow()), ZE_WM_PLATFORM_RELOAD, 1, 0);
}

void Ze_Win32Container::OptionDialog(Ze_Variant& ret) {
    osl::HWND target = osl::IsWindow(m_window) != 0 ? m_window : MainWindow();
    const auto answer = target != nullptr ? osl::SendMessage(target, ZE_WM_PLATFORM_RASDIALOG, 1, 0) : -1;
    ret = answer == 0 ? 1 : 0;
    (void)Idle();
}
