// What the frame, the document and the view need of the program around
// them: the application object of the start URL, its "definition ready"
// mark, the cache manager's settings and the shell the containers run in.
// The application object implements it; the windows hold a reference, so
// they depend on this small interface instead of the application class.
#pragma once

#include "osl/types.h"
#include "ze_string.h"

class Ze_MenuHandler;
class Ze_PlatformGlobal;
class Ze_Win32Container;
struct Ze_Win32Shell;

class Ze_AldervaneProgram {
public:
    virtual ~Ze_AldervaneProgram() = default;

    // The application object of the start URL, null before start-up made it.
    virtual Ze_PlatformGlobal* Application() = 0;
    // The active document's main container, null when there is none.
    virtual Ze_Win32Container* MainContainer() const = 0;
    // The screen's size in pixels, read at start.
    virtual osl::SIZE ScreenSize() const = 0;
    virtual int DefinitionReady() const = 0;
    virtual void SetDefinitionReady(int ready) = 0;
    // Re-initialises the cache manager with the definition's XML-format flag.
    virtual void ApplyXmlFormat(int xmlFormat) = 0;
    // Deletes the cache files the fresh definition outdates.
    virtual void ApplyCacheControl() = 0;
    // Hides the start-up splash when it is shown.
    virtual void HideStartSplash() = 0;
    // The shell every container of the program runs in.
    virtual const Ze_Win32Shell& Shell() const = 0;
    // The application menu's items, null before the frame exists.
    virtual const Ze_MenuHandler* ApplicationMenu() const = 0;
    // The application could not be started (its definition or an image
    // package failed): the program, ending now, exits with the status
    // that says so.
    virtual void StartFailed() = 0;
};
