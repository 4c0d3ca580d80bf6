// Ze_ImageListGroup: an application group's image lists by device key.
#include "ze_imagelistgroup.h"

// Owns the image lists of a group, at most one per device key, with keys compared without case.
// Lists enter through Add, which gives them their key and context, and the load queries then look
// them up by that key. Pointers handed out stay valid until Clear or destruction.
Ze_ImageListGroup::Ze_ImageListGroup() = default;

Ze_ImageListGroup::~Ze_ImageListGroup() {
    Clear();
}

int Ze_ImageListGroup::Add(std::unique_ptr<Ze_ImageItemList> list, const Ze_WString& key) {
    // The existing list is kept, and one passed in for the same key is destroyed on return.
    if (GetItem(key) != nullptr)
        return 0;
    if (!list)
        list = std::make_unique<Ze_ImageItemList>();
    list->SetContext(m_context);
    list->SetKey(key);
    m_lists.push_back(std::move(list));
    return 1;
}

Ze_ImageItemList* Ze_ImageListGroup::GetItem(int index) const {
    return index >= 0 && index < Count() ? m_lists[static_cast<std::size_t>(index)].get() : nullptr;
}

Ze_ImageItemList* Ze_ImageListGroup::GetItem(const Ze_WString& key) const {
    for (const auto& list : m_lists) {
        if (list->GetKey().CompareNoCase(key) == 0)
            return list.get();
    }
    return nullptr;
}

int Ze_ImageListGroup::IsLoadCompletedData(const Ze_WString& key) const {
    // A key that has no list counts as completed, since nothing is left to load for it.
    return GetNotLoadImageList(key) == nullptr ? 1 : 0;
}

Ze_ImageItemList* Ze_ImageListGroup::GetNotLoadImageList(const Ze_WString& key) const {
    for (const auto& list : m_lists) {
        if (list->GetKey().CompareNoCase(key) == 0 && !list->IsLoadCompletedData())
            return list.get();
    }
    return nullptr;
}

void Ze_ImageListGroup::Clear() {
    m_lists.clear();
    // The context goes too, so SetContext must come before the next Add if new lists are to have
    // one.
    m_context = nullptr;
}
