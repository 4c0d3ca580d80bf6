// The entry points of a plug-in that serves one component: its version, the
// component made for the type name "PLATFORMCOMPONENT" (any letter case; any
// other name gives null) and its deletion through its virtual destructor.
// A plug-in's entry file names its component once:
//   ZE_SINGLE_COMPONENT_PLUGIN(Ze_Grid)
#pragma once

#include <memory>
#include <new>

#include "ze_component.h"
#include "ze_frameobject.h"
#include "ze_string.h"

template <class Component>
void* ZeCreateSingleComponent(const char16_t* typeName) {
    if (typeName == nullptr || Ze_WString(typeName).CompareNoCase(u"PLATFORMCOMPONENT") != 0)
        return nullptr;
    try {
        // Ownership passes to the caller, who gives it back to FreeFrameObject.
        std::unique_ptr<Ze_Component> component = std::make_unique<Component>();
        return component.release();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

inline void ZeFreeSingleComponent(void* object) {
    std::unique_ptr<Ze_Component> owned(static_cast<Ze_Component*>(object));
}

#define ZE_SINGLE_COMPONENT_PLUGIN(Component)                           \
    ZE_FRAME_EXPORT int GetFrameObjectVersion() {                       \
        return ze_FrameVersionComponent;                                \
    }                                                                   \
    ZE_FRAME_EXPORT void* CreateFrameObject(const char16_t* typeName) { \
        return ZeCreateSingleComponent<Component>(typeName);            \
    }                                                                   \
    ZE_FRAME_EXPORT void FreeFrameObject(void* object) {                \
        ZeFreeSingleComponent(object);                                  \
    }
