// The list box window: creation with the border of the component, the
// list operations, the message map, picks and double taps, the horizontal
// extent and the colours.
#include "listbox/listbox_window.h"

#include "control_events.h"
#include "listbox/listbox.h"
#include "osl/controls/controls.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "osl/ui/paint.h"
#include "osl/ui/styles.h"
#include "shared/child_window.h"
#include "shared/item_window.h"
#include "ze_component_codes.h"

namespace {
// Border codes of the component base.
enum BorderCode : int { kNone = 0, kRaised = 2, kSunken = 3 };
// Added to the measured text width before it is compared with the scroll range: a text 120 pixels
// wide asks for 123.
constexpr int kExtentMargin = 3;
}  // namespace

Ze_ListBoxWin32::~Ze_ListBoxWin32() {
    // Detaches while this class's OnMessage and members still exist; in a base destructor the
    // override could no longer be reached.
    Unsubclass();
}

osl::HWND Ze_ListBoxWin32::Create(const osl::RECT& rect, osl::HWND parent, int controlId) {
    // LBS_NOTIFY is what makes the system send the LBN_SELCHANGE and LBN_DBLCLK codes that OnPick
    // depends on. LBS_SORT affects LB_ADDSTRING but not LB_INSERTSTRING, which is why AddString
    // uses the latter.
    osl::DWORD style = osl::WS_CHILD | osl::WS_CLIPSIBLINGS | osl::WS_CLIPCHILDREN | osl::WS_BORDER | osl::WS_VSCROLL |
                       osl::WS_HSCROLL | osl::WS_TABSTOP | osl::LBS_NOINTEGRALHEIGHT | osl::LBS_SORT | osl::LBS_NOTIFY;
    if (m_list->GetEnable() == 0)
        style |= osl::WS_DISABLED;
    osl::DWORD exStyle = 0;
    // Raised and sunken borders add an extended style and keep WS_BORDER, kNone removes it, and
    // any other code, such as 1, leaves the plain line.
    switch (m_list->GetBorder()) {
    case kNone: style &= ~osl::WS_BORDER; break;
    case kRaised: exStyle = osl::WS_EX_DLGMODALFRAME; break;
    case kSunken: exStyle = osl::WS_EX_CLIENTEDGE; break;
    default: break;
    }
    m_window = ZeCreateChildWindow(osl::WC_LISTBOX, style, exStyle, rect, parent, controlId);
    if (m_window == nullptr)
        return nullptr;
    // Subclassing needs an existing window, so messages sent during creation do not pass through
    // OnMessage.
    Subclass(m_window);
    return m_window;
}

int Ze_ListBoxWin32::GetCurSel() {
    // LB_GETCURSEL answers LB_ERR, which is -1, when nothing is selected, so a missing window and
    // a missing selection look the same to callers.
    return m_window != nullptr ? static_cast<int>(osl::SendMessage(m_window, osl::LB_GETCURSEL, 0, 0)) : -1;
}

void Ze_ListBoxWin32::SetCurSel(int index) {
    // An index of -1 clears the selection.
    if (m_window != nullptr)
        osl::SendMessage(m_window, osl::LB_SETCURSEL, static_cast<osl::WPARAM>(index), 0);
}

void Ze_ListBoxWin32::ResetContent() {
    if (m_window != nullptr)
        osl::SendMessage(m_window, osl::LB_RESETCONTENT, 0, 0);
}

void Ze_ListBoxWin32::AddString(const Ze_WString& text) {
    if (m_window == nullptr)
        return;
    // The count is the position just past the last item: with three items, 0 to 2, the new one
    // goes in at 3. The message comes back through OnMessage, which widens the scroll range.
    const osl::LRESULT count = osl::SendMessage(m_window, osl::LB_GETCOUNT, 0, 0);
    osl::SendMessage(m_window, osl::LB_INSERTSTRING, static_cast<osl::WPARAM>(count),
                     reinterpret_cast<osl::LPARAM>(static_cast<const char16_t*>(text)));
}

void Ze_ListBoxWin32::SetRedraw(int on) {
    if (m_window != nullptr)
        osl::SendMessage(m_window, osl::WM_SETREDRAW, on != 0 ? 1 : 0, 0);
}

void Ze_ListBoxWin32::Report(Ze_Result result) {
    if (result.GetLastCode() != 0)
        m_list->FireOnError(result);
}

osl::LRESULT Ze_ListBoxWin32::OnMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    const bool live = m_list->IsInit() == 0;
    // The focus rules and events need a context as well as a finished initialisation; without
    // both, focus messages go straight to the system.
    const bool focusRules = live && m_list->GetContext() != nullptr;
    switch (message) {
    case osl::WM_FORWARDMSG: return 0;
    case osl::WM_SETFOCUS:
        if (focusRules)
            Report(ZeControlFocusEntered(*m_list, m_window));
        return CallSystem(message, wParam, lParam);
    case osl::WM_KILLFOCUS:
        if (focusRules) {
            Report(m_list->FireEvent(ZE_EVENT_ONKILLFOCUS, nullptr, nullptr));
            // For WM_KILLFOCUS wParam is the window that takes the focus, and it may be null. The
            // script's event runs before the shared focus handling.
            ZeControlFocusLeft(*m_list, reinterpret_cast<osl::HWND>(wParam));
        }
        return CallSystem(message, wParam, lParam);
    case osl::WM_KEYDOWN: return OnKeyDownMessage(*m_list, live, message, wParam, lParam);
    case osl::WM_RBUTTONDOWN: {
        // The system handles the press first, so the event's handler meets the list as the press
        // left it. The event's own result does not alter the answer.
        const osl::LRESULT answer = CallSystem(message, wParam, lParam);
        (void)m_list->FireDefaultRButtonDownEvent(message, wParam, lParam);
        return answer;
    }
    case osl::OCM_CTLCOLORLISTBOX:
        (void)CallDefault(message, wParam, lParam);
        // The default handling runs for its effects only; the answer given to the system is the
        // one from OnColor. wParam carries the device context.
        return OnColor(reinterpret_cast<osl::HDC>(wParam));
    case osl::OCM_COMMAND:
        if (osl::HIWORD(wParam) == osl::LBN_SELCHANGE)
            return OnPick(false);
        if (osl::HIWORD(wParam) == osl::LBN_DBLCLK)
            return OnPick(true);
        break;
    case osl::LB_INSERTSTRING: {
        // The item goes in first, and the scroll range grows only when it was really stored, so a
        // refused text leaves no extra width.
        const osl::LRESULT answer = CallSystem(message, wParam, lParam);
        if (answer != osl::LB_ERR && answer != osl::LB_ERRSPACE)
            WidenExtent(reinterpret_cast<const char16_t*>(lParam));
        return answer;
    }
    case osl::LB_RESETCONTENT: {
        const osl::LRESULT answer = CallSystem(message, wParam, lParam);
        // WidenExtent only ever grows the range, so without this reset the width of removed items
        // would remain.
        osl::SendMessage(m_window, osl::LB_SETHORIZONTALEXTENT, 0, 0);
        return answer;
    }
    default: break;
    }
    return CallDefault(message, wParam, lParam);
}

osl::LRESULT Ze_ListBoxWin32::OnPick(bool doubleTap) {
    if (m_list->IsInit() != 0)
        return 1;
    Ze_ItemBinding& items = m_list->Items();
    // Read before UpdateFromSelection, since the event has to report the index from before the
    // pick.
    const int old = items.Index();
    // A plain pick of the row that is already current is no change and ends here. A double tap
    // goes on, because OnDblClick is due even when the index stays the same.
    if (!doubleTap && GetCurSel() == old)
        return 1;
    // Permission is asked before the component's state changes. On a refusal the items are
    // reloaded, the error is reported with the component's id, and neither OnChanged nor
    // OnDblClick fires.
    Ze_Result asked = m_list->FireOnRequestEdit(ZE_PROP_VALUE);
    if (asked.GetLastCode() != 0) {
        (void)items.LoadItems(0);
        asked.AddMsg(ze_ErrCantChangeValue, m_list->GetID());
        m_list->FireOnError(asked);
        return 1;
    }
    (void)items.UpdateFromSelection();
    Ze_VariantList args = items.ChangeArgs(old, GetCurSel());
    Report(m_list->FireEvent(doubleTap ? ZE_EVENT_ONDBLCLICK : ZE_EVENT_ONCHANGED, &args, nullptr));
    return 1;
}

void Ze_ListBoxWin32::WidenExtent(const char16_t* text) {
    if (text == nullptr)
        return;
    const osl::HDC hdc = osl::GetDC(m_window);
    // A device context from GetDC starts with the system font, so the list's own font must be
    // selected or the width would be wrong. A null font means the list draws in the system font,
    // and then nothing needs selecting.
    const auto font = reinterpret_cast<osl::HFONT>(osl::SendMessage(m_window, osl::WM_GETFONT, 0, 0));
    const osl::HGDIOBJ oldFont = font != nullptr ? osl::SelectObject(hdc, font) : nullptr;
    osl::SIZE size{0, 0};
    int length = 0;
    while (text[length] != 0)
        ++length;
    osl::GetTextExtentExPointW(hdc, text, length, 0, nullptr, nullptr, &size);
    // The old font goes back before the context is released, so the list's font does not stay
    // selected in it.
    if (oldFont != nullptr)
        osl::SelectObject(hdc, oldFont);
    osl::ReleaseDC(m_window, hdc);
    const int width = size.cx + kExtentMargin;
    // With a range of 203, a width of 150 changes nothing and 250 raises it to 250, so the order
    // in which items arrive does not matter.
    if (width > osl::SendMessage(m_window, osl::LB_GETHORIZONTALEXTENT, 0, 0))
        osl::SendMessage(m_window, osl::LB_SETHORIZONTALEXTENT, static_cast<osl::WPARAM>(width), 0);
}

osl::LRESULT Ze_ListBoxWin32::OnColor(osl::HDC hdc) {
    const bool enabled = m_list->GetEnable() != 0;
    const int back = enabled ? m_list->GetBKColor() : m_list->GetDisableBKColor();
    const int text = enabled ? m_list->GetRealColor() : m_list->GetRealDisableColor();
    // The brush is kept in a member because the system paints with the returned brush after this
    // call has ended.
    return ZeItemColor(m_brush, hdc, enabled, back, text);
}
