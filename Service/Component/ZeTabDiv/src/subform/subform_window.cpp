// A sub-form window's creation from its template, its painting and the
// messages every sub-form window answers alike. The key rules lie in
// subform_keys.cpp.
#include "subform/subform_window.h"

#include "osl/gdi/gdi.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "osl/ui/paint.h"
#include "osl/ui/styles.h"
#include "subform/subform_contents.h"
#include "subform/subform_messages.h"
#include "ze_component.h"
#include "ze_component_tables.h"
#include "ze_context.h"

namespace {
constexpr osl::UINT kTemplateId = 1000;

// A child dialog without controls: 45 by 40 dialog units in "System" 10.
osl::DialogTemplate SubFormTemplate() {
    osl::DialogTemplate dialog;
    dialog.id = kTemplateId;
    // WS_VISIBLE is left out of the style, so the dialog does not appear on its own when it is
    // made.
    dialog.style = osl::WS_CHILD;
    dialog.size = osl::SIZE{45, 40};
    dialog.fontName = u"System";
    dialog.fontPoints = 10;
    return dialog;
}

// Each half of the packed point goes through short to keep its sign: a low word of 0xFFFB becomes
// -5, not 65531, for a point left of or above the client area.
void AddPoint(Ze_VariantList& args, osl::LPARAM point) {
    args.Add(Ze_Variant(static_cast<int>(static_cast<short>(osl::LOWORD(point)))));
    args.Add(Ze_Variant(static_cast<int>(static_cast<short>(osl::HIWORD(point)))));
}
}  // namespace

// The host is kept by reference, so it must outlive this window.
Ze_SubFormWindow::Ze_SubFormWindow(Ze_Component& host) : osl::CDialog(SubFormTemplate(), nullptr), m_host(host) {}

Ze_SubFormWindow::~Ze_SubFormWindow() = default;

bool Ze_SubFormWindow::CreateHidden(osl::HWND parent) {
    if (CreateChild(parent) == osl::FALSE)
        return false;
    (void)ShowWindow(osl::SW_HIDE);
    return true;
}

void Ze_SubFormWindow::PaintSubForm(bool enabled) {
    osl::PAINTSTRUCT paint{};
    // Once a device context is obtained, the method must run on to EndPaint, which closes the
    // paint cycle; only the null case may return early.
    osl::HDC hdc = osl::BeginPaint(m_hWnd, &paint);
    if (hdc == nullptr)
        return;
    osl::RECT client{};
    (void)osl::GetClientRect(m_hWnd, &client);
    const auto background =
        static_cast<osl::COLORREF>(enabled ? m_host.GetRealBKColor() : m_host.GetRealDisableBKColor());
    const auto text = static_cast<osl::COLORREF>(enabled ? m_host.GetRealColor() : m_host.GetRealDisableColor());
    m_background.Take(background, text);
    (void)osl::SetBkColor(hdc, background);
    (void)osl::SetTextColor(hdc, text);
    (void)osl::FillRect(hdc, &client, m_background.Brush());
    // The windowless components are drawn after the fill, which would otherwise cover them. Until
    // SetSubFormContext has given a context, only the background is painted.
    if (m_child != nullptr && m_child->IsHaveChild() != 0)
        m_child->DrawComponents(hdc, 0, 0);
    (void)osl::EndPaint(m_hWnd, &paint);
}

void Ze_SubFormWindow::FireMouse(osl::UINT message, osl::LPARAM point) {
    Ze_VariantList args;
    args.Add(Ze_Variant(u"0"));
    AddPoint(args, point);
    if (message == osl::WM_LBUTTONUP) {
        Ze_FireFormEvent(&m_host, ZE_EVENT_ONMOUSEUP, &args, true);
        return;
    }
    Ze_FireFormEvent(&m_host, ZE_EVENT_ONMOUSEDOWN, &args, false);
    // OnClick takes the coordinates alone, so it needs a list without the leading "0". A press at
    // (12, 7) fires OnMouseDown("0", 12, 7), then OnClick(12, 7); the release fires only
    // OnMouseUp.
    Ze_VariantList click;
    AddPoint(click, point);
    Ze_FireFormEvent(&m_host, ZE_EVENT_ONCLICK, &click, true);
}

void Ze_SubFormWindow::PostLoad() {
    if (m_hWnd == nullptr)
        return;
    if (osl::IsMessagePosted(m_hWnd, WM_SUBFORM_LOAD) != 0)
        return;
    (void)PostMessage(WM_SUBFORM_LOAD, 0, 0);
}

bool Ze_SubFormWindow::MustWaitForScripts(osl::UINT message) {
    return Ze_SwapMustWait(m_child, m_hWnd, message);
}

// The answer counts only when true is returned. A WM_FORWARDMSG with a zero lParam is still taken,
// with answer 0. DLGC_WANTALLKEYS makes the dialog manager deliver Tab, Return and Escape here as
// WM_KEYDOWN instead of acting on them itself.
bool Ze_SubFormWindow::HandleCommon(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam, osl::LRESULT& answer) {
    switch (message) {
    case osl::WM_KEYDOWN: answer = OnKeyDown(wParam, lParam); return true;
    case osl::WM_GETDLGCODE: answer = osl::DLGC_WANTALLKEYS; return true;
    case osl::WM_FORWARDMSG:
        answer = lParam != 0 && PreTranslate(*reinterpret_cast<const osl::MSG*>(lParam)) ? 1 : 0;
        return true;
    default: return Ze_ReflectNotification(m_hWnd, message, wParam, lParam, answer);
    }
}
