// Ze_StaticItem in its pool and the list of them.
#include <new>

#include "ze_staticitem.h"

namespace {

constexpr int kItemsPerChunk = 32;

}  // namespace

// The one handler for all lists of this type. The lists get its address, so it has to live as long
// as they do.
Ze_StaticItemHandler Ze_StaticItem::_ZeStaticItemHandler;

Ze_StaticItemHandler::Ze_StaticItemHandler()
    : Ze_ListObjHandler("Ze_StaticItem", static_cast<int>(sizeof(Ze_StaticItem)), kItemsPerChunk) {}

// Builds the item in memory that the caller provides. Its counterpart _FreeItem runs only the
// destructor and leaves that memory alone.
void* Ze_StaticItemHandler::_InitItem(void* memory) {
    return new (memory) Ze_StaticItem();
}

void Ze_StaticItemHandler::_FreeItem(void* element) {
    static_cast<Ze_StaticItem*>(element)->~Ze_StaticItem();
}

// The target must already be a constructed item, because Set assigns to its existing strings.
void Ze_StaticItemHandler::_AssignItem(void* dst, const void* src) {
    static_cast<Ze_StaticItem*>(dst)->Set(static_cast<const Ze_StaticItem*>(src));
}

// No two items compare as equal, not even an item with itself. The list is created unsorted and
// needs no order from this.
int Ze_StaticItemHandler::_CompareItem(const void*, const void*) {
    return -1;
}

void Ze_StaticItem::Set(const Ze_StaticItem* other) {
    if (!other || other == this)
        return;
    m_text = other->m_text;
    m_link = other->m_link;
    m_value1 = other->m_value1;
    m_value2 = other->m_value2;
}

Ze_StaticItemList::Ze_StaticItemList() : Ze_ObjList(&Ze_StaticItem::_ZeStaticItemHandler, ZE_LIST_UNSORTED) {}

Ze_StaticItemList::~Ze_StaticItemList() = default;

int Ze_StaticItemList::Add(const Ze_StaticItem& item) {
    return Ze_ObjList::Add(&item);
}

const Ze_StaticItem* Ze_StaticItemList::GetItem(int i) const {
    return static_cast<const Ze_StaticItem*>(Ze_ObjList::GetItem(i));
}

// Spares callers the null check: where GetItem finds nothing, they get one shared, constant empty
// item.
const Ze_StaticItem& Ze_StaticItemList::GetItemNN(int i) const {
    static const Ze_StaticItem empty;
    const Ze_StaticItem* item = GetItem(i);
    return item ? *item : empty;
}

// The range is checked here first, and ZE_LIST_NO_GROW asks the base for existing items only. The
// result is writable, which is how the link flags get changed.
Ze_StaticItem* Ze_StaticItemList::GetSafeItem(int i) {
    if (i < 0 || i >= Count())
        return nullptr;
    return static_cast<Ze_StaticItem*>(Ze_ObjList::GetSafeItem(i, ZE_LIST_NO_GROW));
}

void Ze_StaticItemList::Clear() {
    m_userValue = 0;
    Ze_ObjList::Clear();
}
