// Ze_ControlSubclass: the subclass every native control window of a
// component plug-in puts over its system class. The window's user data
// points back here, messages go to the control's OnMessage, and the class's
// own procedure is put back when the window ends or the control lets go.
// The pointer and key messages every control answers alike are handled
// here too.
#pragma once

#include "osl/ui/window.h"

class Ze_Component;

class Ze_ControlSubclass {
public:
    Ze_ControlSubclass() = default;
    Ze_ControlSubclass(const Ze_ControlSubclass&) = delete;
    Ze_ControlSubclass& operator=(const Ze_ControlSubclass&) = delete;

    osl::HWND GetHandle() const noexcept { return m_window; }

protected:
    // The derived control lets go in its own destructor (Unsubclass), while
    // its OnMessage still exists.
    ~Ze_ControlSubclass() = default;

    // Routes window's messages to OnMessage; window becomes the handle.
    void Subclass(osl::HWND window);
    // Puts the class's procedure back and forgets the window.
    void Unsubclass();
    // The system class's own handling of a message.
    osl::LRESULT CallSystem(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam);
    // What a message the control leaves alone gets: a reflected notification
    // is answered as the message it was before reflection, anything else by
    // the system class.
    osl::LRESULT CallDefault(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam);
    // WM_RBUTTONDOWN and WM_MOUSEMOVE: the system class first, then, when
    // `fire`, the component's pointer events.
    osl::LRESULT OnPointerMessage(Ze_Component& component, bool fire, osl::UINT message, osl::WPARAM wParam,
                                  osl::LPARAM lParam);
    // WM_KEYDOWN: the system class first, then, when `fire`, OnKeyDown,
    // whose outcome is not reported.
    osl::LRESULT OnKeyDownMessage(Ze_Component& component, bool fire, osl::UINT message, osl::WPARAM wParam,
                                  osl::LPARAM lParam);
    // WM_SYSKEYDOWN and WM_SYSKEYUP: the component follows the Alt key (when
    // `track`), then the system class answers.
    osl::LRESULT OnAltKeyMessage(Ze_Component& component, bool track, osl::UINT message, osl::WPARAM wParam,
                                 osl::LPARAM lParam);
    // WM_GETDLGCODE: the system class's answer, with every key wanted.
    osl::LRESULT WantAllKeys(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam);
    virtual osl::LRESULT OnMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) = 0;

    osl::HWND m_window = nullptr;

private:
    static osl::LRESULT SubclassProc(osl::HWND window, osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam);

    osl::WNDPROC m_systemProc = nullptr;
};
