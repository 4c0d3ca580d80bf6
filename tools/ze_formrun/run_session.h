// One run of the form runner: the application with its component registry,
// the view, the request pump, the menu bar, the popup factory and the
// container of the form shown. A menu command opens its item's url as the
// next form, after the shown form has closed; the last form closes when the run ends. Threaded
// requests of the forms are delivered and released through the pump, which
// stays until the run has cleared the process's requests. An application
// definition read before the first form gives the forms their adapters,
// and the image packages it names are fetched before the first form shows.
// While requests are in flight the display's idle exit waits: the request
// list is looked at after every message the loop dispatches, which is
// where a request starts or is freed.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "options.h"
#include "run_container.h"
#include "run_images.h"
#include "run_menu.h"
#include "ze_platformdialogfactory.h"
#include "ze_platformglobal.h"
#include "ze_win32formview.h"
#include "ze_win32requestpump.h"

namespace ze_formrun {

class RunSession {
public:
    RunSession(const Options& options, std::FILE* out);
    RunSession(const RunSession&) = delete;
    RunSession& operator=(const RunSession&) = delete;
    // Closes the shown form ("close refused" when it keeps itself open; it
    // is freed all the same).
    ~RunSession();

    // Reads the application definition file at path (see
    // run_definition.h) before any form runs; false with a message in error.
    bool LoadApplication(const std::string& path, std::string& error);
    // Closes the shown form and runs the form file at path; false when the
    // file cannot be read or the shown form refuses to close.
    bool Open(const std::string& path);
    // Runs the message loop until the display ends it; a message goes up
    // its window's parent chain as WM_FORWARDMSG first, as in the program.
    void Run();

    // The container of the form shown, or null.
    RunContainer* GetContainer() const noexcept { return m_container.get(); }
    const Ze_Win32RequestPump& GetRequestPump() const noexcept { return m_pump; }

private:
    // Closes the shown form unless it refuses; true when it closed.
    bool CloseForm();
    // Stops and joins the shown form's requests, then frees the form.
    void FreeForm();
    // Streams the opened form into its container once the image packages
    // are in.
    void ShowPendingForm();
    // Holds the idle exit while the request list is not empty, and
    // replayed input until the opened form is shown and its requests (its
    // includes, its sub-forms) are done.
    void HoldIdleWhileRequestsRun();
    // Opens the url of a menu command; false when message is no command
    // of the menu bar.
    bool HandleMenuCommand(const osl::MSG& message);

    std::FILE* m_out;
    std::string m_libraryDir;
    std::string m_formPath;
    // The request engine uses the application's adapters.
    bool m_definitionLoaded = false;
    // The run counts as pending work of the display.
    bool m_holdingIdle = false;
    // Replayed input waits for the opened form.
    bool m_holdingReplay = false;
    // The opened form waits for the image packages.
    bool m_formPending = false;
    std::string m_pendingDocument;
    bool m_imagesStarted = false;
    bool m_imagesReady = false;
    Ze_PlatformGlobal m_application;
    Ze_Win32FormView m_view;
    // Declared before the container, which it outlives.
    Ze_Win32RequestPump m_pump;
    // Makes the popups of Dialog and Open; outlives the containers.
    Ze_PlatformDialogFactory m_popups;
    Ze_Win32Shell m_shell;
    RunMenu m_menu;
    // Fetches the definition's image packages through the first form's
    // container; stopped whenever a form is freed.
    RunImages m_images;
    std::unique_ptr<RunContainer> m_container;
};

}  // namespace ze_formrun
