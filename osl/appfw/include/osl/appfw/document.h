// The document: the data a frame's views show. It knows its views, its
// title and path and whether it was changed; reading and writing files is
// left to derived documents.
#pragma once

#include <string>
#include <vector>

#include "osl/appfw/cmd_target.h"

namespace osl {

class CView;

class CDocument : public CCmdTarget {
public:
    ~CDocument() override;

    // Empties the document for a fresh start.
    virtual BOOL OnNewDocument();
    // Empties the document and takes `path` as its name; reads nothing.
    virtual BOOL OnOpenDocument(LPCWSTR path);
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}

    virtual BOOL IsModified();
    virtual void SetModifiedFlag(BOOL modified = TRUE);

    const std::u16string& GetTitle() const { return m_title; }
    virtual void SetTitle(const std::u16string& title);
    const std::u16string& GetPathName() const { return m_pathName; }
    void SetPathName(const std::u16string& path) { m_pathName = path; }

    void AddView(CView* view);
    void RemoveView(CView* view);
    CView* GetFirstView() const { return m_views.empty() ? nullptr : m_views.front(); }
    const std::vector<CView*>& Views() const { return m_views; }
    // Tells every view but `sender` that the document changed.
    void UpdateAllViews(CView* sender, LPARAM hint = 0);

private:
    std::u16string m_title;
    std::u16string m_pathName;
    std::vector<CView*> m_views;
    bool m_modified = false;
};

}  // namespace osl
