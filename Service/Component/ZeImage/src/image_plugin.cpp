// The entry points of the image plug-in: its version, one new image for the
// type name "PLATFORMCOMPONENT", and deletion of an image.
#include "image.h"
#include "ze_frameobject.h"
#include "ze_single_component.h"

ZE_FRAME_EXPORT int GetFrameObjectVersion() {
    return ze_FrameVersionComponent;
}

ZE_FRAME_EXPORT void* CreateFrameObject(const char16_t* typeName) {
    return ZeCreateSingleComponent<Ze_Image>(typeName);
}

ZE_FRAME_EXPORT void FreeFrameObject(void* object) {
    ZeFreeSingleComponent(object);
}
