// The form events of a form window's own messages, shared by every window
// that shows a form: mouse buttons and moves, key downs and their sender,
// where the form's focus belongs, and the brush of the form's background.
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "ze_component.h"
#include "ze_component_tables.h"
#include "ze_componentwrapper.h"
#include "ze_context.h"
#include "ze_formwindow.h"

namespace {

// Builds the argument lists of a form's mouse and key events in a fixed order and fires them at
// the form component. Mouse events go through Ze_FireFormEvent, which can report errors, while key
// downs fire directly because the caller needs the script's answer. The focus helpers test window
// ancestry, and Ze_KeepFormFocus uses them to correct the focus handle kept in the context.
int IsHeld(int key) {
    return (osl::GetKeyState(key) & 0x8000) != 0 ? 1 : 0;
}

// The point of a mouse message, in client coordinates of the form window.
void AddPoint(Ze_VariantList& args, osl::LPARAM point) {
    // The cast to short keeps negative coordinates: a low word of 0xFFFF becomes -1, not 65535.
    args.Add(Ze_Variant(static_cast<int>(static_cast<short>(osl::LOWORD(point)))));
    args.Add(Ze_Variant(static_cast<int>(static_cast<short>(osl::HIWORD(point)))));
}

}  // namespace

// A registered component wins over the form. A child window that the container does not know gives
// null, not the form.
Ze_Component* Ze_KeyEventSender(osl::HWND formWindow, Ze_Context* container, osl::HWND keyWindow) {
    if (container == nullptr || keyWindow == nullptr)
        return nullptr;
    if (Ze_ComponentWrapper* wrapper = container->FindComponent(static_cast<const void*>(keyWindow)))
        return wrapper->GetComponent();
    return keyWindow == formWindow ? container->GetForm() : nullptr;
}

void Ze_FireFormEvent(Ze_Component* form, int eventId, Ze_VariantList* args, bool reportErrors) {
    if (form == nullptr)
        return;
    Ze_Result result = form->FireEvent(eventId, args, nullptr);
    // Only negative codes count as errors, and they reach the form's OnError only when the caller
    // asked for it.
    if (reportErrors && result.GetLastCode() < 0)
        form->FireOnError(result);
}

void Ze_FireFormMouse(Ze_Component* form, osl::UINT message, osl::LPARAM point) {
    if (form == nullptr)
        return;
    Ze_VariantList args;
    // A move passes the form object as first argument and reports errors; the button events below
    // pass the text "0" there and do not.
    if (message == osl::WM_MOUSEMOVE) {
        Ze_Variant object;
        object.SetObject(form->GetContext(), form, form);
        args.Add(object);
        AddPoint(args, point);
        Ze_FireFormEvent(form, ZE_EVENT_ONMOUSEOVER, &args, true);
        return;
    }
    args.Add(Ze_Variant(u"0"));
    AddPoint(args, point);
    if (message == osl::WM_LBUTTONUP) {
        Ze_FireFormEvent(form, ZE_EVENT_ONMOUSEUP, &args, false);
        return;
    }
    Ze_FireFormEvent(form, ZE_EVENT_ONMOUSEDOWN, &args, false);
    // The click follows the mouse-down at once and needs its own list, because it carries the
    // point alone.
    Ze_VariantList click;
    AddPoint(click, point);
    Ze_FireFormEvent(form, ZE_EVENT_ONCLICK, &click, false);
}

// Without a form the answer stays a default variant.
Ze_Variant Ze_FireFormKeyDown(Ze_Component* form, const Ze_Variant& sender, osl::WPARAM key, int alt) {
    Ze_Variant answer;
    if (form == nullptr)
        return answer;
    Ze_VariantList args;
    args.Add(sender);
    args.Add(Ze_Variant(static_cast<int>(key)));
    args.Add(Ze_Variant(IsHeld(osl::VK_SHIFT)));
    args.Add(Ze_Variant(IsHeld(osl::VK_CONTROL)));
    args.Add(Ze_Variant(alt));
    (void)form->FireEvent(ZE_EVENT_ONKEYDOWN, &args, &answer);
    return answer;
}

osl::HWND Ze_WrapperWindow(Ze_ComponentWrapper* wrapper) {
    return wrapper != nullptr ? static_cast<osl::HWND>(const_cast<void*>(wrapper->GetHandle())) : nullptr;
}

// The target itself counts as within, whereas Ze_IsInsideForm accepts only descendants of the form
// window.
bool Ze_IsWithinWindow(osl::HWND window, osl::HWND target) {
    return target != nullptr && (window == target || osl::IsChild(target, window) != 0);
}

bool Ze_IsInsideForm(osl::HWND formWindow, osl::HWND window) {
    return window != nullptr && osl::IsWindow(window) != 0 && osl::IsChild(formWindow, window) != 0;
}

// Chooses and records the window but does not move the focus; that is left to the caller.
osl::HWND Ze_KeepFormFocus(osl::HWND formWindow, Ze_Context* container) {
    if (container == nullptr)
        return nullptr;
    const osl::HWND remembered = container->GetFocusHandle();
    osl::HWND focus = remembered;
    // A remembered window that is gone or has left the form is replaced by the first tab
    // component's window, or by the first child window if there is no such component.
    if (!Ze_IsInsideForm(formWindow, focus)) {
        Ze_ComponentWrapper* first = container->GetFirstTabComponent();
        focus = first != nullptr ? Ze_WrapperWindow(first) : osl::GetWindow(formWindow, osl::GW_CHILD);
    }
    if (focus != remembered)
        container->SetFocusHandle(focus);
    return focus;
}

void Ze_FormBackground::Take(osl::COLORREF background, osl::COLORREF text) {
    // The brush test makes the first call create one even if the colour equals the initial
    // m_background.
    if (m_brush != nullptr && background == m_background)
        return;
    m_background = background;
    m_text = text;
    m_brush.reset(osl::CreateSolidBrush(background));
}
