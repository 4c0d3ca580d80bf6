// The combo window: creation, the window operations the combo asks for,
// the message map and the colours. The rules the messages trigger live in
// combo_window_events.cpp.
#include "combo/combo_window.h"

#include <algorithm>

#include "combo/combo.h"
#include "control_events.h"
#include "osl/controls/controls.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "osl/ui/metrics.h"
#include "osl/ui/paint.h"
#include "osl/ui/styles.h"
#include "shared/child_window.h"
#include "shared/item_window.h"
#include "ze_helper_block.h"

namespace {
// Drives one system combo box through window messages and hands the box's own messages back to the
// rules that fire the combo's events. Create comes first, because the window operations do nothing
// while m_window is null. Item texts, row count, editable state and colours are read from m_combo
// at the moment of use, so nothing is cached here except the background brush. OnMessage sorts the
// incoming traffic and passes command notifications on to OnNotification. While the combo is
// initialising, its events are held back.
int TextWidth(osl::HDC hdc, const Ze_WString& text) {
    osl::SIZE size{0, 0};
    const char16_t* units = text;
    osl::GetTextExtentExPointW(hdc, units != nullptr ? units : u"", text.GetLength(), 0, nullptr, nullptr, &size);
    return size.cx;
}
}  // namespace

// Detaches from the window before the members go, so that no late message reaches a destroyed
// object.
Ze_ComboWin32::~Ze_ComboWin32() {
    Unsubclass();
}

osl::HWND Ze_ComboWin32::Create(const osl::RECT& rect, osl::HWND parent, int controlId) {
    osl::DWORD style = osl::WS_CHILD | osl::WS_CLIPSIBLINGS | osl::WS_VSCROLL | osl::WS_HSCROLL | osl::WS_TABSTOP;
    style |= m_combo->GetEditable() == 1 ? osl::CBS_DROPDOWN : osl::CBS_DROPDOWNLIST;
    if (m_combo->GetEnable() == 0)
        style |= osl::WS_DISABLED;
    m_window = ZeCreateChildWindow(osl::WC_COMBOBOX, style, 0, rect, parent, controlId);
    if (m_window == nullptr)
        return nullptr;
    Subclass(m_window);
    // With redraw off the window keeps the plain rectangle it was created with, and the list gets
    // its room at a later ResizeDropDown.
    if (m_combo->GetRedraw() != 0) {
        SetItemHeight(rect.bottom - rect.top);
        ResizeDropDown(rect, 1);
    }
    return m_window;
}

// An editable combo gets its field text written before the selection moves; an index outside the
// items, such as -1, writes an empty text. CB_SETCURSEL sends no CBN_SELCHANGE, so a selection set
// here does not come back as a user's pick.
void Ze_ComboWin32::SetCurSel(int index) {
    const auto& items = m_combo->GetItemTexts();
    if (m_combo->GetEditable() == 1 && !items.empty()) {
        const bool inside = index >= 0 && index < static_cast<int>(items.size());
        SetText(inside ? items[static_cast<std::size_t>(index)] : Ze_WString());
    }
    if (m_window != nullptr)
        osl::SendMessage(m_window, osl::CB_SETCURSEL, static_cast<osl::WPARAM>(index), 0);
}

int Ze_ComboWin32::GetCurSel() {
    return m_window != nullptr ? static_cast<int>(osl::SendMessage(m_window, osl::CB_GETCURSEL, 0, 0)) : -1;
}

void Ze_ComboWin32::ResetContent() {
    if (m_window != nullptr)
        osl::SendMessage(m_window, osl::CB_RESETCONTENT, 0, 0);
}

void Ze_ComboWin32::SetLocale(unsigned codePage) {
    if (m_window != nullptr)
        osl::SendMessage(m_window, osl::CB_SETLOCALE, ZeGetLangIDFromCP(codePage), 0);
}

void Ze_ComboWin32::AddString(const Ze_WString& text) {
    if (m_window != nullptr)
        osl::SendMessage(m_window, osl::CB_ADDSTRING, 0,
                         reinterpret_cast<osl::LPARAM>(static_cast<const char16_t*>(text)));
}

void Ze_ComboWin32::SetEditable(int flag) {
    if (m_window == nullptr)
        return;
    // The combo type is a number within the style, not a set of flags: drop-down is 2 and
    // drop-down list is 3. The old type must be cleared first, since 3 | 2 would stay 3.
    auto style = static_cast<osl::DWORD>(osl::GetWindowLong(m_window, osl::GWL_STYLE)) & ~osl::CBS_TYPEMASK;
    style |= flag == 1 ? osl::CBS_DROPDOWN : osl::CBS_DROPDOWNLIST;
    osl::SetWindowLong(m_window, osl::GWL_STYLE, static_cast<osl::LONG_PTR>(style));
}

void Ze_ComboWin32::SetText(const Ze_WString& text) {
    if (m_window != nullptr)
        osl::SetWindowText(m_window, text);
}

void Ze_ComboWin32::SetRedraw(int on) {
    if (m_window != nullptr)
        osl::SendMessage(m_window, osl::WM_SETREDRAW, on == 1 ? 1 : 0, 0);
}

// Index -1 addresses the selection field instead of the list rows. The upper and lower edges are
// taken off: with an edge of 2, a height of 24 gives a field of 20.
void Ze_ComboWin32::SetItemHeight(int height) {
    if (m_window != nullptr)
        osl::SendMessage(m_window, osl::CB_SETITEMHEIGHT, static_cast<osl::WPARAM>(-1),
                         height - 2 * osl::GetSystemMetrics(osl::SM_CYEDGE));
}

void Ze_ComboWin32::ResizeDropDown(const osl::RECT& rect, int repaint) {
    if (m_window == nullptr)
        return;
    const int height = rect.bottom - rect.top;
    int extra = 0;
    if (m_combo->GetDisplayRowCnt() > 0) {
        const osl::HDC hdc = osl::GetDC(m_window);
        osl::SIZE size{0, 0};
        osl::GetTextExtentExPointW(hdc, u"0", 1, 0, nullptr, nullptr, &size);
        osl::ReleaseDC(m_window, hdc);
        // The height of a combo box window includes its dropped list. With 5 rows, a text height
        // of 14 and a field of 20, extra is 6 * 14 + 20 = 104 and the window becomes 124 high. A
        // row count of 0 adds nothing.
        extra = (m_combo->GetDisplayRowCnt() + 1) * size.cy + height;
    }
    osl::MoveWindow(m_window, rect.left, rect.top, rect.right - rect.left, height + extra, repaint == 1);
    // Takes the component's height without extra, so the field does not grow with the room for the
    // list.
    SetItemHeight(height);
}

void Ze_ComboWin32::ShowDropDown() {
    if (m_window == nullptr)
        return;
    osl::RECT client{};
    osl::GetClientRect(m_window, &client);
    const int c = osl::GetSystemMetrics(osl::SM_CXVSCROLL) / 2;
    // Aims at the middle of the arrow: with a client width of 120 and a scroll bar width of 16, c
    // is 8 and the point is (112, 8).
    const osl::LPARAM at = osl::MAKELPARAM(client.right - client.left - c, c);
    // Posted, not sent, so the list opens only when the message loop runs again, after this method
    // has returned.
    osl::PostMessage(m_window, osl::WM_LBUTTONDOWN, 0, at);
    osl::PostMessage(m_window, osl::WM_LBUTTONUP, 0, at);
}

void Ze_ComboWin32::UpdateDroppedWidth() {
    if (m_window == nullptr)
        return;
    const osl::HDC hdc = osl::GetDC(m_window);
    const int saved = osl::SaveDC(hdc);
    // The list draws in the window's font, while a fresh DC carries the system font. Without
    // selecting it the widths would be measured in the wrong font.
    const auto font = reinterpret_cast<osl::HFONT>(osl::SendMessage(m_window, osl::WM_GETFONT, 0, 0));
    const osl::HGDIOBJ oldFont = font != nullptr ? osl::SelectObject(hdc, font) : nullptr;
    int width = 0;
    for (const Ze_WString& item : m_combo->GetItemTexts())
        width = std::max(width, osl::GetSystemMetrics(osl::SM_CXVSCROLL) + TextWidth(hdc, item));
    // One digit's width is the margin: a widest item of 80, a scroll bar of 16 and a digit of 7
    // give 103. Without items only the digit's width is left.
    width += TextWidth(hdc, Ze_WString(u"0"));
    if (oldFont != nullptr)
        osl::SelectObject(hdc, oldFont);
    osl::RestoreDC(hdc, saved);
    osl::ReleaseDC(m_window, hdc);
    osl::SendMessage(m_window, osl::CB_SETDROPPEDWIDTH, static_cast<osl::WPARAM>(width), 0);
}

// A result code of 0 fires nothing, so callers can wrap a call in Report without testing it first.
void Ze_ComboWin32::Report(Ze_Result result) {
    if (result.GetLastCode() != 0)
        m_combo->FireOnError(result);
}

bool Ze_ComboWin32::InField(osl::LPARAM lParam) const {
    const osl::RECT rect = m_combo->GetRect();
    return osl::GET_Y_LPARAM(lParam) < rect.bottom - rect.top;
}

osl::LRESULT Ze_ComboWin32::OnMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    const bool live = m_combo->IsInit() == 0;
    switch (message) {
    case osl::WM_SETFOCUS: OnFocusGained(); return CallSystem(message, wParam, lParam);
    case osl::WM_KILLFOCUS:
        // Without a context or during initialisation the message ends here, and the system
        // procedure does not see it either.
        if (m_combo->GetContext() == nullptr || !live)
            return 0;
        OnFocusLost(reinterpret_cast<osl::HWND>(wParam));
        return CallSystem(message, wParam, lParam);
    case osl::WM_KEYDOWN: {
        // The system handles the key first, so OnKeyDown finds the field and the list as the key
        // left them.
        const osl::LRESULT answer = CallSystem(message, wParam, lParam);
        if (live)
            OnKeyDown(wParam);
        return answer;
    }
    case osl::WM_RBUTTONDOWN:
    case osl::WM_MOUSEMOVE: return OnPointerMessage(*m_combo, live && InField(lParam), message, wParam, lParam);
    case osl::WM_GETDLGCODE: return WantAllKeys(message, wParam, lParam);
    case osl::OCM_CTLCOLOREDIT:
    case osl::OCM_CTLCOLORLISTBOX:
    case osl::OCM_CTLCOLORSTATIC:
        (void)CallDefault(message, wParam, lParam);
        // The default handler's answer is dropped, because the message must be answered with the
        // brush that paints the background.
        return OnColor(reinterpret_cast<osl::HDC>(wParam));
    case osl::OCM_COMMAND: return OnNotification(osl::HIWORD(wParam));
    case osl::WM_FORWARDMSG: return OnForwardMsg(reinterpret_cast<const osl::MSG*>(lParam));
    default: break;
    }
    return CallDefault(message, wParam, lParam);
}

osl::LRESULT Ze_ComboWin32::OnNotification(osl::WORD code) {
    switch (code) {
    case osl::CBN_SELCHANGE: OnSelectionChange(); break;
    case osl::CBN_SETFOCUS: OnFocusGained(); break;
    case osl::CBN_KILLFOCUS:
        // This notification does not name the window that takes the focus, so null is passed on.
        if (m_combo->GetContext() != nullptr && m_combo->IsInit() == 0)
            OnFocusLost(nullptr);
        break;
    case osl::CBN_EDITCHANGE: OnEditChange(); break;
    case osl::CBN_DROPDOWN:
        if (m_combo->IsInit() == 0)
            Report(m_combo->FireEvent(2, nullptr, nullptr));
        break;
    case osl::CBN_CLOSEUP: OnCloseUp(); break;
    default: break;
    }
    return 0;
}

osl::LRESULT Ze_ComboWin32::OnForwardMsg(const osl::MSG* message) {
    if (message == nullptr || static_cast<int>(message->wParam) != osl::VK_RETURN)
        return 0;
    // Enter goes straight to the combo's window, where OnMessage handles it before this call
    // returns; 1 tells the sender it was taken.
    osl::SendMessage(m_window, message->message, message->wParam, message->lParam);
    return 1;
}

osl::LRESULT Ze_ComboWin32::OnColor(osl::HDC hdc) {
    const bool enabled = m_combo->GetEnable() != 0;
    const int back = enabled ? m_combo->GetBKColor() : m_combo->GetRealDisableBKColor();
    const int text = enabled ? m_combo->GetRealColor() : m_combo->GetDisableColor();
    return ZeItemColor(m_brush, hdc, enabled, back, text);
}
