// The command bar: lays its buttons out from the left edge, each as wide as
// its text, and the close button at the right end. Pressing a drop-down
// button that carries a popup menu tracks that menu below the button; the
// picked command reaches the parent as WM_COMMAND. A plain button sends its
// command when the press is released on it. With the focus, Left and Right
// move between buttons and Down or Return presses the marked one. Once a
// menu is dropped, Left and Right move on to the menus beside it.
#include <algorithm>
#include <string>
#include <vector>

#include "control_state_internal.h"
#include "control_support_internal.h"
#include "controls_internal.h"
#include "osl/controls/controls.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/menu.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/paint.h"

namespace osl::controls_detail {
namespace {

constexpr int kBarHeight = COMMANDBAR_HEIGHT;
constexpr int kButtonPadding = 6;
constexpr int kSeparatorWidth = 6;
// The bar's own message behind CommandBar_OpenMenu (wParam the character):
// its procedure holds the bar's state alive while the menu is tracked.
constexpr UINT CB_OPENMENU = WM_USER + 200;

// A button's data as the caller gave it, with the bar's own copy of its text and the place Layout
// gave it in client coordinates. The text is read from the copy, not from info.iString.
struct BarButton {
    TBBUTTON info;
    std::u16string text;
    RECT rect{};
};

// pressed and marked are indexes into buttons, with -1 for none. They are separate: the mark stays
// while a press or an open menu comes and goes.
struct BarState {
    std::vector<BarButton> buttons;
    bool hasClose = false;
    int pressed = -1;  // the button drawn pressed
    int marked = -1;   // the button the keys move between
    bool closePressed = false;
};

// Measures on the screen's context with the same font Paint selects, so the widths Layout computes
// fit the drawn text. The old font goes back before the context is released.
int TextWidth(const std::u16string& text) {
    HDC hdc = GetDC(nullptr);
    HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{};
    GetTextExtentPoint32W(hdc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(hdc, oldFont);
    ReleaseDC(nullptr, hdc);
    return size.cx;
}

// A square with a margin of 3 above, below and to its right. It is computed from the current width
// at each call, so it follows a resized bar without a new layout.
RECT CloseRect(HWND bar) {
    RECT client;
    GetClientRect(bar, &client);
    int side = kBarHeight - 6;
    return RECT{client.right - side - 3, 3, client.right - 3, 3 + side};
}

void Layout(HWND bar, BarState& s) {
    int x = 0;
    for (BarButton& b : s.buttons) {
        int width = 0;
        // A hidden button keeps its index but gets no width, so its neighbours close up. A text 30
        // wide gives a button of 30 + 2 * 6 = 42, and a separator takes 6.
        if (!(b.info.fsState & TBSTATE_HIDDEN))
            width = (b.info.fsStyle & TBSTYLE_SEP) ? kSeparatorWidth : TextWidth(b.text) + 2 * kButtonPadding;
        // The rectangles end one row above the bar's full height, which leaves the last row to the
        // bottom border that Paint may draw.
        b.rect = RECT{x, 0, x + width, kBarHeight - 1};
        x += width;
    }
    InvalidateRect(bar, nullptr, TRUE);
}

// Skips separators but does return disabled buttons, so the caller has to test IsEnabled before
// acting.
int ButtonAt(const BarState& s, int x, int y) {
    for (std::size_t i = 0; i < s.buttons.size(); ++i) {
        const BarButton& b = s.buttons[i];
        if (!(b.info.fsStyle & TBSTYLE_SEP) && Contains(b.rect, x, y))
            return static_cast<int>(i);
    }
    return -1;
}

bool IsEnabled(const BarButton& b) {
    return (b.info.fsState & TBSTATE_ENABLED) != 0;
}

void SetPressed(HWND bar, BarState& s, int index) {
    if (s.pressed == index)
        return;
    s.pressed = index;
    InvalidateRect(bar, nullptr, FALSE);
}

// The style alone is not enough: dwData must hold a live menu handle. A drop-down button without
// one is treated as a plain button and sends its command.
bool HasMenu(const BarButton& b) {
    return (b.info.fsStyle & TBSTYLE_DROPDOWN) && b.info.dwData && IsMenu(reinterpret_cast<HMENU>(b.info.dwData));
}

bool IsShown(const BarButton& b) {
    return !(b.info.fsStyle & TBSTYLE_SEP) && !(b.info.fsState & TBSTATE_HIDDEN);
}

// The popup an enabled drop-down button drops, below its left edge; none
// for other buttons.
MenuBarPopup PopupOf(HWND bar, const BarState& s, int index) {
    // TrackMenuBar asks by index, so an index out of range gets an empty popup, the same answer as
    // for a button that cannot drop a menu.
    if (index < 0 || static_cast<std::size_t>(index) >= s.buttons.size())
        return {};
    const BarButton& b = s.buttons[static_cast<std::size_t>(index)];
    if (!IsShown(b) || !IsEnabled(b) || !HasMenu(b))
        return {};
    // The menu is placed in screen coordinates, while the button's rectangle is relative to the
    // bar.
    POINT corner{b.rect.left, kBarHeight};
    ClientToScreen(bar, &corner);
    return MenuBarPopup{reinterpret_cast<HMENU>(b.info.dwData), corner};
}

// Drops the button's popup menu below it, and the menus beside it as the
// keys move on; the picked command goes to the parent.
void DropMenu(HWND bar, BarState& s, int index, bool fromKeyboard) {
    // The parent is read before tracking starts, since the bar may be destroyed while the menu is
    // open and could no longer be asked afterwards.
    const HWND parent = GetParent(bar);
    const UINT command = TrackMenuBar(
        static_cast<int>(s.buttons.size()), index, fromKeyboard, [bar, &s](int at) { return PopupOf(bar, s, at); },
        [bar, &s](int at) {
            // The bar may be gone when this is called, so it is tested first. The state s is still
            // valid then, because BarProc holds it for the length of the message.
            if (!IsWindow(bar))
                return;
            SetPressed(bar, s, at);
            // Paints at once, so the pressed look moves with the menus instead of waiting for the
            // next WM_PAINT.
            UpdateWindow(bar);
        },
        parent);
    // A command of 0 means nothing was picked. The zero lParam marks the command as coming from a
    // menu, whereas Activate passes the bar's handle for a plain button.
    if (command != 0 && IsWindow(parent))
        PostMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<int>(command), 0), 0);
}

// The enabled drop-down button a typed character names, the first one
// for 0; -1 for none.
int ButtonNamed(const BarState& s, char16_t mnemonic) {
    // Lowers A to Z only, so u'F' looks for u'f'; other characters are compared as they are.
    const char16_t wanted =
        mnemonic >= u'A' && mnemonic <= u'Z' ? static_cast<char16_t>(mnemonic - u'A' + u'a') : mnemonic;
    for (std::size_t i = 0; i < s.buttons.size(); ++i) {
        const BarButton& b = s.buttons[i];
        if (IsShown(b) && IsEnabled(b) && HasMenu(b) && (wanted == 0 || MenuMnemonic(b.text.c_str()) == wanted))
            return static_cast<int>(i);
    }
    return -1;
}

// The index must be valid; callers check it. A disabled button does nothing, one with a menu drops
// it as if by key, and a plain one sends its command.
void Activate(HWND bar, BarState& s, int index) {
    BarButton& b = s.buttons[static_cast<std::size_t>(index)];
    if (!IsEnabled(b))
        return;
    if (HasMenu(b)) {
        DropMenu(bar, s, index, true);
        return;
    }
    // The command is posted, so the parent handles it after the bar has finished with this
    // message.
    PostMessage(GetParent(bar), WM_COMMAND, MAKEWPARAM(b.info.idCommand, 0), reinterpret_cast<LPARAM>(bar));
}

void Paint(HWND bar, const BarState& s) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(bar, &ps);
    RECT client;
    GetClientRect(bar, &client);
    FillRect(hdc, &client, GetSysColorBrush(COLOR_MENU));
    if (HasStyle(bar, CBRS_BORDER_BOTTOM)) {
        RECT line{client.left, client.bottom - 1, client.right, client.bottom};
        FillRect(hdc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
    }
    HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(hdc, TRANSPARENT);
    for (std::size_t i = 0; i < s.buttons.size(); ++i) {
        const BarButton& b = s.buttons[i];
        if (b.info.fsStyle & TBSTYLE_SEP)
            continue;
        RECT cell = b.rect;
        // A button looks pressed either through the bar's own press or through the state its owner
        // gave it. The focus frame comes second, so a pressed button does not show it, and a bar
        // without the focus shows no mark.
        if (static_cast<int>(i) == s.pressed || (b.info.fsState & TBSTATE_PRESSED)) {
            RECT edge = cell;
            DrawEdge(hdc, &edge, BDR_SUNKENOUTER, BF_RECT);
        } else if (static_cast<int>(i) == s.marked && GetFocus() == bar) {
            DrawFocusRect(hdc, &cell);
        }
        SetTextColor(hdc, GetSysColor(IsEnabled(b) ? COLOR_MENUTEXT : COLOR_GRAYTEXT));
        DrawTextW(hdc, b.text.c_str(), static_cast<int>(b.text.size()), &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    if (s.hasClose) {
        RECT box = CloseRect(bar);
        FillRect(hdc, &box, GetSysColorBrush(COLOR_BTNFACE));
        RECT edge = box;
        DrawEdge(hdc, &edge, s.closePressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        HPEN pen = CreatePen(PS_SOLID, 2, GetSysColor(COLOR_BTNTEXT));
        HGDIOBJ oldPen = SelectObject(hdc, pen);
        MoveToEx(hdc, box.left + 5, box.top + 5, nullptr);
        LineTo(hdc, box.right - 5, box.bottom - 5);
        MoveToEx(hdc, box.right - 5, box.top + 5, nullptr);
        LineTo(hdc, box.left + 5, box.bottom - 5);
        // The pen has to be out of the context before it is deleted; a selected pen cannot be
        // freed properly.
        SelectObject(hdc, oldPen);
        DeleteObject(pen);
    }
    SelectObject(hdc, oldFont);
    EndPaint(bar, &ps);
}

LRESULT InsertButton(HWND bar, BarState& s, WPARAM position, const TBBUTTON* info) {
    if (!info)
        return FALSE;
    BarButton b;
    b.info = *info;
    // A nonzero iString is read as a pointer to a text and copied, so the caller may free its
    // string after the call.
    if (info->iString)
        b.text = reinterpret_cast<LPCWSTR>(info->iString);
    // A position past the end appends: position 9 in a bar of 3 buttons becomes 3. Layout then
    // places the whole row again, since the buttons behind the new one move.
    std::size_t at = std::min<std::size_t>(position, s.buttons.size());
    s.buttons.insert(s.buttons.begin() + static_cast<std::ptrdiff_t>(at), std::move(b));
    Layout(bar, s);
    return TRUE;
}

LRESULT GetButton(BarState& s, WPARAM index, TBBUTTON* out) {
    if (!out || index >= s.buttons.size())
        return FALSE;
    *out = s.buttons[index].info;
    // The returned string belongs to the bar, not the caller, and may become invalid once a button
    // is inserted. The caller must copy it to keep it.
    out->iString = reinterpret_cast<std::intptr_t>(s.buttons[index].text.c_str());
    return TRUE;
}

void FitToParent(HWND bar) {
    HWND parent = GetParent(bar);
    RECT area;
    if (!parent || !GetClientRect(parent, &area))
        return;
    MoveWindow(bar, 0, 0, area.right - area.left, kBarHeight, TRUE);
}

void MoveMark(HWND bar, BarState& s, int delta) {
    int count = static_cast<int>(s.buttons.size());
    for (int step = 1; step <= count; ++step) {
        // Adding count * step keeps the sum from going negative before the modulo. With 4 buttons,
        // going right from 3 gives (3 + 1 + 4) % 4 = 0. With no mark, right starts from -1 and
        // reaches 0, while left starts from 0 and reaches (0 - 1 + 4) % 4 = 3.
        int index = ((s.marked < 0 ? (delta > 0 ? -1 : 0) : s.marked) + delta * step + count * step) % count;
        const BarButton& b = s.buttons[static_cast<std::size_t>(index)];
        // Separators and hidden buttons are passed over, but a disabled button can be marked;
        // Activate then ignores it. If no button qualifies, the mark stays as it was.
        if (!(b.info.fsStyle & TBSTYLE_SEP) && !(b.info.fsState & TBSTATE_HIDDEN)) {
            s.marked = index;
            InvalidateRect(bar, nullptr, FALSE);
            return;
        }
    }
}

LRESULT OnMouse(HWND bar, BarState& s, UINT message, LPARAM lParam) {
    int x = GET_X_LPARAM(lParam);
    int y = GET_Y_LPARAM(lParam);
    bool onClose = s.hasClose && Contains(CloseRect(bar), x, y);
    if (message == WM_LBUTTONDOWN) {
        if (onClose) {
            s.closePressed = true;
            // The capture brings the release to the bar even when the pointer has left it, so a
            // press can be ended or called off outside.
            SetCapture(bar);
            InvalidateRect(bar, nullptr, FALSE);
            return 0;
        }
        int index = ButtonAt(s, x, y);
        if (index < 0 || !IsEnabled(s.buttons[static_cast<std::size_t>(index)]))
            return 0;
        // A menu drops on the press, and no capture is taken for it. A plain button waits for the
        // release.
        if (HasMenu(s.buttons[static_cast<std::size_t>(index)])) {
            DropMenu(bar, s, index, false);
            return 0;
        }
        SetPressed(bar, s, index);
        SetCapture(bar);
        return 0;
    }
    // WM_LBUTTONUP: what was pressed is read before the capture goes.
    bool closePressed = s.closePressed;
    int pressed = s.pressed;
    // Releasing the capture sends WM_CAPTURECHANGED back to this window at once, and its handler
    // clears closePressed and pressed. From here on only the local copies tell what was pressed.
    if (GetCapture() == bar)
        ReleaseCapture();
    if (closePressed) {
        s.closePressed = false;
        InvalidateRect(bar, nullptr, FALSE);
        // The close request goes out only when the release is still on the box; sliding off it
        // before letting go cancels.
        if (onClose)
            PostMessage(GetParent(bar), WM_CLOSE, 0, 0);
        return 0;
    }
    SetPressed(bar, s, -1);
    // The button under the release must be the one that was pressed. Without a press, pressed is
    // -1 and nothing is sent.
    if (pressed >= 0 && ButtonAt(s, x, y) == pressed)
        Activate(bar, s, pressed);
    return 0;
}

LRESULT BarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
    if (HandleStateLifetime<BarState>(bar, message))
        return DefWindowProc(bar, message, wParam, lParam);
    // Held for the whole message: DropMenu runs a menu loop in which the bar may be destroyed, and
    // its callbacks still refer to the state.
    const std::shared_ptr<BarState> s = HeldStateOf<BarState>(bar);
    if (!s)
        return DefWindowProc(bar, message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
        if (HasStyle(bar, CBRS_ALIGN_TOP))
            FitToParent(bar);
        return 0;
    case WM_PAINT: Paint(bar, *s); return 0;
    case WM_ERASEBKGND: return TRUE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: return OnMouse(bar, *s, message, lParam);
    case WM_CAPTURECHANGED:
        s->closePressed = false;
        // Losing the capture calls off a plain button's press. A button with a menu keeps its
        // look, which DropMenu's callback sets and clears.
        if (s->pressed >= 0 && !HasMenu(s->buttons[static_cast<std::size_t>(s->pressed)]))
            SetPressed(bar, *s, -1);
        return 0;
    // Asks a dialog to leave the arrow keys to the bar, where they move the mark, instead of
    // moving the focus.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    // The focus frame around the marked button depends on the focus, so both changes repaint.
    case WM_KILLFOCUS: InvalidateRect(bar, nullptr, FALSE); return 0;
    case WM_KEYDOWN: {
        int key = static_cast<int>(wParam);
        if (s->buttons.empty())
            return 0;
        if (key == VK_LEFT || key == VK_RIGHT)
            MoveMark(bar, *s, key == VK_RIGHT ? 1 : -1);
        else if ((key == VK_DOWN || key == VK_RETURN) && s->marked >= 0)
            Activate(bar, *s, s->marked);
        return 0;
    }
    case CB_OPENMENU: {
        const int index = ButtonNamed(*s, static_cast<char16_t>(wParam));
        if (index < 0)
            return FALSE;
        // This returns only once the menu tracking has ended. TRUE says that a button was found,
        // not that a command was picked.
        DropMenu(bar, *s, index, true);
        return TRUE;
    }
    case TB_INSERTBUTTON: return InsertButton(bar, *s, wParam, reinterpret_cast<const TBBUTTON*>(lParam));
    case TB_BUTTONCOUNT: return static_cast<LRESULT>(s->buttons.size());
    case TB_GETBUTTON: return GetButton(*s, wParam, reinterpret_cast<TBBUTTON*>(lParam));
    case TB_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect || wParam >= s->buttons.size())
            return FALSE;
        *rect = s->buttons[wParam].rect;
        return TRUE;
    }
    default: return DefWindowProc(bar, message, wParam, lParam);
    }
}

}  // namespace

WNDPROC CommandBarProcedure() {
    return BarProc;
}

}  // namespace osl::controls_detail

namespace osl {
namespace {

// The class name is checked before the window's state is taken as a BarState, so another control's
// handle gives null instead of state of the wrong type. The public functions below rely on this
// test.
controls_detail::BarState* BarOf(HWND bar) {
    char16_t name[32] = {};
    if (!GetClassName(bar, name, 32) || controls_detail::CompareNoCase(name, WC_COMMANDBAR) != 0)
        return nullptr;
    return controls_detail::StateOf<controls_detail::BarState>(bar);
}

}  // namespace

HWND CommandBar_Create(HINSTANCE instance, HWND parent, int id) {
    // The window class must be registered before the window can be created.
    InitCommonControls();
    // The width of 0 does not last: CBRS_ALIGN_TOP makes WM_CREATE stretch the bar to its parent's
    // width. For a child window the menu argument carries the control's id.
    return CreateWindowEx(0, WC_COMMANDBAR, u"", WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0, 0, 0,
                          controls_detail::kBarHeight, parent, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)),
                          instance, nullptr);
}

// Adds the close button and ignores both DWORD arguments. The buttons need no new layout, as
// CloseRect places the box from the right end; calling it again changes nothing.
BOOL CommandBar_AddAdornments(HWND bar, DWORD, DWORD) {
    auto* s = BarOf(bar);
    if (!s)
        return FALSE;
    s->hasClose = true;
    InvalidateRect(bar, nullptr, TRUE);
    return TRUE;
}

// The height is the constant the bar is created with, not the window's measured size; a handle
// that is no command bar gives 0.
int CommandBar_Height(HWND bar) {
    return BarOf(bar) ? controls_detail::kBarHeight : 0;
}

BOOL CommandBar_OpenMenu(HWND bar, char16_t mnemonic) {
    return BarOf(bar) && SendMessage(bar, controls_detail::CB_OPENMENU, mnemonic, 0) ? TRUE : FALSE;
}

// The rectangle is in the bar's client coordinates. Without a close button it fails and leaves the
// caller's rectangle untouched.
BOOL CommandBar_GetCloseRect(HWND bar, RECT* rect) {
    auto* s = BarOf(bar);
    if (!s || !s->hasClose || !rect)
        return FALSE;
    *rect = controls_detail::CloseRect(bar);
    return TRUE;
}

}  // namespace osl
