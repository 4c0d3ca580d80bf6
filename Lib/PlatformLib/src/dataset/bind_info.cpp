// Ze_BindInfo and its list: the pooled binding records of the dataset
// components. One element handler serves every binding list; it lives as
// long as the library, like the other pooled element classes.
#include <functional>
#include <new>

#include "ze_bindinfo.h"
#include "ze_text.h"

namespace {

// Lets the pooled object list hold bindings: the handler builds, destroys, copies and compares
// them in the list's memory. Two bindings count as the same when context, component id and
// property name agree; the column and the serial play no part. Add numbers each binding from
// m_lastSerial, and a reader such as Ze_DatasetComp::WalkBindings uses these serials to keep its
// place while the list changes.
constexpr int kBindingsPerChunk = 128;

const char16_t* TextOf(const Ze_WString& text) {
    return text.IsEmpty() ? u"" : static_cast<const char16_t*>(text);
}

class Ze_BindInfoHandler : public Ze_ListObjHandler {
public:
    Ze_BindInfoHandler() : Ze_ListObjHandler("Ze_BindInfo", static_cast<int>(sizeof(Ze_BindInfo)), kBindingsPerChunk) {}

    void* _InitItem(void* memory) override { return Ze_BindInfo::InitWithMemory(memory); }
    void _FreeItem(void* element) override { Ze_BindInfo::FreeWithMemory(element); }
    void _AssignItem(void* dst, const void* src) override {
        static_cast<Ze_BindInfo*>(dst)->Set(static_cast<const Ze_BindInfo*>(src));
    }
    int _CompareItem(const void* element, const void* key) override {
        return static_cast<const Ze_BindInfo*>(element)->Compare(*static_cast<const Ze_BindInfo*>(key));
    }
};

Ze_BindInfoHandler g_bindInfoHandler;

}  // namespace

void Ze_BindInfo::Clear() {
    m_columnId.Empty();
    m_componentId.Empty();
    m_propertyName.Empty();
    m_context = Ze_ContextRef();
}

// The serial is copied too, so the number given in Add survives the handler's copy into the list.
// Null or the binding itself changes nothing and still returns 1.
int Ze_BindInfo::Set(const Ze_BindInfo* other) {
    if (other == nullptr || other == this)
        return 1;
    m_columnId = other->m_columnId;
    m_componentId = other->m_componentId;
    m_propertyName = other->m_propertyName;
    m_context = other->m_context;
    m_serial = other->m_serial;
    return 1;
}

int Ze_BindInfo::Compare(const Ze_BindInfo& other) const {
    if (&other == this)
        return 0;
    // std::less gives unrelated addresses a consistent order, which a plain < does not promise.
    if (const Ze_VarObjectCtx* mine = m_context.GetAddress(); mine != other.m_context.GetAddress())
        return std::less<const Ze_VarObjectCtx*>()(mine, other.m_context.GetAddress()) ? -1 : 1;
    const int byComponent = ze_stricmpW(TextOf(m_componentId), TextOf(other.m_componentId));
    if (byComponent != 0)
        return byComponent;
    return ze_stricmpW(TextOf(m_propertyName), TextOf(other.m_propertyName));
}

void* Ze_BindInfo::InitWithMemory(void* memory) {
    return new (memory) Ze_BindInfo();
}

// Runs the destructor only; the memory stays with the list that handed it to InitWithMemory.
void Ze_BindInfo::FreeWithMemory(void* item) {
    static_cast<Ze_BindInfo*>(item)->~Ze_BindInfo();
}

Ze_BindInfoList::Ze_BindInfoList() noexcept : Ze_ObjList(&g_bindInfoHandler, ZE_LIST_UNSORTED) {}

// The caller's binding keeps its own serial, since a copy is numbered. Delete leaves m_lastSerial
// alone, so the number of a removed last binding is not given to the next one.
int Ze_BindInfoList::Add(const Ze_BindInfo& binding) {
    Ze_BindInfo numbered(binding);
    numbered.m_serial = ++m_lastSerial;
    return Ze_ObjList::Add(&numbered);
}

int Ze_BindInfoList::Delete(const Ze_BindInfo& binding) {
    const int index = FindItem(&binding);
    if (index < 0)
        return -1;
    return Ze_ObjList::Delete(index) < 0 ? -1 : 0;
}

const Ze_BindInfo& Ze_BindInfoList::operator[](int index) const noexcept {
    static const Ze_BindInfo empty;
    const Ze_BindInfo* binding = GetItem(index);
    return binding != nullptr ? *binding : empty;
}

int Ze_BindInfoList::Assign(const Ze_BindInfoList* other) {
    if (other != nullptr && other != this) {
        (void)AssignList(*other);
        // Taken over with the copied serials, so that the next Add numbers above them.
        m_lastSerial = other->m_lastSerial;
    }
    return Count();
}

int Ze_BindInfoList::Append(const Ze_BindInfoList* other) {
    if (other == nullptr)
        return Count();
    // A copy first: other may be this list.
    const Ze_BindInfoList appended = *other;
    for (int i = 0; i < appended.Count(); ++i)
        (void)Add(appended[i]);
    return Count();
}

// With serials 2, 5, 7 and serial 5, the search moves low to 2, then high to 2, and returns index
// 2. With serial 7 low reaches 3, the count, and the answer is -1.
int Ze_BindInfoList::FindAfter(std::uint64_t serial) const {
    // Serials grow with the index: a binary search.
    int low = 0;
    int high = Count();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if ((*this)[middle].GetSerial() <= serial)
            low = middle + 1;
        else
            high = middle;
    }
    return low < Count() ? low : -1;
}

bool Ze_BindInfoList::Holds(std::uint64_t serial) const {
    // Zero must leave here: serial - 1 would wrap to the largest value.
    if (serial == 0)
        return false;
    const int index = FindAfter(serial - 1);
    return index >= 0 && (*this)[index].GetSerial() == serial;
}

int Ze_BindInfoList::DeleteContext(const Ze_Context* context) {
    int removed = 0;
    // Runs from the back, so a removal does not shift the entries still to be looked at.
    for (int i = Count() - 1; i >= 0; --i) {
        const Ze_BindInfo* binding = GetItem(i);
        if (binding != nullptr && binding->IsOf(context) && Ze_ObjList::Delete(i) >= 0)
            ++removed;
    }
    return removed;
}
