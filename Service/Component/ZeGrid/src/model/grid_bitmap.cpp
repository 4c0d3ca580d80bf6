// The image records of the grid window and their list.
#include "model/grid_bitmap.h"

#include <new>

namespace {
// Teaches the generic Ze_ObjList to build, destroy, copy and compare image records through one
// shared static handler, so that Ze_GridBitmapList can find an image by name.
constexpr int kBitmapsPerChunk = 32;
}  // namespace

Ze_GridBitmapHandler Ze_GridBitmap::_ZeGridBitmapHandler;

Ze_GridBitmapHandler::Ze_GridBitmapHandler()
    : Ze_ListObjHandler("Ze_GridBitmap", static_cast<int>(sizeof(Ze_GridBitmap)), kBitmapsPerChunk) {}

// The memory arrives raw, so the constructor runs in place.
void* Ze_GridBitmapHandler::_InitItem(void* memory) {
    return new (memory) Ze_GridBitmap();
}

// Runs the destructor only; the memory is not freed here.
void Ze_GridBitmapHandler::_FreeItem(void* element) {
    static_cast<Ze_GridBitmap*>(element)->~Ze_GridBitmap();
}

void Ze_GridBitmapHandler::_AssignItem(void* dst, const void* src) {
    *static_cast<Ze_GridBitmap*>(dst) = *static_cast<const Ze_GridBitmap*>(src);
}

// Only the name takes part, in any case.
int Ze_GridBitmapHandler::_CompareItem(const void* element, const void* key) {
    return static_cast<const Ze_GridBitmap*>(element)->name.CompareNoCase(static_cast<const Ze_GridBitmap*>(key)->name);
}

Ze_GridBitmapList::Ze_GridBitmapList() : Ze_ObjList(&Ze_GridBitmap::_ZeGridBitmapHandler) {}
Ze_GridBitmapList::Ze_GridBitmapList(const Ze_GridBitmapList& other) = default;
Ze_GridBitmapList& Ze_GridBitmapList::operator=(const Ze_GridBitmapList& other) = default;
Ze_GridBitmapList::~Ze_GridBitmapList() = default;

// The key needs nothing but a name, since _CompareItem looks at no other field.
int Ze_GridBitmapList::FindName(const Ze_WString& name) const {
    Ze_GridBitmap key;
    key.name = name;
    return FindItem(&key);
}
