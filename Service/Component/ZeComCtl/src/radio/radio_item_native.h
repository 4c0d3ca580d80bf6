// One item of a radio group as the group sees it: the item's data (code,
// texts, rectangle, the index the group gave it) and the window operations
// the group asks of it, in the order the item interface lists them. The
// group owns its items through this interface.
#pragma once

#include "osl/types.h"
#include "ze_variant.h"

struct Ze_RadioItemData {
    // The group's value while this item is checked.
    Ze_Variant code;
    // The text the item was made with; OnChanged reports it.
    Ze_WString dataText;
    // The window's text, which SetRadioProp may change.
    Ze_WString displayText;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // The contents element's position, or the dataset row, of the item.
    int index = 0;
};

class Ze_RadioItemNative {
public:
    Ze_RadioItemNative() = default;
    Ze_RadioItemNative(const Ze_RadioItemNative&) = delete;
    Ze_RadioItemNative& operator=(const Ze_RadioItemNative&) = delete;
    virtual ~Ze_RadioItemNative() = default;

    // The first item of a group starts it (WS_GROUP).
    virtual osl::HWND Create(const osl::RECT& rect, osl::HWND parent, int controlId, int first) = 0;
    virtual void Destroy() = 0;
    // Align codes: 0 text left of the mark, 1 right of it.
    virtual void SetAlign(int oldAlign, int newAlign) = 0;
    virtual void SetAppearance(const Ze_WString& appearance) = 0;
    virtual void SetText(const Ze_WString& text) = 0;
    virtual void SetRedraw(int on) = 0;
    virtual void SetFont(osl::HFONT font) = 0;
    virtual void Move(const osl::RECT& rect) = 0;
    virtual void Show(int on) = 0;
    virtual void Enable(int on) = 0;
    virtual void Invalidate(int erase) = 0;
    virtual void SetFocus() = 0;
    virtual void SetCheck(int on) = 0;
    virtual void InvalidateRect(osl::HWND window, const osl::RECT& rect) = 0;
    virtual osl::HWND GetHandle() const = 0;

    Ze_RadioItemData data;
};
