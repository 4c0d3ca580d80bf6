// Ze_FontItemList: the process font cache, entries sorted by description.
//
// Every member takes the cache's lock. Creating may happen on any thread
// while the user-interface thread gives fonts back, and both change the
// entry array, so giving back and looking up are locked as well.
#include <new>

#include "ze_fontitem.h"

namespace {

constexpr int kItemsPerChunk = 128;

// Makes, frees, copies and orders the cache's entries in their pool. Copying
// takes the description only: a font belongs to exactly one entry.
class Ze_FontItemHandler : public Ze_ListObjHandler {
public:
    Ze_FontItemHandler() : Ze_ListObjHandler("Ze_FontItem", static_cast<int>(sizeof(Ze_FontItem)), kItemsPerChunk) {}

    void* _InitItem(void* memory) override { return Ze_FontItem::InitWithMemory(memory); }
    void _FreeItem(void* element) override { Ze_FontItem::FreeWithMemory(element); }
    void _AssignItem(void* dst, const void* src) override {
        static_cast<Ze_FontItem*>(dst)->Set(static_cast<const Ze_FontItem*>(src));
    }
    int _CompareItem(const void* element, const void* key) override {
        return static_cast<const Ze_FontItem*>(element)->GetFontInfo()->Compare(
            *static_cast<const Ze_FontItem*>(key)->GetFontInfo());
    }
};

Ze_FontItemHandler g_fontItemHandler;

}  // namespace

Ze_FontItemList::Ze_FontItemList() : Ze_ObjList(&g_fontItemHandler, ZE_LIST_SORTED) {}

Ze_FontItemList::~Ze_FontItemList() = default;

osl::HFONT Ze_FontItemList::CreateFont(const Ze_FontInfo& info) {
    Ze_ThreadMutexLock lock(m_lock);
    Ze_FontItem* item = GetItem(info);
    if (item == nullptr) {
        Ze_FontItem blank;
        blank.Set(info);
        const int index = Ze_ObjList::Add(&blank);
        item = index >= 0 ? GetSafeItem(index) : nullptr;
        if (item == nullptr)
            return nullptr;
    }
    return item->CreateFont();
}

int Ze_FontItemList::DestroyFont(osl::HFONT font) {
    Ze_ThreadMutexLock lock(m_lock);
    for (int i = 0; i < Count(); ++i) {
        const Ze_FontItem* entry = GetItem(i);
        if (entry == nullptr || entry->GetHFont() != font)
            continue;
        const int left = GetSafeItem(i)->DestroyFont();
        if (left > 0)
            return 1;
        if (left == 0) {
            Delete(i);
            return 1;
        }
        // An entry without uses left: the font may be another entry's.
    }
    return 0;
}

const Ze_FontInfo* Ze_FontItemList::FindFontInfo(osl::HFONT font) const {
    Ze_ThreadMutexLock lock(m_lock);
    for (int i = 0; i < Count(); ++i) {
        const Ze_FontItem* entry = GetItem(i);
        if (entry != nullptr && entry->GetHFont() == font)
            return entry->GetFontInfo();
    }
    return nullptr;
}

int Ze_FontItemList::Add(const Ze_FontItem& item) {
    Ze_ThreadMutexLock lock(m_lock);
    return Ze_ObjList::Add(&item);
}

Ze_FontItem* Ze_FontItemList::GetItem(const Ze_FontInfo& info) {
    Ze_FontItem key;
    key.Set(info);
    const int index = FindItem(&key);
    return index >= 0 ? GetSafeItem(index) : nullptr;
}

const Ze_FontItem* Ze_FontItemList::GetItem(int index) const {
    return static_cast<const Ze_FontItem*>(Ze_ObjList::GetItem(index));
}

Ze_FontItem* Ze_FontItemList::GetSafeItem(int index) {
    return static_cast<Ze_FontItem*>(Ze_ObjList::GetSafeItem(index));
}
