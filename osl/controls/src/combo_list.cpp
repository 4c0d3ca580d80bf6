// The list a combo box drops: a topmost popup below the field that holds the
// mouse capture while open and never takes the focus from the field. Moving
// over an item marks it, releasing the button on an item picks it, a press
// outside closes the list unchanged. A combo taller than its field drops
// the list into that height; its colours are asked of the combo's parent
// with WM_CTLCOLORLISTBOX on the combo's behalf.
#include <algorithm>

#include "combo_internal.h"
#include "control_state_internal.h"
#include "control_support_internal.h"
#include "controls_internal.h"
#include "osl/controls/combobox.h"
#include "osl/ui/input.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/metrics.h"
#include "osl/ui/paint.h"

namespace osl::controls_detail {
namespace {

HWND ComboOf(HWND list) {
    return reinterpret_cast<HWND>(GetWindowLong(list, GWL_USERDATA));
}

int ItemAt(HWND list, const ComboState& s, LPARAM lParam) {
    RECT client;
    GetClientRect(list, &client);
    int x = GET_X_LPARAM(lParam);
    int y = GET_Y_LPARAM(lParam);
    if (!Contains(client, x, y))
        return -1;
    int index = s.firstShown + y / std::max(1, s.itemHeight);
    return index < static_cast<int>(s.items.size()) ? index : -1;
}

void Paint(HWND list, const ComboState& s) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(list, &ps);
    RECT client;
    GetClientRect(list, &client);
    HWND combo = ComboOf(list);
    HWND parent = GetParent(combo);
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    const LRESULT answer =
        parent ? SendMessage(parent, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(combo))
               : 0;
    const COLORREF textColour = GetTextColor(hdc);
    FillRect(hdc, &client, answer ? reinterpret_cast<HBRUSH>(answer) : GetSysColorBrush(COLOR_WINDOW));
    HGDIOBJ oldFont = SelectObject(hdc, ControlFont(s.font));
    SetBkMode(hdc, TRANSPARENT);
    int last = std::min<int>(static_cast<int>(s.items.size()), s.firstShown + s.shownRows);
    for (int i = s.firstShown; i < last; ++i) {
        int top = (i - s.firstShown) * s.itemHeight;
        RECT row{client.left, top, client.right, top + s.itemHeight};
        bool hot = i == s.hot;
        if (ComboOwnerDrawn(combo)) {
            AskParentToDrawComboItem(combo, hdc, s, i, row, hot ? ODS_SELECTED : 0);
            continue;
        }
        if (hot)
            FillRect(hdc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(hdc, hot ? GetSysColor(COLOR_HIGHLIGHTTEXT) : textColour);
        RECT text{row.left + 3, row.top, row.right - 3, row.bottom};
        const std::u16string& item = s.items[static_cast<std::size_t>(i)];
        DrawTextW(hdc, item.c_str(), static_cast<int>(item.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    SelectObject(hdc, oldFont);
    EndPaint(list, &ps);
}

LRESULT ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCT*>(lParam);
        SetWindowLong(list, GWL_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        return DefWindowProc(list, message, wParam, lParam);
    }
    HWND combo = ComboOf(list);
    // The combo's state, kept while this message is handled.
    const std::shared_ptr<ComboState> s = combo ? HeldStateOf<ComboState>(combo) : nullptr;
    if (!s || s->list != list)
        return DefWindowProc(list, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: Paint(list, *s); return 0;
    case WM_ERASEBKGND: return TRUE;
    case WM_ACTIVATE: return 0;  // the field keeps the focus while the list is open
    case WM_MOUSEMOVE: {
        int index = ItemAt(list, *s, lParam);
        if (index >= 0 && index != s->hot) {
            s->hot = index;
            InvalidateRect(list, nullptr, FALSE);
        }
        return 0;
    }
    case WM_LBUTTONDOWN:
        if (ItemAt(list, *s, lParam) < 0) {
            RECT client;
            GetClientRect(list, &client);
            if (!Contains(client, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)))
                ComboCloseUp(combo, false);
        }
        return 0;
    case WM_LBUTTONUP: {
        int index = ItemAt(list, *s, lParam);
        if (index >= 0) {
            s->hot = index;
            ComboCloseUp(combo, true);
        }
        return 0;
    }
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != list)
            ComboCloseUp(combo, false);
        return 0;
    default: return DefWindowProc(list, message, wParam, lParam);
    }
}

}  // namespace

void ComboShowHot(HWND combo) {
    ComboState* s = ComboStateOf(combo);
    if (!s || !s->list)
        return;
    if (s->hot < s->firstShown)
        s->firstShown = std::max(s->hot, 0);
    else if (s->hot >= s->firstShown + s->shownRows)
        s->firstShown = s->hot - s->shownRows + 1;
    InvalidateRect(s->list, nullptr, FALSE);
}

void ComboDropDown(HWND combo) {
    ComboState* s = ComboStateOf(combo);
    if (!s || s->list || !IsWindowEnabled(combo))
        return;
    NotifyParent(combo, CBN_DROPDOWN);
    RECT window;
    GetWindowRect(combo, &window);
    const int fieldBottom = window.top + ComboFieldBottom(combo, *s);
    int border = GetSystemMetrics(SM_CYBORDER);
    // A combo as tall as field plus list drops the list into its own height.
    const int room = window.bottom - fieldBottom - 2 * border;
    const int rowHeight = std::max(1, s->itemHeight);
    const int roomRows = room >= rowHeight ? room / rowHeight : kComboVisibleItems;
    int rows = std::clamp(static_cast<int>(s->items.size()), 1, roomRows);
    s->shownRows = rows;
    const int width = std::max<int>(window.right - window.left, s->droppedWidth);
    HWND list =
        CreateWindowEx(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kComboListClass, u"", WS_POPUP | WS_BORDER, window.left,
                       fieldBottom, width, rows * rowHeight + 2 * border, combo, nullptr, nullptr, combo);
    if (!list)
        return;
    s->list = list;
    s->hot = s->selected;
    s->firstShown = 0;
    ComboShowHot(combo);
    ShowWindow(list, SW_SHOWNOACTIVATE);
    SetCapture(list);
    InvalidateRect(combo, nullptr, FALSE);
}

void ComboCloseUp(HWND combo, bool pick) {
    ComboState* s = ComboStateOf(combo);
    if (!s || !s->list)
        return;
    HWND list = s->list;
    s->list = nullptr;
    if (GetCapture() == list)
        ReleaseCapture();
    DestroyWindow(list);
    InvalidateRect(combo, nullptr, FALSE);
    NotifyParent(combo, CBN_CLOSEUP);
    // The close-up's handlers may change the items, which moves the marked
    // item with its own or unmarks it, or end the combo.
    s = ComboStateOf(combo);
    if (pick && s != nullptr && s->hot >= 0)
        ComboSelect(combo, s->hot, true);
}

WNDPROC ComboListProcedure() {
    return ListProc;
}

}  // namespace osl::controls_detail
