// The entry points of the grid plug-in: its version, one grid per
// "PLATFORMCOMPONENT" (any case), and deletion of what it made.
#include <memory>
#include <new>

#include "grid/grid.h"
#include "ze_frameobject.h"
#include "ze_text.h"

ZE_FRAME_EXPORT int GetFrameObjectVersion() {
    return ze_FrameVersionComponent;
}

ZE_FRAME_EXPORT void* CreateFrameObject(const char16_t* typeName) {
    if (typeName == nullptr || ze_stricmpW(typeName, u"PLATFORMCOMPONENT") != 0)
        return nullptr;
    try {
        return static_cast<Ze_Component*>(std::make_unique<Ze_Grid>().release());
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

ZE_FRAME_EXPORT void FreeFrameObject(void* object) {
    std::unique_ptr<Ze_Component> owned(static_cast<Ze_Component*>(object));
}
