// The entry points of the image plug-in: its version, one new image for the
// type name "PLATFORMCOMPONENT" (any letter case), and deletion through
// the component's virtual destructor.
#include <memory>
#include <new>

#include "image.h"
#include "ze_frameobject.h"
#include "ze_string.h"

ZE_FRAME_EXPORT int GetFrameObjectVersion() {
    return ze_FrameVersionComponent;
}

ZE_FRAME_EXPORT void* CreateFrameObject(const char16_t* typeName) {
    if (typeName == nullptr || Ze_WString(typeName).CompareNoCase(u"PLATFORMCOMPONENT") != 0)
        return nullptr;
    try {
        return static_cast<Ze_Component*>(new Ze_Image());
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

ZE_FRAME_EXPORT void FreeFrameObject(void* object) {
    delete static_cast<Ze_Component*>(object);
}
