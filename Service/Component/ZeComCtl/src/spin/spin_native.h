// Ze_SpinWnd: what the spin component asks of its native part (the
// container with the edit and the arrows, spin_window.h).
#pragma once

#include "osl/types.h"
#include "osl/ui/window.h"
#include "ze_string.h"

class Ze_SpinWnd {
public:
    virtual ~Ze_SpinWnd() = default;

    // Builds the windows; the container's handle, or null.
    virtual osl::HWND Create(const osl::RECT& rect, osl::HWND parent, int controlId) = 0;
    virtual void MoveWindow(const osl::RECT& rect) = 0;
    virtual void MoveWindow(int x, int y, int width, int height) = 0;
    virtual void SetEditAlign(int oldAlign, int newAlign) = 0;
    // Read-only edit and disabled arrows when 1.
    virtual void SetReadOnly(int readOnly) = 0;
    virtual void ShowWindow(int visible) = 0;
    virtual void EnableWindow(int enable) = 0;
    // The edit's text as given.
    virtual void SetText(const Ze_WString& text) = 0;
    virtual void Destroy() = 0;
    // Clamps into [Min, Max], formats, stores as the component's text and
    // shows it (with separators when comma display is on).
    virtual void SetValue(double value) = 0;
    // The number the edit shows, separators removed.
    virtual double GetValue() = 0;
    virtual void SetRange(int min, int max) = 0;
    virtual void GetSel(int& start, int& end) = 0;
    virtual void SetArrowAlign(int oldAlign, int newAlign) = 0;
    virtual void ChangeFont() = 0;
};
