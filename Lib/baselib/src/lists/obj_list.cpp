// Copy-on-write lists of pooled elements.
#include <optional>
#include <utility>

#include "osl/kernel/interlocked.h"
#include "slot_moves.h"
#include "ze_objlist.h"
#include "ze_release_batch.h"
#include "ze_sorted_search.h"

using ze_lists::ClearSlots;
using ze_lists::MoveSlots;

namespace {

// Implements lists of reference-counted elements whose entry arrays are reference-counted too.
// Copying a list shares its array; a writer first calls GetSafeList, which gives it an array of
// its own that refers to the same elements. An element is copied later still, when SetItem or
// GetSafeItem is about to change one that has other holders. The handler supplies the element
// slots and the code to initialise, assign, compare and free their contents. Array length and
// capacity are held in bytes here, hence the conversions by kEntrySize.
constexpr int kEntrySize = static_cast<int>(sizeof(Ze_ObjBufData*));

Ze_BufferData* HeaderOf(Ze_ObjBufData** entries) {
    return Ze_BufferData::FromData(entries);
}

// Caps an array at 2^30 bytes, so n * kEntrySize still fits an int; with 8-byte pointers that is
// 134217728 entries.
constexpr int kMaxEntries = (1 << 30) / kEntrySize;

// The entry count to allocate when a private array must hold n entries.
// Up to the largest size class that is n itself: the pool rounds it up to
// its class, so appending reallocates only when a class is full. A bigger
// array is a heap block that the pool would round up only to the next
// 8192-byte step, so appending would copy the whole array every 1024
// entries; such an array grows by half its capacity at least instead.
int GrownCount(int n, int capacity) {
    if (static_cast<long long>(n) * kEntrySize <= Ze_BufferPool::kLargestClassSize)
        return n;
    // Beyond the largest class, a capacity of 4000 and a need for 4001 give 6000. When half as
    // much again is still too small, or passes kMaxEntries, exactly n is asked for. Dividing by
    // 2LL makes the sum 64-bit, so it cannot overflow.
    const long long grown = capacity + capacity / 2LL;
    return grown > n && grown <= kMaxEntries ? static_cast<int>(grown) : n;
}

// Other holders may release their references on other threads meanwhile.
bool HeldOnce(const int& refCount) {
    // A count of 1 is the caller's own reference, so nobody else can see a change made in place.
    return osl::InterlockedRead(&refCount) < 2;
}

// Releases the elements of an array being freed. Elements whose last
// reference this was are freed, and their slots go back to the pool a batch
// at a time (under one lock, or into the thread's stock). No lock is held while an element is freed,
// which may release lists of its own.
void ReleaseElements(Ze_ListObjHandler& handler, Ze_ObjBufData* const* entries, int count) {
    constexpr int kBatch = 64;
    // A long list (a dataset's records) gives back what its elements free,
    // theirs included, a batch at a time.
    constexpr int kReleaseBatchFrom = 32;
    std::optional<Ze_ReleaseBatch> released;
    // The batch is set up only for 32 entries or more and lasts until the function returns, after
    // the last slots have gone back.
    if (count >= kReleaseBatchFrom)
        released.emplace();
    Ze_ObjBufPool* pool = handler.GetPool();
    void* emptied[kBatch];
    int pending = 0;
    for (int i = 0; i < count; ++i) {
        Ze_ObjBufData* slot = entries[i];
        // Null entries are skipped, and so are elements that someone else still holds: for those,
        // dropping this reference is all there is to do.
        if (!slot || slot->Release(pool) >= 1)
            continue;
        // A slot numbered below 0 lies in memory its handler keeps outside
        // the pool (and may free with the element): only pool slots go back.
        const bool pooled = slot->chunkNumber >= 0;
        // The number is read into pooled beforehand because the slot's memory may be gone after
        // this call.
        handler._FreeItem(slot->object());
        if (!pooled)
            continue;
        emptied[pending++] = slot;
        // With 150 freed elements the pool gets two batches of 64 here and the remaining 22 after
        // the loop.
        if (pending == kBatch) {
            pool->FreeSlots(emptied, pending);
            pending = 0;
        }
    }
    pool->FreeSlots(emptied, pending);
}

}  // namespace

// ---- handler

Ze_ListObjHandler::Ze_ListObjHandler(const char* name, int objSize, int perChunk) : m_pool(name, objSize, perChunk) {}

Ze_ListObjHandler::~Ze_ListObjHandler() = default;

// ---- construction and copying

Ze_ObjList::Ze_ObjList(const Ze_ObjList& other) noexcept
    : m_handler(other.m_handler), m_sorted(other.m_sorted), m_entries(other.m_entries) {
    if (m_entries)
        HeaderOf(m_entries)->AddRef();
}

Ze_ObjList& Ze_ObjList::operator=(const Ze_ObjList& other) noexcept {
    AssignList(other);
    return *this;
}

Ze_ObjList::~Ze_ObjList() {
    ReleaseList();
}

void Ze_ObjList::Clear() {
    ReleaseList();
}

// Shares the other list's array and takes over its sorted flag. The handler stays as it is, so
// both lists must hold elements of the same kind: this list's handler will release them.
int Ze_ObjList::AssignList(const Ze_ObjList& other) {
    m_sorted = other.m_sorted;
    // When both lists already share one array no count changes, which also covers assigning a list
    // to itself.
    if (m_entries != other.m_entries) {
        if (other.m_entries)
            HeaderOf(other.m_entries)->AddRef();
        ReleaseList();
        m_entries = other.m_entries;
    }
    return Count();
}

// ---- reading

int Ze_ObjList::GetAllocLength() const noexcept {
    return m_entries ? HeaderOf(m_entries)->capacity / kEntrySize : 0;
}

// Negative means the entry sorts before the key. Entry i must not be null, and a handler must be
// set.
int Ze_ObjList::Compare(int i, const void* key) const {
    return m_handler->_CompareItem(m_entries[i]->object(), key);
}

// Returns the index of a match or -1. A sorted list is searched by range; an unsorted one is
// scanned from the front, past null entries, to its first match.
int Ze_ObjList::FindItem(const void* key) const {
    if (!m_handler || !m_entries || !key)
        return -1;
    if (m_sorted)
        return FindItemForRange(0, Count() - 1, key);
    for (int i = 0; i < Count(); ++i)
        if (m_entries[i] && Compare(i, key) == 0)
            return i;
    return -1;
}

// Unlike FindItem this gives the place where the key belongs, from 0 to the count, whether or not
// an equal entry is there. A list without an array gives -1.
int Ze_ObjList::SearchItem(const void* key) const {
    if (!m_sorted || !m_handler || !m_entries || !key)
        return -1;
    return SearchItemForRange(0, Count() - 1, key);
}

// Returns the first position whose entry is not below the key, or hi + 1 if there is none. With
// 10, 20, 30, 40 and key 25: mid 1 holds 20, so lo becomes 2; mid is then 2 as well, the loop
// ends, and 30 at position 2 is the answer.
int Ze_ObjList::SearchItemForRange(int lo, int hi, const void* key) const {
    if (hi < lo)
        return lo < 0 ? 0 : lo;
    while (hi >= lo) {
        const int mid = (lo + hi) / 2;
        // With one or two entries left mid equals lo and the range would stop shrinking, so the
        // tests after the loop decide between lo and hi.
        if (mid == lo)
            break;
        // A null entry in the middle gives no direction to go in, so the search fails; AddSorted
        // then refuses the element.
        if (!m_entries[mid])
            return -1;
        if (Compare(mid, key) < 0)
            lo = mid + 1;
        else
            hi = mid;
        if (hi < lo)
            return lo;
    }
    if (!m_entries[lo] && !m_entries[hi])
        return lo;
    if (!m_entries[lo] || Compare(lo, key) >= 0)
        return lo;
    if (lo == hi)
        return hi + 1;
    if (!m_entries[hi])
        return hi;
    if (Compare(hi, key) < 0)
        return hi + 1;
    return hi;
}

int Ze_ObjList::FindItemForRange(int lo, int hi, const void* key) const {
    return ZeFindInSortedRange(lo, hi, [this, key](int i) -> std::optional<int> {
        // Null entries have nothing to compare; an empty optional reports that to the search.
        if (!m_entries[i])
            return std::nullopt;
        return Compare(i, key);
    });
}

int Ze_ObjList::Sort() {
    return Count();
}

// Makes dst hold up to n entries from start, sharing the elements, and returns how many. A range
// past the end is cut: with 5 entries, start 3 and n 10, two are taken.
int Ze_ObjList::GetSubList(Ze_ObjList& dst, int start, int n) const {
    const Ze_ObjList source(*this);  // stays valid when dst is this list
    dst.ReleaseList();
    const int count = source.Count();
    if (start >= count)
        return 0;
    if (start < 0)
        start = 0;
    if (n > count - start)
        n = count - start;
    if (n < 1)
        return 0;
    // For the whole list the array itself can be shared, with no entries to copy.
    if (start == 0 && n == count)
        return dst.AssignList(source);
    Ze_ObjBufData** entries = dst.AllocListBuffer(n);
    if (!entries)
        return 0;
    for (int i = 0; i < n; ++i) {
        entries[i] = source.m_entries[start + i];
        // Each copied pointer is a further holder of its element and needs its own reference,
        // which dst gives up when it releases its array.
        if (entries[i])
            entries[i]->AddRef(nullptr);
    }
    return n;
}

// ---- elements

Ze_ObjBufData* Ze_ObjList::AllocObjBuffer() {
    if (!m_handler)
        return nullptr;
    Ze_ObjBufData* slot = m_handler->GetPool()->Alloc();
    if (slot)
        m_handler->_InitItem(slot->object());
    return slot;
}

// Gives up one reference and, if it was the last, ends the element and returns its slot.
// ReleaseElements does the same for a whole array.
void Ze_ObjList::ReleaseObjBuffer(Ze_ObjBufData* slot) {
    if (!slot || !m_handler)
        return;
    Ze_ObjBufPool* pool = m_handler->GetPool();
    if (slot->Release(pool) < 1) {
        // A slot numbered below 0 lies in memory its handler keeps outside
        // the pool: destroying the element is its whole end there.
        const bool pooled = slot->chunkNumber >= 0;
        m_handler->_FreeItem(slot->object());
        if (pooled)
            pool->Free(slot);
    }
}

// Copies value into entry i. The array must already be private, which the callers ensure through
// GetSafeList. On failure the entry keeps its old element.
int Ze_ObjList::SetItem(int i, const void* value) {
    if (!value) {
        SetNull(i);
        return 0;
    }
    Ze_ObjBufData* current = m_entries[i];
    // An element held only here can be overwritten in place. One with other holders is replaced by
    // a new element, so they keep the old value.
    if (current && HeldOnce(current->refCount)) {
        m_handler->_AssignItem(current->object(), value);
        return 0;
    }
    Ze_ObjBufData* fresh = AllocObjBuffer();
    if (!fresh)
        return -1;
    m_handler->_AssignItem(fresh->object(), value);
    m_entries[i] = fresh;
    // Released last, since value may point into the current element.
    ReleaseObjBuffer(current);
    return 0;
}

// Stores the element itself instead of a copy. It must live in a list slot, because FromObject
// finds the slot from the element's address.
int Ze_ObjList::LinkItem(int i, void* element) {
    if (!element) {
        SetNull(i);
        return 0;
    }
    Ze_ObjBufData* slot = Ze_ObjBufData::FromObject(element);
    if (m_entries[i] == slot)
        return 0;
    // The reference is taken before the old element is released, which might hold the last other
    // reference to the new one.
    slot->AddRef(nullptr);
    Ze_ObjBufData* old = m_entries[i];
    m_entries[i] = slot;
    ReleaseObjBuffer(old);
    return 0;
}

void Ze_ObjList::SetNull(int i) {
    Ze_ObjBufData* old = m_entries[i];
    // The entry is emptied before the release, so the list does not point at an element while it
    // is being freed.
    m_entries[i] = nullptr;
    ReleaseObjBuffer(old);
}

// ---- the entry array

Ze_ObjBufData** Ze_ObjList::AllocListBuffer(int n) {
    // The old pointer is dropped without a release. A caller that still needs the old array must
    // save it first, as GetSafeList does, and put it back on failure.
    m_entries = nullptr;
    if (n <= 0 || n > kMaxEntries)
        return nullptr;
    Ze_BufferData* block = Ze_BufferPool::AllocBuffer(n * kEntrySize);
    if (!block)
        return nullptr;
    m_entries = static_cast<Ze_ObjBufData**>(block->data());
    ClearSlots(m_entries, 0, n);
    return m_entries;
}

void Ze_ObjList::ReleaseList() {
    if (!m_entries)
        return;
    // The list is already empty when its elements are freed, so code run by the handler does not
    // meet a half-released array.
    Ze_ObjBufData** entries = std::exchange(m_entries, nullptr);
    Ze_BufferData* header = HeaderOf(entries);
    // Other lists still use the array, so its elements keep the one reference the array holds for
    // them.
    if (header->Release() >= 1)
        return;
    const int count = header->length / kEntrySize;
    if (m_handler)
        ReleaseElements(*m_handler, entries, count);
    Ze_BufferPool::FreeBuffer(header);
}

void Ze_ObjList::ReleaseListData(Ze_ListData* data) {
    if (data && data->Release() < 1)
        Ze_BufferPool::FreeBuffer(data);
}

// Makes the array private and at least n entries long; a negative n keeps the length. Writers must
// call it before they touch an entry and read m_entries again afterwards, since the array may have
// moved. On null the list is as it was.
Ze_ObjBufData** Ze_ObjList::GetSafeList(int n) {
    if (!m_entries)
        return n < 1 ? nullptr : AllocListBuffer(n);
    Ze_BufferData* header = HeaderOf(m_entries);
    const int count = header->length / kEntrySize;
    if (n < 0)
        n = count;
    if (!HeldOnce(header->refCount)) {
        Ze_ObjBufData** old = m_entries;
        if (!AllocListBuffer(n)) {
            m_entries = old;
            return nullptr;
        }
        const int keep = n < count ? n : count;
        for (int i = 0; i < keep; ++i) {
            // The new array takes its own reference to each element while the old array is still
            // held, so none can be freed in between.
            m_entries[i] = old[i];
            if (old[i])
                old[i]->AddRef(nullptr);
        }
        // Release the old array as any holder would: the last one frees it.
        Ze_ObjList previous(m_handler, m_sorted);
        previous.m_entries = old;
        return m_entries;
    }
    if (n > GetAllocLength()) {
        Ze_ObjBufData** old = m_entries;
        if (!AllocListBuffer(GrownCount(n, GetAllocLength()))) {
            m_entries = old;
            return nullptr;
        }
        // GrownCount may have asked for more than n; the length counts just the entries in use and
        // the rest stays as room to grow.
        HeaderOf(m_entries)->length = n * kEntrySize;
        MoveSlots(m_entries, old, count);
        // The references moved along with the pointers, so only the memory block is freed here and
        // the elements are not released.
        Ze_BufferPool::FreeBuffer(header);
        return m_entries;
    }
    if (n > count) {
        // Slots behind the count can still hold pointers from before a Delete or Pack, so they are
        // nulled before they count as entries.
        ClearSlots(m_entries, count, n);
        header->length = n * kEntrySize;
    }
    return m_entries;
}

// ---- writing

template <class Store>
int Ze_ObjList::SetEntry(int i, bool nullValue, int grow, Store store) {
    // A sorted list takes no element at a chosen position, which could break its order.
    if (m_sorted || i < 0)
        return -1;
    const int count = Count();
    if (i < count) {
        // Setting null where null already stands changes nothing, so a shared array is not copied
        // for it.
        if (nullValue && !m_entries[i])
            return 0;
        if (!GetSafeList(-1))
            return -1;
        return store(i);
    }
    if (!grow)
        return -1;
    if (!GetSafeList(i + 1))
        return -1;
    // GetSafeList fills new entries with null, so a null value needs no store.
    return nullValue ? 0 : store(i);
}

int Ze_ObjList::Set(int i, const void* value, int grow) {
    return SetEntry(i, value == nullptr, grow, [&](int at) { return SetItem(at, value); });
}

int Ze_ObjList::SetLink(int i, void* element, int grow) {
    return SetEntry(i, element == nullptr, grow, [&](int at) { return LinkItem(at, element); });
}

// Opens a null entry at i (0 <= i <= count); -1 when no memory is left.
int Ze_ObjList::InsertPrepared(int i) {
    const int count = Count();
    if (!GetSafeList(count + 1))
        return -1;
    MoveSlots(m_entries + i + 1, m_entries + i, count - i);
    // After the shift this slot still repeats the pointer now at i + 1; unless it is cleared,
    // storing here would release a reference that the moved entry owns.
    m_entries[i] = nullptr;
    return i;
}

int Ze_ObjList::AddItem(const void* value) {
    return InsertItem(Count(), value);
}

int Ze_ObjList::AddLinkItem(void* element) {
    return InsertLinkItem(Count(), element);
}

int Ze_ObjList::InsertItem(int i, const void* value) {
    if (i < 0)
        return -1;
    if (i > Count())
        i = Count();
    if (InsertPrepared(i) < 0)
        return -1;
    if (value && SetItem(i, value) < 0) {
        // Removes the null entry opened above, so a failed insert leaves the count unchanged.
        Delete(i, 1);
        return -1;
    }
    return i;
}

int Ze_ObjList::InsertLinkItem(int i, void* element) {
    if (i < 0)
        return -1;
    if (i > Count())
        i = Count();
    if (InsertPrepared(i) < 0)
        return -1;
    LinkItem(i, element);
    return i;
}

// Shared by Add and AddLink: an entry equal to the key is replaced, otherwise the element goes in
// at its sorted place. Returns the index, or -1 for a null key or a failure.
template <class Store, class InsertAt>
int Ze_ObjList::AddSorted(const void* key, Store overwrite, InsertAt insert) {
    if (!key || !m_handler)
        return -1;
    const int p = m_entries ? SearchItemForRange(0, Count() - 1, key) : 0;
    if (p < 0)
        return -1;
    if (p < Count() && m_entries[p] && Compare(p, key) == 0) {
        // The callbacks write to entry p directly, so the array has to be private first.
        if (!GetSafeList(-1))
            return -1;
        return overwrite(p) < 0 ? -1 : p;
    }
    return insert(p);
}

int Ze_ObjList::Add(const void* value) {
    if (!m_sorted)
        return AddItem(value);
    return AddSorted(
        value, [&](int p) { return SetItem(p, value); }, [&](int p) { return InsertItem(p, value); });
}

int Ze_ObjList::AddLink(void* element) {
    if (!m_sorted)
        return AddLinkItem(element);
    return AddSorted(
        element, [&](int p) { return LinkItem(p, element); }, [&](int p) { return InsertLinkItem(p, element); });
}

// A sorted list ignores i and chooses the place itself.
int Ze_ObjList::Insert(int i, const void* value) {
    return m_sorted ? Add(value) : InsertItem(i, value);
}

int Ze_ObjList::InsertLink(int i, void* element) {
    return m_sorted ? AddLink(element) : InsertLinkItem(i, element);
}

int Ze_ObjList::Delete(int i, int n) {
    if (!m_entries || Refused(i))
        return -1;
    const int count = Count();
    // Cuts the range at the end: with 10 entries, i 8 and n 5, two are deleted.
    if (n > count - i)
        n = count - i;
    if (n < 1)
        return 0;
    if (!GetSafeList(-1))
        return -1;
    // The elements are released first and the gap is closed after; the other order would overwrite
    // pointers whose references were never given up.
    for (int k = i; k < i + n; ++k)
        SetNull(k);
    ze_lists::RemoveSlots(m_entries, count, i, n);
    HeaderOf(m_entries)->length = (count - n) * kEntrySize;
    return 0;
}

// In a sorted list a valid exchange reports 0 but moves nothing; Move does the same.
int Ze_ObjList::Exchange(int i, int j) {
    if (Refused(i) || Refused(j))
        return -1;
    if (i == j || m_sorted)
        return 0;
    if (!GetSafeList(-1))
        return -1;
    std::swap(m_entries[i], m_entries[j]);
    return 0;
}

int Ze_ObjList::Move(int from, int to) {
    if (Refused(from))
        return -1;
    const int last = Count() - 1;
    // The target is pulled into range, while a bad source index is refused.
    if (to > last)
        to = last;
    if (to < 0)
        to = 0;
    if (m_sorted || from == to)
        return 0;
    if (!GetSafeList(-1))
        return -1;
    ze_lists::MoveSlot(m_entries, from, to);
    return 0;
}

void Ze_ObjList::Pack() {
    const int count = Count();
    int nulls = 0;
    for (int i = 0; i < count; ++i)
        if (!m_entries[i])
            ++nulls;
    // Without null entries the function stops here, so a shared array is not copied for nothing.
    if (nulls == 0 || !GetSafeList(-1))
        return;
    HeaderOf(m_entries)->length = ze_lists::PackSlots(m_entries, count) * kEntrySize;
}

// Lengthens the list with null entries and never shortens it. The result is the real count, which
// is below n if memory ran out.
int Ze_ObjList::AllocItems(int n) {
    if (n > Count())
        GetSafeList(n);
    return Count();
}

// Returns entry i for changing in place: the array is made private, then the element, and a null
// entry gets a new element. With grow set, an index past the end lengthens the list.
void* Ze_ObjList::GetSafeItem(int i, int grow) {
    if (i < 0 || !m_handler)
        return nullptr;
    if (i >= Count()) {
        if (!grow || !GetSafeList(i + 1))
            return nullptr;
    } else if (!GetSafeList(-1)) {
        return nullptr;
    }
    Ze_ObjBufData* current = m_entries[i];
    if (current && HeldOnce(current->refCount))
        return current->object();
    Ze_ObjBufData* fresh = AllocObjBuffer();
    if (!fresh)
        return nullptr;
    // The new element starts as a copy, so the caller changes the value it saw while other holders
    // keep theirs.
    if (current)
        m_handler->_AssignItem(fresh->object(), current->object());
    m_entries[i] = fresh;
    ReleaseObjBuffer(current);
    return fresh->object();
}

int Ze_ObjList::AppendList(const Ze_ObjList& other) {
    if (m_entries == other.m_entries)
        return Count();
    const int otherCount = other.Count();
    const int count = Count();
    if (count > 0) {
        if (otherCount == 0)
            return count;
        // A sorted target places the elements one by one, and AddLink replaces entries that
        // compare equal. Null entries are left out.
        if (m_sorted) {
            for (int i = 0; i < otherCount; ++i)
                if (other.m_entries[i])
                    AddLink(other.m_entries[i]->object());
            return Count();
        }
        const Ze_ObjList source(other);  // stays valid while this array changes
        if (!GetSafeList(count + otherCount))
            return Count();
        for (int i = 0; i < otherCount; ++i) {
            m_entries[count + i] = source.m_entries[i];
            if (m_entries[count + i])
                m_entries[count + i]->AddRef(nullptr);
        }
        return Count();
    }
    ReleaseList();
    if (otherCount == 0)
        return 0;
    // An empty target can share the array outright unless it is sorted and the source is not; in
    // that case the loop below puts the elements in order.
    if (!m_sorted || other.m_sorted) {
        const int sorted = m_sorted;
        AssignList(other);
        // AssignList has copied the other list's flag, so this list's own is put back.
        m_sorted = sorted;
        return Count();
    }
    for (int i = 0; i < otherCount; ++i)
        if (other.m_entries[i])
            AddLink(other.m_entries[i]->object());
    return Count();
}
