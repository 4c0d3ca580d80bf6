// Ze_AldervaneViewHost: what the main form's view is lent by the program:
// the document's container, the application object and its start-up
// state, the screen and the main window.
#pragma once

#include "ze_browseviewhost.h"

class Ze_AldervaneProgram;

class Ze_AldervaneViewHost : public Ze_BrowseViewHost {
public:
    // The program must outlive the host.
    explicit Ze_AldervaneViewHost(Ze_AldervaneProgram& program) : m_program(program) {}

    Ze_Win32Container* MainContainer() override;
    Ze_PlatformGlobal* Application() override;
    Ze_WString AppGroupId() override;
    int IsDefinitionReady() override;
    osl::SIZE ScreenSize() override;
    osl::HWND FrameWindow() override;
    void HideStartSplash() override;
    void StopAllRequests() override;

private:
    Ze_AldervaneProgram& m_program;
};
