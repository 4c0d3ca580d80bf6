// The document's state and its list of views.
#include "osl/appfw/document.h"

#include <algorithm>

#include "osl/appfw/view.h"

namespace osl {

// Holds a document's path, title and modified flag, and a list of views it does not own. AddView
// and RemoveView keep the list and each view's document pointer in step. The destructor clears
// those pointers, so a view that outlives the document is not left with a dangling one.
CDocument::~CDocument() {
    for (CView* view : m_views)
        view->SetDocument(nullptr);
}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    m_pathName.clear();
    // Cleared last, so a DeleteContents that sets the flag still leaves the document unmodified.
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCWSTR path) {
    DeleteContents();
    m_pathName = path ? path : u"";
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument() {
    DeleteContents();
}

BOOL CDocument::IsModified() {
    return m_modified ? TRUE : FALSE;
}

void CDocument::SetModifiedFlag(BOOL modified) {
    m_modified = modified != FALSE;
}

void CDocument::SetTitle(const std::u16string& title) {
    m_title = title;
}

void CDocument::AddView(CView* view) {
    if (!view || std::find(m_views.begin(), m_views.end(), view) != m_views.end())
        return;
    // A view belongs to one document at a time, so it leaves the old list first.
    if (CDocument* previous = view->GetDocument())
        previous->RemoveView(view);
    m_views.push_back(view);
    view->SetDocument(this);
}

void CDocument::RemoveView(CView* view) {
    auto found = std::find(m_views.begin(), m_views.end(), view);
    if (found == m_views.end())
        return;
    m_views.erase(found);
    view->SetDocument(nullptr);
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint) {
    // Loops over a copy, since OnUpdate may add or remove views.
    for (CView* view : std::vector<CView*>(m_views)) {
        if (view != sender)
            view->OnUpdate(sender, hint);
    }
}

}  // namespace osl
