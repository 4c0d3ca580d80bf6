// Ze_DivWin32: the div's native window, a sub-form window (see
// subform/subform_window.h) placed by the div's placement word. It turns
// its mouse, timer, focus and activation messages into the div's events.
#pragma once

#include "div/div_window.h"
#include "subform/subform_window.h"

class Ze_DivHandler;

class Ze_DivWin32 : public Ze_SubFormWindow, public Ze_DivWindow {
public:
    explicit Ze_DivWin32(Ze_DivHandler& owner);
    ~Ze_DivWin32() override;

    osl::HWND Create(const osl::RECT& rect, osl::HWND parent) override;
    void Show(int show) override;
    void Invalidate() override;
    void RequestLoad() override;
    void RequestContents() override;
    void ApplyPlacement() override;
    osl::HWND GetHandle() const override { return m_hWnd; }
    Ze_Context* GetChildContext() const override { return GetSubFormContext(); }
    void SetChildContext(Ze_Context* child) override { SetSubFormContext(child); }

    // The window's and extended styles for a div's enable flag and border
    // code (0 none, 1 flat, 2 raised, 3 sunken, 4 default).
    static osl::DWORD StyleFor(int enabled, int borderCode);
    static osl::DWORD ExStyleFor(int borderCode);

protected:
    osl::LRESULT WindowProc(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) override;

private:
    // The sub-form is live: not initialising, with its form in place.
    bool Live() const;
    void OnSetFocus(osl::HWND previous);
    void OnKillFocus(osl::HWND next);

    Ze_DivHandler& m_owner;
};
