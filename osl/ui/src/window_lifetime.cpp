// Creation and destruction of windows.
#include <algorithm>

#include "osl/gdi/screen.h"
#include "osl/ui/input.h"
#include "osl/ui/message_loop.h"
#include "paint_internal.h"
#include "rect_util_internal.h"
#include "thread_queue_internal.h"

namespace osl {
namespace {

using ui_detail::Manager;
using ui_detail::Window;

// Creates windows and tears them down. CreateWindowEx fills a window record and links it into the
// table and its sibling list under the lock, then sends the creation messages with the lock
// released. DestroyWindow destroys the owned windows first, marks the subtree, moves input away
// from it, sends the destruction messages and only then frees the records. Window procedures run
// in the gaps between locked blocks and may destroy windows, so handles are carried across a gap
// and looked up again after it.
RECT InitialRect(int x, int y, int width, int height, bool child) {
    SIZE screen = ScreenSize();
    if (x == CW_USEDEFAULT)
        x = 0;
    if (y == CW_USEDEFAULT)
        y = 0;
    // A defaulted size means nothing for a child, but for a top-level window it means the rest of
    // the screen: on a screen 1024 wide, x = 100 gives a width of 924. This must follow the
    // defaulting of x and y, whose final values it subtracts.
    if (width == CW_USEDEFAULT)
        width = child ? 0 : ui_detail::SubClamped(screen.cx, x);
    if (height == CW_USEDEFAULT)
        height = child ? 0 : ui_detail::SubClamped(screen.cy, y);
    // A window placed past the screen edge would get a negative default size, for example 1024 -
    // 1100 = -76, which becomes 0 here.
    width = std::max(width, 0);
    height = std::max(height, 0);
    return ui_detail::RectAt(x, y, width, height);
}

void InsertTopLevel(ui_detail::ZOrder& list, HWND hwnd, bool topmost) ZE_REQUIRES(Manager().Mutex()) {
    list.Insert(topmost ? list.begin() : ui_detail::FirstNotTopmost(list), hwnd);
}

// The window and every descendant, parents before children.
void CollectSubtree(HWND hwnd, std::vector<HWND>& out) ZE_REQUIRES(Manager().Mutex()) {
    Window* w = Manager().Find(hwnd);
    if (!w)
        return;
    out.push_back(hwnd);
    for (HWND child : w->children)
        CollectSubtree(child, out);
}

// Returns a copy of the handles, because destroying an owned window changes the top-level list
// while the caller is still looping. Windows already being destroyed are left out.
std::vector<HWND> OwnedWindows(HWND owner) ZE_REQUIRES(Manager().Mutex()) {
    std::vector<HWND> owned;
    for (HWND h : Manager().TopLevel()) {
        Window* w = Manager().Find(h);
        if (w && w->owner == owner && !w->destroying)
            owned.push_back(h);
    }
    return owned;
}

// Needs the parent still in the table: SiblingsOf falls back to the top-level list when it can't
// find the parent, and the handle would then stay in no list that is searched.
void Unlink(Window& w) ZE_REQUIRES(Manager().Mutex()) {
    ui_detail::NotePaintOrderChanged();
    Manager().SiblingsOf(w).Remove(w.handle);
}

// Moves focus, activation and capture away from a subtree about to go.
void ReleaseInputFrom(HWND root, HWND parent) {
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND owner = nullptr;
    {
        // Only handles are gathered under the lock. SetFocus and SetActiveWindow are called after
        // it is released, since they lead to messages for window procedures.
        ui_detail::WindowsLock lock;
        if (Manager().focus && ui_detail::IsInSubtree(root, Manager().focus))
            focus = Manager().focus;
        if (Manager().active && ui_detail::IsInSubtree(root, Manager().active))
            active = Manager().active;
        if (Manager().capture && ui_detail::IsInSubtree(root, Manager().capture))
            Manager().capture = nullptr;
        if (Window* w = Manager().Find(root))
            owner = w->owner;
    }
    if (focus)
        SetFocus(parent && IsWindow(parent) ? parent : nullptr);
    if (active) {
        {
            // The record of the active window is cleared first, so a subtree without an owner
            // leaves no active window behind and the owner, if there is one, is activated from a
            // clean state.
            ui_detail::WindowsLock lock;
            Manager().active = nullptr;
        }
        if (owner && IsWindow(owner))
            SetActiveWindow(owner);
    }
}

}  // namespace

HWND CreateWindowEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param) {
    ui_detail::ThreadQueue::Current();  // the creating thread owns the window and needs a queue
    HWND hwnd = nullptr;
    CREATESTRUCT cs;
    {
        ui_detail::WindowsLock lock;
        auto cls = Manager().FindClass(ui_detail::FoldClassName(className));
        if (!cls)
            return nullptr;
        // A child must name a living parent. A top-level window may pass none, but a handle that
        // is given must still be valid.
        const bool child = (style & WS_CHILD) != 0;
        if (child && !Manager().Find(parent))
            return nullptr;
        if (!child && parent && !Manager().Find(parent))
            return nullptr;
        auto w = std::make_unique<Window>();
        w->thread = std::this_thread::get_id();
        w->cls = cls;
        w->proc = cls->wc.lpfnWndProc;
        w->style = style;
        w->exStyle = exStyle;
        w->extra.assign(static_cast<std::size_t>(cls->wc.cbWndExtra), 0);
        w->rect = InitialRect(x, y, width, height, child);
        if (windowName)
            w->text = std::make_shared<const std::u16string>(windowName);
        // The same argument carries a control id for a child and a menu for a top-level window, so
        // only one of the two fields is filled.
        if (child) {
            w->parent = parent;
            w->id = reinterpret_cast<UINT_PTR>(menuOrId);
        } else {
            // Owners are top-level windows: when a child is passed as the parent, the window at
            // the top of its chain becomes the owner.
            w->owner = parent ? ui_detail::TopLevelOf(parent) : nullptr;
            w->menu = menuOrId;
        }
        if (!Manager().hasUiThread) {
            Manager().hasUiThread = true;
            Manager().uiThread = w->thread;
        }
        Window& added = Manager().Add(std::move(w));
        // Paired with the decrement in DestroyWindow. RemoveClass refuses a class while this count
        // is above zero.
        ++cls->liveWindows;
        hwnd = added.handle;
        ui_detail::NotePaintOrderChanged();
        // Children join at the back, so sibling order from front to back is creation order. A
        // top-level window goes to the front of its group, behind the topmost ones unless it is
        // topmost itself.
        if (child) {
            Manager().Find(parent)->children.PushBack(hwnd);
        } else {
            InsertTopLevel(Manager().TopLevel(), hwnd, (exStyle & WS_EX_TOPMOST) != 0);
        }
        cs.lpCreateParams = param;
        cs.hInstance = instance;
        cs.hMenu = menuOrId;
        cs.hwndParent = parent;
        cs.x = added.rect.left;
        cs.y = added.rect.top;
        cs.cx = ui_detail::Width(added.rect);
        cs.cy = ui_detail::Height(added.rect);
        cs.style = style;
        cs.lpszName = windowName;
        cs.lpszClass = className;
        cs.dwExStyle = exStyle;
    }
    // From here the window is in the table and can be found by its handle, so a refusal has to go
    // through DestroyWindow to unlink it and restore the class count.
    if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    RECT client{};
    RECT rect{};
    bool activate = false;
    {
        ui_detail::WindowsLock lock;
        // The handlers of the two creation messages may have destroyed the window or changed its
        // style and rectangle, so the record is fetched again and read instead of the arguments.
        Window* w = Manager().Find(hwnd);
        if (!w)
            return nullptr;
        client = ui_detail::ClientRectInWindow(*w);
        rect = w->rect;
        if (w->style & WS_VISIBLE)
            ui_detail::InvalidateWholeLocked(*w);
        activate =
            !(w->style & (WS_CHILD | WS_DISABLED)) && (w->style & WS_VISIBLE) && !(w->exStyle & WS_EX_NOACTIVATE);
    }
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(ui_detail::Width(client), ui_detail::Height(client)));
    // Reports the client area's corner, not the window's: a left edge at 120 with a client inset
    // of 3 gives 123.
    SendMessage(hwnd, WM_MOVE, 0,
                MAKELPARAM(ui_detail::AddClamped(rect.left, client.left), ui_detail::AddClamped(rect.top, client.top)));
    // The size and move handlers may destroy the window too, hence the check here and again on
    // return.
    if (activate && IsWindow(hwnd))
        SetActiveWindow(hwnd);
    return IsWindow(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
    std::vector<HWND> owned;
    HWND parent = nullptr;
    {
        ui_detail::WindowsLock lock;
        Window* w = Manager().Find(hwnd);
        // The flag stops re-entry: a call for the same window from its own WM_DESTROY handler
        // returns FALSE.
        if (!w || w->destroying)
            return FALSE;
        if (w->thread != std::this_thread::get_id())
            return FALSE;
        owned = OwnedWindows(hwnd);
        parent = w->parent;
    }
    // Runs without the lock, because each call sends messages. Handlers may destroy this window
    // meanwhile, which is why it is looked up again below.
    for (HWND h : owned)
        DestroyWindow(h);

    std::vector<HWND> subtree;
    {
        ui_detail::WindowsLock lock;
        Window* w = Manager().Find(hwnd);
        if (!w || w->destroying)
            return FALSE;
        CollectSubtree(hwnd, subtree);
        // The whole subtree is marked under one lock, so a handler can't start a second
        // destruction of a descendant, and DeepestAt stops hitting these windows.
        for (HWND h : subtree)
            Manager().Find(h)->destroying = true;
        // Has to happen while the window is still linked, since its screen position is computed
        // through its ancestors.
        if (w->style & WS_VISIBLE)
            ui_detail::InvalidateUncoveredLocked(*w, ui_detail::WindowScreenRect(*w));
    }
    ReleaseInputFrom(hwnd, parent);

    // WM_DESTROY goes from parents to children and WM_NCDESTROY from children to parents. The
    // records stay in the table through both passes, so handlers can still use the handles.
    for (HWND h : subtree)
        SendMessage(h, WM_DESTROY, 0, 0);
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
        SendMessage(*it, WM_NCDESTROY, 0, 0);

    // Children are freed before parents, which lets Unlink find the parent's child list for each
    // of them.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        std::shared_ptr<ui_detail::ThreadQueue> queue;
        {
            ui_detail::WindowsLock lock;
            Window* w = Manager().Find(*it);
            if (!w)
                continue;
            // Fetched before Remove frees the record that holds the thread id; the timers are then
            // killed once the table's lock is released.
            queue = ui_detail::ThreadQueue::ForThread(w->thread);
            Unlink(*w);
            --w->cls->liveWindows;
            Manager().Remove(*it);
        }
        if (queue)
            queue->KillTimersOf(*it);
    }
    return TRUE;
}

}  // namespace osl
