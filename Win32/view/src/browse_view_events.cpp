// The main view's mouse, focus, move and background messages as the form's
// events. Script errors of OnMouseOver, OnFocus and OnKillFocus are reported
// through the form; the results of the other events are dropped.
#include "osl/gdi/gdi.h"
#include "osl/ui/input.h"
#include "ze_browseview.h"
#include "ze_component.h"
#include "ze_component_tables.h"
#include "ze_componentwrapper.h"
#include "ze_win32container.h"

namespace {

Ze_Variant FormObject(Ze_Component* form) {
    Ze_Variant object;
    object.SetObject(form->GetContext(), form, form);
    return object;
}

// Fires an event; an error (not a warning) is reported when asked.
void Fire(Ze_Component* form, int eventId, Ze_VariantList* args, bool reportErrors) {
    Ze_Result result = form->FireEvent(eventId, args, nullptr);
    if (reportErrors && result.GetLastCode() < 0)
        form->FireOnError(result);
}

// The point of a mouse message, in client coordinates of the view.
void AddPoint(Ze_VariantList& args, osl::LPARAM point) {
    args.Add(Ze_Variant(static_cast<int>(static_cast<short>(osl::LOWORD(point)))));
    args.Add(Ze_Variant(static_cast<int>(static_cast<short>(osl::HIWORD(point)))));
}

bool IsWithin(osl::HWND view, osl::HWND window) {
    return window != nullptr && osl::IsWindow(window) != 0 && osl::IsChild(view, window) != 0;
}

}  // namespace

void Ze_BrowseView::FireMouse(osl::UINT message, osl::LPARAM point) {
    Ze_Component* form = Form();
    if (form == nullptr)
        return;
    Ze_VariantList args;
    if (message == osl::WM_MOUSEMOVE) {
        args.Add(FormObject(form));
        AddPoint(args, point);
        Fire(form, ZE_EVENT_ONMOUSEOVER, &args, true);
        return;
    }
    args.Add(Ze_Variant(u"0"));
    AddPoint(args, point);
    if (message == osl::WM_LBUTTONUP) {
        Fire(form, ZE_EVENT_ONMOUSEUP, &args, false);
        return;
    }
    Fire(form, ZE_EVENT_ONMOUSEDOWN, &args, false);
    Ze_VariantList click;
    AddPoint(click, point);
    Fire(form, ZE_EVENT_ONCLICK, &click, false);
}

bool Ze_BrowseView::EraseBackground(osl::HDC hdc) {
    Ze_Component* form = Form();
    if (form == nullptr || hdc == nullptr)
        return false;
    TakeBackground(static_cast<osl::COLORREF>(form->GetRealBKColor()),
                   static_cast<osl::COLORREF>(form->GetRealColor()));
    osl::RECT client{};
    GetClientRect(&client);
    (void)osl::FillRect(hdc, &client, m_brush.get());
    return true;
}

// The form hears OnFocus; the container's focus window is kept inside the
// view: the first tab component's, else the view's first child. The
// keyboard focus itself stays where it is.
void Ze_BrowseView::OnViewSetFocus() {
    Ze_Win32Container* container = Container();
    Ze_Component* form = Form();
    if (form == nullptr)
        return;
    Fire(form, ZE_EVENT_ONFOCUS, nullptr, true);
    const osl::HWND remembered = container->GetFocusHandle();
    osl::HWND focus = remembered;
    if (!IsWithin(m_hWnd, focus)) {
        Ze_ComponentWrapper* first = container->GetFirstTabComponent();
        focus = first != nullptr ? static_cast<osl::HWND>(const_cast<void*>(first->GetHandle()))
                                 : osl::GetWindow(m_hWnd, osl::GW_CHILD);
    }
    if (focus != remembered)
        container->SetFocusHandle(focus);
}

void Ze_BrowseView::OnViewKillFocus(osl::HWND gaining) {
    Ze_Win32Container* container = Container();
    Ze_Component* form = Form();
    if (form == nullptr || IsWithin(m_hWnd, gaining))
        return;
    container->SetFocusHandle(nullptr);
    Fire(form, ZE_EVENT_ONKILLFOCUS, nullptr, true);
}

void Ze_BrowseView::OnViewMove() {
    Ze_Component* form = Form();
    if (m_started != 1 || form == nullptr)
        return;
    osl::RECT screen{};
    GetWindowRect(&screen);
    Ze_VariantList args;
    args.Add(Ze_Variant(static_cast<int>(screen.left)));
    args.Add(Ze_Variant(static_cast<int>(screen.top)));
    Fire(form, ZE_EVENT_ONMOVE, &args, false);
}
