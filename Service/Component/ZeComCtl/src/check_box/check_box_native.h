// The window operations a check box component asks of its native part. The
// component owns the part through this interface and never depends on how
// the window is made.
#pragma once

#include "osl/types.h"
#include "ze_string.h"

class Ze_CheckBoxNative {
public:
    Ze_CheckBoxNative() = default;
    Ze_CheckBoxNative(const Ze_CheckBoxNative&) = delete;
    Ze_CheckBoxNative& operator=(const Ze_CheckBoxNative&) = delete;
    virtual ~Ze_CheckBoxNative() = default;

    // Makes the child window as child controlId of parent; null when none.
    virtual osl::HWND Create(const osl::RECT& rect, osl::HWND parent, int controlId) = 0;
    virtual void Enable(int on) = 0;
    // Align codes: 0 text left of the box, 1 text right of it.
    virtual void SetAlign(int oldAlign, int newAlign) = 0;
    // Rewrites the style unchanged: every appearance looks the same.
    virtual void SetAppearance(const Ze_WString& appearance) = 0;
    virtual void SetCaption(const Ze_WString& text) = 0;
    // Checks the box for 1, clears it for anything else.
    virtual void SetCheck(int value) = 0;
};
