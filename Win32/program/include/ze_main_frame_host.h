// What the main frame's message logic needs of the window that carries it
// and of the program around it. The framework's frame window implements
// Ze_MainFrameHost; the dial-up settings dialog implements
// Ze_DialupSettingsPrompt and the dial-up program's starter
// Ze_DiallerLauncher. Kept apart so the logic is tested without windows
// of the framework.
#pragma once

#include <vector>

#include "osl/types.h"
#include "ze_string.h"

class Ze_Menu;
class Ze_PlatformGlobal;
class Ze_PlatformGlobalMng;
class Ze_Win32Container;

class Ze_MainFrameHost {
public:
    virtual ~Ze_MainFrameHost() = default;

    // The frame's window: messages are posted to it and boxes owned by it.
    virtual osl::HWND FrameWindow() = 0;
    // The active view's window, null when none.
    virtual osl::HWND ViewWindow() = 0;
    // The active document's container, null when none.
    virtual Ze_Win32Container* MainContainer() = 0;
    // The application object of the start URL, null when none.
    virtual Ze_PlatformGlobal* Application() = 0;
    // The process-wide manager: auto-dial flag and dial-up entry; null when
    // none.
    virtual Ze_PlatformGlobalMng* Process() = 0;
    // The application object's "definition ready" mark.
    virtual void SetDefinitionReady(int ready) = 0;
    // Re-initialises the cache manager with the definition's XML-format flag.
    virtual void ApplyXmlFormat(int xmlFormat) = 0;
    // Gives the frame the main container's default font; nothing by default.
    virtual void ApplyFont() {}
    // Deletes the cache files the fresh definition outdates.
    virtual void ApplyCacheControl() = 0;
    // The program's busy state begins (true) or ends (false): the frame
    // shows its progress; nothing by default.
    virtual void ShowBusy(bool) {}
    // Puts the application menu's popups on the command bar; false on failure.
    virtual bool InstallMenuBar(Ze_Menu& menu) = 0;
    // 1 when the frame has an active view that has not opened a form yet.
    virtual int HasUnstartedView() = 0;
    // The frame's initial update for the active document: the view opens the
    // application's initial URL.
    virtual void InitialUpdate() = 0;
    // CDoc::CloseDocument of the active document.
    virtual void CloseDocument() = 0;
    // The application could not be started and the program ends: its exit
    // status says so; nothing by default.
    virtual void StartFailed() {}
};

// The dial-up settings dialog: shows the flag and the entry, and on OK
// leaves the user's choice in them and answers true.
class Ze_DialupSettingsPrompt {
public:
    virtual ~Ze_DialupSettingsPrompt() = default;
    virtual bool Prompt(osl::HWND owner, int& autoDial, Ze_WString& entry) = 0;
};

// Starts the dial-up program with its arguments, each one word; answers 0
// or the system's error number. Does not wait for the program.
class Ze_DiallerLauncher {
public:
    virtual ~Ze_DiallerLauncher() = default;
    virtual osl::DWORD Launch(const std::vector<Ze_WString>& arguments) = 0;
};
