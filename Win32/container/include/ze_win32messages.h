// The private window messages between the program's containers and its
// windows. Sent ones make the caller wait for the window, posted ones do
// not. The program's window procedures hand every message here to
// Ze_HandleContainerMessage first, which serves the ones the containers
// answer themselves.
#pragma once

#include "osl/ui/messages.h"
#include "osl/ui/window.h"

class Ze_ProtocolObject;

// Posted by Close to the main window (wParam 1): close after the script.
inline constexpr osl::UINT ZE_WM_PLATFORM_CLOSE = osl::WM_USER + 1;
// Sent by GoURL's task from the loop (lParam a const Ze_Variant* of the URL,
// read during the call) and posted by Reload (lParam 0) to the pump window.
inline constexpr osl::UINT ZE_WM_PLATFORM_RELOAD = osl::WM_USER + 2;
// Sent by SetCommBusy (wParam busy, lParam the Ze_CommParam*): the window
// counts the request busy or idle.
inline constexpr osl::UINT ZE_WM_PLATFORM_COMMSTATUS = osl::WM_USER + 3;
// Sent by OptionDialog (wParam 1) and Connect (wParam 0): the dial-up
// settings dialog; 0 when confirmed.
inline constexpr osl::UINT ZE_WM_PLATFORM_RASDIALOG = osl::WM_USER + 6;
// Sent by CallMainWndCallBack (lParam a Ze_MainWndCall*): run the protocol
// object's user-interface half.
inline constexpr osl::UINT ZE_WM_PLATFORM_CALLBACK = osl::WM_USER + 7;
// Posted by SetEventThreadDeleteParam (wParam the request's serial, lParam
// the Ze_CommParam*): free the finished request.
inline constexpr osl::UINT ZE_WM_PLATFORM_DELETECOMMPARAM = osl::WM_USER + 9;
// Sent by Connect with the worker's Ze_Thread* in lParam: start dialling;
// the window resumes the worker when the attempt has ended.
inline constexpr osl::UINT ZE_WM_PLATFORM_AUTODIAL = osl::WM_USER + 10;
// Sent by SetEventThreadParam (lParam the Ze_CommParam*): deliver one part
// of the request's reply.
inline constexpr osl::UINT ZE_WM_PLATFORM_RUNMAINTHREAD = osl::WM_USER + 13;
// Sent from a worker thread with a Ze_ContainerBox* in lParam: show that
// message box on the user-interface thread.
inline constexpr osl::UINT ZE_WM_PLATFORM_MESSAGEBOX = osl::WM_USER + 14;
// Sent by a worker whose wait for the dial-up ran out, with its Ze_Thread*
// in lParam: the window forgets that worker if it still holds it, so a late
// report resumes nobody.
inline constexpr osl::UINT ZE_WM_PLATFORM_DIALUPTIMEOUT = osl::WM_USER + 15;

// A message box a worker thread asks the user-interface thread to show.
struct Ze_ContainerBox {
    osl::HWND owner = nullptr;
    const char16_t* text = nullptr;
    const char16_t* title = nullptr;
    osl::UINT type = 0;
};

// The pair CallMainWndCallBack hands to the user-interface thread.
struct Ze_MainWndCall {
    Ze_ProtocolObject* object = nullptr;
    void* argument = nullptr;
};

// Serves the messages the containers answer themselves; true when message
// was one of them, with its answer in answer.
bool Ze_HandleContainerMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam, osl::LRESULT& answer);
