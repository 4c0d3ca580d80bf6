// The keyboard rules of the program's form windows: the main view, the
// popup windows and the form runner. They give Return to the default
// button, Escape to the escape button after stopping every request, and
// wrap Tab around the form's tab components; reflection, forwarding and
// the form events lie in ze_formwindow.h, which plug-ins share.
#pragma once

#include <functional>

#include "osl/ui/messages.h"
#include "osl/ui/window.h"
#include "ze_formwindow.h"

// The pre-translation of one form window: it remembers the Alt key and the
// window of the last key message between messages.
class Ze_FormKeys {
public:
    enum class Outcome {
        // The rules or the focused control took the message.
        Consumed,
        // The message is left to the window untouched (system keys, Tab
        // without controls or with Ctrl held).
        Declined,
        // Return, Escape or Tab that nothing took: the window must not
        // treat it as a dialog key.
        KeyNotTaken,
        // Any other message the focused control did not take.
        NotTaken,
    };

    // stopRequests is the main window's stop command: it stops every
    // request of the application.
    explicit Ze_FormKeys(std::function<void()> stopRequests) : m_stopRequests(std::move(stopRequests)) {}

    // The rules for a message about to be dispatched to formWindow or a
    // window inside it; container may be null.
    Outcome PreTranslate(osl::HWND formWindow, Ze_Context* container, const osl::MSG& message);

    int IsAltDown() const noexcept { return m_alt; }
    osl::HWND GetKeyWindow() const noexcept { return m_keyWindow; }

private:
    Outcome Tail(osl::HWND formWindow, const osl::MSG& message, Outcome notTaken) const;
    Outcome Tab(osl::HWND formWindow, Ze_Context* container, const osl::MSG& message) const;
    void FireMiddleButton(Ze_Context* container, const osl::MSG& message) const;

    std::function<void()> m_stopRequests;
    int m_alt = 0;
    osl::HWND m_keyWindow = nullptr;
};
