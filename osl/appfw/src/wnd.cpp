// The window object: binding to a window, the framework's window class, the
// subclass procedure for controls, and the default handlers.
#include "osl/appfw/wnd.h"

#include <algorithm>
#include <vector>

#include "osl/gdi/gdi.h"
#include "osl/ui/dialog.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/metrics.h"
#include "wnd_class_internal.h"

namespace osl {

// The two procedures that carry a window's messages to its object.
struct WndProcs {
    static LRESULT Framework(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        // CreateEx passes its object as the creation parameter. Binding it here, while
        // CreateWindowEx is still running, lets the object receive WM_NCCREATE and WM_CREATE
        // itself.
        if (message == WM_NCCREATE) {
            const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
            auto* object = create ? static_cast<CWnd*>(create->lpCreateParams) : nullptr;
            if (object) {
                object->m_hWnd = hwnd;
                SetWindowLong(hwnd, appfw_detail::kObjectSlot, reinterpret_cast<LONG_PTR>(object));
            }
        }
        auto* object = reinterpret_cast<CWnd*>(GetWindowLong(hwnd, appfw_detail::kObjectSlot));
        // The slot is empty for messages that arrive before WM_NCCREATE and after the destructor
        // has cleared it. These get the default handling.
        if (!object)
            return DefWindowProc(hwnd, message, wParam, lParam);
        return object->Dispatch(message, wParam, lParam);
    }

    // A subclassed control has no slot for an object, because its extra bytes belong to its own
    // class. The object is found through the parent's list instead, so the parent window must have
    // an object too.
    static LRESULT Subclassed(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        CWnd* parent = CWnd::FromHandlePermanent(osl::GetParent(hwnd));
        CWnd* object = parent ? parent->FindSubclassedChild(hwnd) : nullptr;
        if (!object)
            return DefWindowProc(hwnd, message, wParam, lParam);
        return object->Dispatch(message, wParam, lParam);
    }
};

namespace appfw_detail {

void EnsureFrameworkClass() {
    // The static's initializer runs once, on the first call. Later calls do nothing.
    static const bool registered = [] {
        WNDCLASS wc;
        // A class already registered under this name is used as it stands.
        if (GetClassInfo(nullptr, kFrameworkClass, &wc))
            return true;
        wc = WNDCLASS{};
        wc.lpfnWndProc = &WndProcs::Framework;
        // Reserves room in each window for the object pointer kept at kObjectSlot.
        wc.cbWndExtra = sizeof(LONG_PTR);
        // A system colour as index + 1: the face colour dialogs and bars share.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
        wc.lpszClassName = kFrameworkClass;
        return RegisterClass(&wc) != 0;
    }();
    (void)registered;
}

}  // namespace appfw_detail

// What happens to the window depends on how it was bound: a subclassed control gets its old
// procedure back and lives on, a window made by CreateEx is destroyed, and one merely attached is
// left alone.
CWnd::~CWnd() {
    if (m_superProc) {
        UnsubclassWindow();
    } else if (m_created && IsWindow(m_hWnd)) {
        // The derived parts of the object are already gone, so messages sent during this
        // destruction reach CWnd's own handlers and not the overrides.
        DestroyWindow();
        // A window already going with its parent stays a little longer:
        // its last messages find no object.
        if (IsWindow(m_hWnd) && LongToProc(GetWindowLong(m_hWnd, GWL_WNDPROC)) == &WndProcs::Framework)
            SetWindowLong(m_hWnd, appfw_detail::kObjectSlot, 0);
    }
    // Subclassed children outliving this object must not find it any more.
    for (CWnd* child : m_subclassed)
        child->m_subclassParent = nullptr;
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
    if (!hwnd)
        return nullptr;
    // The window procedure tells how the object can be found. The slot may be read only for the
    // framework's own procedure, since other classes use their extra bytes for themselves.
    WNDPROC proc = LongToProc(GetWindowLong(hwnd, GWL_WNDPROC));
    if (proc == &WndProcs::Framework)
        return reinterpret_cast<CWnd*>(GetWindowLong(hwnd, appfw_detail::kObjectSlot));
    if (proc == &WndProcs::Subclassed) {
        // The parent may itself be a subclassed control, so the search recurses upward until it
        // meets a framework window or an unknown one.
        CWnd* parent = FromHandlePermanent(osl::GetParent(hwnd));
        return parent ? parent->FindSubclassedChild(hwnd) : nullptr;
    }
    return nullptr;
}

// Stores the handle without touching the window's procedure. Messages do not come to this object,
// FromHandlePermanent does not find it, and its destructor does not destroy the window.
BOOL CWnd::Attach(HWND hwnd) {
    if (m_hWnd || !IsWindow(hwnd))
        return FALSE;
    m_hWnd = hwnd;
    return TRUE;
}

HWND CWnd::Detach() {
    // Saved first, because UnsubclassWindow clears m_hWnd.
    HWND hwnd = m_hWnd;
    if (m_superProc)
        UnsubclassWindow();
    m_hWnd = nullptr;
    m_created = false;
    return hwnd;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
    if (m_hWnd || !IsWindow(hwnd))
        return FALSE;
    CWnd* parent = FromHandlePermanent(osl::GetParent(hwnd));
    // The parent must have an object, since Subclassed finds this one through it, and a control
    // can be subclassed by one object at a time.
    if (!parent || parent->FindSubclassedChild(hwnd))
        return FALSE;
    // The old procedure serves Default and is put back later. A non-null m_superProc is also the
    // mark by which the other methods recognise a subclassed control.
    m_superProc = LongToProc(GetWindowLong(hwnd, GWL_WNDPROC));
    m_hWnd = hwnd;
    m_subclassParent = parent;
    // Entered in the parent's list before the procedure is switched, so the first message through
    // Subclassed already finds this object.
    parent->m_subclassed.push_back(this);
    SetWindowLong(hwnd, GWL_WNDPROC, ProcToLong(&WndProcs::Subclassed));
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    if (!parent)
        return FALSE;
    return SubclassWindow(parent->GetDlgItem(static_cast<int>(id)));
}

HWND CWnd::UnsubclassWindow() {
    if (!m_superProc)
        return nullptr;
    HWND hwnd = m_hWnd;
    // The procedure is restored only on a window that still exists. The object's own fields are
    // cleared either way.
    if (IsWindow(hwnd))
        SetWindowLong(hwnd, GWL_WNDPROC, ProcToLong(m_superProc));
    // The parent's object may have gone first; its destructor then cleared this pointer.
    if (m_subclassParent)
        std::erase(m_subclassParent->m_subclassed, this);
    m_subclassParent = nullptr;
    m_superProc = nullptr;
    m_hWnd = nullptr;
    return hwnd;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR windowName, DWORD style, const RECT& rect, HWND parent, UINT id) {
    if (m_hWnd)
        return FALSE;
    appfw_detail::EnsureFrameworkClass();
    // For a child window this parameter means the control id. A window without WS_CHILD gets no
    // menu and its id is ignored.
    auto menuOrId = (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)) : nullptr;
    HWND hwnd =
        CreateWindowEx(exStyle, appfw_detail::kFrameworkClass, windowName ? windowName : u"", style, rect.left,
                       rect.top, rect.right - rect.left, rect.bottom - rect.top, parent, menuOrId, nullptr, this);
    // The handle may have been stored at WM_NCCREATE although creation failed later, so it is
    // cleared here.
    if (!hwnd) {
        m_hWnd = nullptr;
        return FALSE;
    }
    // Marks the window as this object's own, which makes the destructor destroy it.
    m_created = true;
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd)
        return FALSE;
    // The control is given back before it is destroyed, so its last messages go to its original
    // procedure. This object sees no WM_DESTROY on this path and PostNcDestroy is not called.
    if (m_superProc) {
        HWND hwnd = UnsubclassWindow();
        return osl::DestroyWindow(hwnd);
    }
    // m_hWnd is cleared during this call, when WM_NCDESTROY reaches ForgetWindow.
    return osl::DestroyWindow(m_hWnd);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return osl::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return osl::PostMessage(m_hWnd, message, wParam, lParam);
}

HWND CWnd::GetDlgItem(int id) const {
    return osl::GetDlgItem(m_hWnd, id);
}

CWnd* CWnd::GetParent() const {
    return FromHandlePermanent(osl::GetParent(m_hWnd));
}

BOOL CWnd::ShowWindow(int command) const {
    return osl::ShowWindow(m_hWnd, command);
}

BOOL CWnd::EnableWindow(BOOL enable) const {
    return osl::EnableWindow(m_hWnd, enable);
}

BOOL CWnd::IsWindowVisible() const {
    return osl::IsWindowVisible(m_hWnd);
}

BOOL CWnd::IsWindowEnabled() const {
    return osl::IsWindowEnabled(m_hWnd);
}

BOOL CWnd::MoveWindow(const RECT& rect, BOOL repaint) const {
    return osl::MoveWindow(m_hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

void CWnd::GetClientRect(RECT* rect) const {
    osl::GetClientRect(m_hWnd, rect);
}

void CWnd::GetWindowRect(RECT* rect) const {
    osl::GetWindowRect(m_hWnd, rect);
}

void CWnd::SetWindowText(const std::u16string& text) const {
    osl::SetWindowText(m_hWnd, text.c_str());
}

std::u16string CWnd::GetWindowText() const {
    int length = GetWindowTextLength(m_hWnd);
    if (length <= 0)
        return {};
    // The buffer has one element more than the length, for the terminating null. The text is then
    // cut to the count really copied, which may be smaller.
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    int copied = osl::GetWindowText(m_hWnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::clamp(copied, 0, length)));
    return text;
}

void CWnd::CenterWindow(CWnd* alternateOwner) const {
    RECT own{};
    GetWindowRect(&own);
    RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT over = screen;
    HWND owner = alternateOwner ? alternateOwner->m_hWnd : osl::GetParent(m_hWnd);
    // A hidden owner, or none at all, leaves the window centred on the screen.
    if (owner && osl::IsWindowVisible(owner))
        osl::GetWindowRect(owner, &over);
    LONG width = own.right - own.left;
    LONG height = own.bottom - own.top;
    // An owner from 100 to 500 and a window 200 wide give 100 + (400 - 200) / 2 = 200.
    LONG x = over.left + (over.right - over.left - width) / 2;
    LONG y = over.top + (over.bottom - over.top - height) / 2;
    // The left limit is applied last, so a window wider than the screen starts at the left edge:
    // on a screen 800 wide, a width of 1000 gives min(x, -200) and then 0. The next line does the
    // same for the top.
    x = std::max(screen.left, std::min(x, screen.right - width));
    y = std::max(screen.top, std::min(y, screen.bottom - height));
    POINT topLeft{x, y};
    // The position so far is in screen coordinates, but a child is placed relative to its parent's
    // client area.
    if (GetWindowLong(m_hWnd, GWL_STYLE) & WS_CHILD)
        ScreenToClient(osl::GetParent(m_hWnd), &topLeft);
    SetWindowPos(m_hWnd, nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
    // One DoDataExchange serves both directions; the flag held by dx tells it whether to read the
    // controls or fill them.
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return dx.Failed() ? FALSE : TRUE;
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

LRESULT CWnd::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = WindowProc(message, wParam, lParam);
    // WM_NCDESTROY is the last message a window gets. The binding is dropped after WindowProc has
    // run, since Default still needs m_hWnd and m_superProc. The result is a local, so nothing of
    // the object is touched after ForgetWindow.
    if (message == WM_NCDESTROY)
        ForgetWindow();
    return result;
}

void CWnd::ForgetWindow() {
    if (m_superProc) {
        UnsubclassWindow();
    } else {
        m_hWnd = nullptr;
        m_created = false;
    }
    // Called last, when the object no longer holds a handle, so an override finds it already
    // unbound.
    PostNcDestroy();
}

CWnd* CWnd::FindSubclassedChild(HWND hwnd) const {
    auto found = std::find_if(m_subclassed.begin(), m_subclassed.end(), [hwnd](CWnd* c) { return c->m_hWnd == hwnd; });
    return found == m_subclassed.end() ? nullptr : *found;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // The handler's result goes straight back to the system, where -1 makes the creation fail.
    case WM_CREATE: return OnCreate(reinterpret_cast<const CREATESTRUCT*>(lParam));
    // OnDestroy does not call Default, so the message goes on to it below. OnSize and OnClose call
    // it themselves, which is why their cases return at once.
    case WM_DESTROY: OnDestroy(); break;
    case WM_SIZE:
        OnSize(static_cast<UINT>(wParam), LOWORD(static_cast<std::uintptr_t>(lParam)),
               HIWORD(static_cast<std::uintptr_t>(lParam)));
        return 0;
    case WM_COMMAND:
        // A nonzero result means the command was handled. Otherwise it goes on to the default
        // procedure.
        if (OnCommand(wParam, lParam))
            return 0;
        break;
    case WM_NOTIFY: {
        LRESULT result = 0;
        // The handler's result counts only if it reports the notification as handled.
        if (OnNotify(wParam, lParam, &result))
            return result;
        break;
    }
    case WM_CLOSE: OnClose(); return 0;
    default: break;
    }
    return Default(message, wParam, lParam);
}

LRESULT CWnd::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    // A subclassed control falls back to its original procedure and so keeps its normal behaviour
    // for whatever the object does not handle.
    if (m_superProc)
        return CallWindowProc(m_superProc, m_hWnd, message, wParam, lParam);
    return DefWindowProc(m_hWnd, message, wParam, lParam);
}

int CWnd::OnCreate(const CREATESTRUCT* create) {
    return static_cast<int>(Default(WM_CREATE, 0, reinterpret_cast<LPARAM>(create)));
}

void CWnd::OnSize(UINT kind, int cx, int cy) {
    Default(WM_SIZE, kind, MAKELPARAM(cx, cy));
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM) {
    // The low word is the command id and the high word the notification code. The sender's handle
    // in lParam is not passed on.
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam));
}

BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*) {
    return FALSE;
}

void CWnd::OnClose() {
    // The default handling of WM_CLOSE destroys the window. An override that does not call this
    // keeps it open.
    Default(WM_CLOSE, 0, 0);
}

}  // namespace osl
