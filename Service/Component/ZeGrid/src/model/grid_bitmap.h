// Ze_GridBitmap: an image the grid window draws for the image display
// kind, kept by name; the list finds an image by its name in any case.
#pragma once

#include "osl/gdi/gdi_defs.h"
#include "ze_objlist.h"
#include "ze_string.h"

class Ze_GridBitmapHandler : public Ze_ListObjHandler {
public:
    Ze_GridBitmapHandler();
    void* _InitItem(void* memory) override;
    void _FreeItem(void* element) override;
    void _AssignItem(void* dst, const void* src) override;
    // By name, ignoring case; the key is a Ze_GridBitmap.
    int _CompareItem(const void* element, const void* key) override;
};

struct Ze_GridBitmap {
    Ze_WString name;
    osl::HBITMAP bitmap = nullptr;

    static Ze_GridBitmapHandler _ZeGridBitmapHandler;
};

class Ze_GridBitmapList : public Ze_ObjList {
public:
    Ze_GridBitmapList();
    Ze_GridBitmapList(const Ze_GridBitmapList& other);
    Ze_GridBitmapList& operator=(const Ze_GridBitmapList& other);
    ~Ze_GridBitmapList();

    const Ze_GridBitmap* GetItem(int i) const { return static_cast<const Ze_GridBitmap*>(Ze_ObjList::GetItem(i)); }
    // The index of the image of that name (any case), -1 when none.
    int FindName(const Ze_WString& name) const;
};
