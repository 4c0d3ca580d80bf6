// Ze_MenuItem: the record of one command item, a command id and the
// definition element it was read from.
#include <new>

#include "menu/menu_definition.h"
#include "ze_menuitem.h"

void Ze_MenuItem::Set(const Ze_MenuItem* other) noexcept {
    if (other == nullptr || other == this)
        return;
    m_commandId = other->m_commandId;
    m_element = other->m_element;
}

const char16_t* Ze_MenuItem::GetID() const {
    return m_element != nullptr ? menu_detail::Attribute(*m_element, u"Id") : nullptr;
}

void* Ze_MenuItem::InitWithMemory(void* memory) {
    return new (memory) Ze_MenuItem();
}

void Ze_MenuItem::FreeWithMemory(void* item) {
    static_cast<Ze_MenuItem*>(item)->~Ze_MenuItem();
}
