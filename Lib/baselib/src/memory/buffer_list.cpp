// The element handler of buffers and Ze_BuffList.
#include <climits>
#include <cstring>

#include "ze_buffer.h"

namespace {

// Must pass before a long is cast to int. Where long has 64 bits, the cast would turn 4294967296
// into 0 and reach the wrong item.
bool IsIndex(long i) {
    return i >= INT_MIN && i <= INT_MAX;
}

}  // namespace

// Built before, and destroyed after, the library's static objects without a
// priority of their own, so static buffer lists may use it (as the string
// handlers).
__attribute__((init_priority(200))) Ze_BufferHandler Ze_Buffer::_ZeBufferHandler;

Ze_BufferHandler::Ze_BufferHandler() : Ze_ListObjHandler("Ze_Buffer", sizeof(Ze_Buffer), 64) {}

void* Ze_BufferHandler::_InitItem(void* memory) {
    Ze_Buffer::InitWithMemory(static_cast<Ze_Buffer*>(memory));
    return memory;
}

// Runs the destructor in place, which drops the element's reference to its data block; the
// element's own memory is not released here.
void Ze_BufferHandler::_FreeItem(void* element) {
    Ze_Buffer::FreeWithMemory(static_cast<Ze_Buffer*>(element));
}

// Shares the source's data block by its reference count; no bytes are copied until one of the
// holders is changed.
void Ze_BufferHandler::_AssignItem(void* dst, const void* src) {
    static_cast<Ze_Buffer*>(dst)->Set(*static_cast<const Ze_Buffer*>(src));
}

// Orders by unsigned bytes first and by length second: {1, 9} comes before {2}, and {1, 2} before
// {1, 2, 0}.
int Ze_BufferHandler::_CompareItem(const void* element, const void* key) {
    const auto& a = *static_cast<const Ze_Buffer*>(element);
    const auto& b = *static_cast<const Ze_Buffer*>(key);
    long common = a.GetLength() < b.GetLength() ? a.GetLength() : b.GetLength();
    // Skips memcmp when either side is empty, since an empty buffer may have no block to point to.
    if (common > 0) {
        int order = std::memcmp(a, b, static_cast<std::size_t>(common));
        if (order != 0)
            return order;
    }
    if (a.GetLength() == b.GetLength())
        return 0;
    return a.GetLength() < b.GetLength() ? -1 : 1;
}

Ze_BuffList::Ze_BuffList() : Ze_ObjList(&Ze_Buffer::_ZeBufferHandler, ZE_LIST_UNSORTED) {}
Ze_BuffList::Ze_BuffList(const Ze_BuffList& other) = default;
Ze_BuffList& Ze_BuffList::operator=(const Ze_BuffList& other) = default;
Ze_BuffList::~Ze_BuffList() = default;

int Ze_BuffList::Add(const Ze_Buffer& buffer) {
    return Ze_ObjList::Add(&buffer);
}

int Ze_BuffList::Insert(long i, const Ze_Buffer& buffer) {
    if (!IsIndex(i))
        return -1;
    return Ze_ObjList::Insert(static_cast<int>(i), &buffer);
}

// Adds an entry without a source, then fills it in place through GetSafeItem, which saves a
// temporary buffer. If the index is outside the list, GetSafeItem returns null and the index is
// passed on as it is.
int Ze_BuffList::Add(const unsigned char* p, long n) {
    int index = Ze_ObjList::Add(nullptr);
    Ze_Buffer* item = GetSafeItem(index);
    if (item != nullptr)
        item->Set(p, n);
    return index;
}

int Ze_BuffList::Insert(long i, const unsigned char* p, long n) {
    if (!IsIndex(i))
        return -1;
    int index = Ze_ObjList::Insert(static_cast<int>(i), nullptr);
    Ze_Buffer* item = GetSafeItem(index);
    if (item != nullptr)
        item->Set(p, n);
    return index;
}

int Ze_BuffList::Append(const Ze_BuffList* other) {
    if (other != nullptr)
        AppendList(*other);
    return Count();
}

const Ze_Buffer* Ze_BuffList::GetItem(long i) const {
    if (!IsIndex(i))
        return nullptr;
    return static_cast<const Ze_Buffer*>(Ze_ObjList::GetItem(static_cast<int>(i)));
}

const Ze_Buffer& Ze_BuffList::GetItemNN(long i) const {
    // Shared by all calls that find no item, and alive until the program ends.
    static const Ze_Buffer empty;
    const Ze_Buffer* item = GetItem(i);
    return item != nullptr ? *item : empty;
}

Ze_Buffer* Ze_BuffList::GetSafeItem(long i) {
    // Compared as long, before the cast below; Count() fits an int, so an index that passes does
    // too.
    if (i < 0 || i >= Count())
        return nullptr;
    return static_cast<Ze_Buffer*>(Ze_ObjList::GetSafeItem(static_cast<int>(i), 0));
}
