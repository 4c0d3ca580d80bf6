// The single-document template: it makes the application's one document,
// its frame and the frame's view from factories (the classes are chosen
// by the program), loads the frame's menu, accelerators and title from the
// resources under the template's id, and reuses all three for every later
// new or opened document.
#pragma once

#include <functional>
#include <memory>

#include "osl/appfw/document.h"
#include "osl/appfw/frame_wnd.h"
#include "osl/appfw/view.h"

namespace osl {

class CResources;

class CSingleDocTemplate {
public:
    using DocumentFactory = std::function<std::unique_ptr<CDocument>()>;
    using FrameFactory = std::function<std::unique_ptr<CFrameWnd>()>;
    using ViewFactory = std::function<std::unique_ptr<CView>()>;

    CSingleDocTemplate(UINT resourceId, DocumentFactory document, FrameFactory frame, ViewFactory view);
    ~CSingleDocTemplate();

    // A template for default-constructible classes.
    template <class Document, class Frame, class View>
    static std::unique_ptr<CSingleDocTemplate> Make(UINT resourceId) {
        return std::make_unique<CSingleDocTemplate>(
            resourceId, [] { return std::make_unique<Document>(); }, [] { return std::make_unique<Frame>(); },
            [] { return std::make_unique<View>(); });
    }

    // Where the frame's resources come from and who gets the commands no
    // one in the frame takes; set by the application.
    void Bind(const CResources* resources, CCmdTarget* commandOwner);

    // A new (null path) or opened document: the first call makes the
    // document, frame and view; then the frame's initial update runs.
    // Null when a part cannot be made or the document refuses.
    CDocument* OpenDocumentFile(LPCWSTR path, BOOL makeVisible = TRUE);
    void CloseAllDocuments();

    UINT ResourceId() const { return m_resourceId; }
    CDocument* GetDocument() const { return m_document.get(); }
    CFrameWnd* GetFrame() const { return m_frame.get(); }

private:
    bool MakeParts();
    HMENU LoadMenu() const;

    UINT m_resourceId;
    DocumentFactory m_makeDocument;
    FrameFactory m_makeFrame;
    ViewFactory m_makeView;
    const CResources* m_resources = nullptr;
    CCmdTarget* m_commandOwner = nullptr;
    std::unique_ptr<CDocument> m_document;
    std::unique_ptr<CFrameWnd> m_frame;
};

}  // namespace osl
