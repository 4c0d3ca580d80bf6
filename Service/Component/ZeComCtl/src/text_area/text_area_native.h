// The window operations a text area component asks of its native part, in
// the order the component's interface lists them. The component owns the
// part through this interface and never depends on how the window is made.
#pragma once

#include "osl/types.h"
#include "ze_string.h"

class Ze_TextAreaNative {
public:
    Ze_TextAreaNative() = default;
    Ze_TextAreaNative(const Ze_TextAreaNative&) = delete;
    Ze_TextAreaNative& operator=(const Ze_TextAreaNative&) = delete;
    virtual ~Ze_TextAreaNative() = default;

    // Makes the child window as child controlId of parent; null when none.
    virtual osl::HWND Create(const osl::RECT& rect, osl::HWND parent, int controlId) = 0;
    // Alignment codes: 0 left, 1 right, 2 centre.
    virtual void SetAlign(int oldAlign, int newAlign) = 0;
    virtual void SetReadOnly(int on) = 0;
    virtual void SetHScroll(int on) = 0;
    virtual void SetVScroll(int on) = 0;
    // Takes the focus, then selects.
    virtual void SetSel(int start, int end) = 0;
    // Takes the focus; code 1 puts the caret at the end, 2 at the start,
    // and scrolls it into view.
    virtual void DoScroll(int code) = 0;
    // A negative position appends.
    virtual void InsertText(int position, const Ze_WString& text) = 0;
    // A negative count removes everything from start on.
    virtual void DeleteText(int start, int count) = 0;
    // The caret's character index in the low word, its line in the high.
    virtual int GetCaretPos() = 0;
    // Only a limit above 0 is passed on: a later 0 keeps the old limit.
    virtual void SetLimitText(int length) = 0;
};
