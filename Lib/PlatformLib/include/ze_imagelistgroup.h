// Ze_ImageListGroup: the image lists of an application group, one per device
// key, owned by the group. Keys compare without regard to case; the first
// list of a key is the one that counts.
#pragma once

#include <memory>
#include <vector>

#include "ze_imageitemlist.h"
#include "ze_string.h"

class Ze_Context;

class Ze_ImageListGroup {
public:
    Ze_ImageListGroup();
    Ze_ImageListGroup(const Ze_ImageListGroup&) = delete;
    Ze_ImageListGroup& operator=(const Ze_ImageListGroup&) = delete;
    // Deletes every list.
    virtual ~Ze_ImageListGroup();

    void SetContext(Ze_Context* context) noexcept { m_context = context; }
    Ze_Context* GetContext() const noexcept { return m_context; }

    // Adds list (a new empty one when null) under key, bound to the group's
    // context; nothing when the group already has a list of that key. 1
    // when a list was added, else 0.
    int Add(std::unique_ptr<Ze_ImageItemList> list, const Ze_WString& key);
    int Count() const noexcept { return static_cast<int>(m_lists.size()); }
    // Null out of range, or when no list has the key.
    Ze_ImageItemList* GetItem(int index) const;
    Ze_ImageItemList* GetItem(const Ze_WString& key) const;
    // 0 when a list of the key is not loaded, else 1 (also for no list).
    int IsLoadCompletedData(const Ze_WString& key) const;
    // The first list of the key that is not loaded, or null.
    Ze_ImageItemList* GetNotLoadImageList(const Ze_WString& key) const;
    // Deletes every list and forgets the context.
    void Clear();

private:
    std::vector<std::unique_ptr<Ze_ImageItemList>> m_lists;
    Ze_Context* m_context = nullptr;
};
