// Ze_TabPageWnd: a tab page's native window, a sub-form window (see
// subform/subform_window.h) under the tab control. It receives the page's
// sub-form download, requested from the tab's context as "OrvaScript", and
// turns its mouse, timer and show messages into the page's events.
#pragma once

#include "load_receiver_guard.h"
#include "subform/subform_load_receiver.h"
#include "subform/subform_window.h"
#include "tab/tab_page_window.h"

class Ze_Tab;
class ZeTabPage;

class Ze_TabPageWnd : public Ze_SubFormWindow, public Ze_TabPageWindow, public Ze_SubFormLoadReceiver {
public:
    Ze_TabPageWnd(Ze_Tab& tab, ZeTabPage& page);
    ~Ze_TabPageWnd() override;

    osl::HWND Create(const osl::RECT& rect, osl::HWND parent, int controlId) override;
    Ze_Result StartLoad() override;
    int IsReady() const override;
    Ze_Result SetUrl(const Ze_WString& url, int load) override;
    void Show(int show) override;
    void Destroy() override;
    osl::HWND GetHwnd() const override { return m_hWnd; }
    osl::HWND GetParentHwnd() const override;
    void Invalidate(int erase) override;
    void RequestContents() override;
    Ze_Context* GetChildContext() const override { return GetSubFormContext(); }
    void SetChildContext(Ze_Context* child) override { SetSubFormContext(child); }

    const Ze_ScriptLoaderExecutor* LoadReceiver() const override { return this; }

protected:
    // The finished download is built in the child context with the page as
    // its form; then the tab checks whether all pages are ready.
    Ze_Context* SubFormContext() const override { return GetChildContext(); }
    void OnSubFormBuilt() override;
    // A download that failed still ends the wait: the page counts as
    // loaded, so that the tab does not wait for a sub-form that will not
    // come.
    void OnLoadOver() override;
    osl::LRESULT WindowProc(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) override;
    // A page's Tab rules (tab_page_keys.cpp): past the last component (the
    // first, going back) the key goes on to the enclosing windows and the
    // page keeps its focus record; inside, the focused control may take the
    // key before the next tab item gets the focus; what the page does not
    // handle goes to the focused control, then to the dialog manager.
    bool PreTranslateTab(const osl::MSG& message) override;
    osl::LRESULT OnTabKeyDown(osl::LPARAM lParam) override;

private:
    enum class TabWalk { Moved, Edge, Unhandled };
    // The walk from the message's window inside the sub-form.
    TabWalk WalkTab(const osl::MSG& message);
    // A Tab the page does not handle: the focused control's, else the
    // dialog manager's answer.
    osl::LRESULT UnhandledTab(const osl::MSG& message);

    // Ends the shown sub-form (it may refuse, which keeps it) and starts
    // the download of Url; failures are reported through the page.
    void Load();
    void OnSetFocus();

    Ze_Tab& m_tab;
    ZeTabPage& m_page;
    // A download still under way must not come back to a page that is gone.
    Ze_LoadReceiverGuard m_loadGuard;
};
