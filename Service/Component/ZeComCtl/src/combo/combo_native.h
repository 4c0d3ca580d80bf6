// The window operations a combo asks of its native part, beyond the list
// operations the item binding drives. The combo owns the part through this
// interface and never depends on how the window is made.
#pragma once

#include "osl/types.h"
#include "shared/item_list.h"
#include "shared/typed_input.h"

// The typed text of an editable combo's field is its Ze_TypedInput.
class Ze_ComboNative : public Ze_ItemList, public Ze_TypedInput {
public:
    // Makes the child window as child controlId of parent; null when none.
    virtual osl::HWND Create(const osl::RECT& rect, osl::HWND parent, int controlId) = 0;
    virtual void SetLocale(unsigned codePage) = 0;
    // 1: a drop-down with an edit field; else a list only.
    virtual void SetEditable(int flag) = 0;
    virtual void SetText(const Ze_WString& text) = 0;
    // The field's height from the component's height.
    virtual void SetItemHeight(int height) = 0;
    // Sizes the window as tall as field plus the list's rows.
    virtual void ResizeDropDown(const osl::RECT& rect, int repaint) = 0;
    // Opens the list as a tap on the drop arrow would.
    virtual void ShowDropDown() = 0;
    // Makes the dropped list wide enough for the widest item.
    virtual void UpdateDroppedWidth() = 0;
};
