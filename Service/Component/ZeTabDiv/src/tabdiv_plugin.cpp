// The two entry points of the tab and div plug-in: its version and one new
// component per type name. Objects are deleted by their holders through
// the component's virtual destructor, so nothing else is exported.
#include <new>

#include "tabdiv_types.h"
#include "ze_frameobject.h"

ZE_FRAME_EXPORT int GetFrameObjectVersion() {
    return ze_FrameVersionComponent;
}

ZE_FRAME_EXPORT void* CreateFrameObject(const char16_t* typeName) {
    try {
        return ZeTabDivCreateComponent(typeName).release();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
