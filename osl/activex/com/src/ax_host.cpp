// The control-hosting window class: each window owns a host object that
// holds the attached control, paints it on WM_PAINT and hands it the mouse.
#include "osl/activex/ax_host.h"

#include <memory>

#include "osl/activex/com_object.h"
#include "osl/activex/com_ptr.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "osl/ui/paint.h"
#include "osl/ui/styles.h"
#include "osl/ui/window.h"

namespace osl {

namespace {

// Hosts one control per window and routes the window's messages to it. WM_CREATE makes the host
// and keeps its first reference in the window's user data, where HostProc finds it for each later
// message; WM_DESTROY empties that slot, detaches the control and drops the reference. Outside
// callers reach the host or control by sending a message, and get a reference of their own, so the
// host object can outlive its window.
class AxHost final : public activex_detail::SingleInterfaceObject<AxHost, IAxWinHostWindow, IID_IAxWinHostWindow> {
public:
    explicit AxHost(HWND window) : m_window(window) {}
    ~AxHost() { Detach(); }

    HRESULT AttachControl(IUnknown* control, HWND window) override {
        if (control == nullptr)
            return E_POINTER;
        if (window != m_window)
            return E_INVALIDARG;
        Detach();
        // Adopt does not count, so this AddRef is the reference m_control later releases.
        control->AddRef();
        m_control = ComPtr<IUnknown>::Adopt(control);
        // A control without this interface still attaches with S_OK; m_view stays null, and
        // painting and mouse input skip it.
        m_view = m_control.As<IAxHostedView>(IID_IAxHostedView);
        if (m_view)
            m_view->SetHostWindow(m_window);
        InvalidateRect(m_window, nullptr, FALSE);
        return S_OK;
    }
    HRESULT QueryControl(REFIID iid, void** object) override {
        if (object == nullptr)
            return E_POINTER;
        *object = nullptr;
        return m_control ? m_control->QueryInterface(iid, object) : E_NOINTERFACE;
    }

    // Tells the view its window is gone while both references are still held. A second call finds
    // null pointers and does nothing, so WM_DESTROY and the destructor can both run it.
    void Detach() {
        if (m_view)
            m_view->SetHostWindow(nullptr);
        m_view.Reset();
        m_control.Reset();
    }
    // View and Control lend their pointers without a reference; HostProc adds one before handing a
    // pointer out.
    IAxHostedView* View() const { return m_view.Get(); }
    IUnknown* Control() const { return m_control.Get(); }

private:
    HWND m_window;
    ComPtr<IUnknown> m_control;
    ComPtr<IAxHostedView> m_view;
};

// Null before WM_CREATE has stored the host and after WM_DESTROY has cleared it, so handlers test
// for it.
AxHost* HostOf(HWND window) {
    return reinterpret_cast<AxHost*>(GetWindowLongPtr(window, GWL_USERDATA));
}

LRESULT HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    AxHost* host = HostOf(window);
    switch (message) {
    case WM_CREATE: {
        IAxWinHostWindow* made = nullptr;
        AxHost::Create(&made, window);
        // Stored as AxHost*, the exact type HostOf casts back to.
        SetWindowLongPtr(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<AxHost*>(made)));
        return 0;
    }
    case WM_DESTROY:
        if (host != nullptr) {
            // Cleared before Detach, so a message the control causes while detaching finds no
            // host.
            SetWindowLongPtr(window, GWL_USERDATA, 0);
            host->Detach();
            host->Release();
        }
        return 0;
    // Claims the background is erased, which avoids a flash before the view draws.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        // Runs even without a view: BeginPaint validates the update region, and without it
        // WM_PAINT would keep coming.
        HDC dc = BeginPaint(window, &paint);
        RECT client{};
        GetClientRect(window, &client);
        if (dc != nullptr && host != nullptr && host->View() != nullptr)
            host->View()->Draw(dc, client);
        EndPaint(window, &paint);
        return 0;
    }
    // The view draws into the whole client area, so a new size makes all of it stale.
    case WM_SIZE: InvalidateRect(window, nullptr, FALSE); break;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
        if (host != nullptr && host->View() != nullptr)
            host->View()->OnWindowMessage(message, wParam, lParam);
        return 0;
    default:
        if (message == WM_ATLGETHOST || message == WM_ATLGETCONTROL) {
            IUnknown* answer = host == nullptr            ? nullptr
                               : message == WM_ATLGETHOST ? static_cast<IUnknown*>(static_cast<IAxWinHostWindow*>(host))
                                                          : host->Control();
            if (answer != nullptr)
                answer->AddRef();
            return reinterpret_cast<LRESULT>(answer);
        }
        break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

HRESULT Ask(HWND window, UINT message, IUnknown** out) {
    if (out == nullptr)
        return E_POINTER;
    *out = IsWindow(window) ? reinterpret_cast<IUnknown*>(SendMessage(window, message, 0, 0)) : nullptr;
    // E_FAIL covers a dead window and also a live host window with no control attached.
    return *out != nullptr ? S_OK : E_FAIL;
}

}  // namespace

BOOL AtlAxWinInit() {
    WNDCLASS existing{};
    if (GetClassInfo(nullptr, kAxWinClassName, &existing))
        return TRUE;
    WNDCLASS wc{};
    wc.lpfnWndProc = &HostProc;
    wc.lpszClassName = kAxWinClassName;
    // If registration fails because another thread registered the class after the first look-up,
    // the second look-up still gives TRUE.
    return RegisterClass(&wc) != 0 || GetClassInfo(nullptr, kAxWinClassName, &existing) ? TRUE : FALSE;
}

HRESULT AtlAxGetHost(HWND window, IUnknown** host) {
    return Ask(window, WM_ATLGETHOST, host);
}

HRESULT AtlAxGetControl(HWND window, IUnknown** control) {
    return Ask(window, WM_ATLGETCONTROL, control);
}

}  // namespace osl
