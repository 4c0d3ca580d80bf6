// A context's component wrappers in creation order, with the look-ups by
// id, window and component, the order by control id and the start events.
#include <algorithm>

#include "ze_component_codes.h"
#include "ze_componentwrapper.h"

Ze_ComponentWrapperList::~Ze_ComponentWrapperList() = default;

int Ze_ComponentWrapperList::Add(std::unique_ptr<Ze_ComponentWrapper> wrapper) {
    m_items.push_back(std::move(wrapper));
    return Count() - 1;
}

int Ze_ComponentWrapperList::Delete(int index) {
    if (index < 0 || index >= Count())
        return -1;
    // Out of the list first, so that a component whose end looks the list
    // up does not find itself.
    std::unique_ptr<Ze_ComponentWrapper> going = std::move(m_items[static_cast<std::size_t>(index)]);
    m_items.erase(m_items.begin() + index);
    return 0;
}

void Ze_ComponentWrapperList::Clear() {
    std::vector<std::unique_ptr<Ze_ComponentWrapper>> going;
    going.swap(m_items);
}

Ze_ComponentWrapper* Ze_ComponentWrapperList::GetItem(int index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return m_items[static_cast<std::size_t>(index)].get();
}

int Ze_ComponentWrapperList::FindComponent(const Ze_WString& id) const {
    for (int i = 0; i < Count(); ++i) {
        if (m_items[static_cast<std::size_t>(i)]->GetID().CompareNoCase(id) == 0)
            return i;
    }
    return -1;
}

int Ze_ComponentWrapperList::FindComponent(const void* window) const {
    for (int i = 0; i < Count(); ++i) {
        if (m_items[static_cast<std::size_t>(i)]->GetHandle() == window)
            return i;
    }
    return ze_ErrNotComponent;
}

int Ze_ComponentWrapperList::FindComponent(const Ze_VarObjectBase* object) const {
    for (int i = 0; i < Count(); ++i) {
        if (m_items[static_cast<std::size_t>(i)]->GetComponent() == object)
            return i;
    }
    return ze_ErrNotComponent;
}

Ze_Result Ze_ComponentWrapperList::Sort(int ascending) {
    std::stable_sort(m_items.begin(), m_items.end(), [ascending](const auto& a, const auto& b) {
        return ascending == 1 ? a->GetControlId() < b->GetControlId() : a->GetControlId() > b->GetControlId();
    });
    return {};
}

Ze_Result Ze_ComponentWrapperList::FireReservedEvent() {
    for (int i = 0; i < Count(); ++i)
        (void)m_items[static_cast<std::size_t>(i)]->FireReservedEvent();
    return {};
}
