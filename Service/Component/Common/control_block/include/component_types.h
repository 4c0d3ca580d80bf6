// The table of type names a component plug-in serves: one row per name
// with the function that makes the component, searched in order without
// regard to letter case, the first match winning.
#pragma once

#include <cstddef>
#include <memory>

#include "ze_component.h"

struct Ze_ComponentTypeRow {
    const char16_t* name;
    std::unique_ptr<Ze_Component> (*make)();
};

template <class T>
std::unique_ptr<Ze_Component> ZeMakeComponent() {
    return std::make_unique<T>();
}

// A new component of the first row named typeName; null for a null or
// unknown name.
std::unique_ptr<Ze_Component> ZeCreateComponentOfType(const char16_t* typeName, const Ze_ComponentTypeRow* rows,
                                                      std::size_t count);

template <std::size_t N>
std::unique_ptr<Ze_Component> ZeCreateComponentOfType(const char16_t* typeName, const Ze_ComponentTypeRow (&rows)[N]) {
    return ZeCreateComponentOfType(typeName, rows, N);
}
