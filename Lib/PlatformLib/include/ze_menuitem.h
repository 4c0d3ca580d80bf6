// The records of a menu definition's command items: one Ze_MenuItem per item
// that can be chosen (its command id and the definition element it came
// from), and Ze_MenuItemList, the pooled list that a menu handler keeps them
// in, in command-id order. The element is not owned: the definition document
// outlives the records.
#pragma once

#include "ze_domelement.h"
#include "ze_objlist.h"

class Ze_MenuItem {
public:
    Ze_MenuItem() = default;
    Ze_MenuItem(int commandId, const Ze_DOMElement* element) noexcept : m_commandId(commandId), m_element(element) {}
    Ze_MenuItem(const Ze_MenuItem&) = delete;
    Ze_MenuItem& operator=(const Ze_MenuItem&) = delete;
    virtual ~Ze_MenuItem() = default;

    // Copies the command id and the element; null or this does nothing.
    void Set(const Ze_MenuItem* other) noexcept;
    void Set(const Ze_MenuItem& other) noexcept { Set(&other); }

    int GetCommandId() const noexcept { return m_commandId; }
    const Ze_DOMElement* GetElement() const noexcept { return m_element; }
    // The element's "Id" attribute, by which a form's items are matched with
    // the application's; null without element or attribute.
    const char16_t* GetID() const;

    // Pool hooks: construct and destroy in place.
    static void* InitWithMemory(void* memory);
    static void FreeWithMemory(void* item);

private:
    int m_commandId = 0;
    const Ze_DOMElement* m_element = nullptr;
};

// Unsorted: items stay in the order they were added.
class Ze_MenuItemList : public Ze_ObjList {
public:
    Ze_MenuItemList();
    Ze_MenuItemList(const Ze_MenuItemList& other) = default;
    ~Ze_MenuItemList() = default;

    // Take the other's items (shared); null or this changes nothing.
    Ze_MenuItemList& operator=(const Ze_MenuItemList& other);
    int Assign(const Ze_MenuItemList* other);
    // Append the other's items (shared); null adds nothing. Assign and Append
    // answer the new count.
    Ze_MenuItemList& operator+=(const Ze_MenuItemList& other);
    int Append(const Ze_MenuItemList* other);

    // Copies into, shares at, appends or inserts an item; as Ze_ObjList.
    int Set(int i, const Ze_MenuItem& item, int grow = ZE_LIST_NO_GROW) { return Ze_ObjList::Set(i, &item, grow); }
    int SetLink(int i, Ze_MenuItem* item, int grow = ZE_LIST_NO_GROW) { return Ze_ObjList::SetLink(i, item, grow); }
    int Add(const Ze_MenuItem& item) { return Ze_ObjList::Add(&item); }
    int Insert(int i, const Ze_MenuItem& item) { return Ze_ObjList::Insert(i, &item); }
    int AddLink(Ze_MenuItem* item) { return Ze_ObjList::AddLink(item); }
    int InsertLink(int i, Ze_MenuItem* item) { return Ze_ObjList::InsertLink(i, item); }

    // The item, or null outside the list.
    const Ze_MenuItem* GetItem(int i) const { return static_cast<const Ze_MenuItem*>(Ze_ObjList::GetItem(i)); }
    // The item made private for writing; as Ze_ObjList::GetSafeItem.
    Ze_MenuItem* GetSafeItem(int i, int grow = ZE_LIST_NO_GROW) {
        return static_cast<Ze_MenuItem*>(Ze_ObjList::GetSafeItem(i, grow));
    }
    // The item, or a shared empty item outside the list.
    const Ze_MenuItem& operator[](int i) const;

    // The first item whose "Id" equals id ignoring case (a missing Id equals
    // a missing or empty one), or null.
    const Ze_MenuItem* GetItemFromID(const char16_t* id) const;
    // The position of the first item with that command id, or -1: how a
    // menu command finds its record.
    int FindCommand(int commandId) const;
};
