// Copy-on-write arrays of plain values.
#include <utility>

#include "osl/kernel/interlocked.h"
#include "slot_moves.h"
#include "ze_rawlist.h"

using ze_lists::ClearSlots;
using ze_lists::MoveSlots;

// Implements copy-on-write arrays of plain values, for int and void*. Copying a list shares its
// block and counts one more holder; a change goes through GetBuffer, which hands out a block that
// this list alone holds and that is long enough. Values have no owner, so blocks are copied and
// freed without looking at what they contain. The length in the block header counts values here,
// while the capacity is in bytes.
template <class T>
Ze_RawList<T>::Ze_RawList(const Ze_RawList& other) noexcept : m_pData(other.m_pData) {
    if (m_pData)
        GetListData()->AddRef();
}

template <class T>
Ze_RawList<T>& Ze_RawList<T>::operator=(const Ze_RawList& other) noexcept {
    AssignList(other);
    return *this;
}

template <class T>
Ze_RawList<T>::~Ze_RawList() {
    Release();
}

template <class T>
typename Ze_RawList<T>::Ze_ListData* Ze_RawList<T>::GetListData() const noexcept {
    return m_pData ? Ze_BufferData::FromData(m_pData) : nullptr;
}

template <class T>
int Ze_RawList<T>::Count() const noexcept {
    return m_pData ? GetListData()->length : 0;
}

template <class T>
int Ze_RawList<T>::GetAllocLength() const noexcept {
    return m_pData ? GetListData()->capacity / static_cast<int>(sizeof(T)) : 0;
}

// Gives the caller's own default for an index outside the list, negative ones included.
template <class T>
T Ze_RawList<T>::ItemOr(int i, T outside) const noexcept {
    return i >= 0 && i < Count() ? m_pData[i] : outside;
}

template <class T>
int Ze_RawList<T>::IndexOf(T value) const noexcept {
    for (int i = 0; i < Count(); ++i)
        if (m_pData[i] == value)
            return i;
    return -1;
}

// Forgets the old pointer without releasing it, so GetBuffer saves it first. The new block is
// zeroed and its length is n from the start.
template <class T>
T* Ze_RawList<T>::AllocBuffer(int n) {
    m_pData = nullptr;
    if (n <= 0 || n > (1 << 30) / static_cast<int>(sizeof(T)))
        return nullptr;
    Ze_BufferData* block = Ze_BufferPool::AllocBuffer(n * static_cast<int>(sizeof(T)));
    if (!block)
        return nullptr;
    block->length = n;
    m_pData = static_cast<T*>(block->data());
    ClearSlots(m_pData, 0, n);
    return m_pData;
}

template <class T>
void Ze_RawList<T>::Release(Ze_ListData* data) {
    if (data && data->Release() < 1)
        FreeData(data);
}

template <class T>
void Ze_RawList<T>::Release() {
    // The pointer is cleared before the reference is given up, so the list is empty by the time
    // the block can be freed.
    if (m_pData)
        Release(Ze_BufferData::FromData(std::exchange(m_pData, nullptr)));
}

template <class T>
void Ze_RawList<T>::FreeData(Ze_ListData* data) {
    Ze_BufferPool::FreeBuffer(data);
}

// Returns a block held by this list alone with room for n values, or null with the list unchanged.
// It never shortens: an n below the count keeps all values. Pointers taken from m_pData earlier
// may be stale afterwards.
template <class T>
T* Ze_RawList<T>::GetBuffer(int n) {
    if (!m_pData)
        return n < 1 ? nullptr : AllocBuffer(n);
    Ze_ListData* header = GetListData();
    const int count = header->length;
    // Writing in place needs both a single holder and enough capacity; if either is missing, the
    // values move to a new block.
    if (osl::InterlockedRead(&header->refCount) < 2 && n <= GetAllocLength()) {
        if (n > count) {
            // Room beyond the old length can hold values from before a Delete, so it is zeroed
            // before it counts.
            ClearSlots(m_pData, count, n);
            header->length = n;
        }
        return m_pData;
    }
    T* old = m_pData;
    if (!AllocBuffer(n > count ? n : count)) {
        m_pData = old;
        return nullptr;
    }
    MoveSlots(m_pData, old, count);
    // Released after the copy, because this may free the old block.
    Release(Ze_BufferData::FromData(old));
    return m_pData;
}

template <class T>
int Ze_RawList<T>::Set(int i, T value) {
    // The range is tested first, so a bad index does not cause a shared block to be copied.
    if (i < 0 || i >= Count() || !GetBuffer(Count()))
        return -1;
    m_pData[i] = value;
    return 0;
}

template <class T>
int Ze_RawList<T>::Add(T value) {
    // Read beforehand, since GetBuffer raises the length; the old count is the index of the new
    // value.
    const int count = Count();
    if (!GetBuffer(count + 1))
        return -1;
    m_pData[count] = value;
    return count;
}

template <class T>
int Ze_RawList<T>::Insert(int i, T value) {
    if (i < 0)
        return -1;
    const int count = Count();
    // An index at or past the end appends, so no gap arises.
    if (i >= count)
        return Add(value);
    if (!GetBuffer(count + 1))
        return -1;
    // Source and target overlap by all but one slot, so the move relies on MoveSlots coping with
    // overlapping ranges.
    MoveSlots(m_pData + i + 1, m_pData + i, count - i);
    m_pData[i] = value;
    return i;
}

template <class T>
int Ze_RawList<T>::Delete(int i, int n) {
    const int count = Count();
    if (!m_pData || i < 0 || i >= count)
        return -1;
    // With 10 values, i 8 and n 5, n becomes 2.
    if (n > count - i)
        n = count - i;
    if (n < 1)
        return 0;
    if (!GetBuffer(count))
        return -1;
    ze_lists::RemoveSlots(m_pData, count, i, n);
    GetListData()->length = count - n;
    return 0;
}

template <class T>
int Ze_RawList<T>::Exchange(int i, int j) {
    // Equal indexes count as done before any range test.
    if (i == j)
        return 0;
    if (i < 0 || j < 0 || i >= Count() || j >= Count() || !GetBuffer(Count()))
        return -1;
    std::swap(m_pData[i], m_pData[j]);
    return 0;
}

template <class T>
int Ze_RawList<T>::Move(int from, int to) {
    const int count = Count();
    if (from < 0 || to < 0 || from >= count || to >= count)
        return -1;
    if (from == to)
        return 0;
    if (!GetBuffer(count))
        return -1;
    ze_lists::MoveSlot(m_pData, from, to);
    return 0;
}

template <class T>
int Ze_RawList<T>::AssignList(const Ze_RawList& other) noexcept {
    if (m_pData != other.m_pData) {
        // The new block is counted before the old one is let go; two lists that already share a
        // block skip both steps.
        if (other.m_pData)
            other.GetListData()->AddRef();
        Release();
        m_pData = other.m_pData;
    }
    return Count();
}

template <class T>
int Ze_RawList<T>::AppendList(const Ze_RawList& other) {
    if (m_pData == other.m_pData)
        return Count();
    const int added = other.Count();
    if (added == 0)
        return Count();
    // A list without a block shares the other's instead of copying it.
    if (!m_pData)
        return AssignList(other);
    const int count = Count();
    if (GetBuffer(count + added))
        MoveSlots(m_pData + count, other.m_pData, added);
    return Count();
}

// Appends the values of a range to dst, cut to what exists; with keepNull false, zero values are
// left out and dst gets fewer than n.
template <class T>
void Ze_RawList<T>::CopyRangeTo(Ze_RawList& dst, int start, int n, bool keepNull) const {
    const int count = Count();
    if (start < 0)
        start = 0;
    if (start >= count || n < 1)
        return;
    if (n > count - start)
        n = count - start;
    for (int i = start; i < start + n; ++i)
        if (keepNull || m_pData[i] != T())
            dst.Add(m_pData[i]);
}

template <class T>
void Ze_RawList<T>::RemoveZeros() {
    const int count = Count();
    // The search comes first, so a list without zeros keeps its shared block.
    if (IndexOf(T()) < 0 || !GetBuffer(count))
        return;
    GetListData()->length = ze_lists::PackSlots(m_pData, count);
}

// The member bodies are defined in this source file, so a further value type needs its own line
// here to link.
template class Ze_RawList<int>;
template class Ze_RawList<void*>;

Ze_IntList Ze_IntList::GetSubList(int start, int n) const {
    Ze_IntList sub;
    CopyRangeTo(sub, start, n, true);
    return sub;
}

// Writes each index as its own value: on an empty list, Reset(3) gives 0, 1, 2. If no buffer can
// be had, the list stays as it was.
void Ze_IntList::Reset(int n) {
    int* values = GetBuffer(n);
    if (!values)
        return;
    for (int i = 0; i < n; ++i)
        values[i] = i;
}

// Null pointers are dropped, so the result can be shorter than n; the int version keeps its zeros.
Ze_PtrList Ze_PtrList::GetSubList(int start, int n) const {
    Ze_PtrList sub;
    CopyRangeTo(sub, start, n, false);
    return sub;
}
