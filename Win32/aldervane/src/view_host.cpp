// The view's host over the program's application object.
#include "view_host.h"

#include "aldervane_program.h"
#include "ze_cachemng.h"
#include "ze_platformglobal.h"
#include "ze_win32shell.h"

Ze_Win32Container* Ze_AldervaneViewHost::MainContainer() {
    return m_program.MainContainer();
}

Ze_PlatformGlobal* Ze_AldervaneViewHost::Application() {
    return m_program.Application();
}

// The main form belongs to no group of its own: its URL is taken as the
// definition gives it.
Ze_WString Ze_AldervaneViewHost::AppGroupId() {
    return Ze_WString();
}

int Ze_AldervaneViewHost::IsDefinitionReady() {
    return m_program.DefinitionReady();
}

osl::SIZE Ze_AldervaneViewHost::ScreenSize() {
    return m_program.ScreenSize();
}

osl::HWND Ze_AldervaneViewHost::FrameWindow() {
    return m_program.Shell().mainWindow;
}

void Ze_AldervaneViewHost::HideStartSplash() {
    m_program.HideStartSplash();
}

void Ze_AldervaneViewHost::StopAllRequests() {
    if (Ze_CacheMng* manager = GetPlatformGlobalMng()->GetCacheMng(); manager != nullptr)
        manager->Stop(nullptr, 1);
}
