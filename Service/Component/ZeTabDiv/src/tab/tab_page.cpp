// The tab page component: its tables, properties, contents and the life of
// its window and child context. Window work lies in tab_page_win32.cpp.
#include "tab/tab_page.h"

#include <cstdlib>
#include <iterator>

#include "subform/subform_contents.h"
#include "subform/subform_messages.h"
#include "subform/subform_rows.h"
#include "tab/tab.h"
#include "tab/tab_page_win32.h"
#include "ze_component_codes.h"
#include "ze_component_rows.h"
#include "ze_context.h"
#include "ze_context_codes.h"
#include "ze_dataset_codes.h"

namespace {
// Keeps the component side of a tab page, while the window object from the factory holds its
// label, image id, Url and selected flag and does the native work. Property writes by id are
// stored in that object and then, depending on its state, update the tab row or start a load.
// Contents writes go to the sub-form host instead. Creation makes the window first and starts a
// preload only afterwards; destruction releases the child context before the window it was made
// on.
constexpr int kImageID = 1;
constexpr int kSelected = 2;
constexpr int kTitle = 3;

// tab_page_win32.cpp defines the same number again and fires the timer event with it, so the two
// must stay equal for the event to match its row in kEvents.
constexpr int kOnTimer = 5;

// clang-format off
constexpr tag_ZE_PROPINFO kProperties[] = {
    ze_rows::kId,
    {ZE_PROP_LEFT, u"Left", -1, 0, 0, 5, u"", u"0", 0, u"LEFT Property"},
    {ZE_PROP_TOP, u"Top", -1, 0, 0, 5, u"", u"0", 0, u"TOP Property"},
    {ZE_PROP_WIDTH, u"Width", -1, 0, 0, 5, u"", u"0", 0, u"WIDTH Property"},
    {ZE_PROP_HEIGHT, u"Height", -1, 0, 0, 5, u"", u"0", 0, u"HEIGHT Property"},
    ze_rows::kColor, ze_rows::kBkColor,
    {ZE_PROP_VISIBLE, u"Visible", -1, 0, 0, 5, u"", u"TRUE", 0, u"VISIBLE Property"},
    ze_rows::kEnable, ze_rows::kFontName, ze_rows::kFontSize,
    {ZE_PROP_TEXT, u"Text", -1, 0, 0, 1, u"", u"", 0, u"TEXT Property"},
    {kImageID, u"ImageID", -1, 0, 0, 3, u"", u"", 0, u"IMAGEID Property"},
    {ZE_PROP_URL, u"Url", -1, 0, 0, 1, u"", u"", 0, u"URL Property"},
    {kSelected, u"Selected", -1, 0, 0, 5, u"", u"FALSE", 0, u"SELECTED Property"},
    {kTitle, u"Title", -1, 0, 0, 5, u"", u"", 0, u"Title Property"},
    ze_rows::kDisableBkColor, ze_rows::kFont, ze_rows::kDisplayFontName, ze_rows::kDisplayFontSize,
    {ZE_PROP_CONTENTS, u"Contents", -1, 0, 0, 10, u"", u"", 0, u"Contents Property"},
};

constexpr tag_ZE_DATAINFO kMethods[] = {
    ze_rows::kSetFont, ze_rows::kGetForm, ze_rows::kIsComposite,
};

constexpr tag_ZE_EVENTINFO kEvents[] = {
    {ze_TabOnChanging, u"OnChanging", -1, 0, 2, u"OnChanging(obj,nOldIndex,nNewIndex)"},
    {ze_TabOnChanged, u"OnChanged", -1, 0, 2, u"OnChange(obj,nOldIndex,nNewindex)"},
    ze_subform_rows::kOnInit,
    ze_subform_rows::kOnLoadCompleted,
    ze_subform_rows::kOnError,
    ze_subform_rows::kOnUnloadCompleted,
    {kOnTimer, u"OnTimer", -1, 0, 0, u"OnTimer(obj,nEventID)"},
    ze_subform_rows::kOnActivate,
    ze_subform_rows::kOnDeactivate,
    ze_subform_rows::kOnClick,
    ze_rows::kOnFocus,
    ze_rows::kOnKillFocus,
    {ZE_EVENT_ONKEYDOWN, u"OnKeyDown", -1, 0, 0, u"OnKeyDown(obj,senderObj,nChar,bShift,bControl,bAlt)"},
    {ZE_EVENT_ONMOUSEDOWN, u"OnMouseDown", -1, 0, 0, u"OnMouseDown(obj,nButton,nX,nY) "},
    ze_subform_rows::kOnMouseUp,
    ze_subform_rows::kOnSize,
    ze_rows::kOnRButtonDown,
    ze_rows::kOnMouseOver,
    ze_rows::kOnMouseOut,
};
// clang-format on
}  // namespace

ZeTabPage::ZeTabPage(Ze_Tab& tab)
    : ZeTabPage(tab, [](Ze_Tab& owner, ZeTabPage& page) -> std::unique_ptr<Ze_TabPageWindow> {
          return std::make_unique<Ze_TabPageWnd>(owner, page);
      }) {}

ZeTabPage::ZeTabPage(Ze_Tab& tab, const WindowFactory& makeWindow)
    : Ze_SubFormHost(kProperties, kMethods, kEvents), m_tab(tab) {
    // Runs in the body because the factory receives the page itself, so the base and m_tab must be
    // set by then. With the default factory this makes only the object; the native window follows
    // in CreateNativeWindow.
    m_window = makeWindow(tab, *this);
}

ZeTabPage::~ZeTabPage() = default;

const void* ZeTabPage::GetHandle() {
    return m_window != nullptr ? m_window->GetHwnd() : nullptr;
}

void ZeTabPage::GetWorkArea(osl::SIZE& size) const {
    const osl::RECT rect = const_cast<ZeTabPage*>(this)->GetRect();
    // The absolute values keep the size from going negative for an inverted rectangle: left 120
    // and right 20 give a width of 100.
    size = osl::SIZE{std::abs(rect.right - rect.left), std::abs(rect.bottom - rect.top)};
}

Ze_Result ZeTabPage::CreateComponent(const char16_t* id, const Ze_NamedStrList* attrs, const Ze_DOMElement* element,
                                     int controlId, int designTime) {
    Ze_Result result = Ze_ComponentImpl::CreateComponent(id, attrs, element, controlId, designTime);
    // The template keeps only an element with children; a page keeps its own.
    if (result.GetLastCode() >= 0 && element != nullptr && element->IsHaveChild() == 0)
        (void)ContentsDocument().Add(element, nullptr);
    return result;
}

Ze_Result ZeTabPage::CreateNativeWindow(int controlId, osl::HWND& window) {
    window = nullptr;
    KeepOwnAttributes();
    SetUseDefaultBind(0);
    (void)SetComponentStyle(ZE_COMSTYLE_CONTAINER);
    // The parent is the tab control's window. A missing window object and a failed Create both end
    // as -1.
    if (m_window == nullptr || m_window->Create(GetRect(), m_window->GetParentHwnd(), controlId) == nullptr)
        return Ze_Result(-1);
    return {};
}

Ze_Result ZeTabPage::OnAfterCreate() {
    // Refresh, the image update and the mouse button events all test this flag, so they take
    // effect from here on.
    SetInit(0);
    // Without PreLoad the Url waits until Ze_TabPageWnd::Show first shows the page.
    if (m_tab.GetPreLoad() == 1 && !m_window->Url().IsEmpty())
        (void)m_window->StartLoad();
    return {};
}

Ze_Result ZeTabPage::DestroyNativeWindow() {
    m_pendingContents.Drop();
    // The child context was created on this window's handle in Ze_Tab::BuildPage, so it is
    // released while the window still exists.
    ReleaseChildContext();
    DestroyFont();
    if (m_window != nullptr)
        m_window->Destroy();
    return {};
}

void ZeTabPage::DropLoadInFlight() {
    // Loads are found by their receiver, the same object that Ze_TabPageWnd::Load hands to
    // AddScriptLoader.
    if (m_tab.GetContext() != nullptr && m_window != nullptr)
        m_tab.GetContext()->DropLoadsOf(m_window->LoadReceiver());
}

Ze_Context* ZeTabPage::LoadHolder() const {
    return m_tab.GetContext();
}

void ZeTabPage::ForgetUrl() {
    if (m_window != nullptr)
        m_window->ForgetUrl();
}

void ZeTabPage::Reload() {
    if (m_window != nullptr)
        (void)m_window->StartLoad();
}

Ze_Result ZeTabPage::OnDownLoadCompleted() {
    // The code is 0 when the tab found its pages ready and -1 otherwise.
    return Ze_Result(m_tab.CheckPagesReady());
}

int ZeTabPage::CanStartScript() {
    Ze_Context* child = GetChildContext();
    // A page with no Url, no requested load or no child context has nothing to wait for and
    // answers 1. Otherwise the child context decides, so a sub-form still loading holds the
    // scripts back.
    if (m_window == nullptr || m_window->Url().IsEmpty() || m_window->IsLoadRequested() == 0 || child == nullptr)
        return 1;
    return child->IsLoadedAll();
}

void ZeTabPage::Refresh(int erase) {
    // Honours the init and redraw settings, unlike Repaint, which invalidates whenever there is a
    // window object.
    if (IsInit() == 0 && GetRedraw() == 1 && m_window != nullptr)
        m_window->Invalidate(erase);
}

void ZeTabPage::Repaint() {
    if (m_window != nullptr)
        m_window->Invalidate(1);
}

// Outside design mode the text is a list of component elements without a
// root.
Ze_Result ZeTabPage::SetContents(Ze_WString& text) {
    // Design mode passes the text on as it stands. Otherwise two sibling elements, for example,
    // get one Contents root around them, so that they form a single document.
    if (IsDesignTime() != 0)
        return ReplaceContentsText(text);
    return ReplaceContentsText(Ze_WString(u"<Contents>") + text + Ze_WString(u"</Contents>"));
}

Ze_Result ZeTabPage::GetContents(Ze_WString& text) {
    return ContentsText(text);
}

Ze_Result ZeTabPage::SetProperty(Ze_VarObjectCtx* context, const char16_t* name, const Ze_VariantList* args,
                                 const Ze_Variant& value) {
    // Contents is caught by name before the base dispatch, so the result of WriteContents goes
    // back to the caller unchanged.
    if (FindProperty(name, 1) != ZE_PROP_CONTENTS)
        return Ze_ComponentImpl::SetProperty(context, name, args, value);
    return WriteContents(value);
}

Ze_Result ZeTabPage::SetPropertyById(int id, const Ze_VariantList*, const Ze_Variant& value) {
    // The values live in the window object, so without one an id is answered just like an unknown
    // id.
    if (m_window == nullptr)
        return Ze_Result(ze_ByIdNotHandled);
    Ze_TabPageWindow& window = *m_window;
    switch (id) {
    case kImageID: {
        const Ze_WString image = value.ToString();
        if (image == window.ImageID())
            return {};
        window.ImageID() = image;
        // During init the value is only stored; Ze_Tab::BuildPage gives the image to the tab row
        // when it inserts the item.
        if (IsInit() == 0) {
            m_tab.UpdateTabImage(this);
            Repaint();
        }
        return {};
    }
    case kSelected: window.Selected() = value.ToInteger(); return {};
    // Title and Text share one stored value, so a write to either is read back through both.
    case kTitle:
    case ZE_PROP_TEXT: {
        const Ze_WString text = value.ToString();
        if (text == window.Text())
            return {};
        window.Text() = text;
        // Once a sub-form is on its way the tab keeps its label.
        if (window.IsLoadRequested() == 0) {
            m_tab.UpdateTabText(this);
            Repaint();
        }
        return {};
    }
    case ZE_PROP_URL:
        // The new Url replaces contents that were written but not swapped in yet; left pending,
        // they could still be applied over it.
        DropPendingContents();
        StopSubFormHeldElsewhere();
        window.Url() = value.ToString();
        // A load asked for and not handed over yet is superseded by the
        // new Url, as with PreLoad: the last write is what arrives.
        if (m_tab.GetPreLoad() == 1 || m_tab.GetCurrentPage() == this || window.IsLoadPending())
            return window.StartLoad();
        // Only stored here: Show starts the load later if none has been requested or loaded by
        // then.
        return {};
    case ZE_PROP_CONTENTS: return WriteContents(value);
    default: return Ze_Result(ze_ByIdNotHandled);
    }
}

Ze_Result ZeTabPage::GetPropertyById(int id, const Ze_VariantList*, Ze_Variant& out) {
    if (m_window == nullptr)
        return Ze_Result(ze_ByIdNotHandled);
    switch (id) {
    case kImageID: out = Ze_Variant(m_window->ImageID()); return {};
    case kSelected: out = Ze_Variant(m_window->Selected()); return {};
    case kTitle:
    case ZE_PROP_TEXT: out = Ze_Variant(m_window->Text()); return {};
    case ZE_PROP_URL: out = Ze_Variant(m_window->Url()); return {};
    case ZE_PROP_CONTENTS: out = ContentsValue(); return {};
    default: return Ze_Result(ze_ByIdNotHandled);
    }
}
