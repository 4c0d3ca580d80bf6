// The entry points of a plug-in that serves one component: it is created
// for the type name "PLATFORMCOMPONENT" (any letter case; any other name
// gives null) and deleted through its virtual destructor.
#pragma once

#include <new>

#include "ze_component.h"
#include "ze_string.h"

template <class Component>
void* ZeCreateSingleComponent(const char16_t* typeName) {
    if (typeName == nullptr || Ze_WString(typeName).CompareNoCase(u"PLATFORMCOMPONENT") != 0)
        return nullptr;
    try {
        return static_cast<Ze_Component*>(new Component());
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

inline void ZeFreeSingleComponent(void* object) {
    delete static_cast<Ze_Component*>(object);
}
