// What the progress bar needs of a status bar: its window, where a pane lies
// and the pane's text. The main frame's status bar implements it.
#pragma once

#include "osl/ui/window.h"
#include "ze_string.h"

class Ze_StatusPanes {
public:
    virtual ~Ze_StatusPanes() = default;
    // The status bar's window (the progress control's parent), or null.
    virtual osl::HWND GetSafeHwnd() const = 0;
    // The pane's rectangle in the status bar's client coordinates.
    virtual bool GetItemRect(int pane, osl::RECT* rect) const = 0;
    virtual Ze_WString GetPaneText(int pane) const = 0;
    // `update`: the pane is repainted at once.
    virtual void SetPaneText(int pane, const Ze_WString& text, bool update) = 0;
};
