// The editor host's window: painting of an expand cell with its button,
// the button's click, keys, focus passed on to the editor in use, the
// forwarded-key filter, and the combo's notifications and owner drawing.
#include "editors/grid_combo_edit.h"
#include "editors/grid_edit_rules.h"
#include "editors/grid_editor.h"
#include "editors/grid_notify.h"
#include "editors/grid_num_edit.h"
#include "editors/grid_text_edit.h"
#include "grid/grid.h"
#include "osl/controls/combobox.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/paint.h"
#include "osl/ui/window.h"

namespace {

// Answers the messages of the window that holds a cell's editor. Focus that arrives is handed to
// the child editor matching m_kind, while the expand kind has no child to receive it and is
// painted and clicked here. Keys reach OnEditorKey from this window and from the text and number
// editors, and it passes them on to the grid. Notify reports focus that enters or leaves the
// grid's own windows, and clicks on the expand button.
constexpr int kButtonWidth = 16;

// -1 stands for a colour that was not set and gives the system colour; 0 is a real colour, black.
osl::COLORREF ColorOr(int color, int systemIndex) {
    return color != -1 ? static_cast<osl::COLORREF>(color) : osl::GetSysColor(systemIndex);
}

}  // namespace

// The answer tells the caller whether its control may still process the key. Tab goes straight to
// the grid window and yields passTab: the host passes false and stops there, the text and number
// editors pass true.
bool Ze_GridEditor::OnEditorKey(osl::WPARAM key, osl::LPARAM lParam, bool commitOnTab, bool passTab) {
    if (key == osl::VK_TAB) {
        if (commitOnTab)
            CommitEdit();
        (void)osl::SendMessage(m_gridWindow, osl::WM_KEYDOWN, key, lParam);
        return passTab;
    }
    if (key == osl::VK_RETURN)
        EnterDown();
    (void)m_grid.FireDefaultKeyDownEvent(osl::WM_KEYDOWN, key, lParam);
    return true;
}

// Trace of a pick: CBN_CLOSEUP sets m_comboJustClosed and runs OnComboCloseUp, the CBN_SELCHANGE
// after it clears the flag and runs it again, and a further CBN_SELCHANGE does nothing. Opening
// the list clears the flag too, so moving through an open list does not count as a pick.
void Ze_GridEditor::OnComboNotify(osl::WORD code) {
    // The list's pick may be made just after it closed (the selection
    // follows the close-up): that change counts as the close-up's.
    if (code == osl::CBN_CLOSEUP || (code == osl::CBN_SELCHANGE && m_comboJustClosed)) {
        m_comboJustClosed = code == osl::CBN_CLOSEUP;
        OnComboCloseUp();
    } else if (code == osl::CBN_DROPDOWN) {
        m_comboJustClosed = false;
    }
}

// In a client area of 100 by 20 the text lies between x 2 and 82 and the button between 83 and 99.
void Ze_GridEditor::PaintExpand(osl::HDC hdc) const {
    osl::RECT client{};
    (void)osl::GetClientRect(m_window, &client);
    const int width = client.right;
    const int height = client.bottom;
    const Ze_GridSettings& settings = m_grid.Settings();
    osl::RECT face{0, 0, width, height - 1};
    const osl::HBRUSH back = osl::CreateSolidBrush(ColorOr(settings.bkSelColor, osl::COLOR_HIGHLIGHT));
    (void)osl::FillRect(hdc, &face, back);
    (void)osl::DeleteObject(back);
    (void)osl::DrawEdge(hdc, &face, osl::BDR_SUNKENOUTER, osl::BF_RECT);

    const osl::HGDIOBJ oldFont = osl::SelectObject(hdc, static_cast<osl::HGDIOBJ>(m_grid.GetFont()));
    const osl::COLORREF oldColor = osl::SetTextColor(hdc, ColorOr(settings.selColor, osl::COLOR_HIGHLIGHTTEXT));
    const int oldMode = osl::SetBkMode(hdc, osl::TRANSPARENT);
    // Up to a width of 20 the right edge stays at 2, which makes the rectangle empty instead of
    // inverted.
    const int textRight = width - 18 > 2 ? width - 18 : 2;
    osl::RECT text{2, 3, textRight, height - 3};
    (void)osl::DrawText(hdc, m_startText, m_startText.GetLength(), &text,
                        osl::DT_SINGLELINE | osl::DT_VCENTER | osl::DT_NOPREFIX);
    (void)osl::SetBkMode(hdc, oldMode);
    (void)osl::SetTextColor(hdc, oldColor);
    (void)osl::SelectObject(hdc, oldFont);
    const osl::RECT focus{2, 2, textRight, height - 3};
    (void)osl::DrawFocusRect(hdc, &focus);

    osl::RECT button{width - 17 > 0 ? width - 17 : 0, 2, width - 1, height - 2};
    (void)osl::FillRect(hdc, &button, osl::GetSysColorBrush(osl::COLOR_BTNFACE));
    (void)osl::DrawEdge(hdc, &button, osl::EDGE_RAISED, osl::BF_RECT);
    const osl::HPEN pen = osl::CreatePen(osl::PS_SOLID, 1, osl::GetSysColor(osl::COLOR_BTNTEXT));
    const osl::HGDIOBJ oldPen = osl::SelectObject(hdc, pen);
    const int mid = (button.top + button.bottom) / 2;
    // Four shrinking vertical lines form an arrow pointing right. LineTo leaves out its end point,
    // so with mid 10 they cover y 6 to 12, 7 to 11, 8 to 10 and 9.
    for (int i = 0; i < 4; ++i) {
        (void)osl::MoveToEx(hdc, button.left + 6 + i, mid - 4 + i, nullptr);
        (void)osl::LineTo(hdc, button.left + 6 + i, mid + 3 - i);
    }
    (void)osl::SelectObject(hdc, oldPen);
    (void)osl::DeleteObject(pen);
}

void Ze_GridEditor::OnSetFocus(osl::HWND previous) {
    if (!IsGridFamily(previous))
        Notify(ZE_GRIDN_SETFOCUS, ZeGridWindowParam(previous));
    if (m_kind == ze_GridEditCombo) {
        if (m_combo != nullptr && m_combo->GetHandle() != nullptr)
            (void)osl::SetFocus(m_combo->GetHandle());
    } else if (m_kind == ze_GridEditMaskInteger || m_kind == ze_GridEditMaskNumber) {
        if (m_number != nullptr && m_number->GetHandle() != nullptr)
            (void)osl::SetFocus(m_number->GetHandle());
    } else if (m_kind != ze_GridEditExpand && m_text != nullptr && m_text->GetHandle() != nullptr) {
        (void)osl::SetFocus(m_text->GetHandle());
    }
}

osl::LRESULT Ze_GridEditor::OnForward(osl::LPARAM lParam) {
    const auto* forwarded = reinterpret_cast<const osl::MSG*>(lParam);
    if (forwarded == nullptr)
        return 0;
    if (forwarded->message == osl::WM_KEYDOWN) {
        const osl::WPARAM key = forwarded->wParam;
        if (key == osl::VK_RETURN) {
            (void)osl::SendMessage(m_window, osl::WM_KEYDOWN, key, forwarded->lParam);
            return 1;
        }
        // Up, Left and Right go on to the grid, which moves the cell.
        if (key == osl::VK_UP || key == osl::VK_LEFT || key == osl::VK_RIGHT)
            return 0;
    }
    // Passed on just to a direct child that is not the window the message was meant for; sent to
    // m_window, it would come straight back into this method.
    const osl::HWND focus = osl::GetFocus();
    if (focus == nullptr || focus == m_window || focus == forwarded->hwnd || osl::GetParent(focus) != m_window)
        return 0;
    return osl::SendMessage(focus, osl::WM_FORWARDMSG, 0, lParam);
}

osl::LRESULT Ze_GridEditor::OnMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
    switch (message) {
    // BeginPaint and EndPaint run for the other kinds too, since an area left invalid would bring
    // WM_PAINT again and again.
    case osl::WM_PAINT: {
        osl::PAINTSTRUCT paint{};
        const osl::HDC hdc = osl::BeginPaint(m_window, &paint);
        if (hdc != nullptr && m_kind == ze_GridEditExpand)
            PaintExpand(hdc);
        (void)osl::EndPaint(m_window, &paint);
        return 0;
    }
    case osl::WM_SIZE: LayOutChildren(); return CallDefault(message, wParam, lParam);
    case osl::WM_LBUTTONDOWN: {
        osl::RECT client{};
        (void)osl::GetClientRect(m_window, &client);
        const int x = osl::GET_X_LPARAM(lParam);
        // Height is not tested: with a width of 100, a click from x 84 on counts.
        if (m_kind == ze_GridEditExpand && x >= client.right - kButtonWidth && x <= client.right)
            Notify(ZE_GRIDN_EXPANDEDIT, 0);
        return CallDefault(message, wParam, lParam);
    }
    case osl::WM_KEYDOWN:
        if (!OnEditorKey(wParam, lParam, true, false))
            return 0;
        return CallDefault(message, wParam, lParam);
    case osl::WM_SETFOCUS: OnSetFocus(reinterpret_cast<osl::HWND>(wParam)); return 0;
    case osl::WM_KILLFOCUS:
        if (!IsGridFamily(reinterpret_cast<osl::HWND>(wParam)))
            Notify(ZE_GRIDN_KILLFOCUS, static_cast<osl::LPARAM>(wParam));
        return 0;
    case osl::WM_GETDLGCODE: return WantAllKeys(message, wParam, lParam);
    case osl::WM_FORWARDMSG: return OnForward(lParam);
    case osl::WM_COMMAND:
        if (m_combo != nullptr && reinterpret_cast<osl::HWND>(lParam) == m_combo->GetHandle())
            OnComboNotify(osl::HIWORD(wParam));
        return 0;
    // An owner-drawn combo can ask for its sizes while its window is still being created, so the
    // object is tested here and not its handle.
    case osl::WM_MEASUREITEM:
        if (m_combo != nullptr && lParam != 0)
            m_combo->Measure(*reinterpret_cast<osl::MEASUREITEMSTRUCT*>(lParam));
        return 1;
    case osl::WM_DRAWITEM:
        if (m_combo != nullptr && lParam != 0)
            m_combo->Draw(*reinterpret_cast<const osl::DRAWITEMSTRUCT*>(lParam), m_comboSelText);
        return 1;
    default: return CallDefault(message, wParam, lParam);
    }
}
