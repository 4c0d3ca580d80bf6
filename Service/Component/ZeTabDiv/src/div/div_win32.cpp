// The div window: creation, placement, and the message map of mouse,
// timer, focus, load and activation messages.
#include "div/div_win32.h"

#include "div/div.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/messages.h"
#include "osl/ui/paint.h"
#include "osl/ui/styles.h"
#include "ze_component_tables.h"
#include "ze_context.h"

namespace {
constexpr int kOnTimer = 5;

// Pairs a placement word with the handle that SetWindowPos takes as its insert-after argument.
struct Placement {
    const char16_t* word;
    osl::HWND after;
};
// Neither SWP_NOMOVE, SWP_NOSIZE nor SWP_NOZORDER is set, so the one SetWindowPos call in
// ApplyPlacement moves, sizes, reorders and shows the window.
constexpr osl::UINT kPlaceFlags = osl::SWP_SHOWWINDOW;
}  // namespace

Ze_DivWin32::Ze_DivWin32(Ze_DivHandler& owner) : Ze_SubFormWindow(owner), m_owner(owner) {}

Ze_DivWin32::~Ze_DivWin32() = default;

// WS_VISIBLE is left out, so writing this style does not show the window. Border codes other than
// 1 add nothing here: 2, 3 and 4 get their edge from ExStyleFor. For enabled 0 and border 1 the
// result is the four base styles plus WS_DISABLED and WS_BORDER.
osl::DWORD Ze_DivWin32::StyleFor(int enabled, int borderCode) {
    osl::DWORD style = osl::WS_CHILD | osl::WS_CLIPSIBLINGS | osl::WS_CLIPCHILDREN | osl::WS_TABSTOP;
    if (enabled == 0)
        style |= osl::WS_DISABLED;
    if (borderCode == 1)
        style |= osl::WS_BORDER;
    return style;
}

osl::DWORD Ze_DivWin32::ExStyleFor(int borderCode) {
    if (borderCode == 2)
        return osl::WS_EX_DLGMODALFRAME;
    if (borderCode == 3 || borderCode == 4)
        return osl::WS_EX_CLIENTEDGE;
    return 0;
}

// The styles are written after the window exists, and Windows keeps the old frame until a
// SetWindowPos with SWP_FRAMECHANGED; the other flags of that call leave position, size and order
// alone. Null when the hidden window could not be made.
osl::HWND Ze_DivWin32::Create(const osl::RECT& rect, osl::HWND parent) {
    if (!CreateHidden(parent))
        return nullptr;
    (void)osl::SetWindowLong(m_hWnd, osl::GWL_STYLE,
                             static_cast<osl::LONG_PTR>(StyleFor(m_owner.GetEnable(), m_owner.GetBorder())));
    (void)osl::SetWindowLong(m_hWnd, osl::GWL_EXSTYLE, static_cast<osl::LONG_PTR>(ExStyleFor(m_owner.GetBorder())));
    (void)osl::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                            osl::SWP_NOSIZE | osl::SWP_NOMOVE | osl::SWP_NOZORDER | osl::SWP_FRAMECHANGED);
    (void)MoveWindow(rect, osl::TRUE);
    // Must follow the move to rect: a known placement word puts the window at the owner's own
    // rectangle instead, and one other than "normal" also shows it before any call of Show. An
    // unknown word leaves it at rect.
    ApplyPlacement();
    return m_hWnd;
}

// Only 1 shows the window; 0, 2 or a negative value hides it.
void Ze_DivWin32::Show(int show) {
    if (m_hWnd != nullptr)
        (void)ShowWindow(show == 1 ? osl::SW_SHOW : osl::SW_HIDE);
}

void Ze_DivWin32::Invalidate() {
    if (m_hWnd != nullptr)
        (void)osl::InvalidateRect(m_hWnd, nullptr, osl::TRUE);
}

void Ze_DivWin32::RequestLoad() {
    PostLoad();
}

// Only posts: the swap runs in ApplyPendingContents when the message is dispatched, so components
// of the shown sub-form outlive the handler that wrote the new contents.
void Ze_DivWin32::RequestContents() {
    if (m_hWnd != nullptr)
        (void)PostMessage(WM_SUBFORM_CONTENTS, 0, 0);
}

// "normal" moves the window to the div's rectangle; the other words also
// order it among its siblings and show it; any other word does nothing.
void Ze_DivWin32::ApplyPlacement() {
    // The handle may outlast its window, hence the IsWindow test besides the null test.
    if (m_hWnd == nullptr || osl::IsWindow(m_hWnd) == 0)
        return;
    const osl::RECT rect = m_owner.GetRect();
    const Ze_WString& word = m_owner.GetPlacement();
    if (word.CompareNoCase(u"normal") == 0) {
        (void)MoveWindow(rect, osl::TRUE);
        return;
    }
    const Placement placements[] = {{u"topmost", osl::HWND_TOPMOST},
                                    {u"top", osl::HWND_TOP},
                                    {u"notopmost", osl::HWND_NOTOPMOST},
                                    {u"bottom", osl::HWND_BOTTOM}};
    // CompareNoCase gives 0 for a match, so "TOP" finds the "top" entry. SetWindowPos wants a
    // width and a height, not edges: left 10 and right 110 give a width of 100.
    for (const Placement& placement : placements) {
        if (word.CompareNoCase(placement.word) != 0)
            continue;
        if (placement.after == osl::HWND_TOPMOST)
            (void)osl::SetWindowLong(m_hWnd, osl::GWL_EXSTYLE,
                                     osl::GetWindowLong(m_hWnd, osl::GWL_EXSTYLE) | osl::WS_EX_TOPMOST);
        (void)osl::SetWindowPos(m_hWnd, placement.after, rect.left, rect.top, rect.right - rect.left,
                                rect.bottom - rect.top, kPlaceFlags);
        return;
    }
}

bool Ze_DivWin32::Live() const {
    return m_owner.IsInit() == 0 && GetSubFormContext() != nullptr && GetSubFormContext()->GetForm() != nullptr;
}

// The focus goes on to the component of the sub-form that had it, else to
// its first tab component. OnFocus fires when the focus comes from outside
// the div.
void Ze_DivWin32::OnSetFocus(osl::HWND previous) {
    if (m_owner.GetContext() == nullptr || GetSubFormContext() == nullptr || m_owner.IsInit() != 0)
        return;
    // A focus coming from the div's own window or from a window inside its form is no entry into
    // the div, so moving between inner controls and the div does not fire OnFocus again.
    const bool fromOutside = previous != m_hWnd && !Ze_IsInsideForm(m_hWnd, previous);
    if (fromOutside)
        Ze_FireFormEvent(&m_owner, ZE_EVENT_ONFOCUS, nullptr, true);
    // SetFocus sends WM_KILLFOCUS back to this window before it returns, so OnKillFocus runs
    // inside this call with the inner control as next.
    if (osl::HWND focus = Ze_KeepFormFocus(m_hWnd, GetSubFormContext()); focus != nullptr)
        (void)osl::SetFocus(focus);
}

void Ze_DivWin32::OnKillFocus(osl::HWND next) {
    if (m_owner.GetContext() == nullptr || GetSubFormContext() == nullptr || m_owner.IsInit() != 0)
        return;
    Ze_FireFormEvent(&m_owner, ZE_EVENT_ONKILLFOCUS, nullptr, true);
    // The remembered focus is forgotten only when the focus leaves the form. Windows sends
    // WM_KILLFOCUS to the window that loses the focus, so a handle stored by Tab while an inner
    // control has the focus is not cleared here.
    if (!Ze_IsInsideForm(m_hWnd, next))
        GetSubFormContext()->SetFocusHandle(nullptr);
}

// Each case returns by itself, so HandleCommon and the dialog base see only messages not listed
// here.
osl::LRESULT Ze_DivWin32::WindowProc(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    switch (message) {
    case osl::WM_ACTIVATE:
        // The event goes to the form of the child context. An activation state of 1 or 2 fires
        // ZE_EVENT_ONACTIVATE, 0 fires ZE_EVENT_ONDEACTIVATE.
        if (GetSubFormContext() != nullptr && GetSubFormContext()->GetForm() != nullptr)
            Ze_FireFormEvent(GetSubFormContext()->GetForm(), wParam != 0 ? ZE_EVENT_ONACTIVATE : ZE_EVENT_ONDEACTIVATE,
                             nullptr, true);
        return 0;
    case osl::WM_SETFOCUS: OnSetFocus(reinterpret_cast<osl::HWND>(wParam)); return 0;
    case osl::WM_KILLFOCUS: OnKillFocus(reinterpret_cast<osl::HWND>(wParam)); return 0;
    case osl::WM_LBUTTONDOWN:
        if (Live())
            FireMouse(message, lParam);
        return 0;
    case osl::WM_LBUTTONUP:
        if (m_owner.IsInit() == 0)
            FireMouse(message, lParam);
        return 0;
    case osl::WM_MOUSEMOVE: {
        // A negative last code means the event failed, and the owner's error event is told of it.
        Ze_Result result = m_owner.FireDefaultMouseMoveEvent(message, wParam, lParam);
        if (result.GetLastCode() < 0)
            m_owner.FireOnError(result);
        return 0;
    }
    case osl::WM_PAINT: PaintSubForm(m_owner.GetEnable() != 0); return 0;
    case osl::WM_TIMER:
        if (Live()) {
            // For WM_TIMER wParam is the timer's id, which becomes the handler's single argument:
            // timer 7 calls it with 7.
            Ze_VariantList args;
            args.Add(Ze_Variant(static_cast<int>(wParam)));
            Ze_FireFormEvent(&m_owner, kOnTimer, &args, true);
        }
        return 0;
    case WM_SUBFORM_LOAD:
        // While scripts must be waited for, LoadUrl is not called in this pass.
        if (!MustWaitForScripts(message))
            (void)m_owner.LoadUrl();
        return 0;
    // No waiting test is needed here, since ApplyPendingContents asks Ze_SwapMustWait itself and
    // returns when nothing is pending.
    case WM_SUBFORM_CONTENTS: m_owner.ApplyPendingContents(); return 0;
    case WM_SUBFORM_CLOSE: m_owner.ApplySubFormClose(); return 0;
    default: break;
    }
    // Holds a result only when HandleCommon returns true; otherwise the dialog base answers.
    osl::LRESULT answer = 0;
    if (HandleCommon(message, wParam, lParam, answer))
        return answer;
    return osl::CDialog::WindowProc(message, wParam, lParam);
}
