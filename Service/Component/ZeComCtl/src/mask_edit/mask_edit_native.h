// The window operations a mask edit component asks of its native part, in
// the order the component's interface lists them. The component owns the
// part through this interface and never depends on how the window is made.
#pragma once

#include "osl/types.h"
#include "shared/entry_native.h"
#include "ze_string.h"

class Ze_MaskEditNative : public Ze_EntryNative {
public:
    // Shows `text`; it becomes the component's text and its display text.
    virtual void SetText(const Ze_WString& text) = 0;
};
