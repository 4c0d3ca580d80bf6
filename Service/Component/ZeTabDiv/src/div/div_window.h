// Ze_DivWindow: what the div asks of its native window. The window object
// also holds the child context of the sub-form, since that context lives
// exactly as long as the window it was made for.
#pragma once

#include "osl/types.h"

class Ze_Context;

// Posted to the div window to load the sub-form from the div's Url.
inline constexpr osl::UINT WM_SUBFORM_LOAD = 0x0400 + 100;
// Posted to the div window to swap in the sub-form of new contents.
inline constexpr osl::UINT WM_SUBFORM_CONTENTS = 0x0400 + 101;

class Ze_DivWindow {
public:
    virtual ~Ze_DivWindow() = default;
    // Creates the window at rect under parent, hidden; its handle, or null.
    virtual osl::HWND Create(const osl::RECT& rect, osl::HWND parent) = 0;
    // Shows the window for 1, hides it otherwise.
    virtual void Show(int show) = 0;
    // Repaints the whole window, background included.
    virtual void Invalidate() = 0;
    // Posts WM_SUBFORM_LOAD to the window: the load runs after the caller
    // has returned. A window not created yet gets nothing.
    virtual void RequestLoad() = 0;
    // Posts WM_SUBFORM_CONTENTS to the window, in the same way.
    virtual void RequestContents() = 0;
    // Places the window by the div's placement word.
    virtual void ApplyPlacement() = 0;

    virtual osl::HWND GetHandle() const = 0;
    virtual Ze_Context* GetChildContext() const = 0;
    virtual void SetChildContext(Ze_Context* child) = 0;
};
