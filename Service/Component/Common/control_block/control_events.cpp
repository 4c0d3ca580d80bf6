// The shared event rules of the control windows.
#include "control_events.h"

#include "osl/ui/messages.h"
#include "osl/ui/window.h"
#include "ze_component_tables.h"
#include "ze_context.h"

// Keeps a form's context in step with the focus of its control windows and turns pointer messages
// into component events. The context's focus handle is the shared state: entry sets it before
// OnFocus fires, and leaving clears it when the focus goes to no window or outside the form.
Ze_Result ZeControlFocusEntered(Ze_Component& component, osl::HWND window) {
    Ze_Context* context = component.GetContext();
    if (context == nullptr || context->GetFocusHandle() == window)
        return {};
    // Stored before the event fires, so an entry for the same window while the handler runs
    // returns at the check above.
    context->SetFocusHandle(window);
    return component.FireEvent(ZE_EVENT_ONFOCUS, nullptr, nullptr);
}

void ZeControlFocusLeft(Ze_Component& component, osl::HWND next) {
    Ze_Context* context = component.GetContext();
    if (context == nullptr)
        return;
    Ze_Component* form = context->GetForm();
    const auto formWindow = form != nullptr ? static_cast<osl::HWND>(const_cast<void*>(form->GetHandle())) : nullptr;
    if (next == nullptr || formWindow == nullptr || !osl::IsChild(formWindow, next))
        context->SetFocusHandle(nullptr);
}

bool ZeControlPointerEvent(Ze_Component& component, osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    switch (message) {
    case osl::WM_RBUTTONDOWN: (void)component.FireDefaultRButtonDownEvent(message, wParam, lParam); return true;
    case osl::WM_MOUSEMOVE:
        ZeControlReport(component, component.FireDefaultMouseMoveEvent(message, wParam, lParam));
        return true;
    default: return false;
    }
}

void ZeControlReport(Ze_Component& component, Ze_Result result) {
    // Zero and positive codes pass without a report.
    if (result.GetLastCode() < 0)
        component.FireOnError(result);
}
