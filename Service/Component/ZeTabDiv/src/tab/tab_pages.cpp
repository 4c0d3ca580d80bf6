// The tab's pages: built from the contents, found, destroyed, and checked
// for readiness; the Contents rules.
#include <algorithm>
#include <memory>
#include <vector>

#include "osl/gdi/gdi.h"
#include "osl/ui/metrics.h"
#include "osl/ui/window.h"
#include "subform/subform_contents.h"
#include "tab/tab.h"
#include "tab/tab_page.h"
#include "tab/tab_window.h"
#include "ze_component_codes.h"
#include "ze_context.h"
#include "ze_dataset_codes.h"

namespace {
// Builds, finds, replaces and ends the pages of a tab. New contents arrive as text or as an
// element, become a document and go through ReplaceContents, which builds them at once when no
// pages exist and otherwise keeps them for a posted swap. Building makes a page for each TabPage
// element, and the tab reports itself ready once its pages are. m_pages owns the live pages; ended
// ones move to a second list and are freed after the running handlers have unwound.
bool IsPageElement(const Ze_DOMElement& element) {
    return (element.type == ZE_DOM_ELEMENT || element.type == ZE_DOM_EMPTY_ELEMENT) &&
           element.tag.CompareNoCase(u"TabPage") == 0;
}

Ze_WString AttributeOf(const Ze_DOMElement& element, const char16_t* name) {
    const Ze_NamedStr* item = element.attrs.GetItem(name);
    return item != nullptr ? item->Str() : Ze_WString();
}
}  // namespace

int Ze_Tab::FindComponent(Ze_VarObjectBase* component) {
    for (int i = 0; i < GetPageCount(); ++i) {
        if (static_cast<Ze_VarObjectBase*>(GetPage(i)) == component)
            return i;
    }
    // Not an index: the callers in this file go on only with a result of 0 or more.
    return ze_ErrNotComponent;
}

Ze_Component* Ze_Tab::FindComponent(const char16_t* id) {
    if (id == nullptr)
        return nullptr;
    for (const PagePtr& page : m_pages) {
        // Ids match in any letter case; of two pages with the same id the first one wins.
        if (page->GetID().CompareNoCase(id) == 0)
            return page.get();
    }
    return nullptr;
}

ZeTabPage* Ze_Tab::PageOfWindow(osl::HWND pageWindow) const {
    for (const PagePtr& page : m_pages) {
        // The null test matters: a page whose native window is not made has a null handle too and
        // would otherwise match a null argument.
        if (pageWindow != nullptr && page->GetPageWindow() != nullptr && page->GetPageWindow()->GetHwnd() == pageWindow)
            return page.get();
    }
    return nullptr;
}

void Ze_Tab::ShowPageWindow(osl::HWND pageWindow, int show) {
    if (ZeTabPage* page = PageOfWindow(pageWindow); page != nullptr) {
        page->GetPageWindow()->Show(show);
        return;
    }
    // A window that belongs to no page is shown or hidden directly, without the load that a page's
    // own Show may start.
    if (pageWindow != nullptr && osl::IsWindow(pageWindow) != 0)
        (void)osl::ShowWindow(pageWindow, show == 1 ? osl::SW_SHOW : osl::SW_HIDE);
}

int Ze_Tab::RemoveTab(int) {
    return 0;
}

void Ze_Tab::UpdateTabText(ZeTabPage* page) {
    const int index = FindComponent(page);
    if (index >= 0 && m_window != nullptr)
        m_window->SetItemText(index, page->GetPageWindow()->Text());
}

void Ze_Tab::UpdateTabImage(ZeTabPage* page) {
    const int index = FindComponent(page);
    if (index >= 0 && m_window != nullptr)
        (void)m_window->SetItemImage(index, page->GetPageWindow()->ImageID());
}

int Ze_Tab::CheckPagesReady() {
    Ze_Context* child = GetChildContext();
    // BuildPages keeps the form marked as not made while it runs, so a page that is ready early
    // cannot complete the tab before the later pages exist.
    if (child != nullptr && child->IsFormMade() != 1)
        return -1;
    for (const PagePtr& page : m_pages) {
        // One waiting page is enough: with two pages ready and a third still loading the answer is
        // -1, and the check runs again when that load ends. A tab without pages passes.
        if (page->GetPageWindow() == nullptr || page->GetPageWindow()->IsReady() != 1)
            return -1;
    }
    // Done before the event and the completion call, so both find the context out of its cleared
    // state.
    if (child != nullptr && child->GetState() == ZE_CONTEXT_CLEARED)
        child->SetState(ZE_CONTEXT_INITIALISING);
    (void)FireEvent(ZE_EVENT_ONACTIVATE, nullptr, nullptr);
    if (child != nullptr)
        (void)child->OnDownLoadCompleted();
    return 0;
}

osl::HBITMAP Ze_Tab::CreateTabBitmap(const Ze_WString& imageId) {
    Ze_Context* context = GetContext();
    const auto known = [&imageId](const Ze_WString& missing) {
        return missing.CompareNoCase(imageId) == 0;
    };
    // An id that failed once is not looked up again, which also keeps it from being reported
    // repeatedly.
    if (context == nullptr || std::any_of(m_missingImages.begin(), m_missingImages.end(), known))
        return nullptr;
    // The tab row is measured while the form is built: an unknown id is
    // reported once the form runs, as the form's other reports are.
    const osl::HBITMAP bitmap = context->CreateBitmap(imageId, Ze_ImageReport::WhenRunning);
    if (bitmap == nullptr)
        m_missingImages.push_back(imageId);
    return bitmap;
}

void Ze_Tab::MeasureTabImage(const Ze_WString& imageId) {
    Ze_Context* context = GetContext();
    if (imageId.IsEmpty() || context == nullptr)
        return;
    const osl::HBITMAP bitmap = CreateTabBitmap(imageId);
    if (bitmap == nullptr)
        return;
    osl::BITMAP info{};
    if (osl::GetObject(bitmap, sizeof(info), &info) != 0) {
        // A quarter of the bitmap's width counts as the image width, so a 64 by 16 bitmap measures
        // 16 by 16. The maximum is kept over the images measured, so the largest one sets the
        // size.
        m_imageWidth = std::max(m_imageWidth, static_cast<int>(info.bmWidth / 4));
        m_imageHeight = std::max(m_imageHeight, static_cast<int>(info.bmHeight));
        if (m_fixedImage == 1 && m_window != nullptr)
            m_window->SetMinTabWidth(m_imageWidth - osl::GetSystemMetrics(osl::SM_CXEDGE));
    }
    // The bitmap was needed only for measuring; it goes back to the context that made it even when
    // GetObject failed.
    context->DestroyBitmap(bitmap);
}

osl::RECT Ze_Tab::ProvisionalPageRect() {
    osl::RECT rect = GetRect();
    // With edges of 2 and a margin of 4, a tab rectangle of 0, 0, 300, 200 becomes 0, 0, 294, 192.
    // BuildPage uses it to create the page and later stores the window's client rectangle instead.
    rect.right -= osl::GetSystemMetrics(osl::SM_CXEDGE) + m_window->GetPageMargin();
    rect.bottom -= 4 * osl::GetSystemMetrics(osl::SM_CYEDGE);
    return rect;
}

Ze_Result Ze_Tab::BuildPage(const Ze_DOMElement& element) {
    Ze_Result result;
    const Ze_WString imageId = AttributeOf(element, u"IMAGEID");
    MeasureTabImage(imageId);
    const osl::RECT rect = ProvisionalPageRect();
    // Until the push_back below this local pointer is the page's owner, so an early return drops a
    // page that was only partly built.
    PagePtr page(m_makePage(*this).release());
    if (page == nullptr)
        return Ze_Result(-1);
    const Ze_WString id = AttributeOf(element, u"ID");
    Ze_Context* child = GetChildContext();
    result = page->InitObject(child);
    if (result.GetLastCode() < 0)
        return result.AddMsg(ze_ErrContentsElement, GetComponentId());
    page->SetLeft(static_cast<int>(rect.left));
    page->SetTop(static_cast<int>(rect.top));
    page->SetHeight(static_cast<int>(rect.bottom - rect.top));
    page->SetWidth(static_cast<int>(rect.right - rect.left));
    Ze_NamedStrList attributes;
    for (int i = 0; i < element.attrs.Count(); ++i) {
        // The id is passed on its own to SuperCreateComponent, so it is left out of the list in
        // any letter case.
        if (element.attrs.Id(i).CompareNoCase(u"id") != 0)
            (void)attributes.Add(element.attrs.GetItemNN(i), 0);
    }
    result = page->SuperCreateComponent(id, &attributes, &element, m_controlId, GetDesignFlag());
    if (result.GetLastCode() < 0)
        return result.AddMsg(ze_ErrContentsElement, GetComponentId());
    Ze_TabPageWindow& window = *page->GetPageWindow();
    // The context needs the page's window handle, so it comes after the component is created.
    // Window and form must then be tied to it before MakeForm can build the children into the
    // page.
    Ze_Context* pageContext = child->CreateChildContext(child, id, window.GetHwnd());
    if (pageContext == nullptr)
        return result.AddMsg(ze_ErrContentsElement, GetComponentId());
    window.SetChildContext(pageContext);
    if (pageContext->Set_Form(page.get()) == 0)
        return result.AddMsg(ze_ErrContentsElement, GetComponentId());
    if (element.IsHaveChild() != 0) {
        window.Show(0);
        result = pageContext->MakeForm(element.children);
        if (result.GetLastCode() < 0)
            return result.AddMsg(ze_ErrContentsElement, GetComponentId());
        // With a Url as well the flag is left alone, because Show starts the download only while
        // it is unset.
        if (window.Url().IsEmpty())
            window.SetLoaded(1);
    }
    (void)m_window->InsertItem(window.GetHwnd(), window.Text(), imageId, -1, -1);
    osl::RECT client{};
    (void)osl::GetClientRect(window.GetHwnd(), &client);
    page->TakeRect(client);
    // Only a completely built page joins the list. Pages built before a failing one stay in it.
    m_pages.push_back(std::move(page));
    return result;
}

Ze_Result Ze_Tab::BuildPages(const Ze_DOMElemList& children) {
    Ze_Context* child = GetChildContext();
    if (child == nullptr || m_window == nullptr)
        return Ze_Result(-1);
    child->SetFormMade(0);
    for (int i = 0; i < children.Count(); ++i) {
        const Ze_DOMElement* element = children.GetItem(i);
        if (element == nullptr || !IsPageElement(*element))
            continue;
        Ze_Result result = BuildPage(*element);
        // Returns with the form still marked as not made, so CheckPagesReady keeps answering -1
        // after a failed build.
        if (result.GetLastCode() < 0)
            return result;
    }
    child->SetFormMade(1);
    return {};
}

// A page's own handler may be on the stack (its button rewrote the tab).
void Ze_Tab::DestroyPages() {
    std::vector<PagePtr> pages;
    // Emptied first, so that code run by a page's Withdraw no longer finds these pages in the tab.
    pages.swap(m_pages);
    Ze_Context* context = GetContext();
    // Without a context there is nothing to defer the end to; the local list then frees the pages
    // on return.
    if (context == nullptr || pages.empty())
        return;
    for (PagePtr& page : pages) {
        page->Withdraw();
        m_endedPages->push_back(std::move(page));
    }
    // The weak pointer lets the tab go before the deferred call runs: the list is then gone and
    // the call does nothing.
    context->EndWhenUnwound([ended = std::weak_ptr<std::vector<PagePtr>>(m_endedPages)] {
        if (const auto pages = ended.lock())
            FreePages(*pages);
    });
}

// Taken out first: a page's end may end pages of its own.
void Ze_Tab::FreePages(std::vector<PagePtr>& pages) {
    std::vector<PagePtr> going;
    going.swap(pages);
}

// The sub-forms write what was typed in them, then stop before the tab
// hides, which moves the focus out of them (see Ze_SubFormHost::Withdraw).
void Ze_Tab::Withdraw() {
    if (Ze_Context* child = GetChildContext(); child != nullptr && !IsWithdrawn())
        child->CommitTypedInput();
    // Asked again because writing the typed input may itself have led to the tab being withdrawn.
    if (IsWithdrawn())
        return;
    if (Ze_Context* child = GetChildContext(); child != nullptr)
        child->Withdraw();
    for (const PagePtr& page : m_pages)
        page->Withdraw();
    Ze_Component::Withdraw();
}

// The script service ends before the pages go, so that the tab and then
// each page's sub-form hear their unload; a tab that refuses does not keep
// its pages, whose sub-forms end all the same.
void Ze_Tab::ClearPages() {
    Ze_Context* child = GetChildContext();
    // Pages stopped while they waited hear their unload.
    child->ResumeScriptsWithin();
    // A refusal gives -1, and the pages' contexts are then ended one by one.
    if (child->EndScriptServcie().GetLastCode() == -1) {
        for (const PagePtr& page : m_pages) {
            if (Ze_Context* pageContext = page->GetChildContext(); pageContext != nullptr)
                (void)pageContext->EndScriptServcie();
        }
    }
    // The pages are withdrawn before the tab row and the child context they were set up with are
    // cleared.
    DestroyPages();
    m_window->DeleteAllItems();
    child->Clear();
}

Ze_Result Ze_Tab::BuildContents() {
    const Ze_DOMElement* root = Ze_FirstContentsElement(GetContentsDocument());
    // Contents without a root element are no error; the tab simply stays without pages.
    if (root == nullptr || !HasChildContext())
        return {};
    Ze_Result result = BuildPages(root->children);
    m_tabIndex = 0;
    // Runs even after a failed build, so the pages made before the failure can still be shown.
    SelectBuiltPage(0);
    if (result.GetLastCode() < 0)
        return result.AddMsg(ze_ErrContentsElement, GetComponentId());
    (void)CheckPagesReady();
    return result;
}

// With pages shown the swap waits: the write may come from a page's own
// button, whose window must outlive its handler. A page's script waiting
// under another form's script stops meanwhile.
Ze_Result Ze_Tab::ReplaceContents(const Ze_XmlDOM& document) {
    if (HasChildContext() && !m_pages.empty()) {
        Ze_StopSubFormHeldElsewhere(GetChildContext());
        if (m_pendingContents.Keep(document))
            m_window->RequestContents();
        // Success here means that the swap was accepted, not done. Errors of the later build go to
        // the form's OnError from ApplyPendingContents.
        return {};
    }
    if (HasChildContext())
        ClearPages();
    ContentsDocument() = document;
    return BuildContents();
}

void Ze_Tab::ApplyPendingContents() {
    // Tested before Take, so a swap that has to wait leaves the document pending for the next try.
    if (Ze_SwapMustWait(GetChildContext(), m_window->GetHwnd(), WM_TABCONTENTS_SWAP))
        return;
    std::unique_ptr<Ze_XmlDOM> document = m_pendingContents.Take();
    // The document may have been taken already, or the child context may be gone; the pages are
    // then left as they are.
    if (document == nullptr || !HasChildContext())
        return;
    ClearPages();
    ContentsDocument() = *document;
    Ze_Result result = BuildContents();
    if (result.GetLastCode() < 0 && GetContext() != nullptr)
        GetContext()->FireOnError(GetComponentId(), result);
    // The pages gone may have taken loads the form still waited for.
    Ze_ResumeHolderStart(GetContext());
}

// The text is parsed into a document of its own first, so that text that
// does not parse leaves the pages and the contents as they were.
Ze_Result Ze_Tab::SetContents(Ze_WString& text) {
    Ze_XmlDOM parsed(1, 1, 0);
    Ze_Result result = Ze_ParseSubFormContents(text, GetComponentId(), parsed);
    if (result.GetLastCode() < 0)
        return result;
    return ReplaceContents(parsed);
}

Ze_Result Ze_Tab::SetContents(const Ze_DOMElement* element) {
    Ze_XmlDOM document(1, 1, 0);
    if (element != nullptr)
        (void)document.Add(element, nullptr);
    // A null element gives an empty document, which replaces the present pages with none.
    return ReplaceContents(document);
}

Ze_Result Ze_Tab::GetContents(Ze_WString& text) {
    // Reads the stored document, so contents still waiting for their swap do not show up here yet.
    return Ze_SubFormContentsText(GetContentsDocument(), GetComponentId(), text);
}
