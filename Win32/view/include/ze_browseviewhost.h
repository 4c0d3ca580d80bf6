// What the main form's view needs of the program around it: the document's
// container, the application object's start-up state and the main window.
// The program's frame implements it; tests give a small stand-in, so the
// view is driven headless without the rest of the program.
#pragma once

#include "osl/types.h"
#include "osl/ui/window.h"
#include "ze_string.h"

class Ze_PlatformGlobal;
class Ze_Win32Container;

class Ze_BrowseViewHost {
public:
    virtual ~Ze_BrowseViewHost() = default;

    // The document's main container; null when the document has none.
    virtual Ze_Win32Container* MainContainer() = 0;
    // The application object the container is bound to, and its group id.
    virtual Ze_PlatformGlobal* Application() = 0;
    virtual Ze_WString AppGroupId() = 0;
    // 1 once the application definition (and its images) have arrived.
    virtual int IsDefinitionReady() = 0;
    // The screen size the application object keeps.
    virtual osl::SIZE ScreenSize() = 0;
    // The main window: its caption and show state follow the form.
    virtual osl::HWND FrameWindow() = 0;
    // Hides the start-up splash when it is shown.
    virtual void HideStartSplash() = 0;
    // The main window's stop command: stops every request of the application.
    virtual void StopAllRequests() = 0;
};
