// The window operations a mask edit component asks of its native part, in
// the order the component's interface lists them. The component owns the
// part through this interface and never depends on how the window is made.
#pragma once

#include "osl/types.h"
#include "ze_string.h"

class Ze_MaskEditNative {
public:
    Ze_MaskEditNative() = default;
    Ze_MaskEditNative(const Ze_MaskEditNative&) = delete;
    Ze_MaskEditNative& operator=(const Ze_MaskEditNative&) = delete;
    virtual ~Ze_MaskEditNative() = default;

    // Makes the child window as child controlId of parent; null when none.
    virtual osl::HWND Create(const osl::RECT& rect, osl::HWND parent, int controlId) = 0;
    virtual void SetReadOnly(int on) = 0;
    // Shows `text`; it becomes the component's text and its display text.
    virtual void SetText(const Ze_WString& text) = 0;
    // Number mode: room for `digits` digits and their separators.
    virtual void SetLimitText(int digits) = 0;
    // Takes the focus and selects [start, end).
    virtual void SetSel(int start, int end) = 0;
};
