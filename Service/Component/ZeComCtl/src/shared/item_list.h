// Ze_ItemList: the list operations of a native selection window (combo or
// list box) that the shared item binding drives. Each window's native part
// implements them over its own system class.
#pragma once

#include "ze_string.h"

class Ze_ItemList {
public:
    Ze_ItemList() = default;
    Ze_ItemList(const Ze_ItemList&) = delete;
    Ze_ItemList& operator=(const Ze_ItemList&) = delete;
    virtual ~Ze_ItemList() = default;

    virtual int GetCurSel() = 0;
    virtual void SetCurSel(int index) = 0;
    virtual void ResetContent() = 0;
    // Added after the items already there.
    virtual void AddString(const Ze_WString& text) = 0;
    virtual void SetRedraw(int on) = 0;
};
