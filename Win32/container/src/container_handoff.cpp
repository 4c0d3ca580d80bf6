// The operations of the program's container that hand work on: the thread
// hand-offs of request workers (window messages to the popup's own window,
// else the program's main and pump windows), finding the popups opened from
// the container, the form's activation, and the operations the program
// leaves empty.
#include <cstdio>
#include <string>

#include "osl/kernel/debug_output.h"
#include "osl/ui/input.h"
#include "osl/ui/message_loop.h"
#include "ze_commparam.h"
#include "ze_component.h"
#include "ze_context_codes.h"
#include "ze_win32container.h"
#include "ze_win32messages.h"

namespace {
constexpr int kNoPopup = 1000;
constexpr int kPopupFound = 64;
constexpr int kOnCommunication = 6;
constexpr int kReleaseTraceMark = 1;

// The debugger line a release leaves: where it was posted from and which
// request it frees.
void WriteReleaseTrace(const Ze_CommParam* request, int line) {
    char text[160] = {};
    (void)std::snprintf(text, sizeof text, "%s(%d) : #### %d #### Ze_Win32Container::SetEventThreadDeleteParam(%p)\n",
                        __FILE__, line, kReleaseTraceMark, static_cast<const void*>(request));
    std::u16string wide;
    for (const char* p = text; *p != '\0'; ++p)
        wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(*p)));
    osl::OutputDebugStringW(wide.c_str());
}
}  // namespace

// A popup's container reports to its popup window; the main form's busy
// state goes to the main window and everything else to the pump window.
// Without one of those, the window active for the calling thread; without
// that either, nothing is sent.
osl::HWND Ze_Win32Container::HandOffWindow(bool busy) const {
    osl::HWND chosen = m_popup == 1 ? m_window : busy ? m_shell.mainWindow : m_shell.pumpWindow;
    return chosen != nullptr ? chosen : osl::GetActiveWindow();
}

// Sent, so each returns once the user-interface thread has handled it.
int Ze_Win32Container::SetCommBusy(Ze_CommParam* request, int busy) {
    osl::HWND target = HandOffWindow(true);
    if (target == nullptr)
        return 0;
    return static_cast<int>(osl::SendMessage(target, ZE_WM_PLATFORM_COMMSTATUS, static_cast<osl::WPARAM>(busy),
                                             reinterpret_cast<osl::LPARAM>(request)));
}

int Ze_Win32Container::CallMainWndCallBack(Ze_ProtocolObject* object, void* argument) {
    osl::HWND target = HandOffWindow(false);
    if (target == nullptr)
        return 0;
    Ze_MainWndCall call{object, argument};
    return static_cast<int>(osl::SendMessage(target, ZE_WM_PLATFORM_CALLBACK, 0, reinterpret_cast<osl::LPARAM>(&call)));
}

int Ze_Win32Container::SetEventThreadParam(Ze_CommParam* request) {
    osl::HWND target = HandOffWindow(false);
    if (target == nullptr)
        return 0;
    return static_cast<int>(
        osl::SendMessage(target, ZE_WM_PLATFORM_RUNMAINTHREAD, 0, reinterpret_cast<osl::LPARAM>(request)));
}

// Posted: returns at once. The serial lets the receiver tell a request
// freed meanwhile from a new one at the same address. A request whose
// release has no window to go to stays with the cache manager, which frees
// it when it is cleared.
int Ze_Win32Container::SetEventThreadDeleteParam(Ze_CommBase*, Ze_CommParam* request) {
    if (request == nullptr)
        return 0;
    WriteReleaseTrace(request, __LINE__);
    osl::HWND target = HandOffWindow(false);
    if (target == nullptr)
        return 0;
    return osl::PostMessage(target, ZE_WM_PLATFORM_DELETECOMMPARAM, static_cast<osl::WPARAM>(request->GetSerial()),
                            reinterpret_cast<osl::LPARAM>(request));
}

void Ze_Win32Container::OnCommunication(int busy) {
    if (busy != 0)
        (void)SetCapture();
    else
        (void)ReleaseCapture();
    Ze_VariantList args;
    args.Add(Ze_Variant(busy));
    (void)FireFormEvent(kOnCommunication, &args);
}

void Ze_Win32Container::OnActivation(int active) {
    m_activationFlag = active != 0 ? 0 : 1;
    (void)FireFormEvent(active != 0 ? ze_FormOnActivate : ze_FormOnDeactivate);
}

Ze_WString Ze_Win32Container::FormId() const {
    if (!m_id.IsEmpty())
        return m_id;
    const Ze_Component* form = GetForm();
    return form != nullptr ? form->GetID() : Ze_WString();
}

int Ze_Win32Container::FindPopupVarType(const Ze_WString& name) {
    return m_popups.FindByName(name) != nullptr ? kPopupFound : kNoPopup;
}

Ze_ExprContext* Ze_Win32Container::FindPopupContext(const Ze_WString& name) {
    const Ze_PopupWindow* popup = m_popups.FindByName(name);
    Ze_Win32Container* container = popup != nullptr ? popup->GetPopupContainer() : nullptr;
    return container != nullptr ? static_cast<Ze_ExprContext*>(container) : nullptr;
}

void Ze_Win32Container::RenewPopupNames() noexcept {
    for (int i = 0; i < m_popups.Count(); ++i) {
        const Ze_PopupWindow* popup = m_popups.GetItem(i);
        if (Ze_Win32Container* container = popup != nullptr ? popup->GetPopupContainer() : nullptr)
            container->RenewNamesBelow();
    }
}

Ze_Result Ze_Win32Container::Reserved40(Ze_Component*, unsigned, osl::POINT) {
    return {};
}

void Ze_Win32Container::Reserved56() {}

void Ze_Win32Container::Reserved57() {}

void Ze_Win32Container::Reserved143() {}

Ze_Result Ze_Win32Container::NewWindow(Ze_WString) {
    return {};
}

void Ze_Win32Container::UserNotify(int, const char16_t*) {}

void Ze_Win32Container::PrintScreen() {}

void Ze_Win32Container::InitSession() {}

void Ze_Win32Container::CloseSession() {}

void Ze_Win32Container::LoadMenu(const Ze_WString&) {}

void Ze_Win32Container::UnloadMenu() {}
