// Ze_IntList and Ze_PtrList: copy-on-write arrays of plain values (no
// element handler; the pointers of a Ze_PtrList are not owned).
//
// A list is one pointer to a pooled array whose header counts entries (not
// bytes) in its length field. Copies share the array; every write first
// makes it private.
#pragma once

#include "ze_pool.h"

// The storage and operations both lists share.
template <class T>
class Ze_RawList {
public:
    using Ze_ListData = Ze_BufferData;

    Ze_RawList() noexcept = default;
    Ze_RawList(const Ze_RawList& other) noexcept;
    Ze_RawList& operator=(const Ze_RawList& other) noexcept;
    ~Ze_RawList();

    void Clear() { Release(); }
    int Count() const noexcept;
    // First index holding value; -1 when none.
    int IndexOf(T value) const noexcept;
    // Writes entry i inside the list; -1 outside it.
    int Set(int i, T value);
    // Appends; returns the new index (-1 when no memory is left).
    int Add(T value);
    // Before i (at or beyond the end: appends); -1 for a negative i.
    int Insert(int i, T value);
    // Removes up to n entries from i; -1 when i is outside the list.
    int Delete(int i, int n = 1);
    int Exchange(int i, int j);
    // -1 when either index is outside the list.
    int Move(int from, int to);

protected:
    // The entry at i, or `outside` when i is outside the list.
    T ItemOr(int i, T outside) const noexcept;
    int AssignList(const Ze_RawList& other) noexcept;
    int AppendList(const Ze_RawList& other);
    // Entries start .. start + n - 1; keepNull false leaves out null entries.
    void CopyRangeTo(Ze_RawList& dst, int start, int n, bool keepNull) const;
    // Removes every entry equal to T(); nothing is unshared without one.
    void RemoveZeros();

    // Makes the array private and at least n entries long; null without
    // entries or when no memory is left.
    T* GetBuffer(int n);
    // A fresh zero-filled array of n entries in place of the current pointer.
    T* AllocBuffer(int n);
    void Release();
    static void Release(Ze_ListData* data);
    static void FreeData(Ze_ListData* data);
    Ze_ListData* GetListData() const noexcept;
    int GetAllocLength() const noexcept;

private:
    T* m_pData = nullptr;
};

class Ze_IntList : public Ze_RawList<int> {
public:
    // -1 outside 0..Count()-1.
    int GetItem(int i) const noexcept { return ItemOr(i, -1); }
    int Items(int i) const noexcept { return ItemOr(i, -1); }
    using Ze_RawList<int>::AssignList;
    using Ze_RawList<int>::AppendList;
    Ze_IntList GetSubList(int start, int n) const;
    // At least n entries long; entries 0..n-1 become 0..n-1.
    void Reset(int n);
};

class Ze_PtrList : public Ze_RawList<void*> {
public:
    // Null outside 0..Count()-1.
    void* Items(int i) const noexcept { return ItemOr(i, nullptr); }
    // -1 for a null value as well.
    int IndexOf(void* value) const noexcept { return value ? Ze_RawList<void*>::IndexOf(value) : -1; }
    // Null entries are left out.
    Ze_PtrList GetSubList(int start, int n) const;
    void Pack() { RemoveZeros(); }

protected:
    void* GetItem(int i) const noexcept { return ItemOr(i, nullptr); }
    using Ze_RawList<void*>::AssignList;
    using Ze_RawList<void*>::AppendList;
};

extern template class Ze_RawList<int>;
extern template class Ze_RawList<void*>;
