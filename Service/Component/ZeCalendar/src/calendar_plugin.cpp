// The calendar plug-in's entry points: its version, the calendar made for
// the type name "PLATFORMCOMPONENT" in any letter case, and its release.
#include <memory>
#include <new>

#include "calendar.h"
#include "ze_frameobject.h"
#include "ze_text.h"

ZE_FRAME_EXPORT int GetFrameObjectVersion() {
    return ze_FrameVersionComponent;
}

ZE_FRAME_EXPORT void* CreateFrameObject(const char16_t* typeName) {
    if (typeName == nullptr || ze_stricmpW(typeName, u"PLATFORMCOMPONENT") != 0)
        return nullptr;
    try {
        // Ownership passes to the caller, who deletes it through the
        // component's virtual destructor or FreeFrameObject.
        return static_cast<Ze_Component*>(std::make_unique<Ze_Calendar>().release());
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

ZE_FRAME_EXPORT void FreeFrameObject(void* object) {
    std::unique_ptr<Ze_Component> owned(static_cast<Ze_Component*>(object));
}
