// The operations of the program's container that hand work on: the thread
// hand-offs of request workers (window messages to the program's pump
// window, whose procedure is Ze_Win32RequestPump's), the parts of the
// program that are still to come (popup windows, the cache and the
// application object), the ones the program leaves empty, and starting
// host programs.
#include "osl/ui/message_loop.h"
#include "process_start.h"
#include "ze_commparam.h"
#include "ze_win32container.h"
#include "ze_win32messages.h"

namespace {
constexpr int kProcessFailed = static_cast<int>(0x83b01201);
constexpr int kNoPopup = 1000;
constexpr int kOnCommunication = 6;
}  // namespace

// Sent, so each returns once the user-interface thread has handled it.
int Ze_Win32Container::SetCommBusy(Ze_CommParam* request, int busy) {
    return static_cast<int>(osl::SendMessage(PumpWindow(), ZE_WM_PLATFORM_COMMSTATUS, static_cast<osl::WPARAM>(busy),
                                             reinterpret_cast<osl::LPARAM>(request)));
}

int Ze_Win32Container::CallMainWndCallBack(Ze_ProtocolObject* object, void* argument) {
    Ze_MainWndCall call{object, argument};
    return static_cast<int>(
        osl::SendMessage(PumpWindow(), ZE_WM_PLATFORM_CALLBACK, 0, reinterpret_cast<osl::LPARAM>(&call)));
}

int Ze_Win32Container::SetEventThreadParam(Ze_CommParam* request) {
    return static_cast<int>(
        osl::SendMessage(PumpWindow(), ZE_WM_PLATFORM_RUNMAINTHREAD, 0, reinterpret_cast<osl::LPARAM>(request)));
}

// Posted: returns at once. The serial lets the receiver tell a request
// freed meanwhile from a new one at the same address.
int Ze_Win32Container::SetEventThreadDeleteParam(Ze_CommBase*, Ze_CommParam* request) {
    if (request == nullptr)
        return 0;
    return osl::PostMessage(PumpWindow(), ZE_WM_PLATFORM_DELETECOMMPARAM,
                            static_cast<osl::WPARAM>(request->GetSerial()), reinterpret_cast<osl::LPARAM>(request));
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

// Popups load their form through the request engine; none opens yet.
int Ze_Win32Container::FindPopupVarType(const Ze_WString&) {
    return kNoPopup;
}

Ze_ExprContext* Ze_Win32Container::FindPopupContext(const Ze_WString&) {
    return nullptr;
}

void Ze_Win32Container::Dialog(const Ze_WString&, const Ze_WString&, int, int, Ze_WString, int, int, Ze_Variant&) {}

Ze_Result Ze_Win32Container::Open(const Ze_WString&, const Ze_WString&, int, int, Ze_WString, int, int) {
    return Ze_Result(-1);
}

Ze_Result Ze_Win32Container::DeleteCacheAll() {
    return {};
}

Ze_Result Ze_Win32Container::ResetCache() {
    return {};
}

void Ze_Win32Container::SaveWindowRect() {}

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

// The program and its argument are handed over as two words, so quotes in
// the script's text cannot split or join them.
Ze_Result Ze_Win32Container::ExecProc(const Ze_WString& exe, const Ze_WString& command) {
    if (ze_win32::StartAllowedProgram(GetShell().allowedPrograms, exe, {command}))
        return {};
    Ze_Result result;
    result.AddMsg(kProcessFailed, exe, command);
    return result;
}

void Ze_Win32Container::ExecBrowser(const Ze_Variant& url, Ze_Variant&) {
    const Ze_WString& opener = GetShell().urlOpener;
    (void)ze_win32::StartAllowedProgram({opener}, opener, {url.ToString()});
}

void Ze_Win32Container::ExecShell(const Ze_Variant& url, Ze_Variant& ret) {
    ExecBrowser(url, ret);
}
