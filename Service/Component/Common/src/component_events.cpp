// Firing events to the context's script, reporting errors, and the default
// key and mouse events that bubble from a control up to its form.
#include "component_internal.h"
#include "component_window.h"
#include "ze_component.h"
#include "ze_component_codes.h"
#include "ze_context.h"
#include "ze_platformglobal.h"
#include "ze_sendmsg.h"

// A withdrawn sub-form host still passes events on to its sub-form, which
// refuses all but the unload it owes.
Ze_Result Ze_Component::FireEvent(int eventId, Ze_VariantList* args, Ze_Variant* ret) {
    // Both cases answer with an empty result and leave ret untouched, so a caller cannot tell a
    // held-back event from one whose script ran without error.
    if (m_init != 0 || (m_withdrawn && m_style != ZE_COMSTYLE_CONTAINER))
        return {};
    // With no context there is nobody to receive the event; the bare code -1 carries no message,
    // unlike the two failures below.
    if (m_context == nullptr)
        return Ze_Result(-1);
    Ze_Result result;
    if (m_id.IsEmpty()) {
        result.AddMsg(ze_ErrComponentIdNull);
        result.AddMsg(ze_ErrFireEvent, m_id, Ze_WString::FromInteger(eventId));
        return result;
    }
    // FindEvent gives the row in m_events, not the id. The same row picks the name and the slot in
    // m_handlerIndex, so an id found at row 2 uses m_events[2].name and m_handlerIndex[2].
    const int row = FindEvent(eventId);
    if (row < 0) {
        const Ze_WString idText = Ze_WString::FromInteger(eventId);
        result.AddMsg(ze_ErrNoEvent, m_id, idText);
        result.AddMsg(ze_ErrFireEvent, m_id, idText);
        return result;
    }
    ZE_SENDMSG message;
    message.eventId = eventId;
    message.args = args;
    // A failed path lookup does not stop the event; the message then goes out with contextPath as
    // it was constructed.
    Ze_WString path;
    if (m_context->GetContextPath(path).GetLastCode() == 0)
        message.contextPath = path;
    message.sender.SetObject(m_context, this, this);
    message.eventName = m_events[row].name;
    // The slot holds a position in m_args, whose string there is the handler's function name. A
    // missing slot, -1 or a position past the end leaves functionName unset, and the message is
    // sent all the same.
    const int handler =
        row < static_cast<int>(m_handlerIndex.size()) ? m_handlerIndex[static_cast<std::size_t>(row)] : -1;
    if (handler >= 0 && handler < m_args.Count())
        message.functionName = m_args.Str(handler);
    // The sender keeps m_context even when a container style sends the message to a different
    // context.
    Ze_Context* receiver = m_style == ZE_COMSTYLE_CONTAINER ? GetSelfContainer() : m_context;
    if (receiver != nullptr)
        result = receiver->FireEvent(&message);
    // The answer is copied after a failed or skipped delivery too, so ret then holds whatever the
    // message carried.
    if (ret != nullptr)
        *ret = message.returnValue;
    return result;
}

// A withdrawn component is gone to its form: what its window still does
// until it is freed (a dropped list closed as it is destroyed, after its
// form's datasets went) reports nothing, as it fires nothing.
void Ze_Component::FireOnError(Ze_Result& result) {
    // m_init is not tested here, so unlike events, errors raised while initialising are still
    // reported. A result whose last code is ze_ErrorReportSkipped is dropped.
    if (m_context == nullptr || m_withdrawn || result.GetLastCode() == ze_ErrorReportSkipped)
        return;
    m_context->FireOnError(m_id, result);
}

void Ze_Component::RButtonDown(unsigned flags, osl::POINT point) {
    if (GetPlatformGlobalMng()->IsRealMode() != 0 || m_context == nullptr)
        return;
    Ze_Context* windowContext = m_context->GetWindowContext();
    if (windowContext != nullptr)
        (void)windowContext->Reserved40(this, flags, point);
}

// The overloads taking a raw window message hand it to the window wrapper, or give an empty result
// without one. The Ze_Variant overloads further down fire the script event and do the bubbling.
Ze_Result Ze_Component::FireDefaultKeyDownEvent(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    return m_window != nullptr ? m_window->FireDefaultKeyDown(message, wParam, lParam) : Ze_Result();
}

Ze_Result Ze_Component::FireDefaultRButtonDownEvent(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    return m_window != nullptr ? m_window->FireDefaultRButtonDown(message, wParam, lParam) : Ze_Result();
}

Ze_Result Ze_Component::FireDefaultMouseMoveEvent(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    return m_window != nullptr ? m_window->FireDefaultMouseMove(message, wParam, lParam) : Ze_Result();
}

Ze_Result Ze_Component::FireDefaultMouseLeaveEvent(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    return m_window != nullptr ? m_window->FireDefaultMouseLeave(message, wParam, lParam) : Ze_Result();
}

// IsContextForm is nonzero only with a context present, which is why m_context can be used right
// after it. Without a context GetContextForm gives null, and bubbling stops as well.
Ze_Component* Ze_Component::BubbleTarget() const {
    if (IsContextForm() != 0 && m_context->IsHostedChild() == 0)
        return nullptr;
    Ze_Component* form = GetContextForm();
    // A hosted child's form would hand the event to itself: it stops here.
    return form == this ? nullptr : form;
}

// Fires the event with sender, x and y in that order, then repeats it on the form through handOn
// unless the script marked it handled. Sender and point are passed on unchanged, so the form's
// script sees the control that was hit first and the point as that control got it.
Ze_Result Ze_Component::FireSenderPointEvent(int eventId, Ze_Variant& sender, osl::POINT& point,
                                             SenderPointHandOn handOn) {
    Ze_VariantList args;
    args.Add(sender);
    args.Add(Ze_Variant(static_cast<int>(point.x)));
    args.Add(Ze_Variant(static_cast<int>(point.y)));
    Ze_Variant ret;
    const Ze_Result result = FireEvent(eventId, &args, &ret);
    Ze_Component* next = ZeComponentEventHandled(ret) ? nullptr : BubbleTarget();
    // The form's result is discarded: the caller learns only how this component's own event went.
    if (next != nullptr)
        (void)(next->*handOn)(sender, point);
    return result;
}

// Passing this same function as handOn makes the form run the full sequence in its turn. The chain
// ends at a component that is its own context's form, since BubbleTarget gives null there.
Ze_Result Ze_Component::FireDefaultRButtonDownEvent(Ze_Variant& sender, osl::POINT& point) {
    return FireSenderPointEvent(ZE_EVENT_ONRBUTTONDOWN, sender, point, &Ze_Component::FireDefaultRButtonDownEvent);
}

Ze_Result Ze_Component::FireDefaultMouseMoveEvent(Ze_Variant& sender, osl::POINT& point) {
    return FireSenderPointEvent(ZE_EVENT_ONMOUSEOVER, sender, point, &Ze_Component::FireDefaultMouseMoveEvent);
}

// There is no point to pass, so the steps of FireSenderPointEvent are repeated here with the
// sender as the single argument.
Ze_Result Ze_Component::FireDefaultMouseLeaveEvent(Ze_Variant& sender) {
    Ze_VariantList args;
    args.Add(sender);
    Ze_Variant ret;
    const Ze_Result result = FireEvent(ZE_EVENT_ONMOUSEOUT, &args, &ret);
    Ze_Component* next = ZeComponentEventHandled(ret) ? nullptr : BubbleTarget();
    if (next != nullptr)
        (void)next->FireDefaultMouseLeaveEvent(sender);
    return result;
}
