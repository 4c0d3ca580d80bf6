// Invalid areas, WM_PAINT and the device contexts over the screen.
//
// Windows draw straight onto the screen surface, clipped to their visible
// client area and, with WS_CLIPCHILDREN, kept off their visible children.
// The screen is kept right by painting in z-order: a window is painted
// before the windows above it, so invalidating an area also invalidates
// the children beneath it and every window above that overlaps.
//
// A form may hold many thousands of windows, so no step walks the siblings
// of the window invalidated: the area is kept on the window and passed on
// to the windows above it in one walk of the tree before the next paint
// message is looked for; the area of a parent is kept for its children in
// the same way, so that hiding, moving or destroying many children of one
// parent (a form that ends) walks that parent's children once, not once
// per child; and the windows to paint are found in one walk and then
// handed out in order until something changes.
#include "osl/ui/paint.h"

#include <vector>

#include "frame_painter_internal.h"
#include "osl/gdi/gdi.h"
#include "osl/gdi/surface_dc.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/screen_state.h"
#include "osl/ui/styles.h"
#include "paint_internal.h"
#include "rect_util_internal.h"

namespace osl {
namespace ui_detail {
namespace {

void SetFrameDirty(Window& w) ZE_REQUIRES(Manager().Mutex()) {
    if (!w.frameDirty)
        NotePaintOrderChanged();
    w.frameDirty = true;
}

bool IsFrame(const RECT& insets) {
    return insets.left || insets.top || insets.right || insets.bottom;
}

bool HasFrame(const Window& w) {
    return IsFrame(NonClientInsets(w));
}

RECT BoundsOf(const RECT& client) {
    return RECT{0, 0, Width(client), Height(client)};
}

RECT ClientBounds(const Window& w) {
    return BoundsOf(ClientRectInWindow(w));
}

// Keeps part of a window's client area for its children, which
// ResolveChildDamage marks there before painting: one walk of the children
// for every area kept on the window meanwhile.
void KeepChildDamage(Window& w, const RECT& clientArea) ZE_REQUIRES(Manager().Mutex()) {
    if (w.childDamagePending) {
        w.childDamage = Union(w.childDamage, clientArea);
        return;
    }
    w.childDamage = clientArea;
    w.childDamagePending = true;
    Manager().childDamaged.push_back(w.handle);
}

// Marks the window's client area part (the client area's bounds given),
// and keeps it for the children beneath it.
void MarkSubtreeWithin(Window& w, const RECT& clientArea, const RECT& clientBounds, bool erase)
    ZE_REQUIRES(Manager().Mutex()) {
    if (!(w.style & WS_VISIBLE) || w.destroying)
        return;
    RECT area = Intersect(clientArea, clientBounds);
    if (IsEmptyRect(area))
        return;
    w.invalid = w.hasInvalid ? Union(w.invalid, area) : area;
    if (!w.hasInvalid)
        NotePaintOrderChanged();
    w.hasInvalid = true;
    w.erase = w.erase || erase;
    WakeOwnerThread(w);
    if (!w.children.empty())
        KeepChildDamage(w, area);
}

// Marks the children of a window beneath part of its client area.
// Invalidation passes every window it reaches, so each window's insets are
// worked out once on the way.
void MarkChildrenWithin(Window& w, const RECT& area) ZE_REQUIRES(Manager().Mutex()) {
    for (HWND h : w.children) {
        Window* c = Manager().Find(h);
        if (!c || !(c->style & WS_VISIBLE))
            continue;
        RECT part = Intersect(area, c->rect);
        if (IsEmptyRect(part))
            continue;
        const RECT insets = NonClientInsets(*c);
        if (IsFrame(insets))
            SetFrameDirty(*c);
        const RECT childClient = ClientRectWithInsets(*c, insets);
        const POINT childOrigin = OffsetPoint(POINT{c->rect.left, c->rect.top}, childClient.left, childClient.top);
        MarkSubtreeWithin(*c, OffsetBack(part, childOrigin.x, childOrigin.y), BoundsOf(childClient), true);
        WakeOwnerThread(*c);
    }
}

// Passes the areas kept for children on to them, and what that marks on to
// their own children, level by level. A window hidden or going meanwhile
// passes nothing on; one that stays keeps its children where they were
// relative to it, so the area still lies over the same children.
void ResolveChildDamage() ZE_REQUIRES(Manager().Mutex()) {
    std::vector<HWND> batch;
    while (!Manager().childDamaged.empty()) {
        batch.clear();
        batch.swap(Manager().childDamaged);
        for (HWND h : batch) {
            Window* w = Manager().Find(h);
            if (!w || !w->childDamagePending)
                continue;
            w->childDamagePending = false;
            if ((w->style & WS_VISIBLE) && !w->destroying)
                MarkChildrenWithin(*w, w->childDamage);
        }
    }
}

void MarkSubtree(Window& w, const RECT& clientArea, bool erase) ZE_REQUIRES(Manager().Mutex()) {
    MarkSubtreeWithin(w, clientArea, ClientBounds(w), erase);
}

// Marks the part of a window (frame and client) that lies in a screen area.
void MarkWindowPart(Window& w, const RECT& screenArea) ZE_REQUIRES(Manager().Mutex()) {
    if (!(w.style & WS_VISIBLE) || w.destroying)
        return;
    const POINT origin = WindowScreenOrigin(w);
    if (IsEmptyRect(Intersect(screenArea, RectAt(origin.x, origin.y, Width(w.rect), Height(w.rect)))))
        return;
    const RECT insets = NonClientInsets(w);
    if (IsFrame(insets))
        MarkFrameDirty(w);
    const RECT client = ClientRectWithInsets(w, insets);
    const POINT clientOrigin = OffsetPoint(origin, client.left, client.top);
    MarkSubtreeWithin(w, OffsetBack(screenArea, clientOrigin.x, clientOrigin.y), BoundsOf(client), true);
}

// Keeps a screen area in which `w` repaints for the windows above it (at
// every level), which ResolveAbove marks there before painting.
void MarkAbove(Window& w, const RECT& screenArea) ZE_REQUIRES(Manager().Mutex()) {
    if (IsEmptyRect(screenArea))
        return;
    w.aboveDamage = Union(w.aboveDamage, screenArea);
    Manager().aboveDamagePending = true;
    for (Window* p = w.parent ? Manager().Find(w.parent) : nullptr; p && !p->damageBelow;
         p = p->parent ? Manager().Find(p->parent) : nullptr)
        p->damageBelow = true;
}

// Passes the kept areas of `list` (front to back, children of a window
// whose client area starts at `origin` on screen) and of their descendants
// on to the windows above them, walking each list from the bottom up with
// the bounds of what was repainted below; answers those bounds for the
// level above. A window marked there may repaint a little more than the
// areas themselves, which the windows above it then follow as well.
RECT ResolveAbove(const ZOrder& list, POINT origin) ZE_REQUIRES(Manager().Mutex()) {
    RECT below{};
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Window* w = Manager().Find(*it);
        if (!w)
            continue;
        const RECT screen = Offset(w->rect, origin.x, origin.y);
        if (!IsEmptyRect(below) && !IsEmptyRect(Intersect(below, screen)))
            MarkWindowPart(*w, below);
        if (w->damageBelow) {
            w->damageBelow = false;
            const RECT client = ClientRectInWindow(*w);
            const POINT inner = OffsetPoint(POINT{screen.left, screen.top}, client.left, client.top);
            below = Union(below, ResolveAbove(w->children, inner));
        }
        below = Union(below, w->aboveDamage);
        w->aboveDamage = RECT{};
    }
    return below;
}

void ResolveAboveLocked() ZE_REQUIRES(Manager().Mutex()) {
    if (!Manager().aboveDamagePending)
        return;
    Manager().aboveDamagePending = false;
    ResolveAbove(Manager().TopLevel(), POINT{0, 0});
}

// Brings every window's invalid area up to date: the windows above the
// areas repainted first, since marking them keeps areas for their
// children, then the children beneath the areas kept.
void ResolvePendingLocked() ZE_REQUIRES(Manager().Mutex()) {
    ResolveAboveLocked();
    ResolveChildDamage();
}

void FillScreenBackground(const RECT& area) {
    SIZE size{cairo_image_surface_get_width(ui::ScreenSurface()), cairo_image_surface_get_height(ui::ScreenSurface())};
    RECT clip = Intersect(area, RECT{0, 0, size.cx, size.cy});
    if (IsEmptyRect(clip))
        return;
    HDC hdc = CreateSurfaceDC(ui::ScreenSurface(), 0, 0, clip);
    FillRect(hdc, &clip, GetSysColorBrush(COLOR_BACKGROUND));
    ReleaseSurfaceDC(hdc);
    ui::MarkScreenChanged();
}

// True when the client areas of the window's ancestors leave nothing of
// it: it cannot show whatever it paints, so it has nothing to repaint until
// it or an ancestor moves, grows or scrolls, which marks it again. A form
// larger than its view keeps the controls below the view from painting.
bool HiddenByAncestors(const Window& w) ZE_REQUIRES(Manager().Mutex()) {
    RECT area = w.rect;  // in the parent's client coordinates
    if (IsEmptyRect(area))
        return false;
    for (const Window* p = w.parent ? Manager().Find(w.parent) : nullptr; p;
         p = p->parent ? Manager().Find(p->parent) : nullptr) {
        const RECT client = ClientRectInWindow(*p);
        area = Intersect(area, RECT{0, 0, Width(client), Height(client)});
        if (IsEmptyRect(area))
            return true;
        const POINT origin = OffsetPoint(POINT{p->rect.left, p->rect.top}, client.left, client.top);
        area = Offset(area, origin.x, origin.y);
    }
    return false;
}

// Appends the windows of `thread` under `list` that have a frame or a part
// to repaint, bottom of the z-order first, parents before children.
void CollectPaintable(const ZOrder& list, std::thread::id thread, std::vector<HWND>& out)
    ZE_REQUIRES(Manager().Mutex()) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const Window* w = Manager().Find(*it);
        if (!w || w->destroying)
            continue;
        if (w->thread == thread && (w->frameDirty || w->hasInvalid))
            out.push_back(w->handle);
        CollectPaintable(w->children, thread, out);
    }
}

// Whether a window is painted now: shown with its ancestors and drawing.
bool Paintable(const Window& w) ZE_REQUIRES(Manager().Mutex()) {
    return !w.destroying && w.redraw && IsVisibleOnScreen(w);
}

// The first window of `thread` (filtered to one window when asked) with a
// part to repaint, painting the frames passed on the way.
bool FindPaintable(std::thread::id thread, const MessageFilter& filter, MSG* msg) ZE_REQUIRES(Manager().Mutex()) {
    PaintQueue& queue = Manager().paintQueue;
    if (!queue.made || queue.thread != thread || queue.generation != Manager().paintGeneration) {
        queue.order.clear();
        CollectPaintable(Manager().TopLevel(), thread, queue.order);
        queue.thread = thread;
        queue.generation = Manager().paintGeneration;
        queue.made = true;
        queue.next = 0;
    }
    // A look for one window's paint leaves the others waiting; any other
    // look passes for good what it finds gone, hidden or with nothing left.
    const bool filtered = filter.hwnd != nullptr;
    for (std::size_t i = queue.next; i < queue.order.size(); ++i) {
        Window* w = Manager().Find(queue.order[i]);
        if (w && (!filtered || w->handle == filter.hwnd) && Paintable(*w)) {
            if (w->frameDirty) {
                PaintFrameLocked(*w);
                w->frameDirty = false;
            }
            if (w->hasInvalid) {
                *msg = MSG{};
                msg->hwnd = w->handle;
                msg->message = WM_PAINT;
                return true;
            }
        }
        if (!filtered)
            queue.next = i + 1;
    }
    return false;
}

HDC ScreenDC(const RECT& clip, POINT origin) {
    return CreateSurfaceDC(ui::ScreenSurface(), origin.x, origin.y, clip);
}

// The screen areas of a window's visible children, which its client DC
// leaves alone when it has WS_CLIPCHILDREN; none otherwise.
std::vector<RECT> ClippedChildren(const Window& w) ZE_REQUIRES(Manager().Mutex()) {
    std::vector<RECT> areas;
    if (!(w.style & WS_CLIPCHILDREN))
        return areas;
    const POINT origin = ClientScreenOrigin(w);
    for (HWND h : w.children) {
        const Window* c = Manager().Find(h);
        if (c && (c->style & WS_VISIBLE) && !c->destroying)
            areas.push_back(Offset(c->rect, origin.x, origin.y));
    }
    return areas;
}

// A DC over a window's client area, clipped to clip (screen coordinates)
// and, when it asks for it, kept off its children.
HDC ClientDC(const Window& w, const RECT& clip) ZE_REQUIRES(Manager().Mutex()) {
    const POINT origin = ClientScreenOrigin(w);
    return CreateSurfaceDC(ui::ScreenSurface(), origin.x, origin.y, clip, ClippedChildren(w));
}

}  // namespace

void MarkFrameDirty(Window& w) {
    SetFrameDirty(w);
    WakeOwnerThread(w);
}

void WakeOwnerThread(const Window& w) {
    if (auto queue = ThreadQueue::ForThread(w.thread))
        queue->Wake();
}

void InvalidateClientLocked(Window& w, const RECT& clientArea, bool erase) {
    if (!IsVisibleOnScreen(w) || HiddenByAncestors(w))
        return;
    RECT area = Intersect(clientArea, ClientBounds(w));
    if (IsEmptyRect(area))
        return;
    MarkSubtree(w, area, erase);
    POINT origin = ClientScreenOrigin(w);
    MarkAbove(w, Offset(area, origin.x, origin.y));
}

void InvalidateWholeLocked(Window& w) {
    if (!IsVisibleOnScreen(w) || HiddenByAncestors(w))
        return;
    if (HasFrame(w))
        w.frameDirty = true;
    MarkSubtree(w, ClientBounds(w), true);
    MarkAbove(w, WindowScreenRect(w));
    WakeOwnerThread(w);
}

void InvalidateScreenLocked(const RECT& screenArea) {
    Manager().backgroundDirty = Union(Manager().backgroundDirty, screenArea);
    if (Manager().hasUiThread) {
        if (auto queue = ThreadQueue::ForThread(Manager().uiThread))
            queue->Wake();
    }
    for (HWND h : Manager().TopLevel()) {
        if (Window* w = Manager().Find(h))
            MarkWindowPart(*w, screenArea);
    }
}

void InvalidateUncoveredLocked(const Window& w, const RECT& screenArea) {
    if (!w.parent) {
        InvalidateScreenLocked(screenArea);
        return;
    }
    Window* p = Manager().Find(w.parent);
    if (!p || !IsVisibleOnScreen(*p))
        return;
    POINT origin = ClientScreenOrigin(*p);
    InvalidateClientLocked(*p, OffsetBack(screenArea, origin.x, origin.y), true);
}

bool TakePaintMessage(std::thread::id thread, const MessageFilter& filter, MSG* msg) {
    if (!filter.Accepts(WM_PAINT))
        return false;
    WindowsLock lock;
    if (Manager().hasUiThread && thread == Manager().uiThread && !IsEmptyRect(Manager().backgroundDirty)) {
        FillScreenBackground(Manager().backgroundDirty);
        Manager().backgroundDirty = RECT{};
    }
    ResolvePendingLocked();
    return FindPaintable(thread, filter, msg);
}

}  // namespace ui_detail

using ui_detail::Manager;
using ui_detail::Window;

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    ui_detail::WindowsLock lock;
    if (!hwnd) {
        SIZE size{cairo_image_surface_get_width(ui::ScreenSurface()),
                  cairo_image_surface_get_height(ui::ScreenSurface())};
        ui_detail::InvalidateScreenLocked(rect ? *rect : RECT{0, 0, size.cx, size.cy});
        return TRUE;
    }
    Window* w = Manager().Find(hwnd);
    if (!w)
        return FALSE;
    RECT client = ui_detail::ClientRectInWindow(*w);
    ui_detail::InvalidateClientLocked(
        *w, rect ? *rect : RECT{0, 0, ui_detail::Width(client), ui_detail::Height(client)}, erase != FALSE);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    ui_detail::WindowsLock lock;
    ui_detail::ResolvePendingLocked();
    Window* w = Manager().Find(hwnd);
    if (!w)
        return FALSE;
    if (!rect || !w->hasInvalid || ui_detail::ContainsRect(*rect, w->invalid)) {
        w->hasInvalid = false;
        w->invalid = RECT{};
        w->erase = false;
    }
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL) {
    ui_detail::WindowsLock lock;
    ui_detail::ResolvePendingLocked();
    Window* w = Manager().Find(hwnd);
    if (!w)
        return FALSE;
    if (rect)
        *rect = w->hasInvalid ? w->invalid : RECT{};
    return w->hasInvalid ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND hwnd) {
    {
        ui_detail::WindowsLock lock;
        ui_detail::ResolvePendingLocked();
        Window* w = Manager().Find(hwnd);
        if (!w)
            return FALSE;
        if (!ui_detail::IsVisibleOnScreen(*w) || !w->redraw)
            return TRUE;
        if (w->frameDirty) {
            ui_detail::PaintFrameLocked(*w);
            w->frameDirty = false;
        }
        if (!w->hasInvalid)
            return TRUE;
    }
    SendMessage(hwnd, WM_PAINT, 0, 0);
    ValidateRect(hwnd, nullptr);
    return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    if (!paint)
        return nullptr;
    *paint = PAINTSTRUCT{};
    bool erase = false;
    {
        ui_detail::WindowsLock lock;
        Window* w = Manager().Find(hwnd);
        if (!w)
            return nullptr;
        RECT area = w->hasInvalid ? w->invalid : RECT{};
        erase = w->erase;
        w->hasInvalid = false;
        w->invalid = RECT{};
        w->erase = false;
        POINT origin = ui_detail::ClientScreenOrigin(*w);
        RECT clip =
            ui_detail::Intersect(ui_detail::VisibleScreenClip(*w, false), ui_detail::Offset(area, origin.x, origin.y));
        paint->rcPaint = area;
        paint->hdc = ui_detail::ClientDC(*w, clip);
    }
    if (erase)
        paint->fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0) ? FALSE : TRUE;
    return paint->hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
    if (!paint || !paint->hdc)
        return FALSE;
    ReleaseSurfaceDC(paint->hdc);
    ui::MarkScreenChanged();
    return TRUE;
}

HDC GetDC(HWND hwnd) {
    ui_detail::WindowsLock lock;
    if (!hwnd) {
        SIZE size{cairo_image_surface_get_width(ui::ScreenSurface()),
                  cairo_image_surface_get_height(ui::ScreenSurface())};
        return ui_detail::ScreenDC(RECT{0, 0, size.cx, size.cy}, POINT{});
    }
    Window* w = Manager().Find(hwnd);
    if (!w)
        return nullptr;
    return ui_detail::ClientDC(*w, ui_detail::VisibleScreenClip(*w, false));
}

HDC GetWindowDC(HWND hwnd) {
    ui_detail::WindowsLock lock;
    Window* w = Manager().Find(hwnd);
    if (!w)
        return GetDC(nullptr);
    return ui_detail::ScreenDC(ui_detail::VisibleScreenClip(*w, true), ui_detail::WindowScreenOrigin(*w));
}

int ReleaseDC(HWND, HDC hdc) {
    if (!hdc)
        return 0;
    ReleaseSurfaceDC(hdc);
    ui::MarkScreenChanged();
    return 1;
}

}  // namespace osl
