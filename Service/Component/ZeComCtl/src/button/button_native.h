// The window operations a button component asks of its native part. The
// component owns the part through this interface, so the component's code
// never depends on how the window is made or subclassed.
#pragma once

#include "osl/gdi/gdi_defs.h"
#include "osl/types.h"
#include "ze_string.h"

class Ze_ButtonNative {
public:
    Ze_ButtonNative() = default;
    Ze_ButtonNative(const Ze_ButtonNative&) = delete;
    Ze_ButtonNative& operator=(const Ze_ButtonNative&) = delete;
    virtual ~Ze_ButtonNative() = default;

    // Makes the child window as child controlId of parent; null when none.
    virtual osl::HWND Create(const osl::RECT& rect, osl::HWND parent, int controlId) = 0;
    // Only forgets any cursor: buttons keep the system cursor.
    virtual void SetCursorName(const Ze_WString& cursor) = 0;
    virtual void DestroyControl() = 0;
    // Kept for the script methods BeginPaint and EndPaint; they do nothing.
    virtual void BeginPaint(short flag) = 0;
    virtual void EndPaint(short flag) = 0;
};
