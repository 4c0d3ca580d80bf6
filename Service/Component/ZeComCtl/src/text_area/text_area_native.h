// The window operations a text area component asks of its native part, in
// the order the component's interface lists them. The component owns the
// part through this interface and never depends on how the window is made.
#pragma once

#include "osl/types.h"
#include "shared/entry_native.h"
#include "ze_string.h"

class Ze_TextAreaNative : public Ze_EntryNative {
public:
    // Alignment codes: 0 left, 1 right, 2 centre.
    virtual void SetAlign(int oldAlign, int newAlign) = 0;
    virtual void SetHScroll(int on) = 0;
    virtual void SetVScroll(int on) = 0;
    // Takes the focus; code 1 puts the caret at the end, 2 at the start,
    // and scrolls it into view.
    virtual void DoScroll(int code) = 0;
    // A negative position appends.
    virtual void InsertText(int position, const Ze_WString& text) = 0;
    // A negative count removes everything from start on.
    virtual void DeleteText(int start, int count) = 0;
    // The caret's character index in the low word, its line in the high.
    virtual int GetCaretPos() = 0;
};
