// The entry points of the web browser plug-in: its version, one new browser for the
// type name "PLATFORMCOMPONENT", and deletion of a browser.
#include "web_browser.h"
#include "ze_frameobject.h"
#include "ze_single_component.h"

ZE_FRAME_EXPORT int GetFrameObjectVersion() {
    return ze_FrameVersionComponent;
}

ZE_FRAME_EXPORT void* CreateFrameObject(const char16_t* typeName) {
    return ZeCreateSingleComponent<Ze_WebBrowser>(typeName);
}

ZE_FRAME_EXPORT void FreeFrameObject(void* object) {
    ZeFreeSingleComponent(object);
}
