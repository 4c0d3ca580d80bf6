// What every window that shows a form shares (the main view, the popup
// windows, the form runner and the sub-form hosts of the plug-ins):
// reflection sends a control's notification back to the control as the
// message number + 0x2000; forwarding offers key and mouse messages to the
// focused control first as WM_FORWARDMSG; the form events of a form
// window's own mouse, key and focus messages, where the form's focus
// belongs, and the brush of its background.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "osl/gdi/gdi.h"
#include "osl/ui/messages.h"
#include "osl/ui/window.h"
#include "ze_variant.h"

class Ze_Component;
class Ze_ComponentWrapper;
class Ze_Context;
class Ze_VariantList;

// The control window a notification to formWindow goes back to; null when
// the message is not reflected (a menu WM_COMMAND, a missing or dead
// control window).
osl::HWND Ze_ReflectionTarget(osl::HWND formWindow, osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam);
// Reflects a notification: true, with the control's answer in answer, when
// it went back to a control.
bool Ze_ReflectNotification(osl::HWND formWindow, osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam,
                            osl::LRESULT& answer);

// Offers a key or mouse message to the control of formWindow that holds
// the focus (its direct child); true when the control consumed it. Other
// messages, and a focus on formWindow itself or outside it, are not
// offered.
bool Ze_ForwardToFocus(osl::HWND formWindow, const osl::MSG& message);
// The program loop's first look at a queued message: WM_FORWARDMSG goes to
// the message's own window, then to each parent in turn, until one answers
// non-zero (true: consumed) or lastWindow has been asked or the chain ends.
// So a control inside a form takes its keys before the form's key rules.
bool Ze_ForwardUpParents(const osl::MSG& message, osl::HWND lastWindow);

// The component a key message of keyWindow comes from: the component whose
// window it is, else the form when keyWindow is formWindow itself; null.
Ze_Component* Ze_KeyEventSender(osl::HWND formWindow, Ze_Context* container, osl::HWND keyWindow);

// Fires an event of form; an error (not a warning) is reported through the
// form when reportErrors is set, other results are dropped.
void Ze_FireFormEvent(Ze_Component* form, int eventId, Ze_VariantList* args, bool reportErrors);
// The form's events of a left button or a move over the form window itself:
// OnMouseDown ("0", x, y) then OnClick (x, y), OnMouseUp ("0", x, y), or
// OnMouseOver (the form, x, y) with its errors reported. Null form: nothing.
void Ze_FireFormMouse(Ze_Component* form, osl::UINT message, osl::LPARAM point);
// OnKeyDown with (sender, key, Shift held, Ctrl held, alt); Shift and Ctrl
// read from the current key state. The handler's answer (empty without
// form or handler).
Ze_Variant Ze_FireFormKeyDown(Ze_Component* form, const Ze_Variant& sender, osl::WPARAM key, int alt);
// The window of a component wrapper; null for none.
osl::HWND Ze_WrapperWindow(Ze_ComponentWrapper* wrapper);
// window is target itself or lies inside it; false for a null target.
bool Ze_IsWithinWindow(osl::HWND window, osl::HWND target);
// The direct child of formWindow that holds window (window itself when it
// is one, or when it lies outside formWindow).
osl::HWND Ze_DirectChildOf(osl::HWND formWindow, osl::HWND window);
// window is formWindow's live descendant.
bool Ze_IsInsideForm(osl::HWND formWindow, osl::HWND window);
// The window the form's focus belongs in: the container's remembered one
// while it lies inside formWindow, else the first tab component's, else
// formWindow's first child; the container is told when that changes it.
osl::HWND Ze_KeepFormFocus(osl::HWND formWindow, Ze_Context* container);

// The solid brush of a form's background colour, remade only when that
// colour changes; the text colour is kept beside it.
class Ze_FormBackground {
public:
    void Take(osl::COLORREF background, osl::COLORREF text);
    osl::HBRUSH Brush() const noexcept { return m_brush.get(); }
    osl::COLORREF Background() const noexcept { return m_background; }
    osl::COLORREF Text() const noexcept { return m_text; }

private:
    struct BrushDeleter {
        void operator()(osl::HBRUSH brush) const noexcept { (void)osl::DeleteObject(brush); }
    };
    osl::COLORREF m_background = static_cast<osl::COLORREF>(-1);
    osl::COLORREF m_text = static_cast<osl::COLORREF>(-1);
    std::unique_ptr<std::remove_pointer_t<osl::HBRUSH>, BrushDeleter> m_brush;
};
