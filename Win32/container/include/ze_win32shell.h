// Ze_Win32Shell: what the program's containers share of the program: its
// main and message-pump windows, the settings key it runs under, how long
// a request waits for a dial-up and the programs a form's script may start
// (the dial-up settings themselves live in the platform manager, where the
// settings dialog changes them). The
// program owns one and hands it to every container it makes; a child or
// popup container gets its maker's, so no process-wide state is needed.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "osl/types.h"
#include "ze_string.h"

class Ze_PopupFactory;

struct Ze_Win32Shell {
    // The main window; errors, closing and dial-up go there.
    osl::HWND mainWindow = nullptr;
    // The window that receives reloads and hand-offs; the main window when
    // null.
    osl::HWND pumpWindow = nullptr;
    // Root of the program's settings below the current user's registry.
    Ze_WString settingsRoot = u"Software\\OrvaWare\\Aldervane3";
    // The application key the program runs under: the first section
    // settings are read from and the one they are written to.
    Ze_WString applicationKey;
    // How long a request waits for the dial-up program's report, in ms;
    // 0: the context's own limit.
    std::uint32_t dialupWaitMs = 0;
    // Host programs ExecProc may start, by full path; empty: none.
    std::vector<Ze_WString> allowedPrograms;
    // The host program ExecBrowser and ExecShell hand a URL to, by full
    // path; empty: they open nothing.
    Ze_WString urlOpener;
    // The current resource source's string of an id (the resource module's,
    // else the program's own); empty when it has none. Unset: the error box
    // uses the program's built-in texts.
    std::function<Ze_WString(unsigned id)> loadString;
    // The program's start URL: ResetCache reads the application definition
    // from there again.
    Ze_WString startUrl;
    // Hides the start-up splash; the error box calls it before an error of
    // the start shows. Unset: there is no splash.
    std::function<void()> hideStartSplash;
    // Whether the application definition has been applied: 1 once it
    // has, else 0. A popup opened before stays empty and downloads nothing.
    // Unset: the definition is taken as applied.
    std::function<int()> definitionReady;
    // Makes the popup windows of Dialog and Open; without one they open
    // nothing.
    Ze_PopupFactory* popupFactory = nullptr;
};
