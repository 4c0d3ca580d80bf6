// The default answers to messages a window procedure leaves alone.
#include <cstring>

#include "caption_internal.h"
#include "input_state_internal.h"
#include "menu_internal.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/input.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/paint.h"
#include "paint_internal.h"
#include "rect_util_internal.h"
#include "scroll_internal.h"
#include "window_manager_internal.h"

namespace osl {
namespace {

using ui_detail::Manager;
using ui_detail::Window;

// A class background may name a system colour as index + 1.
HBRUSH ClassBrush(HBRUSH brush) {
    auto value = reinterpret_cast<std::uintptr_t>(brush);
    // Zero means no brush and stays null. Values from 1 to SYS_COLOR_COUNT are colours, so 6 gives
    // the brush of index 5; a larger value is taken as a real brush handle.
    if (value > 0 && value <= static_cast<std::uintptr_t>(SYS_COLOR_COUNT)) {
        return GetSysColorBrush(static_cast<int>(value - 1));
    }
    return brush;
}

LRESULT EraseBackground(HWND hwnd, HDC hdc) {
    HBRUSH brush = nullptr;
    RECT client{};
    {
        ui_detail::WindowsLock lock;
        Window* w = Manager().Find(hwnd);
        if (!w)
            return 0;
        // Brush and size are copied out under the lock so that FillRect below can run without it.
        brush = ClassBrush(w->cls->wc.hbrBackground);
        RECT inWindow = ui_detail::ClientRectInWindow(*w);
        client = RECT{0, 0, ui_detail::Width(inWindow), ui_detail::Height(inWindow)};
    }
    if (!brush || !hdc)
        return 0;
    FillRect(hdc, &client, brush);
    return 1;
}

LRESULT SetText(HWND hwnd, LPCWSTR text) {
    ui_detail::WindowsLock lock;
    Window* w = Manager().Find(hwnd);
    if (!w)
        return FALSE;
    w->text = nullptr;  // the old text goes before the new one comes
    // Empty text is stored as null, so readers must treat a null w->text as a length of 0.
    if (text && *text)
        w->text = std::make_shared<const std::u16string>(text);
    ui_detail::MarkCaptionChanged(*w);
    return TRUE;
}

LRESULT GetText(HWND hwnd, WPARAM maxCount, LPWSTR buffer) {
    ui_detail::WindowsLock lock;
    Window* w = Manager().Find(hwnd);
    if (!w || !buffer || maxCount == 0)
        return 0;
    const std::size_t held = w->text ? w->text->size() : 0;
    // One unit is kept for the terminator: with 5 characters held and a maxCount of 4, 3 are
    // copied, buffer[3] becomes 0 and 3 is returned. A maxCount of 0 is turned away above, since
    // maxCount - 1 would wrap.
    const std::size_t count = std::min<std::size_t>(held, maxCount - 1);
    if (count > 0)
        std::memcpy(buffer, w->text->data(), count * sizeof(char16_t));
    buffer[count] = 0;
    return static_cast<LRESULT>(count);
}

// The menu key, or Alt with a character, asks the window's top-level
// window for its menu.
void AskForKeyMenu(HWND hwnd, char16_t character) {
    // Looked up under the lock but used after it, because SendMessage runs a window procedure.
    HWND top = nullptr;
    {
        ui_detail::WindowsLock lock;
        top = ui_detail::TopLevelOf(hwnd);
    }
    if (top)
        SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(character));
}

LRESULT ControlColour(UINT message, WPARAM wParam) {
    auto hdc = reinterpret_cast<HDC>(wParam);
    // Edits and list boxes get the window colour, the other controls the button face. The text
    // background and the returned brush share one colour, so the cells behind the text blend with
    // the rest of the control.
    bool field = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    int background = field ? COLOR_WINDOW : COLOR_BTNFACE;
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(background));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE: return TRUE;
    case WM_SETTEXT: return SetText(hwnd, reinterpret_cast<LPCWSTR>(lParam));
    case WM_GETTEXT: return GetText(hwnd, wParam, reinterpret_cast<LPWSTR>(lParam));
    // The length leaves out the terminator, so a buffer for WM_GETTEXT needs one unit more.
    case WM_GETTEXTLENGTH: {
        ui_detail::WindowsLock lock;
        Window* w = Manager().Find(hwnd);
        return w && w->text ? static_cast<LRESULT>(w->text->size()) : 0;
    }
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_NCLBUTTONDOWN: {
        // This message carries screen coordinates, not client ones. The scroll bars are tried only
        // when the menu bar did not take the click.
        POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (!ui_detail::ClickMenuBar(hwnd, screen))
            ui_detail::ClickScrollBar(hwnd, screen);
        return 0;
    }
    case WM_ERASEBKGND: return EraseBackground(hwnd, reinterpret_cast<HDC>(wParam));
    case WM_PAINT: {
        // Even with nothing to draw the pair is needed: BeginPaint validates the update region,
        // and without it WM_PAINT would keep coming.
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETREDRAW: {
        ui_detail::WindowsLock lock;
        if (Window* w = Manager().Find(hwnd)) {
            w->redraw = wParam != 0;
            ui_detail::NotePaintOrderChanged();
        }
        return 0;
    }
    case WM_ACTIVATE:
        // When SetFocus activates a window it sets the focus itself afterwards, so moving it here
        // would send it to the top-level window first. Otherwise a focus already on a child stays
        // where it is.
        if (LOWORD(wParam) != WA_INACTIVE && !ui_detail::IsSettingFocus()) {
            HWND focus = GetFocus();
            if (!focus || !IsChild(hwnd, focus))
                SetFocus(hwnd);
        }
        return 0;
    case WM_SYSKEYUP:
        if (ui_detail::IsMenuKeyRelease(message, wParam, lParam))
            AskForKeyMenu(hwnd, 0);
        return 0;
    case WM_SYSCHAR:
        // Only characters that can name a menu: Alt with Space would open
        // the system menu, which no window has, and control characters
        // (Alt+Backspace) name nothing.
        if (wParam > static_cast<WPARAM>(VK_SPACE))
            AskForKeyMenu(hwnd, static_cast<char16_t>(wParam));
        return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return ControlColour(message, wParam);
    default: break;
    }
    // A reflected notification nobody handled gets the default answer of the
    // message it was before reflection.
    if (message >= OCM_DRAWITEM && message <= OCM_CTLCOLORSTATIC) {
        // OCM_CTLCOLOREDIT, for one, becomes WM_CTLCOLOREDIT and ends in ControlColour. The
        // reduced number lies below the reflected range, so the call nests only once.
        return DefWindowProc(hwnd, message - OCM__BASE, wParam, lParam);
    }
    return 0;
}

}  // namespace osl
