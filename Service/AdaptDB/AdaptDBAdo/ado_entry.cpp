// The plug-in's entry points: the worker loads this library by module name
// and makes its adaptor by the type name "AdaptDB" in any letter case.
#include <memory>

#include "ado_adaptor.h"
#include "ze_frameobject.h"
#include "ze_text.h"

ZE_FRAME_EXPORT int GetFrameObjectVersion() {
    return ze_FrameVersionAdaptDb;
}

ZE_FRAME_EXPORT void* CreateFrameObject(const char16_t* typeName) {
    if (typeName == nullptr || ze_stricmpW(typeName, u"AdaptDB") != 0)
        return nullptr;
    // Ownership passes to the caller, who hands it back to FreeFrameObject.
    return static_cast<Ze_Service*>(std::make_unique<Ze_AdaptorAdo>().release());
}

ZE_FRAME_EXPORT void FreeFrameObject(void* object) {
    std::unique_ptr<Ze_Service> owned(static_cast<Ze_Service*>(object));
}
