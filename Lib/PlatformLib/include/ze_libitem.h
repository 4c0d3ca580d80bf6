// Loaded plug-in libraries of the platform manager: one library with the
// names under which it serves, and the list of them in load order. The
// list owns its items; deleting an item lets go of its library, which
// leaves the process when its last holder lets go.
#pragma once

#include <memory>
#include <vector>

#include "ze_module.h"
#include "ze_strlist.h"

// One loaded plug-in library and the names under which it serves.
class Ze_LibItem {
public:
    Ze_LibItem() = default;
    Ze_LibItem(const Ze_LibItem&) = delete;
    Ze_LibItem& operator=(const Ze_LibItem&) = delete;
    virtual ~Ze_LibItem();

    Ze_WStrList& GetNames() noexcept { return m_names; }
    const Ze_WStrList& GetNames() const noexcept { return m_names; }
    Ze_Module& GetModule() noexcept { return m_module; }

private:
    Ze_WStrList m_names;
    Ze_Module m_module;
};

class Ze_LibItemList {
public:
    Ze_LibItemList() = default;
    Ze_LibItemList(const Ze_LibItemList&) = delete;
    Ze_LibItemList& operator=(const Ze_LibItemList&) = delete;
    virtual ~Ze_LibItemList();

    int Count() const noexcept { return static_cast<int>(m_items.size()); }
    // Null out of range.
    Ze_LibItem* GetItem(int index) const;
    Ze_LibItem* GetSafeItem(int index) const { return GetItem(index); }
    // Index of the first item whose served names hold name, compared with
    // regard to case; -1 when none.
    int FindLibrary(const Ze_WString& name) const;
    // Takes the item; answers its index (-1 for null).
    int Add(std::unique_ptr<Ze_LibItem> item);
    // Deletes the item at index (nothing out of range).
    void Remove(int index);
    // Deletes the items from the last to the first.
    void Clear();

private:
    std::vector<std::unique_ptr<Ze_LibItem>> m_items;
};
