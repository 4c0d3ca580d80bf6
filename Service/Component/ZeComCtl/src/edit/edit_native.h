// The window operations an edit component asks of its native part, in the
// order the component's interface lists them. The component owns the part
// through this interface and never depends on how the window is made.
#pragma once

#include "osl/types.h"
#include "shared/entry_native.h"

class Ze_EditNative : public Ze_EntryNative {
public:
    // Alignment codes: 0 left, 1 right, 2 centre.
    virtual void SetAlign(int oldAlign, int newAlign) = 0;
    virtual void SetNumber(int on) = 0;
    virtual void SetPassword(int on) = 0;
    virtual void SetUpperOnly(int on) = 0;
    virtual void SetLowerOnly(int on) = 0;
};
