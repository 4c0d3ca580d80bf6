// Ending the shown form before the next one: the script's close events,
// which may keep the form, then the requests still running for it.
#include "form_switch.h"

#include "ze_cachemng.h"
#include "ze_platformglobal.h"
#include "ze_win32container.h"

bool Ze_EndFormForNext(Ze_Win32Container& container) {
    if (container.EndScriptServcie().GetLastCode() == -1)
        return false;
    Ze_PlatformGlobal* application = container.GetPlatformGlobal();
    if (Ze_CacheMng* manager = application != nullptr ? application->GetCacheMng() : nullptr; manager != nullptr)
        manager->Stop(&container, 0);
    return true;
}
