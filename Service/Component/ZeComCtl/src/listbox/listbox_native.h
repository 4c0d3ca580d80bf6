// The window operations a list box asks of its native part beyond the list
// operations the item binding drives.
#pragma once

#include "osl/types.h"
#include "shared/item_list.h"

class Ze_ListBoxNative : public Ze_ItemList {
public:
    // Makes the child window as child controlId of parent; null when none.
    virtual osl::HWND Create(const osl::RECT& rect, osl::HWND parent, int controlId) = 0;
    // The border is the window's from creation on; a later code changes
    // nothing here.
    virtual void SetBorder(int code) = 0;
};
