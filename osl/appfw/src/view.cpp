// The view: creation, painting and the document's notifications.
#include "osl/appfw/view.h"

#include "osl/appfw/document.h"
#include "osl/ui/paint.h"

namespace osl {

CView::~CView() {
    // A view still bound takes itself off the document's list, so the document does not go on
    // notifying an object that is gone.
    if (m_document)
        m_document->RemoveView(this);
}

BOOL CView::CreateView(CWnd* parent, UINT id) {
    // The view starts with an empty rectangle and shows nothing until it is given a size.
    RECT rect{};
    return CreateEx(0, u"", WS_CHILD | WS_VISIBLE, rect, parent ? parent->GetSafeHwnd() : nullptr, id);
}

void CView::OnInitialUpdate() {
    OnUpdate(nullptr, 0);
}

void CView::OnUpdate(CView*, LPARAM) {
    if (m_hWnd)
        InvalidateRect(m_hWnd, nullptr, TRUE);
}

LRESULT CView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC hdc = BeginPaint(m_hWnd, &paint);
        // Runs before OnDraw so that an override, such as the scroll view's, can shift the origin
        // first.
        OnPrepareDC(hdc);
        OnDraw(hdc);
        EndPaint(m_hWnd, &paint);
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

}  // namespace osl
