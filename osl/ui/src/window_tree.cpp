// Queries over the tree of windows.
#include <algorithm>

#include "paint_internal.h"
#include "rect_util_internal.h"

namespace osl {
namespace {

using ui_detail::Manager;
using ui_detail::Window;

// The deepest visible, enabled window under a screen point among `list`
// (front to back) and their descendants.
HWND DeepestAt(const ui_detail::ZOrder& list, POINT screen) ZE_REQUIRES(Manager().Mutex()) {
    // Front to back, so the first window containing the point decides and those behind it are not
    // tried.
    for (HWND h : list) {
        Window* w = Manager().Find(h);
        if (!w || !(w->style & WS_VISIBLE) || w->destroying)
            continue;
        if (!ui_detail::Contains(ui_detail::WindowScreenRect(*w), screen))
            continue;
        // A disabled window still covers what lies behind it: the point goes to its parent, or to
        // nothing when it is a top-level window.
        if (w->style & WS_DISABLED)
            return w->parent;
        // Children are searched only inside the client area. A point on the frame or caption
        // belongs to the window itself.
        if (ui_detail::Contains(ui_detail::ClientScreenRect(*w), screen)) {
            if (HWND inner = DeepestAt(w->children, screen))
                return inner;
        }
        return h;
    }
    return nullptr;
}

}  // namespace

// True until the record is removed, so also during the destruction messages. The lock is released
// on return, and the answer may be outdated once other code has run.
BOOL IsWindow(HWND hwnd) {
    ui_detail::WindowsLock lock;
    return Manager().Find(hwnd) ? TRUE : FALSE;
}

// A window whose own visible bit is set still counts as hidden when an ancestor is hidden.
BOOL IsWindowVisible(HWND hwnd) {
    ui_detail::WindowsLock lock;
    Window* w = Manager().Find(hwnd);
    return w && ui_detail::IsVisibleOnScreen(*w) ? TRUE : FALSE;
}

// Looks at the window's own bit alone; IsEnabledChain is the test that includes the ancestors.
BOOL IsWindowEnabled(HWND hwnd) {
    ui_detail::WindowsLock lock;
    Window* w = Manager().Find(hwnd);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL IsChild(HWND parent, HWND hwnd) {
    ui_detail::WindowsLock lock;
    Window* w = Manager().Find(hwnd);
    // IsInSubtree accepts the root itself, so equal handles are ruled out here: no window is its
    // own child.
    if (!w || !Manager().Find(parent) || parent == hwnd)
        return FALSE;
    return ui_detail::IsInSubtree(parent, hwnd) ? TRUE : FALSE;
}

HWND GetParent(HWND hwnd) {
    ui_detail::WindowsLock lock;
    Window* w = Manager().Find(hwnd);
    if (!w)
        return nullptr;
    if (w->parent)
        return w->parent;
    // Without a parent, only a popup reports its owner; another owned top-level window gives null,
    // and GetWindow with GW_OWNER still finds its owner.
    return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND SetParent(HWND hwnd, HWND newParent) {
    ui_detail::WindowsLock lock;
    Window* w = Manager().Find(hwnd);
    if (!w)
        return nullptr;
    // Refuses the window itself or one of its descendants as the new parent. Such a link would
    // form a loop, and the walks up the parent chain would never end.
    if (newParent && (!Manager().Find(newParent) || ui_detail::IsInSubtree(hwnd, newParent)))
        return nullptr;
    HWND old = w->parent;
    // The area being left is invalidated before any link changes, because the screen rectangle is
    // computed through the old parent.
    if (w->style & WS_VISIBLE)
        ui_detail::InvalidateUncoveredLocked(*w, ui_detail::WindowScreenRect(*w));
    ui_detail::NotePaintOrderChanged();
    // The old sibling list is chosen through w->parent, so the removal must come before that field
    // is overwritten.
    auto& siblings = Manager().SiblingsOf(*w);
    siblings.Remove(hwnd);
    w->parent = newParent;
    // A window with a parent has no owner, so the owner is dropped. The window becomes the
    // frontmost child, unlike a newly created child, which joins at the back.
    if (newParent) {
        w->owner = nullptr;
        ui_detail::ZOrder& children = Manager().Find(newParent)->children;
        children.Insert(children.begin(), hwnd);
    } else {
        Manager().TopLevel().Insert(Manager().TopLevel().begin(), hwnd);
    }
    if (w->style & WS_VISIBLE)
        ui_detail::InvalidateWholeLocked(*w);
    // Null is also what a former top-level window returns, so the result alone doesn't tell
    // success from refusal.
    return old;
}

HWND GetWindow(HWND hwnd, UINT relation) {
    ui_detail::WindowsLock lock;
    Window* w = Manager().Find(hwnd);
    if (!w)
        return nullptr;
    // Owner and first child come from the window's own record, so they are answered before the
    // sibling list is needed.
    if (relation == GW_OWNER)
        return w->owner;
    if (relation == GW_CHILD)
        return w->children.empty() ? nullptr : w->children.front();
    auto& siblings = Manager().SiblingsOf(*w);
    auto it = siblings.Find(hwnd);
    if (it == siblings.end())
        return nullptr;
    switch (relation) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    // Next means further back and previous further forward. The ends are tested first, since end()
    // can't be dereferenced.
    case GW_HWNDNEXT: return std::next(it) == siblings.end() ? nullptr : *std::next(it);
    case GW_HWNDPREV: return it == siblings.begin() ? nullptr : *std::prev(it);
    default: return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd) {
    ui_detail::WindowsLock lock;
    // A null handle asks for the frontmost top-level window. Empty lists are tested before
    // front(), which is undefined for an empty list.
    if (!hwnd)
        return Manager().TopLevel().empty() ? nullptr : Manager().TopLevel().front();
    Window* w = Manager().Find(hwnd);
    return w && !w->children.empty() ? w->children.front() : nullptr;
}

HWND WindowFromPoint(POINT screenPoint) {
    ui_detail::WindowsLock lock;
    return DeepestAt(Manager().TopLevel(), screenPoint);
}

}  // namespace osl
