// Named strings (an id and a value) and code strings (an integer code and a
// value), with lists that find their elements by id, ignoring ASCII case,
// or by code.
//
// Both strings of a pair are shared copy-on-write strings: copying a pair or
// a list shares them. Indexes count from 0; "not found" is -1. Accessors
// without an element return shared empty objects that must not be written.
//
// Note: the pair and list comparisons, operator== included, return 0 for
// equal and non-zero otherwise, like strcmp.
#pragma once

#include "ze_objlist.h"
#include "ze_string.h"

// ---- named strings

class Ze_NamedStrHandler : public Ze_ListObjHandler {
public:
    Ze_NamedStrHandler();
    void* _InitItem(void* memory) override;
    void _FreeItem(void* element) override;
    void _AssignItem(void* dst, const void* src) override;
    // Ids compared ignoring ASCII case; the key is a Ze_NamedStr.
    int _CompareItem(const void* element, const void* key) override;
};

class Ze_NamedStr {
public:
    Ze_NamedStr() = default;
    Ze_NamedStr(const Ze_WString& id, const Ze_WString& str) : m_id(id), m_str(str) {}

    const Ze_WString& Id() const noexcept { return m_id; }
    const Ze_WString& Str() const noexcept { return m_str; }

    void Set(const Ze_NamedStr& other);
    void Set(const Ze_WString& id, const Ze_WString& str);
    void SetId(const Ze_WString& id) { m_id = id; }
    void SetStr(const Ze_WString& str) { m_str = str; }
    // Copies len characters (len < 0: up to the terminator).
    void SetId(const char16_t* text, int len) { m_id.Set(text, len); }
    void SetStr(const char16_t* text, int len) { m_str.Set(text, len); }

    // Ids, then values, case-sensitive; 0 when both are equal. A null
    // other counts as an empty pair.
    int Compare(const Ze_NamedStr& other) const;
    int Compare(const Ze_NamedStr* other) const;
    // The same value as Compare: 0 when equal.
    int operator==(const Ze_NamedStr& other) const { return Compare(other); }
    // Case-sensitive comparison of the id with text: 0 when equal.
    int operator==(const char16_t* text) const;
    // The id against text ignoring ASCII case; 0 when equal.
    int CompareId(const char16_t* text) const;
    // The value against text, case-sensitive; 0 when equal.
    int CompareStr(const char16_t* text) const;

    static void InitWithMemory(Ze_NamedStr* p);
    static void FreeWithMemory(Ze_NamedStr* p);

    static Ze_NamedStrHandler _ZeNamedStrHandler;

private:
    Ze_WString m_id;
    Ze_WString m_str;
};

// The replace argument of Ze_NamedStrList::Add and AddStr: an existing id
// keeps its value, or takes the new one.
inline constexpr int ZE_NAMEDSTR_KEEP = 0;
inline constexpr int ZE_NAMEDSTR_REPLACE = 1;

class Ze_NamedStrList : public Ze_ObjList {
public:
    // Unsorted lists keep insertion order and may hold an id twice; sorted
    // lists keep the ids in order and hold each once.
    explicit Ze_NamedStrList(int sorted = 0);
    Ze_NamedStrList(const Ze_NamedStrList& other);
    ~Ze_NamedStrList();

    // The element with this id (ignoring ASCII case; the first one in an
    // unsorted list), or -1.
    int FindId(const char16_t* id) const;
    // -1 for an empty id. A new id is added; an existing one takes both of
    // item's strings when replace is 1 and stays otherwise. Returns the index.
    int Add(const Ze_NamedStr& item, int replace);
    // -1 for an empty id. An existing id with replace 1 takes str. Otherwise
    // the pair is added: appended by an unsorted list even when the id
    // exists, overwriting the equal element in a sorted one. Returns the index.
    int AddStr(const Ze_WString& id, const Ze_WString& str, int replace);
    int AddStr(const Ze_WString& id, int value, int replace);
    int AddStr(const Ze_WString& id, double value, int replace);
    // Deletes the element with the id; its former index, or -1.
    int DelStr(const char16_t* id);

    const Ze_NamedStr* GetItem(int i) const;
    const Ze_NamedStr* GetItem(const char16_t* id) const;
    const Ze_NamedStr& GetItemNN(int i) const;
    const Ze_NamedStr& GetItemNN(const char16_t* id) const;
    // The element made private for writing (the list never grows), or null.
    Ze_NamedStr* GetSafeItem(int i);
    Ze_NamedStr* GetSafeItem(const char16_t* id);
    const Ze_NamedStr& operator[](int i) const { return GetItemNN(i); }
    const Ze_WString& Id(int i) const;
    const Ze_WString& Str(int i) const;
    const Ze_WString& Str(const char16_t* id) const;

    // Shares the other list's entries and takes its sorted flag; null
    // changes nothing. Returns the count.
    int Assign(const Ze_NamedStrList* other);
    Ze_NamedStrList& operator=(const Ze_NamedStrList& other);
    Ze_NamedStrList& operator=(const Ze_NamedStrList* other);
    // Appends the other list's elements (shared; a sorted list adds them in
    // order, overwriting equal ids). Returns the new count.
    int Append(const Ze_NamedStrList* other);
    Ze_NamedStrList& operator+=(const Ze_NamedStrList& other);
    Ze_NamedStrList& operator+=(const Ze_NamedStrList* other);

    // 0 when both lists hold the same pairs in any order; -1 when the other
    // has more elements or lacks an id, 1 when it has fewer, else the
    // comparison of the first differing value.
    int Compare(const Ze_NamedStrList& other) const;
    int operator==(const Ze_NamedStrList& other) const { return Compare(other); }
    // Adds (AddStr with replace 0) every pair of changed that base lacks or
    // holds with another value; returns the number added.
    int AppendDiffList(const Ze_NamedStrList& base, const Ze_NamedStrList& changed);

    // Helpers of the keyed-list templates.
    int FindKey(const char16_t* id) const { return FindId(id); }
    bool SharesEntries(const Ze_NamedStrList& other) const noexcept;
};

// ---- code strings

class Ze_CodeStrHandler : public Ze_ListObjHandler {
public:
    Ze_CodeStrHandler();
    void* _InitItem(void* memory) override;
    void _FreeItem(void* element) override;
    void _AssignItem(void* dst, const void* src) override;
    // By code; the key is a Ze_CodeStr.
    int _CompareItem(const void* element, const void* key) override;
};

class Ze_CodeStr {
public:
    Ze_CodeStr() = default;
    Ze_CodeStr(int code, const Ze_WString& str) : m_code(code), m_str(str) {}
    Ze_CodeStr(int code, const char16_t* str) : m_code(code), m_str(str) {}

    int Code() const noexcept { return m_code; }
    const Ze_WString& Str() const noexcept { return m_str; }

    void Set(const Ze_CodeStr& other);
    void Set(int code, const Ze_WString& str);
    void SetCode(int code) noexcept { m_code = code; }
    void SetStr(const Ze_WString& str) { m_str = str; }
    void SetStr(const char16_t* text, int len) { m_str.Set(text, len); }

    // The difference of the codes (this minus other, kept within the int
    // range) when they differ, else the case-sensitive comparison of the
    // strings; 0 when equal. A null other counts as code 0 and empty.
    int Compare(const Ze_CodeStr& other) const;
    int Compare(const Ze_CodeStr* other) const;
    int operator==(const Ze_CodeStr& other) const { return Compare(other); }
    // 1 when the code equals code, else 0.
    int operator==(int code) const noexcept { return m_code == code ? 1 : 0; }
    int CompareCode(int code) const noexcept { return m_code == code ? 1 : 0; }
    int CompareStr(const char16_t* text) const;

    static void InitWithMemory(Ze_CodeStr* p);
    static void FreeWithMemory(Ze_CodeStr* p);

    static Ze_CodeStrHandler _ZeCodeStrHandler;

private:
    int m_code = 0;
    Ze_WString m_str;
};

class Ze_CodeStrList : public Ze_ObjList {
public:
    explicit Ze_CodeStrList(int sorted = 1);
    Ze_CodeStrList(const Ze_CodeStrList& other);
    ~Ze_CodeStrList();

    int FindCode(int code) const;
    // Straight to the list: a sorted list overwrites the element with the
    // same code, an unsorted one appends. Returns the index or -1.
    int Add(const Ze_CodeStr& item);
    int AddStr(int code, const Ze_WString& str);
    int AddStr(int code, const char16_t* str);
    // Deletes the element with the code; its former index, or -1.
    int DelStr(int code);

    // By index.
    const Ze_CodeStr* GetItem(int i) const;
    const Ze_CodeStr& GetItemNN(int i) const;
    Ze_CodeStr* GetSafeItem(int i);
    const Ze_CodeStr& operator[](int i) const { return GetItemNN(i); }
    // 0 outside the list.
    int Code(int i) const;
    const Ze_WString& Str(int i) const;
    const Ze_WString& StrByCode(int code) const;

    int Assign(const Ze_CodeStrList* other);
    Ze_CodeStrList& operator=(const Ze_CodeStrList& other);
    Ze_CodeStrList& operator=(const Ze_CodeStrList* other);
    int Append(const Ze_CodeStrList* other);
    Ze_CodeStrList& operator+=(const Ze_CodeStrList& other);
    Ze_CodeStrList& operator+=(const Ze_CodeStrList* other);

    // As Ze_NamedStrList::Compare, by code.
    int Compare(const Ze_CodeStrList& other) const;
    int operator==(const Ze_CodeStrList& other) const { return Compare(other); }
    // As Ze_NamedStrList::AppendDiffList, by code (AddStr(code, value)).
    int AppendDiffList(const Ze_CodeStrList& base, const Ze_CodeStrList& changed);

    int FindKey(int code) const { return FindCode(code); }
    bool SharesEntries(const Ze_CodeStrList& other) const noexcept;
};
