// The view: a child window of a frame that shows its document. Painting
// reaches OnDraw; the frame starts it with OnInitialUpdate once the
// document is ready.
#pragma once

#include "osl/appfw/wnd.h"

namespace osl {

class CDocument;

// The id of a frame's view window.
inline constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

class CView : public CWnd {
public:
    ~CView() override;

    CDocument* GetDocument() const { return m_document; }
    // Creates the view's window as a child of `parent`; a form view builds
    // its template's items too.
    virtual BOOL CreateView(CWnd* parent, UINT id);

    virtual void OnInitialUpdate();
    // The document changed; repaints by default.
    virtual void OnUpdate(CView* sender, LPARAM hint);

protected:
    virtual void OnDraw(HDC) {}
    // Prepares the painting DC (a scrolling view moves its origin).
    virtual void OnPrepareDC(HDC) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    friend class CDocument;
    void SetDocument(CDocument* document) { m_document = document; }

    CDocument* m_document = nullptr;
};

}  // namespace osl
