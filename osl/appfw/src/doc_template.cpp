// Making the document, frame and view, and reopening the one document.
#include "osl/appfw/doc_template.h"

#include "osl/appfw/resources.h"
#include "osl/ui/menu.h"

namespace osl {
namespace {

// The frame's title: the template string up to its first line break.
std::u16string TitleOf(const std::u16string& templateString) {
    // Without a line break, find answers npos and the whole string is the title.
    return templateString.substr(0, templateString.find(u'\n'));
}

}  // namespace

CSingleDocTemplate::CSingleDocTemplate(UINT resourceId, DocumentFactory document, FrameFactory frame, ViewFactory view)
    : m_resourceId(resourceId),
      m_makeDocument(std::move(document)),
      m_makeFrame(std::move(frame)),
      m_makeView(std::move(view)) {}

CSingleDocTemplate::~CSingleDocTemplate() {
    // The frame's views point at the document: the frame goes first.
    m_frame.reset();
    m_document.reset();
}

void CSingleDocTemplate::Bind(const CResources* resources, CCmdTarget* commandOwner) {
    // Only the pointers are kept, so both objects must outlive their use here. MakeParts reads
    // them, so Bind has to come before the first document is opened.
    m_resources = resources;
    m_commandOwner = commandOwner;
}

HMENU CSingleDocTemplate::LoadMenu() const {
    return m_resources ? m_resources->LoadMenu(m_resourceId) : nullptr;
}

// Works on locals and stores them only when everything has succeeded, so a failed start leaves the
// members empty and the next open tries again. The locals are destroyed in reverse order, which
// lets the document outlive the frame.
bool CSingleDocTemplate::MakeParts() {
    auto document = m_makeDocument ? m_makeDocument() : nullptr;
    auto frame = m_makeFrame ? m_makeFrame() : nullptr;
    auto view = m_makeView ? m_makeView() : nullptr;
    if (!document || !frame || !view)
        return false;
    std::u16string title = m_resources ? TitleOf(m_resources->LoadString(m_resourceId)) : std::u16string();
    HMENU menu = LoadMenu();
    frame->SetCommandOwner(m_commandOwner);
    if (!frame->Create(title.c_str(), WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, nullptr, menu)) {
        // The frame takes over the menu only when Create succeeds, so here it must still be
        // destroyed. After that the frame frees it, also when a later step fails.
        if (menu)
            DestroyMenu(menu);
        return false;
    }
    if (const AcceleratorTable* keys = m_resources ? m_resources->FindAccelerators(m_resourceId) : nullptr)
        frame->SetAccelerators(*keys);
    if (!frame->CreateView(std::move(view), document.get()))
        return false;
    m_document = std::move(document);
    m_frame = std::move(frame);
    return true;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCWSTR path, BOOL makeVisible) {
    // The parts are made once; later calls load into the same document, frame and view.
    if (!m_document && !MakeParts())
        return nullptr;
    BOOL ready = path ? m_document->OnOpenDocument(path) : m_document->OnNewDocument();
    // A failed load leaves the parts in place but skips the initial update and does not show the
    // frame.
    if (!ready)
        return nullptr;
    m_frame->InitialUpdateFrame(m_document.get(), makeVisible);
    return m_document.get();
}

void CSingleDocTemplate::CloseAllDocuments() {
    if (m_document)
        m_document->OnCloseDocument();
}

}  // namespace osl
