// Visibility, position, size, z-order and coordinate conversion.
#include <algorithm>

#include "osl/ui/input.h"
#include "osl/ui/message_loop.h"
#include "paint_internal.h"
#include "rect_util_internal.h"

namespace osl {
namespace {

using ui_detail::Manager;
using ui_detail::Window;

// Changes where windows are, how they stack and whether they show, and converts between window and
// screen coordinates. Changes follow one pattern: state is read and altered under the windows
// lock, then messages, focus and activation follow once it is released, because they can run
// window procedures. ShowWindow and SetWindowPos are the main entries; MoveWindow and
// BringWindowToTop are SetWindowPos with fixed flags. In the sibling lists the front is the top of
// the stack.
void MoveInZOrder(Window& w, HWND insertAfter) ZE_REQUIRES(Manager().Mutex()) {
    ui_detail::NotePaintOrderChanged();
    auto& siblings = Manager().SiblingsOf(w);
    // Taken out first, so the positions worked out below do not count the window itself.
    siblings.Remove(w.handle);
    const bool topLevel = !w.parent;
    if (insertAfter == HWND_TOPMOST) {
        // Only top-level windows get the topmost style; a child just goes to the front of its
        // siblings.
        if (topLevel)
            w.exStyle |= WS_EX_TOPMOST;
        siblings.Insert(siblings.begin(), w.handle);
    } else if (insertAfter == HWND_NOTOPMOST) {
        w.exStyle &= ~WS_EX_TOPMOST;
        siblings.Insert(topLevel ? ui_detail::FirstNotTopmost(siblings) : siblings.begin(), w.handle);
    } else if (insertAfter == HWND_TOP) {
        // An ordinary top-level window rises only to just below the topmost ones: with T topmost
        // above A and B, raising B gives T, B, A.
        bool keepBelowTopmost = topLevel && !(w.exStyle & WS_EX_TOPMOST);
        siblings.Insert(keepBelowTopmost ? ui_detail::FirstNotTopmost(siblings) : siblings.begin(), w.handle);
    } else if (insertAfter == HWND_BOTTOM) {
        siblings.PushBack(w.handle);
    } else {
        // Placed directly below the given sibling: C after A turns A, B, C into A, C, B. A handle
        // that is not a sibling puts the window at the front.
        auto it = siblings.Find(insertAfter);
        siblings.Insert(it == siblings.end() ? siblings.begin() : std::next(it), w.handle);
    }
}

// Hides or shows without messages; answers whether the window was visible.
bool ChangeVisibility(HWND hwnd, bool show) {
    ui_detail::WindowsLock lock;
    Window* w = Manager().Find(hwnd);
    if (!w)
        return false;
    bool wasVisible = (w->style & WS_VISIBLE) != 0;
    if (wasVisible == show)
        return wasVisible;
    if (show) {
        w->style |= WS_VISIBLE;
        ui_detail::InvalidateWholeLocked(*w);
    } else {
        // The area is measured and the style cleared before invalidating, so the window already
        // counts as hidden when the uncovered area is marked.
        RECT area = ui_detail::WindowScreenRect(*w);
        w->style &= ~WS_VISIBLE;
        ui_detail::InvalidateUncoveredLocked(*w, area);
    }
    return wasVisible;
}

// After a window was hidden: the capture held in it goes (its holder hears
// so and ends its drag or press, and later pointer input is hit-tested
// again), the focus leaves it, and a hidden active window hands activation
// to its owner or the next visible top-level window.
void MoveInputAwayFromHidden(HWND hwnd) {
    HWND parent = nullptr;
    bool hadCapture = false;
    bool hadFocus = false;
    bool wasActive = false;
    HWND successor = nullptr;
    {
        ui_detail::WindowsLock lock;
        Window* w = Manager().Find(hwnd);
        if (!w)
            return;
        parent = w->parent;
        // The whole subtree counts: a child holding the capture or focus loses it when its parent
        // is hidden.
        hadCapture = Manager().capture && ui_detail::IsInSubtree(hwnd, Manager().capture);
        hadFocus = Manager().focus && ui_detail::IsInSubtree(hwnd, Manager().focus);
        wasActive = Manager().active == hwnd;
        if (wasActive) {
            // The owner comes first, but only while it is visible; otherwise the topmost visible
            // top-level window that is not being destroyed is chosen.
            if (w->owner && Manager().Find(w->owner) && (Manager().Find(w->owner)->style & WS_VISIBLE)) {
                successor = w->owner;
            } else {
                for (HWND h : Manager().TopLevel()) {
                    Window* other = Manager().Find(h);
                    if (h != hwnd && other && (other->style & WS_VISIBLE) && !other->destroying) {
                        successor = h;
                        break;
                    }
                }
            }
        }
    }
    if (hadCapture)
        ReleaseCapture();
    // For a top-level window the parent is null, so no window keeps the focus.
    if (hadFocus)
        SetFocus(parent);
    if (wasActive) {
        {
            ui_detail::WindowsLock lock;
            // Cleared even when there is no successor, so the hidden window does not remain the
            // active one.
            Manager().active = nullptr;
        }
        if (successor)
            SetActiveWindow(successor);
    }
}

}  // namespace

BOOL ShowWindow(HWND hwnd, int command) {
    if (!IsWindow(hwnd))
        return FALSE;
    const bool show = command != SW_HIDE;
    bool wasVisible = (GetWindowLong(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
    if (wasVisible != show) {
        // Sent before the style changes, so the procedure still finds the old visibility.
        SendMessage(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        ChangeVisibility(hwnd, show);
        if (!show)
            MoveInputAwayFromHidden(hwnd);
    }
    // This runs for a window that was already visible too: showing it again still activates it,
    // unless the command, the child style or WS_EX_NOACTIVATE rules that out.
    if (show && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE) {
        DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
        DWORD exStyle = static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE));
        if (!(style & WS_CHILD) && !(exStyle & WS_EX_NOACTIVATE))
            SetActiveWindow(hwnd);
    }
    // The answer is the earlier visibility, not success: showing a hidden window returns FALSE.
    return wasVisible ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    bool wasDisabled = false;
    bool loseFocus = false;
    {
        ui_detail::WindowsLock lock;
        Window* w = Manager().Find(hwnd);
        if (!w)
            return FALSE;
        wasDisabled = (w->style & WS_DISABLED) != 0;
        // Already in the requested state: disabling a disabled window compares true with true and
        // returns without sending WM_ENABLE.
        if (wasDisabled == !enable)
            return wasDisabled ? TRUE : FALSE;
        if (enable) {
            w->style &= ~WS_DISABLED;
        } else {
            w->style |= WS_DISABLED;
            // Disabling a parent also takes the focus from a child inside it. The flag is kept
            // because SetFocus must wait until the lock is released.
            loseFocus = Manager().focus && ui_detail::IsInSubtree(hwnd, Manager().focus);
        }
    }
    if (loseFocus)
        SetFocus(nullptr);
    SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    bool moved = false;
    bool sized = false;
    RECT client{};
    RECT rect{};
    {
        ui_detail::WindowsLock lock;
        Window* w = Manager().Find(hwnd);
        if (!w)
            return FALSE;
        const bool redraw = !(flags & SWP_NOREDRAW);
        const bool visible = (w->style & WS_VISIBLE) != 0;
        RECT oldScreen = ui_detail::WindowScreenRect(*w);
        RECT newRect = w->rect;
        if (!(flags & SWP_NOMOVE))
            newRect = ui_detail::RectAt(x, y, ui_detail::Width(newRect), ui_detail::Height(newRect));
        // Resizing starts from the corner chosen above, so a move and a resize combine; negative
        // sizes become zero.
        if (!(flags & SWP_NOSIZE))
            newRect = ui_detail::RectAt(newRect.left, newRect.top, std::max(cx, 0), std::max(cy, 0));
        moved = newRect.left != w->rect.left || newRect.top != w->rect.top;
        sized = ui_detail::Width(newRect) != ui_detail::Width(w->rect) ||
                ui_detail::Height(newRect) != ui_detail::Height(w->rect);
        const bool reorder = !(flags & SWP_NOZORDER);
        // The old area is marked while the window still has its old rectangle; the new one is
        // marked after the move and reorder.
        if (visible && redraw && (moved || sized))
            ui_detail::InvalidateUncoveredLocked(*w, oldScreen);
        w->rect = newRect;
        if (reorder)
            MoveInZOrder(*w, insertAfter);
        if (visible && redraw && (moved || sized || reorder || (flags & SWP_FRAMECHANGED))) {
            ui_detail::InvalidateWholeLocked(*w);
        }
        // Copied while locked, because the messages below are sent unlocked, when the window may
        // already have changed or gone.
        client = ui_detail::ClientRectInWindow(*w);
        rect = w->rect;
    }
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW)
        ShowWindow(hwnd, SW_HIDE);
    // WM_MOVE carries the client area's corner, not the window's: a left edge at 100 with the
    // client area 4 pixels in gives 104. WM_SIZE likewise gives the client size.
    if (moved)
        SendMessage(
            hwnd, WM_MOVE, 0,
            MAKELPARAM(ui_detail::AddClamped(rect.left, client.left), ui_detail::AddClamped(rect.top, client.top)));
    if (sized)
        SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(ui_detail::Width(client), ui_detail::Height(client)));
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    // The null insert-after handle is not used, since SWP_NOZORDER leaves the stacking alone.
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd) {
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    ui_detail::WindowsLock lock;
    Window* w = Manager().Find(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = ui_detail::WindowScreenRect(*w);
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    ui_detail::WindowsLock lock;
    Window* w = Manager().Find(hwnd);
    if (!w || !rect)
        return FALSE;
    // Client coordinates start at the client area's own corner, so left and top are zero and only
    // the size is carried over.
    RECT client = ui_detail::ClientRectInWindow(*w);
    *rect = RECT{0, 0, ui_detail::Width(client), ui_detail::Height(client)};
    return TRUE;
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (!rect)
        return FALSE;
    // A temporary window carries the styles and menu flag to the inset calculation. Insets of 4,
    // 24, 4 and 4 turn a client rectangle of 0, 0, 200, 100 into -4, -24, 204, 104.
    Window probe;
    probe.style = style;
    probe.exStyle = exStyle;
    probe.menu = menu ? reinterpret_cast<HMENU>(std::uintptr_t{1}) : nullptr;
    RECT insets = ui_detail::NonClientInsets(probe);
    *rect = RECT{ui_detail::SubClamped(rect->left, insets.left), ui_detail::SubClamped(rect->top, insets.top),
                 ui_detail::AddClamped(rect->right, insets.right), ui_detail::AddClamped(rect->bottom, insets.bottom)};
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
    ui_detail::WindowsLock lock;
    Window* w = Manager().Find(hwnd);
    if (!w || !point)
        return FALSE;
    POINT origin = ui_detail::ClientScreenOrigin(*w);
    *point = ui_detail::OffsetPoint(*point, origin.x, origin.y);
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
    ui_detail::WindowsLock lock;
    Window* w = Manager().Find(hwnd);
    if (!w || !point)
        return FALSE;
    POINT origin = ui_detail::ClientScreenOrigin(*w);
    *point = POINT{ui_detail::SubClamped(point->x, origin.x), ui_detail::SubClamped(point->y, origin.y)};
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    ui_detail::WindowsLock lock;
    // A null handle stands for the screen, whose origin stays at 0, 0.
    POINT fromOrigin{};
    POINT toOrigin{};
    if (from) {
        Window* w = Manager().Find(from);
        if (!w)
            return 0;
        fromOrigin = ui_detail::ClientScreenOrigin(*w);
    }
    if (to) {
        Window* w = Manager().Find(to);
        if (!w)
            return 0;
        toOrigin = ui_detail::ClientScreenOrigin(*w);
    }
    // The shift is the difference of the two client origins: from 100, 50 to 30, 20 it is 70, 30,
    // and the point 5, 5 becomes 75, 35.
    LONG dx = ui_detail::SubClamped(fromOrigin.x, toOrigin.x);
    LONG dy = ui_detail::SubClamped(fromOrigin.y, toOrigin.y);
    // With no points the loop is skipped, but the shift is still returned.
    for (UINT i = 0; points && i < count; ++i)
        points[i] = ui_detail::OffsetPoint(points[i], dx, dy);
    // Each half keeps only the low 16 bits of its shift, so -1 comes back as 0xFFFF. Zero can mean
    // an unknown window or simply no shift.
    return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

}  // namespace osl
