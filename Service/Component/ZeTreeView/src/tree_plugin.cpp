// The entry points of the tree view plug-in: its version, the one
// component it makes (type name "PLATFORMCOMPONENT", any letter case) and
// the deletion of that component through its virtual destructor.
#include <memory>
#include <new>

#include "tree_view.h"
#include "ze_frameobject.h"
#include "ze_text.h"

ZE_FRAME_EXPORT int GetFrameObjectVersion() {
    return ze_FrameVersionComponent;
}

ZE_FRAME_EXPORT void* CreateFrameObject(const char16_t* typeName) {
    if (typeName == nullptr || ze_stricmpW(typeName, u"PLATFORMCOMPONENT") != 0)
        return nullptr;
    try {
        std::unique_ptr<Ze_Component> component = std::make_unique<Ze_TreeView>();
        return component.release();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

ZE_FRAME_EXPORT void FreeFrameObject(void* object) {
    std::unique_ptr<Ze_Component> owned(static_cast<Ze_Component*>(object));
}
