// The control-hosting window class "AtlAxWin": a child window that owns one
// in-process control, paints it and hands it the mouse. A control that can
// be hosted answers IAxHostedView.
#pragma once

#include "osl/activex/com.h"
#include "osl/types.h"

namespace osl {

inline constexpr const char16_t* kAxWinClassName = u"AtlAxWin";
// Asked of a host window: WM_ATLGETHOST answers the host object and
// WM_ATLGETCONTROL the attached control, each as an IUnknown* with one
// reference for the caller (null when there is none).
inline constexpr UINT WM_ATLGETHOST = 0xC0F0;
inline constexpr UINT WM_ATLGETCONTROL = 0xC0F1;

// Registers the host window class once per process; true when it is there.
BOOL AtlAxWinInit();

// What a hosted control offers its host window.
class IAxHostedView : public IUnknown {
public:
    // The window the control shows in, or null when it is taken away.
    virtual HRESULT SetHostWindow(HWND window) = 0;
    // Draws the whole control into area of the DC.
    virtual HRESULT Draw(HDC dc, const RECT& area) = 0;
    // Mouse and size messages of the host window, in client coordinates.
    virtual HRESULT OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

protected:
    ~IAxHostedView() = default;
};

// The host window's control-attaching interface.
class IAxWinHostWindow : public IUnknown {
public:
    // Takes a reference on control and shows it in window (the host's own).
    virtual HRESULT AttachControl(IUnknown* control, HWND window) = 0;
    virtual HRESULT QueryControl(REFIID iid, void** object) = 0;

protected:
    ~IAxWinHostWindow() = default;
};

inline constexpr IID IID_IAxHostedView = MakeGuid("{5A0E2C61-7B3D-4F42-9C1E-2D6B8F0A4E13}");
inline constexpr IID IID_IAxWinHostWindow = MakeGuid("{B6EA2050-048A-11D1-82B9-00C04FB9942E}");

// The host object of a host window, with one reference, or null.
HRESULT AtlAxGetHost(HWND window, IUnknown** host);
// The control attached to a host window, with one reference, or null.
HRESULT AtlAxGetControl(HWND window, IUnknown** control);

}  // namespace osl
