// Ze_Tab: the tab component, a row of tabs with one page under the selected
// tab. Each page (ZeTabPage) hosts a sub-form, inline from its definition
// element or downloaded from its Url. The tab owns a child context and is
// that context's form: the pages are the child context's components, and
// the pages' errors and the tab's form events surface as the tab's events.
// Its native window is the tab control (Ze_TabWnd), which draws the tabs,
// switches pages and turns window messages into the tab's events.
//
// Contents: a root element whose "TabPage" children (any letter case)
// become the pages in order; a page element's attributes are the page's
// properties and handlers, its child elements the page's inline sub-form.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "subform/subform_contents.h"
#include "tab/tab_window.h"
#include "ze_componentimpl.h"
#include "ze_fontinfo.h"

class ZeTabPage;
class Ze_TabPageWindow;

// The tab's events that its window fires by id.
enum Ze_TabEventId : int {
    ze_TabOnChanging = 99921,
    ze_TabOnChanged = 99903,
};

class Ze_Tab : public Ze_ComponentImpl<Ze_Tab> {
public:
    // Makes the tab's window object; tests may give their own.
    using WindowFactory = std::function<std::unique_ptr<Ze_TabWnd>(Ze_Tab&)>;
    // Makes each page object; tests may give their own.
    using PageFactory = std::function<std::unique_ptr<ZeTabPage>(Ze_Tab&)>;

    Ze_Tab();
    explicit Ze_Tab(WindowFactory makeWindow);
    Ze_Tab(WindowFactory makeWindow, PageFactory makePage);
    ~Ze_Tab() override;

    // ---- component operations
    Ze_Result InitComponent() override { return Ze_Component::InitComponent(); }
    // The index of the page in the tab order, or 0x83b01010 for no page.
    int FindComponent(Ze_VarObjectBase* component) override;
    // The page of that id (any letter case), or null.
    Ze_Component* FindComponent(const char16_t* id) override;
    Ze_Result SetContents(Ze_WString& text) override;
    Ze_Result SetContents(const Ze_DOMElement* element) override;
    const Ze_XmlDOM* GetContents() override { return nullptr; }
    Ze_Result GetContents(Ze_WString& text) override;
    Ze_Result OnDefaultProperty() override;
    Ze_Result GetDefaultBorderValue(Ze_WString& border) override;
    Ze_Context* GetSelfContainer() override { return GetChildContext(); }
    // Moves the tab control, then lays every page out again.
    void MoveWindow(const osl::RECT& newRect, const osl::RECT& oldRect) override;
    using Ze_Component::MoveWindow;
    // The tab's font goes to every page as well.
    void ChangeFont() override;

    Ze_Result CreateNativeWindow(int controlId, osl::HWND& window) override;
    Ze_Result DestroyNativeWindow() override;
    // The tab's context and its pages stop with it.
    void Withdraw() override;
    Ze_Result OnAfterCreate() override;
    // TabIndex and Contents writes keep their own messages.
    Ze_Result SetProperty(Ze_VarObjectCtx* context, const char16_t* name, const Ze_VariantList* args,
                          const Ze_Variant& value) override;
    Ze_Result SetPropertyById(int id, const Ze_VariantList* args, const Ze_Variant& value) override;
    Ze_Result GetPropertyById(int id, const Ze_VariantList* args, Ze_Variant& out) override;
    Ze_Result CallMethodById(int id, const Ze_VariantList* args, Ze_Variant* ret) override;

    // ---- what the pages ask of their tab
    // Relabels the page's tab; nothing for a page not in the tab.
    virtual void UpdateTabText(ZeTabPage* page);
    // Gives the page's tab the page's image id.
    virtual void UpdateTabImage(ZeTabPage* page);
    // The child context's expression context; null before the window.
    virtual Ze_ExprContext* GetChildExprContext();
    // The page the tab deals with at the moment: none.
    virtual ZeTabPage* GetCurrentPage() { return nullptr; }
    // Tabs are not removed at run time: 0.
    virtual int RemoveTab(int index);
    // 0x83b01016 for an id a page already has; nothing is added.
    Ze_Result ValidateNewTab(const Ze_WString& id);
    // When every page is ready (nothing requested, or its sub-form
    // arrived and started): OnActivate, and the child context finishes its
    // start-up (a child context emptied for new pages starts only here, so
    // its OnLoadCompleted and OnActivate wait for the pages asked for);
    // 0. Otherwise, or while the pages are being built, -1 and nothing
    // happens.
    int CheckPagesReady();

    // ---- what the tab window asks of its tab
    int GetPreLoad() const noexcept { return m_preLoad; }
    int GetFixedImage() const noexcept { return m_fixedImage; }
    // The widest tab image's cell width and the tallest's height; 0 for none.
    int GetTabImageWidth() const noexcept { return m_imageWidth; }
    int GetTabImageHeight() const noexcept { return m_imageHeight; }
    osl::COLORREF GetBKSelColor() const noexcept { return m_bkSelColor; }
    // The font of the selected tab's label; null for none.
    osl::HFONT GetSelectedTabFont() const noexcept { return m_selectedFont; }
    // The selection the window recorded at a change by the user.
    void SetTabIndexValue(int index) noexcept { m_tabIndex = index; }
    int GetTabIndexValue() const noexcept { return m_tabIndex; }
    // Shows (1) or hides (0) the page whose window that is: the first show
    // of a page with a Url starts its download. A window of no page is
    // shown or hidden as it is.
    void ShowPageWindow(osl::HWND pageWindow, int show);
    // The bitmap of a tab image through the tab's context (released with
    // the context's DestroyBitmap); null for an id the image lists do not
    // hold, which is reported the first time only and never asked for
    // again, so that each paint does not report it anew.
    osl::HBITMAP CreateTabBitmap(const Ze_WString& imageId);
    // The page whose window that is; null for none.
    ZeTabPage* PageOfWindow(osl::HWND pageWindow) const;
    // Swaps in the pages of the contents written last, once no script of
    // the tab's events or of its pages' sub-forms runs any more.
    void ApplyPendingContents();

    // ---- state
    Ze_Context* GetChildContext() const;
    Ze_TabWnd* GetTabWindow() const noexcept { return m_window.get(); }
    int GetPageCount() const noexcept { return static_cast<int>(m_pages.size()); }
    // The page at index in tab order; null outside.
    ZeTabPage* GetPage(int index) const;

private:
    struct PageDestroy {
        void operator()(ZeTabPage* page) const noexcept;
    };
    using PagePtr = std::unique_ptr<ZeTabPage, PageDestroy>;

    // Builds one page per "TabPage" child; an early stop keeps the pages
    // built so far and answers its messages. Whether they are ready is
    // asked afterwards (CheckPagesReady).
    Ze_Result BuildPages(const Ze_DOMElemList& children);
    Ze_Result BuildPage(const Ze_DOMElement& element);
    // The rectangle a new page takes until the window places it.
    osl::RECT ProvisionalPageRect();
    Ze_Result SetTabIndex(const Ze_Variant& value);
    Ze_Result InsertTab(const Ze_VariantList& args, Ze_Variant* ret);
    // Sizes the tab row by the image of imageId.
    void MeasureTabImage(const Ze_WString& imageId);
    // Withdraws the pages now and frees them once the stack has unwound,
    // or with the tab, whichever comes first.
    void DestroyPages();
    static void FreePages(std::vector<PagePtr>& pages);
    // Destroys the pages, empties the control and ends the child context's
    // sub-forms (a refusal does not stop it).
    void ClearPages();
    // Replaces the contents by document and builds its pages; with pages
    // shown, the swap waits for the tab control's next message.
    Ze_Result ReplaceContents(const Ze_XmlDOM& document);
    // Builds the pages of the contents written at run time and selects
    // the first, which is shown and requested as a new tab's is; only then
    // are the pages asked whether they are ready, so that the tab's
    // OnLoadCompleted and its one OnActivate follow the first page's
    // arrival, as a new tab's OnActivate does.
    Ze_Result BuildContents();
    // Gives the control the tab's colours and least tab width, then selects
    // the tab at index (a refusal is not looked at), which shows its page
    // and starts its first load; nothing without tabs.
    void SelectBuiltPage(int index);
    // The window and child context exist.
    bool HasChildContext() const;
    // Makes the selected-tab font from SelectFont completed by the tab's.
    void MakeSelectedFont();
    void ReleaseSelectedFont();
    void RefreshIfLive();
    // Not initialising, with Redraw on.
    bool Live() const;
    // Makes the tab control lay its row out anew after a font change.
    void ReLayoutControl();

    WindowFactory m_makeWindow;
    PageFactory m_makePage;
    std::unique_ptr<Ze_TabWnd> m_window;
    std::vector<PagePtr> m_pages;
    // Pages withdrawn and waiting for the loop; they reach into the tab,
    // so they never outlive it.
    std::shared_ptr<std::vector<PagePtr>> m_endedPages = std::make_shared<std::vector<PagePtr>>();
    Ze_PendingContents m_pendingContents;
    // Tab image ids the image lists did not hold.
    std::vector<Ze_WString> m_missingImages;
    int m_imageWidth = 0;
    int m_imageHeight = 0;
    int m_tabIndex = 0;
    int m_controlId = 0;
    int m_preLoad = 0;
    int m_fixedImage = 1;
    osl::COLORREF m_bkSelColor = 0;
    osl::COLORREF m_selColor = 0;
    osl::COLORREF m_mouseOverColor = 0;
    Ze_FontInfo m_selectFont;
    osl::HFONT m_selectedFont = nullptr;
};
