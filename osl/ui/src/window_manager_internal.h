// The layer's table of window classes and windows. Handles carry a slot
// index and a generation, so a handle kept after its window died is refused.
// One recursive lock guards the table; it is never held while a window
// procedure runs or while a thread waits for another one.
#pragma once

#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "osl/kernel/annotated_mutex.h"
#include "osl/ui/window.h"
#include "z_order_internal.h"

namespace osl::ui_detail {

struct WindowClassRecord {
    std::u16string name;
    WNDCLASS wc;
    int liveWindows = 0;
};

struct ScrollBarState {
    int min = 0;
    int max = 0;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
};

struct ImeState {
    DWORD conversion = 0;
    DWORD sentence = 0;
    bool open = false;
    bool associated = true;
};

struct Window {
    HWND handle = nullptr;
    std::thread::id thread;
    std::shared_ptr<WindowClassRecord> cls;
    WNDPROC proc = nullptr;
    HWND parent = nullptr;  // set for WS_CHILD windows
    HWND owner = nullptr;   // set for owned top-level windows
    ZOrder children;
    DWORD style = 0;
    DWORD exStyle = 0;
    UINT_PTR id = 0;
    LONG_PTR userData = 0;
    std::vector<unsigned char> extra;
    RECT rect;  // window rectangle in the parent's client coordinates (screen for top-level)
    // Shared with readers that draw it, so a long text is held once; null
    // when empty.
    std::shared_ptr<const std::u16string> text;
    HMENU menu = nullptr;
    bool destroying = false;
    bool redraw = true;
    bool hasInvalid = false;
    RECT invalid;  // client coordinates
    bool erase = false;
    bool frameDirty = false;
    // Screen area this window was repainted in since the windows above it
    // were last brought up to date (they repaint over it there), and
    // whether a descendant holds such an area.
    RECT aboveDamage;
    bool damageBelow = false;
    // Part of its client area in which its children are still to be
    // marked for repainting, and whether it is waiting in the manager's
    // list for that.
    RECT childDamage;
    bool childDamagePending = false;
    ScrollBarState hscroll;
    ScrollBarState vscroll;
    ImeState ime;
    bool modalEnded = false;
    LONG_PTR modalResult = 0;
};

// The windows of one thread that had something to repaint when it was
// last looked for, in painting order; good while the generation it was
// made at holds.
struct PaintQueue {
    std::thread::id thread;
    std::uint64_t generation = 0;
    bool made = false;
    std::vector<HWND> order;
    std::size_t next = 0;
};

class WindowManager {
public:
    // Inline: every call of the layer looks the table up, often many times.
    static WindowManager& Instance() {
        static WindowManager manager;
        return manager;
    }

    RecursiveMutex& Mutex() ZE_RETURN_CAPABILITY(mutex_) { return mutex_; }

    // All members below require the lock. The windows they hand out are
    // read and written with the lock held as well.
    Window* Find(HWND hwnd) ZE_REQUIRES(mutex_) {
        const auto index = reinterpret_cast<std::uintptr_t>(hwnd) & kIndexMask;
        if (index == 0 || index > slots_.size())
            return nullptr;
        Window* w = slots_[index - 1].window.get();
        return w && w->handle == hwnd ? w : nullptr;
    }
    Window& Add(std::unique_ptr<Window> window) ZE_REQUIRES(mutex_);
    void Remove(HWND hwnd) ZE_REQUIRES(mutex_);
    ZOrder& TopLevel() ZE_REQUIRES(mutex_) { return topLevel_; }
    ZOrder& SiblingsOf(const Window& w) ZE_REQUIRES(mutex_);
    std::shared_ptr<WindowClassRecord> FindClass(const std::u16string& name) ZE_REQUIRES(mutex_);
    bool AddClass(std::shared_ptr<WindowClassRecord> cls) ZE_REQUIRES(mutex_);
    bool RemoveClass(const std::u16string& name) ZE_REQUIRES(mutex_);
    DWORD RemovedClasses() const ZE_REQUIRES(mutex_) { return removedClasses_; }

    HWND focus ZE_GUARDED_BY(mutex_) = nullptr;
    HWND active ZE_GUARDED_BY(mutex_) = nullptr;
    HWND capture ZE_GUARDED_BY(mutex_) = nullptr;
    // Screen background waiting to be repainted by the thread that owns the screen.
    RECT backgroundDirty ZE_GUARDED_BY(mutex_);
    // The thread that owns the screen: the first one that made a window.
    std::thread::id uiThread ZE_GUARDED_BY(mutex_);
    bool hasUiThread ZE_GUARDED_BY(mutex_) = false;
    // Grows whenever a window gains something to repaint or the tree or
    // z-order changes, which makes the paint queue stale.
    std::uint64_t paintGeneration ZE_GUARDED_BY(mutex_) = 1;
    PaintQueue paintQueue ZE_GUARDED_BY(mutex_);
    // Some window holds an aboveDamage not yet passed on to the windows above it.
    bool aboveDamagePending ZE_GUARDED_BY(mutex_) = false;
    // The windows holding a childDamage not yet passed on to their children.
    std::vector<HWND> childDamaged ZE_GUARDED_BY(mutex_);

private:
    // A handle is the slot index + 1 in its low bits and the slot's
    // generation above them.
    static constexpr std::uintptr_t kIndexBits = 20;
    static constexpr std::uintptr_t kIndexMask = (std::uintptr_t{1} << kIndexBits) - 1;
    static HWND MakeHandle(std::uint32_t index, std::uint32_t generation);

    struct Slot {
        std::uint32_t generation = 1;
        std::unique_ptr<Window> window;
    };
    RecursiveMutex mutex_;
    std::vector<Slot> slots_ ZE_GUARDED_BY(mutex_);
    std::vector<std::uint32_t> freeSlots_ ZE_GUARDED_BY(mutex_);
    ZOrder topLevel_ ZE_GUARDED_BY(mutex_);
    std::unordered_map<std::u16string, std::shared_ptr<WindowClassRecord>> classes_ ZE_GUARDED_BY(mutex_);
    DWORD removedClasses_ ZE_GUARDED_BY(mutex_) = 0;
};

inline WindowManager& Manager() {
    return WindowManager::Instance();
}

// Holds the window table's lock for its scope. Functions that expect the
// caller to hold it say so with ZE_REQUIRES(Manager().Mutex()).
class ZE_SCOPED_CAPABILITY WindowsLock {
public:
    WindowsLock() ZE_ACQUIRE(Manager().Mutex()) { Manager().Mutex().Lock(); }
    ~WindowsLock() ZE_RELEASE() { Manager().Mutex().Unlock(); }
    WindowsLock(const WindowsLock&) = delete;
    WindowsLock& operator=(const WindowsLock&) = delete;
};

// Class names compare without regard to ASCII letter case.
std::u16string FoldClassName(LPCWSTR name);

// Geometry helpers; the lock must be held for a window of the table. The
// first three read nothing but the window given.
RECT NonClientInsets(const Window& w);
RECT ClientRectInWindow(const Window& w);                                  // client area in window coordinates
RECT ClientRectWithInsets(const Window& w, const RECT& insets);            // the same, its insets known
POINT WindowScreenOrigin(const Window& w) ZE_REQUIRES(Manager().Mutex());  // top-left corner of the window on screen
POINT ClientScreenOrigin(const Window& w) ZE_REQUIRES(Manager().Mutex());
RECT WindowScreenRect(const Window& w) ZE_REQUIRES(Manager().Mutex());
RECT ClientScreenRect(const Window& w) ZE_REQUIRES(Manager().Mutex());
// The part of the screen a window's client area (or whole window) may draw
// on: clipped by every ancestor's client area and the screen. Empty when the
// window or an ancestor is hidden.
RECT VisibleScreenClip(const Window& w, bool wholeWindow) ZE_REQUIRES(Manager().Mutex());
bool IsVisibleOnScreen(const Window& w) ZE_REQUIRES(Manager().Mutex());
bool IsEnabledChain(const Window& w) ZE_REQUIRES(Manager().Mutex());
HWND TopLevelOf(HWND hwnd) ZE_REQUIRES(Manager().Mutex());
bool IsInSubtree(HWND root, HWND hwnd) ZE_REQUIRES(Manager().Mutex());
// Where a window that is not topmost goes in front of its siblings: before
// the first of `zOrder` (front to back) that is not topmost.
ZOrder::iterator FirstNotTopmost(ZOrder& zOrder) ZE_REQUIRES(Manager().Mutex());

}  // namespace osl::ui_detail
