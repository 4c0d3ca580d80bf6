// Ze_DivWin32: the div's native window, a child dialog from a template in
// code. It is the parent of the sub-form's component windows and the
// window of the div's child context, so the sub-form's timers tick here and
// its windowless components are painted here. It turns its messages into
// the div's events, keeps the focus and Tab inside the sub-form, lets the
// sub-form's script see keys first and hands the rest to the enclosing
// form, and reflects its controls' notifications back to them.
#pragma once

#include "div/div_window.h"
#include "osl/appfw/dialog.h"
#include "ze_formwindow.h"

class Ze_DivHandler;

class Ze_DivWin32 : public osl::CDialog, public Ze_DivWindow {
public:
    // How a Tab key run ends: the focus moved; declined (no child window,
    // or Ctrl held); at the last or first component of the sub-form, where
    // the key goes on to the enclosing form; or left to the dialog manager.
    enum class TabOutcome { Moved, Declined, LastEdge, FirstEdge, Unhandled };

    explicit Ze_DivWin32(Ze_DivHandler& owner);
    ~Ze_DivWin32() override;

    osl::HWND Create(const osl::RECT& rect, osl::HWND parent) override;
    void Show(int show) override;
    void Invalidate() override;
    void RequestLoad() override;
    void RequestContents() override;
    void ApplyPlacement() override;
    osl::HWND GetHandle() const override { return m_hWnd; }
    Ze_Context* GetChildContext() const override { return m_child; }
    void SetChildContext(Ze_Context* child) override { m_child = child; }

    // The window's and extended styles for a div's enable flag and border
    // code (0 none, 1 flat, 2 raised, 3 sunken, 4 default).
    static osl::DWORD StyleFor(int enabled, int borderCode);
    static osl::DWORD ExStyleFor(int borderCode);

    // The key rules for a message offered as WM_FORWARDMSG; true when the
    // message is consumed.
    bool PreTranslate(const osl::MSG& message);
    // Tab from keyWindow inside the sub-form.
    TabOutcome Tab(osl::HWND keyWindow);

protected:
    osl::LRESULT WindowProc(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) override;

private:
    // The div fires the event on itself (the child context's form); an
    // error is reported through the div.
    void Fire(int eventId, Ze_VariantList* args, Ze_Variant* ret = nullptr);
    // The sub-form is live: not initialising, with its form in place.
    bool Live() const;
    void Paint();
    void OnSetFocus(osl::HWND previous);
    void OnKillFocus(osl::HWND next);
    void OnMouse(osl::UINT message, osl::LPARAM point);
    // The div window's own WM_KEYDOWN.
    osl::LRESULT OnKeyDown(osl::WPARAM key, osl::LPARAM lParam);
    // OnKeyDown to the sub-form's script; keys it does not take go on to
    // the enclosing form's window.
    void FireKey(osl::WPARAM key, osl::LPARAM lParam);
    // Return or Escape: the sub-form's default or escape button; true when
    // it fired.
    bool FireButtonKey(osl::WPARAM key, osl::HWND keyWindow);
    // Offers a key or mouse message to the focused control inside the div.
    bool Forward(const osl::MSG& message);

    Ze_DivHandler& m_owner;
    Ze_Context* m_child = nullptr;
    Ze_FormBackground m_background;
    int m_alt = 0;
    osl::HWND m_lastKeyWindow = nullptr;
};
