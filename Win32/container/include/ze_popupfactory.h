// Ze_PopupFactory: how a container opens popup windows. The popup window
// class lies above the container, so the program hands a factory to its
// containers through the shell; the container reads the script's
// arguments into a Ze_PopupRequest and the factory does the rest.
#pragma once

#include "osl/types.h"
#include "ze_popupoptions.h"
#include "ze_string.h"

class Ze_ExprContext;
class Ze_PopupWindowList;
class Ze_Variant;
class Ze_Win32Container;

// What the opener fills before the popup's window exists.
struct Ze_PopupRequest {
    Ze_WString url;
    Ze_WString argument;
    // The outer size asked for (form size plus frame); -1 keeps the
    // template's.
    int outerWidth = -1;
    int outerHeight = -1;
    // -1: centred on the parent.
    int left = -1;
    int top = -1;
    Ze_PopupOptions options;
    // The opener's window when live, else the main window.
    osl::HWND parent = nullptr;
};

class Ze_PopupFactory {
public:
    virtual ~Ze_PopupFactory() = default;
    // Runs a modal popup of opener until it closes; closeValue receives its
    // container's close value.
    virtual void RunDialog(Ze_Win32Container& opener, const Ze_PopupRequest& request, Ze_Variant& closeValue) = 0;
    // Opens a modeless popup that lives in opener's popup list until its
    // window is gone; false when its window cannot be made.
    virtual bool OpenPopup(Ze_Win32Container& opener, const Ze_PopupRequest& request) = 0;
};
