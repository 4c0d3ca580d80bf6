// Radio buttons: a round mark (filled in the middle when checked, grey
// while pressed) beside the text, left of it with BS_LEFTTEXT; the group
// of an automatic radio button runs over its siblings between WS_GROUP
// windows; and the system bitmap of the mark.
#include "osl/controls/radio_button.h"

#include "control_support_internal.h"
#include "osl/controls/button.h"
#include "osl/ui/held_text.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/styles.h"
#include "radio_button_internal.h"

namespace osl::controls_detail {
namespace {
// Tells radio buttons by their style, draws them, and clears the rest of an automatic button's
// group. Nothing about the group is stored: ClearRadioGroup finds it each time from the sibling
// order and WS_GROUP, so reordering the siblings changes the groups. The checked and pushed states
// come from the caller of DrawRadioButton.
constexpr int kMarkTextGap = 4;

DWORD StyleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

bool StartsGroup(HWND hwnd) {
    return (StyleOf(hwnd) & WS_GROUP) != 0;
}

void DrawMark(HDC hdc, const RECT& mark, bool checked, bool pushed) {
    HBRUSH face = GetSysColorBrush(pushed ? COLOR_BTNFACE : COLOR_WINDOW);
    HPEN rim = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT));
    HGDIOBJ oldBrush = SelectObject(hdc, face);
    HGDIOBJ oldPen = SelectObject(hdc, rim);
    Ellipse(hdc, mark.left, mark.top, mark.right, mark.bottom);
    if (checked) {
        // Replaces the face brush for the dot; oldBrush still holds the DC's own brush for the
        // restore below. An inset of 4 on each side leaves a dot 5 wide in the mark of 13.
        SelectObject(hdc, GetSysColorBrush(COLOR_WINDOWTEXT));
        Ellipse(hdc, mark.left + 4, mark.top + 4, mark.right - 4, mark.bottom - 4);
    }
    // The rim pen must be out of the DC before it is deleted. The system colour brushes are shared
    // and are not deleted.
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(rim);
}
}  // namespace

bool IsRadioButton(HWND hwnd) {
    const DWORD kind = StyleOf(hwnd) & BS_TYPEMASK;
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

bool IsAutoRadioButton(HWND hwnd) {
    return (StyleOf(hwnd) & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
}

void ClearRadioGroup(HWND hwnd) {
    HWND first = hwnd;
    // Walks back to the nearest sibling with WS_GROUP, which may be hwnd itself, or to the first
    // sibling when none has it.
    while (!StartsGroup(first)) {
        HWND previous = GetWindow(first, GW_HWNDPREV);
        if (previous == nullptr)
            break;
        first = previous;
    }
    for (HWND item = first; item != nullptr; item = GetWindow(item, GW_HWNDNEXT)) {
        // The first window may carry WS_GROUP itself; only a later one ends the group. With A and
        // D starting groups among A, B, C, D, a call for C clears A and B and stops at D.
        if (item != first && StartsGroup(item))
            break;
        // Other controls inside the group are passed over, and hwnd's own check is left as it is.
        if (item != hwnd && IsAutoRadioButton(item))
            SendMessage(item, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

void DrawRadioButton(HWND hwnd, HDC hdc, bool checked, bool pushed, bool focused, RECT client) {
    // Comes before the grey below, since asking for the background lets the parent set the text
    // colour on this DC.
    FillRect(hdc, &client, StaticBackground(hwnd, hdc));
    // A disabled radio button greys its text whatever its parent answered.
    if (!IsWindowEnabled(hwnd))
        SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    const bool leftText = (StyleOf(hwnd) & BS_LEFTTEXT) != 0;
    // Centres the mark vertically: a height of 21 puts it 4 pixels down.
    const int top = client.top + (client.bottom - client.top - kRadioMarkSize) / 2;
    const int markLeft = leftText ? client.right - kRadioMarkSize : client.left;
    const RECT mark{markLeft, top, markLeft + kRadioMarkSize, top + kRadioMarkSize};
    DrawMark(hdc, mark, checked, pushed);
    RECT text = client;
    if (leftText)
        text.right = mark.left - kMarkTextGap;
    else
        text.left = mark.right + kMarkTextGap;
    // Kept in a local so the text stays valid until DrawTextW has read it.
    const auto caption = HeldWindowText(hwnd);
    const UINT align = leftText ? DT_RIGHT : DT_LEFT;
    DrawTextW(hdc, caption->c_str(), static_cast<int>(caption->size()), &text, align | DT_VCENTER | DT_SINGLELINE);
    // Surrounds the text area only, not the mark.
    if (focused)
        DrawFocusRect(hdc, &text);
}

}  // namespace osl::controls_detail

namespace osl {

HBITMAP LoadBitmap(HINSTANCE instance, UINT id) {
    // Only the system's own radio mark is answered, and that needs a null instance.
    if (instance != nullptr || id != OBM_RADIOMARK)
        return nullptr;
    return CreateBitmap(controls_detail::kRadioMarkSize, controls_detail::kRadioMarkSize, 1, 32, nullptr);
}

}  // namespace osl
