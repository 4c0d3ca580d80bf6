// The window operations the calendar asks of its native part. The calendar
// owns the part through this interface from construction on and never
// depends on how the window is made.
#pragma once

#include "osl/types.h"
#include "osl/ui/window.h"
#include "ze_string.h"

class Ze_CalendarNative {
public:
    virtual ~Ze_CalendarNative() = default;

    // Makes the control as child `id` of parent; null when none was made.
    virtual osl::HWND Create(const osl::RECT& rect, osl::HWND parent, int id) = 0;
    // Sets the control's date from a value text, then stores the control's
    // date back as the calendar's value text.
    virtual void SetText(const Ze_WString& text) = 0;
    // The control's date as a value text.
    virtual void GetText(Ze_WString& text) = 0;
    virtual void SetAlign(int oldRight, int newRight) = 0;
    virtual void SetSpinStyle(int flag) = 0;
    virtual void SetDateFormat(const Ze_WString& format) = 0;
    virtual void SetBKColor(int color) = 0;
    virtual void SetMonthBkColor(int color) = 0;
    virtual void SetTextColor(int color) = 0;
    virtual void SetTitleBkColor(int color) = 0;
    virtual void SetTitleTextColor(int color) = 0;
    virtual void SetTrailingTextColor(int color) = 0;
    // A tap on the picker's drop button.
    virtual void DropDown() = 0;
    virtual void Enable(int flag) = 0;
};
