// Ze_BrowseView: the view of the program's main frame, the scrolling
// window in which the main form's components live. It requests the
// application's initial URL through the main container, receives the form
// as the request's requester, sizes its scroll range to the form, paints
// it and turns window messages into the form's events. What it needs of
// the program comes through Ze_BrowseViewHost.
#pragma once

#include "osl/appfw/form_view.h"
#include "osl/gdi/gdi.h"
#include "ze_browseviewhost.h"
#include "ze_commbase.h"
#include "ze_win32formkeys.h"

class Ze_Component;

class Ze_BrowseView : public osl::CFormView, public Ze_CommBase {
public:
    // The host must outlive the view.
    explicit Ze_BrowseView(Ze_BrowseViewHost& host);
    ~Ze_BrowseView() override;

    // Requests the application's initial URL (again on every reload).
    void OnInitialUpdate() override;
    // 1 once the initial URL has been requested; the main frame reads it.
    int IsStarted() const noexcept { return m_started; }

    // The main form has arrived (or failed): the container builds it, the
    // scroll range and the main window's caption follow it.
    void SetStream(Ze_CommParam* request) override;
    void SetDSList(Ze_CommParam*) override {}
    void SetNextData(Ze_CommParam*) override {}

    // A request of the main form starts or ends its busy state.
    virtual int SetCommBusy(Ze_CommParam* request, int busy);

    // Return, Escape, Tab and forwarding to the focused control; true when
    // the message is consumed.
    osl::BOOL PreTranslateMessage(osl::MSG* message) override;

protected:
    void OnDraw(osl::HDC hdc) override;
    // Control notifications go back to their controls; the rest turns into
    // the form's events.
    osl::LRESULT WindowProc(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) override;

    Ze_BrowseViewHost& Host() const noexcept { return m_host; }
    // The container, and its form; null when either is missing.
    Ze_Win32Container* Container() const { return m_host.MainContainer(); }
    Ze_Component* Form() const;
    // The scroll range after the form arrived or the view changed size: the
    // container's component extent when it exceeds the client size, else
    // the client size.
    void FitScrollRange(int clientWidth, int clientHeight);

private:
    // Copy, cut, undo and paste for the focused edit control.
    void AddEditCommands();
    // The brush of the form's background colour, remade when it changes.
    void TakeBackground(osl::COLORREF background, osl::COLORREF text);
    // The form's colours for the view's own dialog and scroll-bar colour
    // requests; null (the framework's answer) for other requests or
    // without a form.
    osl::HBRUSH FormColours(osl::UINT message, osl::HDC hdc);
    // Caption and show state of the main window for the arrived form.
    void PresentForm();
    // Shows what arrived: the form, or the error of a request that failed;
    // false when the program is to close instead.
    bool ShowArrival(Ze_CommParam& request);
    // While the main window is active, the keyboard lands in the view: a
    // focus already inside the form stays, else the form's focus control
    // (its first tab component) takes it, else the view itself.
    void TakeKeyboard();
    // The form's events of the view's own messages; true when handled
    // with the answer in answer.
    bool HandleFormMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam, osl::LRESULT& answer);
    void FireKeyDown(osl::WPARAM key);
    void OnViewSize(int width, int height);
    // The form's mouse events of the left button and of moves.
    void FireMouse(osl::UINT message, osl::LPARAM point);
    // Fills the client area with the form's background; false without a form.
    bool EraseBackground(osl::HDC hdc);
    void OnViewSetFocus();
    void OnViewKillFocus(osl::HWND gaining);
    void OnViewMove();

    Ze_BrowseViewHost& m_host;
    Ze_FormBackground m_background;
    Ze_FormKeys m_keys;
    int m_started = 0;
};
