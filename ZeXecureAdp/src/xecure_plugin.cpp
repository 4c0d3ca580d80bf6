// The plug-in entry points of the secured adapter library: it reports the
// component interface version and serves "PLATFORMCOMPONENT" in any letter
// case. Its adapters are deleted by their wrappers, or by FreeFrameObject,
// through the virtual destructor.
#include <memory>

#include "xecure_adp.h"
#include "ze_frameobject.h"
#include "ze_text.h"

ZE_FRAME_EXPORT int GetFrameObjectVersion() {
    return ze_FrameVersionComponent;
}

ZE_FRAME_EXPORT void* CreateFrameObject(const char16_t* typeName) {
    if (typeName != nullptr && ze_stricmpW(typeName, u"PLATFORMCOMPONENT") == 0)
        return static_cast<Ze_Component*>(std::make_unique<Ze_XecureAdp>().release());
    return nullptr;
}

ZE_FRAME_EXPORT void FreeFrameObject(void* object) {
    const std::unique_ptr<Ze_Component> owned(static_cast<Ze_Component*>(object));
}
