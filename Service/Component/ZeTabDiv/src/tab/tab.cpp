// The tab component: its tables, defaults, and the life of its window and
// child context. Pages and contents lie in tab_pages.cpp, the property and
// method dispatch in tab_properties.cpp.
#include "tab/tab.h"

#include <iterator>

#include "osl/gdi/gdi.h"
#include "osl/gdi/gdi_defs.h"
#include "osl/ui/metrics.h"
#include "subform/subform_rows.h"
#include "tab/tab_page.h"
#include "tab/tab_page_window.h"
#include "tab/tab_properties.h"
#include "ze_component_rows.h"
#include "ze_context.h"

namespace {
// Contents a tab gets in design mode when it has none.
constexpr char16_t kDesignContents[] = u"<Contents><tabpage id='tab1'  text='tab1'></tabpage></Contents>";

// clang-format off
constexpr tag_ZE_PROPINFO kProperties[] = {
    ze_rows::kId, ze_rows::kLeft, ze_rows::kTop, ze_rows::kRight, ze_rows::kBottom, ze_rows::kWidth, ze_rows::kHeight,
    ze_rows::kColor, ze_rows::kBkColor, ze_rows::kVisible, ze_rows::kEnable, ze_rows::kDisableBkColor,
    ze_rows::kFontName, ze_rows::kFontSize,
    {ZE_PROP_BORDER, u"Border", -1, 0, 0, 15, u"None,Sunken,Raised", u"NONE", 0, u"BORDER Property"},
    {ze_tab_props::kBKSelColor, u"BKSelColor", -1, 0, 0, 7, u"", u"", 0, u"BKSELCOLOR Property"},
    {ze_tab_props::kSelColor, u"SelColor", -1, 0, 0, 7, u"", u"", 0, u"SELCOLOR Property"},
    {ze_tab_props::kMouseOverColor, u"MouseOverColor", -1, 0, 0, 7, u"", u"", 0, u"MOUSEOVERCOLOR Property"},
    {ze_tab_props::kTabIndex, u"TabIndex", -1, 0, 0, 0, u"", u"0", 0, u"TABINDEX Property"},
    {ze_tab_props::kPreLoad, u"PreLoad", -1, 0, 0, 2, u"", u"FALSE", 0, u"PRELOAD Property"},
    ze_rows::kFont, ze_rows::kDisplayFontName, ze_rows::kDisplayFontSize,
    {ZE_PROP_CONTENTS, u"Contents", -1, 0, 0, 5, u"", u"", 0, u"Contents Property"},
    ze_rows::kToolTipText,
    {ze_tab_props::kFixedImage, u"FixedImage", -1, 0, 0, 2, u"", u"FALSE", 0, u"FixedImage Property"},
    {ze_tab_props::kSelectFont, u"SelectFont", -1, 0, 0, 6, u"", u"", 0, u"SelectFont Property"},
    {ze_tab_props::kTabCount, u"TabCount", -1, 0, 0, 4, u"", u"", 0, u"TabCount Property"},
};

// The number after each of the tab's own method names matches the count of parameters in its
// signature, such as 5 for InsertTab, so the two must change together.
constexpr tag_ZE_DATAINFO kMethods[] = {
    ze_rows::kMoveWindow, ze_rows::kSetFocus, ze_rows::kSetFont, ze_rows::kGetForm, ze_rows::kIsComposite,
    {ze_tab_methods::kDeleteTab, u"DeleteTab", 1, 0, u"DeleteTab(idx)"},
    {ze_tab_methods::kInsertTab, u"InsertTab", 5, 0, u"InsertTab(id,idx,strURL,strText,strImage)"},
    {ze_tab_methods::kGetIndex, u"GetIndex", 2, 1, u"GetIndex(nXPos,nYPos)"},
    {ze_tab_methods::kGetItem, u"GetItem", 1, 1, u"GetItem(idx)"},
};

// The tab is the form of its child context (see Set_Form in OnAfterCreate), so the form events
// with ids 0 to 3 need rows here beside the tab's own events.
constexpr tag_ZE_EVENTINFO kEvents[] = {
    ze_subform_rows::kOnActivate,
    {ze_TabOnChanging, u"OnChanging", -1, 0, 2, u"OnChanging(obj,nOldIndex,nNewIndex)"},
    {ze_TabOnChanged, u"OnChanged", -1, 0, 2, u"OnChange(obj,nOldIndex,nNewindex)"},
    ze_subform_rows::kOnClick,
    ze_rows::kOnFocus,
    ze_rows::kOnKillFocus,
    ze_subform_rows::kOnInit,
    ze_subform_rows::kOnLoadCompleted,
    ze_subform_rows::kOnError,
    ze_subform_rows::kOnDeactivate,
    {ZE_EVENT_ONKEYDOWN, u"OnKeyDown", -1, 0, 0, u"OnKeyDown(obj,senderobj,nChar,bShift,bControl,bAlt)"},
    {ZE_EVENT_ONMOUSEDOWN, u"OnMouseDown", -1, 0, 0, u"OnMouseDown(obj,nButton,nX,nY) "},
    ze_subform_rows::kOnMouseUp,
    ze_subform_rows::kOnSize,
    ze_subform_rows::kOnUnloadCompleted,
    ze_rows::kOnRButtonDown,
    ze_rows::kOnMouseOver,
    ze_rows::kOnMouseOut,
};
// clang-format on

osl::COLORREF SystemColor(int index) {
    // The flag marks the value as an index into the system colours, so it must not be read as red,
    // green and blue parts.
    return static_cast<osl::COLORREF>(osl::SYS_COLOR_INDEX_FLAG | index);
}
}  // namespace

Ze_Tab::Ze_Tab() : Ze_Tab([](Ze_Tab& tab) { return Ze_MakeTabWindow(tab); }) {}

Ze_Tab::Ze_Tab(WindowFactory makeWindow)
    : Ze_Tab(std::move(makeWindow), [](Ze_Tab& tab) { return std::make_unique<ZeTabPage>(tab); }) {}

// The other two constructors end here, each filling in a default factory. The tables are
// registered with counts taken by std::size, so a row added to a table is counted without further
// change.
Ze_Tab::Ze_Tab(WindowFactory makeWindow, PageFactory makePage)
    : m_makeWindow(std::move(makeWindow)), m_makePage(std::move(makePage)) {
    InitComponentData(kProperties, static_cast<int>(std::size(kProperties)), kMethods,
                      static_cast<int>(std::size(kMethods)), kEvents, static_cast<int>(std::size(kEvents)));
}

// The pages go before the window object, which holds their context.
Ze_Tab::~Ze_Tab() {
    m_pages.clear();
    // Pages already withdrawn may still be waiting in the shared list. They reach into the tab, so
    // they are freed here and not left to the loop.
    FreePages(*m_endedPages);
    ReleaseSelectedFont();
}

void Ze_Tab::PageDestroy::operator()(ZeTabPage* page) const noexcept {
    // Ownership is taken first, so the page object is still alive during its component teardown
    // and is deleted when the scope ends. Erasing an entry of m_pages is therefore enough to end a
    // page completely.
    std::unique_ptr<ZeTabPage> owned(page);
    (void)owned->SuperDestroyComponent();
}

Ze_Context* Ze_Tab::GetChildContext() const {
    return m_window != nullptr ? m_window->GetChildContext() : nullptr;
}

bool Ze_Tab::HasChildContext() const {
    // A non-null child context implies that m_window exists, so it can be used without a further
    // check. The handle is asked for as well, because the window object can be there without a
    // native window.
    return GetChildContext() != nullptr && m_window->GetHwnd() != nullptr;
}

Ze_ExprContext* Ze_Tab::GetChildExprContext() {
    return GetChildContext();
}

ZeTabPage* Ze_Tab::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)].get() : nullptr;
}

bool Ze_Tab::Live() const {
    return IsInit() == 0 && GetRedraw() == 1;
}

void Ze_Tab::RefreshIfLive() {
    if (Live())
        Refresh(0);
}

Ze_Result Ze_Tab::OnDefaultProperty() {
    // Pages are cleared through the control and the child context, so this is done only while both
    // exist.
    if (HasChildContext())
        ClearPages();
    ContentsDocument().Clear();
    // Contents still waiting for their swap are dropped too; otherwise they could be built later
    // over the defaults set here.
    m_pendingContents.Drop();
    m_tabIndex = 0;
    m_imageWidth = 0;
    m_imageHeight = 0;
    m_preLoad = 0;
    m_fixedImage = 1;
    m_bkSelColor = SystemColor(osl::COLOR_MENU);
    m_selColor = SystemColor(osl::COLOR_BTNTEXT);
    m_mouseOverColor = SystemColor(osl::COLOR_BTNTEXT);
    SetBorderInfo(u"NONE");
    return {};
}

Ze_Result Ze_Tab::GetDefaultBorderValue(Ze_WString& border) {
    border = u"NONE";
    return {};
}

void Ze_Tab::MoveWindow(const osl::RECT& newRect, const osl::RECT& oldRect) {
    Ze_Component::MoveWindow(newRect, oldRect);
    if (m_window == nullptr)
        return;
    for (int i = 0; i < GetPageCount(); ++i)
        m_window->LayoutPage(i);
}

void Ze_Tab::ChangeFont() {
    Ze_Component::ChangeFont();
    Ze_FontInfo* font = GetFontInfo();
    for (int i = 0; i < GetPageCount(); ++i) {
        // Without font information the pages keep their fonts, but they are still laid out again
        // below.
        if (font != nullptr)
            GetPage(i)->SetFont(*font);
        if (m_window != nullptr)
            m_window->LayoutPage(i);
    }
}

void Ze_Tab::MakeSelectedFont() {
    if (GetContext() == nullptr)
        return;
    // Working on a copy leaves m_selectFont as it was written, whatever GetRealFontInfo does to
    // the spec it is given. The new handle overwrites m_selectedFont without releasing it, so a
    // caller must release an existing font first.
    Ze_FontInfo spec = m_selectFont;
    m_selectedFont = GetContext()->CreateFont(*GetRealFontInfo(spec));
}

void Ze_Tab::ReleaseSelectedFont() {
    if (m_selectedFont != nullptr && GetContext() != nullptr)
        (void)GetContext()->DestroyFont(m_selectedFont);
    // The handle is cleared on every path, so a repeated call, as from the destructor after
    // DestroyNativeWindow, does nothing more.
    m_selectedFont = nullptr;
}

// Builds in a fixed order: window object, native control, fonts, then the child context, which is
// created with the control's handle and so cannot come earlier. Pages are not built here but in
// OnAfterCreate. After a failure m_window may still hold its object, but without a child context,
// so HasChildContext answers false.
Ze_Result Ze_Tab::CreateNativeWindow(int controlId, osl::HWND& window) {
    window = nullptr;
    SetUseDefaultBind(0);
    (void)SetComponentStyle(ZE_COMSTYLE_CONTAINER);
    m_window = m_makeWindow(*this);
    if (m_window != nullptr)
        window = m_window->Create(GetRect(), GetParentWnd(), controlId);
    // The handle was nulled at the start, so this one check covers both a factory that returned
    // nothing and a Create that failed.
    if (window == nullptr)
        return Ze_Result(-1);
    MakeFont();
    m_window->SetFont(static_cast<osl::HFONT>(GetFont()));
    // A selected-tab font that already exists is kept, since making another would overwrite its
    // handle.
    if (m_selectedFont == nullptr)
        MakeSelectedFont();
    m_controlId = controlId;
    Ze_Context* context = GetContext();
    Ze_Context* child = context != nullptr ? context->CreateChildContext(context, GetComponentId(), window) : nullptr;
    if (child == nullptr)
        return Ze_Result(-1);
    m_window->SetChildContext(child);
    return {};
}

// The tab's own end already waits for a safe point (the loop, or its whole
// form going): its pages go with it at once rather than outlive it.
Ze_Result Ze_Tab::DestroyNativeWindow() {
    m_pendingContents.Drop();
    // The pages are components of the child context, so both the shown and the withdrawn ones go
    // before that context is destroyed below.
    m_pages.clear();
    FreePages(*m_endedPages);
    if (Ze_Context* child = GetChildContext(); child != nullptr) {
        if (GetContext() != nullptr)
            (void)GetContext()->DestroyChildContext(child);
        // The window object outlives the child context, so its pointer is cleared; GetChildContext
        // and HasChildContext then report that there is none.
        m_window->SetChildContext(nullptr);
    }
    ReleaseSelectedFont();
    return {};
}

// Runs once the window and child context exist: the tab becomes the context's form, pages are
// built from contents written earlier, and the stored TabIndex is applied, which needs the tabs to
// be there.
Ze_Result Ze_Tab::OnAfterCreate() {
    Ze_Context* child = GetChildContext();
    if (child == nullptr || child->Set_Form(this) == 0)
        return Ze_Result(-1);
    if (const Ze_DOMElement* root = Ze_FirstContentsElement(GetContentsDocument()); root != nullptr) {
        // Only a negative code stops the start-up. The answer of CheckPagesReady is ignored
        // because -1 just means that some page is not ready yet.
        if (BuildPages(root->children).GetLastCode() < 0)
            return Ze_Result(-1);
        (void)CheckPagesReady();
    }
    SelectBuiltPage(m_tabIndex);
    // In design mode a tab with an empty contents document gets the sample contents, one page
    // "tab1", so that there is something to show. Existing contents are left alone.
    if (GetDesignFlag() == 1 && GetContentsDocument().Count() == 0) {
        Ze_WString contents(kDesignContents);
        return SetContents(contents);
    }
    return {};
}

// The window object must exist, as it is used unchecked. Colours and least width are set before
// SetCurSel, so the selection already shows with them.
void Ze_Tab::SelectBuiltPage(int index) {
    if (m_window->GetItemCount() <= 0)
        return;
    m_window->SetSelTextColor(m_selColor);
    m_window->SetHoverTextColor(m_mouseOverColor);
    m_window->SetTextColor(static_cast<osl::COLORREF>(GetRealColor()));
    // The least width is the image cell's width less one edge: a cell 80 wide with an edge of 2
    // gives 78. Without a measured image, or with FixedImage off, the control's width setting is
    // not touched.
    if (m_fixedImage == 1 && m_imageWidth > 0)
        m_window->SetMinTabWidth(m_imageWidth - osl::GetSystemMetrics(osl::SM_CXEDGE));
    (void)m_window->SetCurSel(index);
}

// A new font for the tab row: the control is moved one pixel larger and
// back, hidden meanwhile, so that it measures its tabs anew.
void Ze_Tab::ReLayoutControl() {
    const osl::HWND control = m_window != nullptr ? m_window->GetHwnd() : nullptr;
    if (control == nullptr)
        return;
    osl::RECT rect{};
    (void)osl::GetWindowRect(control, &rect);
    // GetWindowRect answers in screen coordinates, while MoveWindow places a child in its parent's
    // client coordinates. The rectangle is mapped as two points; without this the control would
    // jump by the parent's offset on the screen.
    if (const osl::HWND parent = osl::GetParent(control); parent != nullptr)
        (void)osl::MapWindowPoints(nullptr, parent, reinterpret_cast<osl::POINT*>(&rect), 2);
    // The size is taken once and used for both moves: a control of 300 by 200 goes to 301 by 201
    // and back to 300 by 200. Two real size changes are needed, as a move to the same size would
    // not make it measure again. Only the second asks for a repaint.
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    (void)osl::ShowWindow(control, osl::SW_HIDE);
    (void)osl::MoveWindow(control, rect.left, rect.top, width + 1, height + 1, osl::FALSE);
    (void)osl::MoveWindow(control, rect.left, rect.top, width, height, osl::TRUE);
    (void)osl::ShowWindow(control, osl::SW_SHOW);
}
