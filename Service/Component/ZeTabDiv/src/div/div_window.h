// Ze_DivWindow: what the div asks of its native window. The window object
// also holds the child context of the sub-form, since that context lives
// exactly as long as the window it was made for.
#pragma once

#include "osl/types.h"
#include "subform/subform_messages.h"

class Ze_Context;

class Ze_DivWindow {
public:
    virtual ~Ze_DivWindow() = default;
    // Creates the window at rect under parent, hidden; its handle, or null.
    virtual osl::HWND Create(const osl::RECT& rect, osl::HWND parent) = 0;
    // Shows the window for 1, hides it otherwise.
    virtual void Show(int show) = 0;
    // Repaints the whole window, background included.
    virtual void Invalidate() = 0;
    // Posts WM_SUBFORM_LOAD to the window, unless one is queued already: the
    // load runs after the caller has returned. A window not created yet gets
    // nothing.
    virtual void RequestLoad() = 0;
    // Posts WM_SUBFORM_CONTENTS to the window, in the same way.
    virtual void RequestContents() = 0;
    // Places the window by the div's placement word.
    virtual void ApplyPlacement() = 0;

    virtual osl::HWND GetHandle() const = 0;
    virtual Ze_Context* GetChildContext() const = 0;
    virtual void SetChildContext(Ze_Context* child) = 0;
};
