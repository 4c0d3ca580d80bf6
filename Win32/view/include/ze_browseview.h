// Ze_BrowseView: the view of the program's main frame, the scrolling
// window in which the main form's components live. It requests the
// application's initial URL through the main container, receives the form
// as the request's requester, sizes its scroll range to the form, paints
// it and turns window messages into the form's events. What it needs of
// the program comes through Ze_BrowseViewHost.
#pragma once

#include <memory>
#include <type_traits>

#include "osl/appfw/form_view.h"
#include "osl/gdi/gdi.h"
#include "ze_browseviewhost.h"
#include "ze_commbase.h"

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

protected:
    void OnDraw(osl::HDC hdc) override;

    Ze_BrowseViewHost& Host() const noexcept { return m_host; }
    // The container, and its form; null when either is missing.
    Ze_Win32Container* Container() const { return m_host.MainContainer(); }
    Ze_Component* Form() const;
    // The scroll range after the form arrived or the view changed size: the
    // container's component extent when it exceeds the client size, else
    // the client size.
    void FitScrollRange(int clientWidth, int clientHeight);

private:
    // The brush of the form's background colour, remade when it changes.
    void TakeBackground(osl::COLORREF background, osl::COLORREF text);
    // Caption and show state of the main window for the arrived form.
    void PresentForm();

    Ze_BrowseViewHost& m_host;
    osl::COLORREF m_background = static_cast<osl::COLORREF>(-1);
    osl::COLORREF m_textColour = static_cast<osl::COLORREF>(-1);
    struct BrushDeleter {
        void operator()(osl::HGDIOBJ brush) const noexcept { (void)osl::DeleteObject(brush); }
    };
    std::unique_ptr<std::remove_pointer_t<osl::HBRUSH>, BrushDeleter> m_brush;
    int m_alt = 0;
    osl::HWND m_keyWindow = nullptr;
    int m_started = 0;
};
