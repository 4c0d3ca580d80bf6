// The window operations an edit component asks of its native part, in the
// order the component's interface lists them. The component owns the part
// through this interface and never depends on how the window is made.
#pragma once

#include "osl/types.h"

class Ze_EditNative {
public:
    Ze_EditNative() = default;
    Ze_EditNative(const Ze_EditNative&) = delete;
    Ze_EditNative& operator=(const Ze_EditNative&) = delete;
    virtual ~Ze_EditNative() = default;

    // Makes the child window as child controlId of parent; null when none.
    virtual osl::HWND Create(const osl::RECT& rect, osl::HWND parent, int controlId) = 0;
    // Alignment codes: 0 left, 1 right, 2 centre.
    virtual void SetAlign(int oldAlign, int newAlign) = 0;
    virtual void SetNumber(int on) = 0;
    virtual void SetPassword(int on) = 0;
    virtual void SetUpperOnly(int on) = 0;
    virtual void SetLowerOnly(int on) = 0;
    virtual void SetReadonly(int on) = 0;
    // Only a limit above 0 is passed on: a later 0 keeps the old limit.
    virtual void SetMaxLength(int length) = 0;
    virtual void SetSel(int start, int end) = 0;
};
