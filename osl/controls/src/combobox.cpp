// The "COMBOBOX" field: holds the items, answers the CB_ messages, draws the
// selected item beside a drop arrow, and moves the selection by keys: Up and
// Down step, a character jumps to the next item starting with it, F4 or
// Alt+Down drops the list. Keys go to the dropped list while it is open.
#include <algorithm>

#include "combo_internal.h"
#include "control_state_internal.h"
#include "control_support_internal.h"
#include "controls_internal.h"
#include "osl/controls/combobox.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/paint.h"

namespace osl::controls_detail {
namespace {

// The key that drops or closes the list.
constexpr int kDropKey = VK_F1 + 3;

int Count(const ComboState& s) {
    return static_cast<int>(s.items.size());
}

bool Valid(const ComboState& s, WPARAM index) {
    return static_cast<std::intptr_t>(index) >= 0 && static_cast<std::intptr_t>(index) < Count(s);
}

LRESULT Insert(HWND hwnd, ComboState& s, int index, LPCWSTR text) {
    std::u16string item = text ? text : u"";
    if (index < 0 || index > Count(s))
        index = Count(s);
    if (HasStyle(hwnd, CBS_SORT)) {
        auto at = std::upper_bound(s.items.begin(), s.items.end(), item,
                                   [](const auto& a, const auto& b) { return CompareNoCase(a, b) < 0; });
        index = static_cast<int>(at - s.items.begin());
    }
    s.items.insert(s.items.begin() + index, std::move(item));
    if (s.selected >= index)
        ++s.selected;
    if (s.list)
        InvalidateRect(s.list, nullptr, TRUE);
    return index;
}

LRESULT Delete(HWND hwnd, ComboState& s, WPARAM index) {
    if (!Valid(s, index))
        return CB_ERR;
    int at = static_cast<int>(index);
    s.items.erase(s.items.begin() + at);
    if (s.selected == at)
        ComboSelect(hwnd, -1, false);
    else if (s.selected > at)
        --s.selected;
    return Count(s);
}

// The first item after `after` (wrapping) that starts with `prefix`.
LRESULT Find(const ComboState& s, WPARAM after, LPCWSTR prefix) {
    if (!prefix || s.items.empty())
        return CB_ERR;
    std::u16string wanted = prefix;
    int start = Valid(s, after) ? static_cast<int>(after) + 1 : 0;
    for (int i = 0; i < Count(s); ++i) {
        int index = (start + i) % Count(s);
        if (StartsWithNoCase(s.items[static_cast<std::size_t>(index)], wanted))
            return index;
    }
    return CB_ERR;
}

LRESULT CopyItem(const ComboState& s, WPARAM index, LPWSTR buffer) {
    if (!Valid(s, index))
        return CB_ERR;
    const std::u16string& item = s.items[index];
    if (buffer)
        std::copy(item.c_str(), item.c_str() + item.size() + 1, buffer);
    return static_cast<LRESULT>(item.size());
}

void Paint(HWND hwnd, const ComboState& s) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, GetSysColorBrush(IsWindowEnabled(hwnd) ? COLOR_WINDOW : COLOR_BTNFACE));
    RECT frame = client;
    DrawEdge(hdc, &frame, EDGE_SUNKEN, BF_RECT);
    RECT arrow{client.right - kComboArrowWidth - 2, client.top + 2, client.right - 2, client.bottom - 2};
    FillRect(hdc, &arrow, GetSysColorBrush(COLOR_BTNFACE));
    RECT arrowEdge = arrow;
    DrawEdge(hdc, &arrowEdge, s.list ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    int cx = (arrow.left + arrow.right) / 2;
    int cy = (arrow.top + arrow.bottom) / 2;
    POINT triangle[] = {{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 2}};
    HGDIOBJ oldBrush = SelectObject(hdc, GetSysColorBrush(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
    Polygon(hdc, triangle, 3);
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    if (s.selected >= 0) {
        RECT text{client.left + 4, client.top + 2, arrow.left - 2, client.bottom - 2};
        HGDIOBJ oldFont = SelectObject(hdc, ControlFont(s.font));
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        const std::u16string& item = s.items[static_cast<std::size_t>(s.selected)];
        DrawTextW(hdc, item.c_str(), static_cast<int>(item.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        SelectObject(hdc, oldFont);
        if (GetFocus() == hwnd && !s.list)
            DrawFocusRect(hdc, &text);
    }
    EndPaint(hwnd, &ps);
}

void StepSelection(HWND hwnd, ComboState& s, int delta) {
    if (s.items.empty())
        return;
    int next = std::clamp(s.selected < 0 ? 0 : s.selected + delta, 0, Count(s) - 1);
    ComboSelect(hwnd, next, true);
}

void KeyWhileDropped(HWND hwnd, ComboState& s, int key) {
    switch (key) {
    case VK_UP:
    case VK_DOWN:
        if (!s.items.empty()) {
            s.hot = std::clamp(s.hot + (key == VK_DOWN ? 1 : -1), 0, Count(s) - 1);
            ComboShowHot(hwnd);
        }
        break;
    case VK_RETURN: ComboCloseUp(hwnd, true); break;
    case VK_ESCAPE:
    case kDropKey: ComboCloseUp(hwnd, false); break;
    default: break;
    }
}

void KeyWhileClosed(HWND hwnd, ComboState& s, int key) {
    bool alt = GetKeyState(VK_MENU) < 0;
    if (key == kDropKey || (alt && key == VK_DOWN))
        ComboDropDown(hwnd);
    else if (key == VK_UP || key == VK_DOWN)
        StepSelection(hwnd, s, key == VK_DOWN ? 1 : -1);
    else if (key == VK_HOME || key == VK_END)
        StepSelection(hwnd, s, key == VK_END ? Count(s) : -Count(s));
}

void TypeCharacter(HWND hwnd, ComboState& s, char16_t c) {
    if (c < u' ')
        return;
    std::u16string prefix(1, c);
    LRESULT found = Find(s, static_cast<WPARAM>(s.list ? s.hot : s.selected), prefix.c_str());
    if (found == CB_ERR)
        return;
    if (s.list) {
        s.hot = static_cast<int>(found);
        ComboShowHot(hwnd);
    } else {
        ComboSelect(hwnd, static_cast<int>(found), true);
    }
}

LRESULT ComboProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (HandleStateLifetime<ComboState>(hwnd, message))
        return DefWindowProc(hwnd, message, wParam, lParam);
    ComboState* s = StateOf<ComboState>(hwnd);
    if (!s)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: Paint(hwnd, *s); return 0;
    case WM_ERASEBKGND: return TRUE;
    case WM_DESTROY: ComboCloseUp(hwnd, false); return 0;
    case WM_SETFONT:
        s->font = reinterpret_cast<HFONT>(wParam);
        if (lParam)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_SETTEXT: {
        LPCWSTR text = reinterpret_cast<LPCWSTR>(lParam);
        auto at = std::find(s->items.begin(), s->items.end(), std::u16string(text ? text : u""));
        if (at == s->items.end())
            return CB_ERR;
        ComboSelect(hwnd, static_cast<int>(at - s->items.begin()), false);
        return TRUE;
    }
    case WM_GETDLGCODE: return s->list ? DLGC_WANTALLKEYS : DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_KILLFOCUS:
        ComboCloseUp(hwnd, false);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        if (s->list)
            ComboCloseUp(hwnd, false);
        else
            ComboDropDown(hwnd);
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (s->list)
            KeyWhileDropped(hwnd, *s, static_cast<int>(wParam));
        else
            KeyWhileClosed(hwnd, *s, static_cast<int>(wParam));
        return 0;
    case WM_CHAR: TypeCharacter(hwnd, *s, static_cast<char16_t>(wParam)); return 0;
    case CB_ADDSTRING: return Insert(hwnd, *s, -1, reinterpret_cast<LPCWSTR>(lParam));
    case CB_INSERTSTRING:
        return Insert(hwnd, *s, static_cast<int>(static_cast<std::intptr_t>(wParam)),
                      reinterpret_cast<LPCWSTR>(lParam));
    case CB_DELETESTRING: return Delete(hwnd, *s, wParam);
    case CB_RESETCONTENT:
        ComboCloseUp(hwnd, false);
        s->items.clear();
        ComboSelect(hwnd, -1, false);
        return TRUE;
    case CB_GETCOUNT: return Count(*s);
    case CB_GETCURSEL: return s->selected;
    case CB_SETCURSEL:
        if (!Valid(*s, wParam)) {
            ComboSelect(hwnd, -1, false);
            return CB_ERR;
        }
        ComboSelect(hwnd, static_cast<int>(wParam), false);
        return s->selected;
    case CB_GETLBTEXT: return CopyItem(*s, wParam, reinterpret_cast<LPWSTR>(lParam));
    case CB_GETLBTEXTLEN: return CopyItem(*s, wParam, nullptr);
    case CB_FINDSTRING: return Find(*s, wParam, reinterpret_cast<LPCWSTR>(lParam));
    case CB_SELECTSTRING: {
        LRESULT found = Find(*s, wParam, reinterpret_cast<LPCWSTR>(lParam));
        if (found != CB_ERR)
            ComboSelect(hwnd, static_cast<int>(found), false);
        return found;
    }
    case CB_SHOWDROPDOWN:
        if (wParam)
            ComboDropDown(hwnd);
        else
            ComboCloseUp(hwnd, false);
        return TRUE;
    case CB_GETDROPPEDSTATE: return s->list ? TRUE : FALSE;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

ComboState* ComboStateOf(HWND combo) {
    return StateOf<ComboState>(combo);
}

void ComboSelect(HWND combo, int index, bool notify) {
    ComboState* s = ComboStateOf(combo);
    if (!s)
        return;
    if (index < 0 || index >= Count(*s))
        index = -1;
    bool changed = s->selected != index;
    s->selected = index;
    std::u16string text = index >= 0 ? s->items[static_cast<std::size_t>(index)] : std::u16string();
    DefWindowProc(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    InvalidateRect(combo, nullptr, FALSE);
    if (changed && notify)
        NotifyParent(combo, CBN_SELCHANGE);
}

WNDPROC ComboBoxProcedure() {
    return ComboProc;
}

}  // namespace osl::controls_detail
