// Ze_AppGroupList: the groups of one kind, found by prefix, and the image
// list operations that run over every group.
#include <utility>

#include "ze_appgroup.h"

// Keeps groups in the order they were added and answers lookups and image list operations by
// walking them from the front. Groups are held by shared pointers, so Assign and Append share the
// groups with the other list instead of copying them, and a change made through one list shows in
// both. Lookups return plain pointers, valid only while some list still holds the group. Add turns
// null away, which lets the loops use each entry unchecked.
Ze_AppGroupList::~Ze_AppGroupList() = default;

Ze_AppGroupList& Ze_AppGroupList::operator=(const Ze_AppGroupList* other) {
    Assign(other);
    return *this;
}

int Ze_AppGroupList::Add(std::unique_ptr<Ze_AppGroup> group) {
    if (!group)
        return -1;
    m_groups.push_back(std::move(group));
    return Count() - 1;
}

Ze_AppGroup* Ze_AppGroupList::GetItem(int index) const {
    return index >= 0 && index < Count() ? m_groups[static_cast<std::size_t>(index)].get() : nullptr;
}

int Ze_AppGroupList::Assign(const Ze_AppGroupList* other) {
    // Another list's entries replace the current ones; null or the list itself leaves them alone,
    // and the count is returned either way.
    if (other != nullptr && other != this)
        m_groups = other->m_groups;
    return Count();
}

int Ze_AppGroupList::Append(const Ze_AppGroupList* other) {
    if (other != nullptr) {
        // A copy first: other may be this list.
        const std::vector<std::shared_ptr<Ze_AppGroup>> added = other->m_groups;
        m_groups.insert(m_groups.end(), added.begin(), added.end());
    }
    return Count();
}

Ze_AppGroup* Ze_AppGroupList::GetGroupFromPrefix(const Ze_WString& prefix) const {
    // An empty prefix stands for "none", the prefix of a group read without one. With duplicate
    // prefixes the group added first wins.
    const Ze_WString wanted = prefix.IsEmpty() ? Ze_WString(u"none") : prefix;
    for (const std::shared_ptr<Ze_AppGroup>& group : m_groups) {
        if (group->GetPrefix().CompareNoCase(wanted) == 0)
            return group.get();
    }
    return nullptr;
}

Ze_AppGroup* Ze_AppGroupList::GetGroupFromID(const Ze_WString& url) const {
    Ze_WString prefix;
    Ze_WString rest;
    Ze_AppGroup::SeperateAppGroupID(url, prefix, rest);
    return GetGroupFromPrefix(prefix);
}

int Ze_AppGroupList::AddDevice(const Ze_WString& deviceKey) {
    for (const std::shared_ptr<Ze_AppGroup>& group : m_groups)
        group->AddImageList(deviceKey);
    return 1;
}

int Ze_AppGroupList::IsLoadCompletedImage(const Ze_WString& deviceKey) const {
    for (const std::shared_ptr<Ze_AppGroup>& group : m_groups) {
        // A group without resource sub-groups answers 1, so it never holds back the others.
        if (group->IsLoadCompletedImage(deviceKey) == 0)
            return 0;
    }
    return 1;
}

Ze_ImageItemList* Ze_AppGroupList::GetNotLoadImageList(Ze_AppGroup** subGroup, const Ze_WString& deviceKey) const {
    for (const std::shared_ptr<Ze_AppGroup>& group : m_groups) {
        // Each call moves one group's walk forward by a sub-group. A group whose walk is used up,
        // or whose list for the key is loaded, gives null and the next is asked. subGroup may be
        // written even then, so it counts only with a non-null result.
        if (Ze_ImageItemList* list = group->GetNotLoadImageList(subGroup, deviceKey))
            return list;
    }
    return nullptr;
}
