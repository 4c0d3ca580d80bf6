// The lines of a hot-text control: each a pooled record of its shown text,
// its link target and two ints the control keeps per line (its left offset
// and its flags). The list is unsorted; no two items ever compare equal.
#pragma once

#include "ze_objlist.h"
#include "ze_string.h"

class Ze_StaticItemHandler : public Ze_ListObjHandler {
public:
    Ze_StaticItemHandler();
    void* _InitItem(void* memory) override;
    void _FreeItem(void* element) override;
    void _AssignItem(void* dst, const void* src) override;
    // Always -1: items are never equal.
    int _CompareItem(const void* element, const void* key) override;
};

class Ze_StaticItem {
public:
    Ze_StaticItem() = default;
    Ze_StaticItem(const Ze_WString& text, const Ze_WString& link, int value1 = 0, int value2 = 0)
        : m_text(text), m_link(link), m_value1(value1), m_value2(value2) {}

    const Ze_WString& Text() const noexcept { return m_text; }
    const Ze_WString& Link() const noexcept { return m_link; }
    int Value1() const noexcept { return m_value1; }
    int Value2() const noexcept { return m_value2; }
    void SetText(const Ze_WString& text) { m_text = text; }
    void SetLink(const Ze_WString& link) { m_link = link; }
    void SetValue1(int value) noexcept { m_value1 = value; }
    void SetValue2(int value) noexcept { m_value2 = value; }

    // Copies all four fields; a null source or the item itself changes nothing.
    void Set(const Ze_StaticItem* other);

    static Ze_StaticItemHandler _ZeStaticItemHandler;

private:
    Ze_WString m_text;
    Ze_WString m_link;
    int m_value1 = 0;
    int m_value2 = 0;
};

class Ze_StaticItemList : public Ze_ObjList {
public:
    Ze_StaticItemList();
    Ze_StaticItemList(const Ze_StaticItemList& other) = default;
    Ze_StaticItemList& operator=(const Ze_StaticItemList& other) = default;
    ~Ze_StaticItemList();

    // Appends a copy; returns its index.
    int Add(const Ze_StaticItem& item);
    // The item, or null when there is none.
    const Ze_StaticItem* GetItem(int i) const;
    // The item, or a shared empty item when there is none.
    const Ze_StaticItem& GetItemNN(int i) const;
    // A writable item; null beyond the end.
    Ze_StaticItem* GetSafeItem(int i);
    // Releases every item and sets the user's int to 0.
    void Clear();

    int GetUserValue() const noexcept { return m_userValue; }
    void SetUserValue(int value) noexcept { m_userValue = value; }

private:
    int m_userValue = 0;
};
