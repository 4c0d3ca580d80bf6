// The layer's table of window classes and windows. Handles carry a slot
// index and a generation, so a handle kept after its window died is refused.
// One recursive lock guards the table; it is never held while a window
// procedure runs or while a thread waits for another one.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "osl/ui/window.h"

namespace osl::detail {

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
    std::vector<HWND> children;  // z-order, front is the top
    DWORD style = 0;
    DWORD exStyle = 0;
    UINT_PTR id = 0;
    LONG_PTR userData = 0;
    std::vector<unsigned char> extra;
    RECT rect;  // window rectangle in the parent's client coordinates (screen for top-level)
    std::u16string text;
    HMENU menu = nullptr;
    bool destroying = false;
    bool redraw = true;
    bool hasInvalid = false;
    RECT invalid;  // client coordinates
    bool erase = false;
    bool frameDirty = false;
    ScrollBarState hscroll;
    ScrollBarState vscroll;
    ImeState ime;
    bool modalEnded = false;
    LONG_PTR modalResult = 0;
};

class WindowManager {
public:
    static WindowManager& Instance();

    std::recursive_mutex& Mutex() { return mutex_; }

    // All members below require the lock.
    Window* Find(HWND hwnd);
    Window& Add(std::unique_ptr<Window> window);
    void Remove(HWND hwnd);
    std::vector<HWND>& TopLevel() { return topLevel_; }
    std::vector<HWND>& SiblingsOf(const Window& w);
    std::shared_ptr<WindowClassRecord> FindClass(const std::u16string& name);
    bool AddClass(std::shared_ptr<WindowClassRecord> cls);
    bool RemoveClass(const std::u16string& name);

    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    // Screen background waiting to be repainted by the thread that owns the screen.
    RECT backgroundDirty;
    // The thread that owns the screen: the first one that made a window.
    std::thread::id uiThread;
    bool hasUiThread = false;

private:
    struct Slot {
        std::uint32_t generation = 1;
        std::unique_ptr<Window> window;
    };
    std::recursive_mutex mutex_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<HWND> topLevel_;  // z-order, front is the top
    std::unordered_map<std::u16string, std::shared_ptr<WindowClassRecord>> classes_;
};

using Lock = std::unique_lock<std::recursive_mutex>;
inline Lock LockWindows() { return Lock(WindowManager::Instance().Mutex()); }
inline WindowManager& Manager() { return WindowManager::Instance(); }

// Class names compare without regard to ASCII letter case.
std::u16string FoldClassName(LPCWSTR name);

// Geometry helpers; the lock must be held.
RECT NonClientInsets(const Window& w);
RECT ClientRectInWindow(const Window& w);   // client area in window coordinates
POINT WindowScreenOrigin(const Window& w);  // top-left corner of the window on screen
POINT ClientScreenOrigin(const Window& w);
RECT WindowScreenRect(const Window& w);
RECT ClientScreenRect(const Window& w);
// The part of the screen a window's client area (or whole window) may draw
// on: clipped by every ancestor's client area and the screen. Empty when the
// window or an ancestor is hidden.
RECT VisibleScreenClip(const Window& w, bool wholeWindow);
bool IsVisibleOnScreen(const Window& w);
bool IsEnabledChain(const Window& w);
HWND TopLevelOf(HWND hwnd);
bool IsInSubtree(HWND root, HWND hwnd);

}  // namespace osl::detail
