// The loaded plug-in libraries of the platform manager in load order, found
// by a served name compared with regard to case.
#include <utility>

#include "ze_libitem.h"

Ze_LibItem::~Ze_LibItem() {
    if (m_module.GetRefs() > 0)
        (void)m_module.FreeFrameModule();
}

Ze_LibItemList::~Ze_LibItemList() {
    Clear();
}

Ze_LibItem* Ze_LibItemList::GetItem(int index) const {
    return index >= 0 && index < Count() ? m_items[static_cast<std::size_t>(index)].get() : nullptr;
}

int Ze_LibItemList::FindLibrary(const Ze_WString& name) const {
    for (int i = 0; i < Count(); ++i) {
        if (m_items[static_cast<std::size_t>(i)]->GetNames().Find(name) >= 0)
            return i;
    }
    return -1;
}

int Ze_LibItemList::Add(std::unique_ptr<Ze_LibItem> item) {
    if (!item)
        return -1;
    m_items.push_back(std::move(item));
    return Count() - 1;
}

void Ze_LibItemList::Remove(int index) {
    if (index >= 0 && index < Count())
        m_items.erase(m_items.begin() + index);
}

void Ze_LibItemList::Clear() {
    while (!m_items.empty())
        m_items.pop_back();
}
