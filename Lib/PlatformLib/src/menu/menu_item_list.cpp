// Ze_MenuItemList: the pooled, unsorted list of command item records, and
// the two searches the program needs (by Id text and by command id).
#include "ze_menuitem.h"
#include "ze_text.h"

namespace {

constexpr int kItemsPerChunk = 128;

// Makes, frees and copies records in their pool. Records are never found
// by comparison, so no two compare equal.
class Ze_MenuElemHandler : public Ze_ListObjHandler {
public:
    Ze_MenuElemHandler() : Ze_ListObjHandler("Ze_MenuItem", static_cast<int>(sizeof(Ze_MenuItem)), kItemsPerChunk) {}

    void* _InitItem(void* memory) override { return Ze_MenuItem::InitWithMemory(memory); }
    void _FreeItem(void* element) override { Ze_MenuItem::FreeWithMemory(element); }
    void _AssignItem(void* dst, const void* src) override {
        static_cast<Ze_MenuItem*>(dst)->Set(static_cast<const Ze_MenuItem*>(src));
    }
    int _CompareItem(const void*, const void*) override { return -1; }
};

Ze_MenuElemHandler g_menuElemHandler;

}  // namespace

Ze_MenuItemList::Ze_MenuItemList() : Ze_ObjList(&g_menuElemHandler, ZE_LIST_UNSORTED) {}

Ze_MenuItemList& Ze_MenuItemList::operator=(const Ze_MenuItemList& other) {
    Assign(&other);
    return *this;
}

int Ze_MenuItemList::Assign(const Ze_MenuItemList* other) {
    if (other != nullptr && other != this)
        AssignList(*other);
    return Count();
}

Ze_MenuItemList& Ze_MenuItemList::operator+=(const Ze_MenuItemList& other) {
    Append(&other);
    return *this;
}

int Ze_MenuItemList::Append(const Ze_MenuItemList* other) {
    if (other != nullptr)
        AppendList(*other);
    return Count();
}

const Ze_MenuItem& Ze_MenuItemList::operator[](int i) const {
    static const Ze_MenuItem empty;
    const Ze_MenuItem* item = GetItem(i);
    return item != nullptr ? *item : empty;
}

const Ze_MenuItem* Ze_MenuItemList::GetItemFromID(const char16_t* id) const {
    for (int i = 0; i < Count(); ++i) {
        const Ze_MenuItem* item = GetItem(i);
        if (item != nullptr && ze_stricmpW(item->GetID(), id) == 0)
            return item;
    }
    return nullptr;
}

int Ze_MenuItemList::FindCommand(int commandId) const {
    for (int i = 0; i < Count(); ++i) {
        const Ze_MenuItem* item = GetItem(i);
        if (item != nullptr && item->GetCommandId() == commandId)
            return i;
    }
    return -1;
}
