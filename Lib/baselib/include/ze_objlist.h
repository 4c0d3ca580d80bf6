// Copy-on-write lists of pooled, reference-counted elements whose life and
// order are delegated to an element handler.
#pragma once

#include "ze_pool.h"

// One static handler per element type: builds, frees, copies and orders the
// elements that live in its pool.
class Ze_ListObjHandler {
public:
    // The pool is named after the element class.
    Ze_ListObjHandler(const char* name, int objSize, int perChunk);
    virtual ~Ze_ListObjHandler();
    Ze_ListObjHandler(const Ze_ListObjHandler&) = delete;
    Ze_ListObjHandler& operator=(const Ze_ListObjHandler&) = delete;

    // Constructs an empty element in a pool slot (zero in a new chunk unless
    // the pool builds elements whole, stale in a recycled one) and returns
    // its address.
    virtual void* _InitItem(void* memory) = 0;
    // Destroys the element in place; the slot goes back to the pool afterwards,
    // unless its chunk number is below 0 (memory the handler keeps itself).
    virtual void _FreeItem(void* element) = 0;
    // Gives the element at dst the value at src (any instance of the type).
    virtual void _AssignItem(void* dst, const void* src) = 0;
    // Negative, 0 or positive as the element orders before, equal to or
    // after the key.
    virtual int _CompareItem(const void* element, const void* key) = 0;

    Ze_ObjBufPool* GetPool() noexcept { return &m_pool; }

private:
    Ze_ObjBufPool m_pool;
};

// Names for the int flags of the lists: sorted of the constructors (a
// sorted list keeps its entries in the handler's order and refuses writes at
// an index), grow of Set, SetLink and GetSafeItem (whether an index beyond
// the end extends the list).
inline constexpr int ZE_LIST_UNSORTED = 0;
inline constexpr int ZE_LIST_SORTED = 1;
inline constexpr int ZE_LIST_NO_GROW = 0;
inline constexpr int ZE_LIST_GROW = 1;

class Ze_ObjList {
public:
    using Ze_ListData = Ze_BufferData;

    explicit Ze_ObjList(Ze_ListObjHandler* handler = nullptr, int sorted = ZE_LIST_UNSORTED) noexcept
        : m_handler(handler), m_sorted(sorted) {}
    // Copies share the entry array.
    Ze_ObjList(const Ze_ObjList& other) noexcept;
    // Takes the other list's sorted flag and shares its array; the handler stays.
    Ze_ObjList& operator=(const Ze_ObjList& other) noexcept;
    ~Ze_ObjList();

    void Clear();

    // ---- reading
    // Entries, null ones included. Inline with GetItem: every cell, row and
    // node read goes through them.
    int Count() const noexcept {
        return m_entries ? Ze_BufferData::FromData(m_entries)->length / static_cast<int>(sizeof(*m_entries)) : 0;
    }
    // The element at i (callers only read it), or null.
    void* GetItem(int i) const noexcept {
        if (Refused(i) || !m_entries[i])
            return nullptr;
        return m_entries[i]->object();
    }
    void* operator[](int i) const noexcept { return GetItem(i); }
    // Index of an element equal to key; -1 when none.
    int FindItem(const void* key) const;
    // Where a sorted list would take key; -1 for an unsorted list.
    int SearchItem(const void* key) const;
    // dst gets entries start .. start + n - 1 (sharing the array when that is
    // the whole list); returns dst's count.
    int GetSubList(Ze_ObjList& dst, int start, int n) const;

    // ---- writing (index or 0 on success, -1 refused)
    // Copies value into entry i; grow != 0 lets the list grow to i + 1 entries.
    int Set(int i, const void* value, int grow = ZE_LIST_NO_GROW);
    // The same, sharing an element handed out by a list with this handler.
    int SetLink(int i, void* element, int grow = ZE_LIST_NO_GROW);
    // Appends (unsorted) or inserts in order, overwriting an equal element
    // (sorted); returns the index.
    int Add(const void* value);
    int AddLink(void* element);
    // Inserts before i; a sorted list ignores i and adds.
    int Insert(int i, const void* value);
    int InsertLink(int i, void* element);
    int Delete(int i, int n = 1);
    int Exchange(int i, int j);
    int Move(int from, int to);
    // Removes every null entry.
    void Pack();
    // Makes the list at least n entries long; returns the count.
    int AllocItems(int n);
    // A writable element at i, created for a null entry; null when i is
    // negative, or beyond the list and grow is 0 (or no memory is left).
    void* GetSafeItem(int i, int grow = ZE_LIST_NO_GROW);

protected:
    int AssignList(const Ze_ObjList& other);
    int AppendList(const Ze_ObjList& other);

    Ze_ListData* GetListData() const noexcept { return m_entries ? Ze_BufferData::FromData(m_entries) : nullptr; }
    int GetAllocLength() const noexcept;
    int SearchItemForRange(int lo, int hi, const void* key) const;
    int FindItemForRange(int lo, int hi, const void* key) const;
    int Sort();

    // Entry workers; the array is private where they write.
    int SetItem(int i, const void* value);
    int LinkItem(int i, void* element);
    void SetNull(int i);
    int AddItem(const void* value);
    int AddLinkItem(void* element);
    int InsertItem(int i, const void* value);
    int InsertLinkItem(int i, void* element);
    // Makes the array private and at least n entries long (n < 0: as long as
    // it is); null without entries or when no memory is left.
    Ze_ObjBufData** GetSafeList(int n);
    // A fresh array of n null entries in place of the current pointer.
    Ze_ObjBufData** AllocListBuffer(int n);
    // Takes a pooled block of one owner as the entry array in place of the
    // current pointer; its length counts the entries, already written.
    void AdoptListBuffer(Ze_BufferData* block) noexcept { m_entries = static_cast<Ze_ObjBufData**>(block->data()); }
    // Drops the array, releasing its elements when it was the last holder.
    void ReleaseList();
    // Drops a reference to an array whose entries moved elsewhere.
    static void ReleaseListData(Ze_ListData* data);
    // Hands the entry array over with this list's reference to it (null
    // when there is none); the list is left empty.
    Ze_ObjBufData** DetachEntries() noexcept {
        Ze_ObjBufData** entries = m_entries;
        m_entries = nullptr;
        return entries;
    }
    Ze_ObjBufData* AllocObjBuffer();
    void ReleaseObjBuffer(Ze_ObjBufData* slot);

private:
    int Compare(int i, const void* key) const;
    bool Refused(int i) const noexcept { return i < 0 || i >= Count(); }
    int InsertPrepared(int i);
    template <class Store>
    int SetEntry(int i, bool nullValue, int grow, Store store);
    template <class Store, class InsertAt>
    int AddSorted(const void* key, Store overwrite, InsertAt insert);

    Ze_ListObjHandler* m_handler;
    int m_sorted;
    Ze_ObjBufData** m_entries = nullptr;
};
