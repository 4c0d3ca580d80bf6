// Ze_ImageItemList: the items of one image list in their pool, the list
// access on them, and the bitmaps lent out by id.
#include "ze_imageitemlist.h"

namespace {

// A count of items, not bytes; the item size is passed separately.
constexpr int kItemsPerChunk = 128;

// Makes, frees and copies the lists' items in their pool. Copies take the id
// and the bytes only; no two images ever compare equal, so a search by
// value finds nothing and lists never merge images.
class Ze_ImageItemHandler : public Ze_ListObjHandler {
public:
    Ze_ImageItemHandler() : Ze_ListObjHandler("Ze_ImageItem", static_cast<int>(sizeof(Ze_ImageItem)), kItemsPerChunk) {}

    // The pool supplies raw memory and the item is constructed in place. _FreeItem is the
    // counterpart and runs the destructor without releasing that memory.
    void* _InitItem(void* memory) override { return Ze_ImageItem::InitWithMemory(memory); }
    void _FreeItem(void* element) override { Ze_ImageItem::FreeWithMemory(element); }
    void _AssignItem(void* dst, const void* src) override {
        // Set leaves out the bitmap, so a copied item starts without one and makes its own when
        // asked.
        static_cast<Ze_ImageItem*>(dst)->Set(static_cast<const Ze_ImageItem*>(src));
    }
    int _CompareItem(const void*, const void*) override { return -1; }
};

// Every list is constructed with the address of this one handler, so it must outlive them all.
Ze_ImageItemHandler g_imageItemHandler;

}  // namespace

// The handler's comparison gives no usable order, so the list has to be an unsorted one.
Ze_ImageItemList::Ze_ImageItemList() : m_items(&g_imageItemHandler, ZE_LIST_UNSORTED) {}

Ze_ImageItemList::~Ze_ImageItemList() = default;

Ze_ImageItemList& Ze_ImageItemList::operator=(const Ze_ImageItemList& other) {
    Assign(&other);
    return *this;
}

// Ids match without case and the first match wins. Null means either that no item has the id or
// that its bytes made no bitmap. Hand each bitmap back through DestroyBitmap, because the item
// counts its uses.
osl::HBITMAP Ze_ImageItemList::CreateBitmap(const Ze_WString& id) {
    for (int i = 0; i < Count(); ++i) {
        const Ze_ImageItem* item = GetItem(i);
        // The search only reads; GetSafeItem is called for the match alone, since making a bitmap
        // changes the item.
        if (item != nullptr && item->GetID().CompareNoCase(id) == 0)
            return GetSafeItem(i)->CreateBitmap();
    }
    return nullptr;
}

int Ze_ImageItemList::DestroyBitmap(osl::HBITMAP bitmap) {
    // Items whose bitmap has not been made hold null, so without this check a null argument would
    // match the first of them.
    if (bitmap == nullptr)
        return 0;
    for (int i = 0; i < Count(); ++i) {
        const Ze_ImageItem* item = GetItem(i);
        if (item != nullptr && item->GetBitmap() == bitmap) {
            GetSafeItem(i)->DestroyBitmap(bitmap);
            // 1 says that the handle belonged to this list and one use was given back, not that
            // the bitmap is gone: other uses may remain.
            return 1;
        }
    }
    return 0;
}

// The ids are added to what the caller's list already holds, and the count returned is that of the
// whole list.
int Ze_ImageItemList::GetIDStrList(Ze_WStrList& ids) const {
    for (int i = 0; i < Count(); ++i)
        ids.Add((*this)[i].GetID());
    return ids.Count();
}

const Ze_ImageItem* Ze_ImageItemList::GetItem(int index) const {
    return static_cast<const Ze_ImageItem*>(m_items.GetItem(index));
}

Ze_ImageItem* Ze_ImageItemList::GetSafeItem(int index) {
    return static_cast<Ze_ImageItem*>(m_items.GetSafeItem(index));
}

const Ze_ImageItem& Ze_ImageItemList::operator[](int index) const {
    // One shared empty item answers every index without an item, so callers can read its id
    // without a null check. It is const because all lists use it.
    static const Ze_ImageItem empty;
    const Ze_ImageItem* item = GetItem(index);
    return item != nullptr ? *item : empty;
}

int Ze_ImageItemList::Set(int index, const Ze_ImageItem& item) {
    return m_items.Set(index, &item);
}

int Ze_ImageItemList::SetLink(int index, Ze_ImageItem* item) {
    return m_items.SetLink(index, item);
}

int Ze_ImageItemList::Add(const Ze_ImageItem& item) {
    return m_items.Add(&item);
}

int Ze_ImageItemList::Insert(int index, const Ze_ImageItem& item) {
    return m_items.Insert(index, &item);
}

int Ze_ImageItemList::AddLink(Ze_ImageItem* item) {
    return m_items.AddLink(item);
}

int Ze_ImageItemList::InsertLink(int index, Ze_ImageItem* item) {
    return m_items.InsertLink(index, item);
}

// Only the items are taken over. The key, the context, the loaded mark and the error fields of
// this list stay as they are.
int Ze_ImageItemList::Assign(const Ze_ImageItemList* other) {
    if (other != nullptr && other != this)
        m_items.AssignList(other->m_items);
    return Count();
}

// The result is the new total, not the number added: appending 3 items to 2 returns 5.
int Ze_ImageItemList::Append(const Ze_ImageItemList* other) {
    if (other != nullptr)
        m_items.AppendList(other->m_items);
    return Count();
}

Ze_ImageItemList& Ze_ImageItemList::operator+=(const Ze_ImageItemList& other) {
    Append(&other);
    return *this;
}
