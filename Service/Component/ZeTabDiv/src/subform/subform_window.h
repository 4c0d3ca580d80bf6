// Ze_SubFormWindow: the native window of a sub-form host of the plug-in (a
// div, a tab page), a child dialog from a template in code. It is the
// parent of the sub-form's component windows and the window of the host's
// child context, so the sub-form's timers tick here and its windowless
// components are painted here. It keeps Tab inside the sub-form (and lets
// it out past the last or first component), fires the sub-form's default
// and escape buttons on Return and Escape, lets the sub-form's script see
// keys first and hands the rest to the enclosing form, and reflects its
// controls' notifications back to them. The Tab rules given here are the
// div's; a tab page has its own (PreTranslateTab, OnTabKeyDown).
#pragma once

#include "osl/appfw/dialog.h"
#include "ze_formwindow.h"

class Ze_Component;
class Ze_ComponentWrapper;
class Ze_Context;

class Ze_SubFormWindow : public osl::CDialog {
public:
    // How a Tab key run ends: the focus moved; declined (no child window,
    // or Ctrl held); at the last or first component of the sub-form, where
    // the key goes on to the enclosing form; or left to the dialog manager.
    enum class TabOutcome { Moved, Declined, LastEdge, FirstEdge, Unhandled };

    // host: the component whose sub-form the window shows.
    explicit Ze_SubFormWindow(Ze_Component& host);
    ~Ze_SubFormWindow() override;

    // The key rules for a message offered as WM_FORWARDMSG; true when the
    // message is consumed.
    bool PreTranslate(const osl::MSG& message);
    // Tab from keyWindow inside the sub-form, by the div's rules: at the
    // last (first, going back) component the sub-form resumes at the other
    // end when the focus comes back.
    TabOutcome Tab(osl::HWND keyWindow);

    // Posts WM_SUBFORM_LOAD to the window unless one waits in its queue
    // already: the writes before the load runs share it, and it loads what
    // was written last. Nothing before the window is made.
    void PostLoad();

    Ze_Context* GetSubFormContext() const noexcept { return m_child; }
    void SetSubFormContext(Ze_Context* child) noexcept { m_child = child; }

protected:
    // Creates the window as a hidden child of parent; false when it fails.
    bool CreateHidden(osl::HWND parent);
    // Fills the window in the host's colours (its disabled colours when
    // enabled is false) and paints the sub-form's windowless components.
    void PaintSubForm(bool enabled);
    // The host's OnMouseUp ("0", x, y) for WM_LBUTTONUP; else OnMouseDown
    // ("0", x, y), whose failure is not reported, then OnClick (x, y).
    void FireMouse(osl::UINT message, osl::LPARAM point);
    // The window's own WM_KEYDOWN.
    osl::LRESULT OnKeyDown(osl::WPARAM key, osl::LPARAM lParam);
    // Tab offered as WM_FORWARDMSG; true when consumed.
    virtual bool PreTranslateTab(const osl::MSG& message);
    // Tab received as WM_KEYDOWN, with the focus window as key window.
    virtual osl::LRESULT OnTabKeyDown(osl::LPARAM lParam);

    // ---- what the Tab rules share
    // The Tab key as the window received it, from the focus window.
    static osl::MSG FocusTabRecord(osl::LPARAM lParam);
    // No child window, or a Control key held: the sub-form does not walk.
    bool TabDeclined() const;
    // Shift held: the walk goes back.
    static bool TabGoesBack();
    // The sub-form's last tab component, its first going back; null for
    // none.
    Ze_ComponentWrapper* TabEdge(bool back) const;
    // The dialog manager's next tab item after keyWindow (the components'
    // windows lie in reverse tab order, so forward is its previous item);
    // null for none.
    osl::HWND NextTabItem(osl::HWND keyWindow, bool back) const;
    // Offers a key or mouse message to the focused control inside.
    bool Forward(const osl::MSG& message);
    // The dialog manager's answer to a Tab. With the focus on this window
    // itself the manager hands the key back here (the window wants every
    // key), which ends the round instead of handing it on again.
    osl::LRESULT TabToDialogManager(const osl::MSG& message);
    // True while script of the shown sub-form runs (perhaps a handler or a
    // callback inside a message box's loop): message is posted to the
    // window again once that script has returned, and the caller does
    // nothing now.
    bool MustWaitForScripts(osl::UINT message);
    // What every sub-form window answers alike: keys, the dialog code,
    // forwarded messages and reflected notifications; true when message
    // was one of them, with its answer.
    bool HandleCommon(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam, osl::LRESULT& answer);

private:
    // OnKeyDown to the sub-form's script; keys it does not take go on to
    // the enclosing form's window.
    void FireKey(osl::WPARAM key, osl::LPARAM lParam);
    // Return or Escape: the sub-form's default or escape button; true when
    // it fired.
    bool FireButtonKey(osl::WPARAM key, osl::HWND keyWindow);

    Ze_Component& m_host;
    Ze_Context* m_child = nullptr;
    Ze_FormBackground m_background;
    int m_alt = 0;
    osl::HWND m_lastKeyWindow = nullptr;
    bool m_inDialogManager = false;
};
