// The window object every framework class derives from: a C++ object bound
// to one window. Its messages reach the virtual WindowProc, which hands the
// common ones to virtual handlers. A window the framework creates carries
// its object in a class slot; a window of another class (a control) is
// subclassed and found through its parent's object, so no table of handles
// is kept anywhere.
#pragma once

#include <string>
#include <vector>

#include "osl/ui/window.h"

namespace osl {

class CWnd {
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    // Destroys a window the object created, and gives back a subclassed one.
    virtual ~CWnd();

    // The object of a window created by the framework or subclassed by it.
    static CWnd* FromHandlePermanent(HWND hwnd);

    HWND GetSafeHwnd() const { return m_hWnd; }
    // Binds the object to a window without taking its messages.
    BOOL Attach(HWND hwnd);
    HWND Detach();
    // Takes the window's messages; the window's parent must be a framework
    // window (a dialog, frame or view).
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    // Creates a window of the framework's own class bound to this object.
    // `parent` is the parent of a child window, the owner of a popup.
    BOOL CreateEx(DWORD exStyle, LPCWSTR windowName, DWORD style, const RECT& rect, HWND parent, UINT id);
    BOOL DestroyWindow();

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    HWND GetDlgItem(int id) const;
    CWnd* GetParent() const;
    BOOL ShowWindow(int command) const;
    BOOL EnableWindow(BOOL enable) const;
    BOOL IsWindowVisible() const;
    BOOL IsWindowEnabled() const;
    BOOL MoveWindow(const RECT& rect, BOOL repaint = TRUE) const;
    void GetClientRect(RECT* rect) const;
    void GetWindowRect(RECT* rect) const;
    void SetWindowText(const std::u16string& text) const;
    std::u16string GetWindowText() const;
    // Centres the window over its owner (or `alternateOwner`), or over the
    // screen when it has none; it stays on the screen.
    void CenterWindow(CWnd* alternateOwner = nullptr) const;

    // Routes a command (or its update) to the object; TRUE when handled.
    // Frames pass it on to their view and document.
    virtual BOOL OnCmdMsg(UINT id, int code);

    HWND m_hWnd = nullptr;

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // What the window's class does with a message the object leaves alone.
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

    virtual int OnCreate(const CREATESTRUCT* create);
    virtual void OnDestroy() {}
    virtual void OnSize(UINT kind, int cx, int cy);
    // WM_COMMAND: a menu or accelerator command, or a control's notification.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual void OnClose();
    // After the window is gone; the object may delete itself here.
    virtual void PostNcDestroy() {}

private:
    friend struct WndProcs;
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    void ForgetWindow();
    CWnd* FindSubclassedChild(HWND hwnd) const;

    WNDPROC m_superProc = nullptr;     // the class's procedure of a subclassed window
    CWnd* m_subclassParent = nullptr;  // whose list holds this subclassed object
    std::vector<CWnd*> m_subclassed;   // subclassed children, found by their windows
    bool m_created = false;            // the object created the window and destroys it
};

}  // namespace osl
