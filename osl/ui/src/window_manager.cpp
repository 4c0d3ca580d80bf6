// The window table's slots and class map, and the geometry helpers that
// walk a window's ancestors.
#include "window_manager_internal.h"

#include <algorithm>

#include "osl/gdi/screen.h"
#include "osl/ui/metrics.h"
#include "rect_util_internal.h"

namespace osl::ui_detail {

// Keeps windows in reusable slots and classes in a map, and works out where windows lie on screen.
// A handle packs slot index + 1 below the slot's generation, so slot 0 at generation 1 gives
// 0x100001, and Remove advances the generation so that old handles stop matching. The geometry
// functions climb from a window through its parents, adding client offsets or clipping on the way.
// Apart from the insets, the client rectangle and the name folding, everything here relies on the
// table's lock being held by the caller.
HWND WindowManager::MakeHandle(std::uint32_t index, std::uint32_t generation) {
    auto value = (static_cast<std::uintptr_t>(generation) << kIndexBits) | (index + 1);
    return reinterpret_cast<HWND>(value);
}

Window& WindowManager::Add(std::unique_ptr<Window> window) {
    std::uint32_t index;
    // The most recently freed slot is reused first. Its generation was already advanced by Remove,
    // so the new handle differs from the previous one.
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    // Taken after any growth of the vector, which can move the slots. The Window itself lives on
    // the heap, so the returned reference survives later growth.
    Slot& slot = slots_[index];
    window->handle = MakeHandle(index, slot.generation);
    slot.window = std::move(window);
    return *slot.window;
}

// Frees the record only. Taking the handle out of its sibling list and lowering the class count
// must be done by the caller beforehand, while the record can still be read.
void WindowManager::Remove(HWND hwnd) {
    Window* w = Find(hwnd);
    if (!w)
        return;
    auto index = (reinterpret_cast<std::uintptr_t>(hwnd) & kIndexMask) - 1;
    Slot& slot = slots_[index];
    slot.window.reset();
    // The generation wraps within 28 bits and skips 0. After slot 0 is freed at generation 1, its
    // next handle is 0x200001, and Find(0x100001) fails on the comparison with the stored handle.
    slot.generation = (slot.generation + 1) & 0xFFFFFFF;
    if (slot.generation == 0)
        slot.generation = 1;
    freeSlots_.push_back(static_cast<std::uint32_t>(index));
}

ZOrder& WindowManager::SiblingsOf(const Window& w) {
    if (w.parent) {
        if (Window* p = Find(w.parent))
            return p->children;
    }
    return topLevel_;
}

// The match is exact, so the name has to be folded by FoldClassName first, as CreateWindowEx does.
std::shared_ptr<WindowClassRecord> WindowManager::FindClass(const std::u16string& name) {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second;
}

// A name that is already registered keeps its old record, and the result is false.
bool WindowManager::AddClass(std::shared_ptr<WindowClassRecord> cls) {
    return classes_.emplace(cls->name, cls).second;
}

bool WindowManager::RemoveClass(const std::u16string& name) {
    auto it = classes_.find(name);
    // Windows still using the class keep it registered, so the caller gets false for an unknown
    // name and for a class in use alike.
    if (it == classes_.end() || it->second->liveWindows > 0)
        return false;
    classes_.erase(it);
    ++removedClasses_;
    return true;
}

std::u16string FoldClassName(LPCWSTR name) {
    std::u16string folded;
    if (!name)
        return folded;
    for (const char16_t* p = name; *p; ++p) {
        char16_t c = *p;
        // Only A to Z change: "EDIT" becomes "edit", while accented letters stay as they are.
        folded.push_back(c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c);
    }
    return folded;
}

RECT NonClientInsets(const Window& w) {
    LONG frame = 0;
    // WS_CAPTION contains both the WS_BORDER and WS_DLGFRAME bits, so a captioned window takes the
    // dialog frame here and never the thin border.
    if ((w.style & WS_DLGFRAME) || (w.exStyle & WS_EX_DLGMODALFRAME)) {
        frame = GetSystemMetrics(SM_CXDLGFRAME);
    } else if (w.style & WS_BORDER) {
        frame = GetSystemMetrics(SM_CXBORDER);
    }
    if (w.exStyle & WS_EX_CLIENTEDGE)
        frame += GetSystemMetrics(SM_CXEDGE);
    RECT insets{frame, frame, frame, frame};
    // Compared against the full mask, because a plain border or dialog frame sets just one of the
    // two bits and has no caption.
    if ((w.style & WS_CAPTION) == WS_CAPTION)
        insets.top += GetSystemMetrics(SM_CYCAPTION);
    if (w.menu && !(w.style & WS_CHILD))
        insets.top += GetSystemMetrics(SM_CYMENU);
    if (w.style & WS_VSCROLL)
        insets.right += GetSystemMetrics(SM_CXVSCROLL);
    if (w.style & WS_HSCROLL)
        insets.bottom += GetSystemMetrics(SM_CYHSCROLL);
    return insets;
}

RECT ClientRectInWindow(const Window& w) {
    return ClientRectWithInsets(w, NonClientInsets(w));
}

RECT ClientRectWithInsets(const Window& w, const RECT& insets) {
    RECT r{insets.left, insets.top, SubClamped(Width(w.rect), insets.right), SubClamped(Height(w.rect), insets.bottom)};
    // A window smaller than its frame gets an empty client area, not an inverted one: width 4 with
    // insets of 3 gives left 3 and right 1, and right is raised to 3.
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    return r;
}

// Recurses with ClientScreenOrigin up to a window without a parent, whose rectangle is already in
// screen coordinates. A child at (20, 0) in a parent at (100, 100) with client insets of 3 and 21
// lands at (123, 121).
POINT WindowScreenOrigin(const Window& w) {
    POINT origin{w.rect.left, w.rect.top};
    if (w.parent) {
        if (Window* p = Manager().Find(w.parent)) {
            POINT parentClient = ClientScreenOrigin(*p);
            origin = OffsetPoint(origin, parentClient.x, parentClient.y);
        }
    }
    return origin;
}

POINT ClientScreenOrigin(const Window& w) {
    POINT origin = WindowScreenOrigin(w);
    RECT client = ClientRectInWindow(w);
    return OffsetPoint(origin, client.left, client.top);
}

RECT WindowScreenRect(const Window& w) {
    POINT o = WindowScreenOrigin(w);
    return RectAt(o.x, o.y, Width(w.rect), Height(w.rect));
}

RECT ClientScreenRect(const Window& w) {
    POINT o = WindowScreenOrigin(w);
    return Offset(ClientRectInWindow(w), o.x, o.y);
}

bool IsVisibleOnScreen(const Window& w) {
    const Window* cur = &w;
    while (cur) {
        if (!(cur->style & WS_VISIBLE))
            return false;
        cur = cur->parent ? Manager().Find(cur->parent) : nullptr;
    }
    return true;
}

bool IsEnabledChain(const Window& w) {
    const Window* cur = &w;
    while (cur) {
        if (cur->style & WS_DISABLED)
            return false;
        cur = cur->parent ? Manager().Find(cur->parent) : nullptr;
    }
    return true;
}

RECT VisibleScreenClip(const Window& w, bool wholeWindow) {
    if (!IsVisibleOnScreen(w))
        return RECT{};
    SIZE screen = ScreenSize();
    RECT clip = wholeWindow ? WindowScreenRect(w) : ClientScreenRect(w);
    clip = Intersect(clip, RECT{0, 0, screen.cx, screen.cy});
    // The flag affects only the window's own rectangle; ancestors always clip with their client
    // area. Siblings lying in front are not subtracted.
    const Window* cur = w.parent ? Manager().Find(w.parent) : nullptr;
    while (cur && !IsEmptyRect(clip)) {
        clip = Intersect(clip, ClientScreenRect(*cur));
        cur = cur->parent ? Manager().Find(cur->parent) : nullptr;
    }
    return clip;
}

// Follows parents, not owners, so an owned popup is its own top level. An unknown handle gives
// null.
HWND TopLevelOf(HWND hwnd) {
    Window* w = Manager().Find(hwnd);
    while (w && w->parent) {
        Window* p = Manager().Find(w->parent);
        if (!p)
            break;
        w = p;
    }
    return w ? w->handle : nullptr;
}

ZOrder::iterator FirstNotTopmost(ZOrder& zOrder) {
    // Depends on the topmost windows being kept together at the front. If all are topmost the
    // result is end(), so an insertion there lands behind them.
    for (auto it = zOrder.begin(); it != zOrder.end(); ++it) {
        Window* w = Manager().Find(*it);
        if (w && !(w->exStyle & WS_EX_TOPMOST))
            return it;
    }
    return zOrder.end();
}

// The root counts as part of its own subtree. A null or stale handle gives false.
bool IsInSubtree(HWND root, HWND hwnd) {
    Window* w = Manager().Find(hwnd);
    while (w) {
        if (w->handle == root)
            return true;
        w = w->parent ? Manager().Find(w->parent) : nullptr;
    }
    return false;
}

}  // namespace osl::ui_detail
