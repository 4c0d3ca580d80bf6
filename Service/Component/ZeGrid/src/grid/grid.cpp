// The grid component's life: construction, defaults, creation of its
// window, start, destruction, and the contents with their formats.
#include "grid/grid.h"

#include "grid/grid_codes.h"
#include "grid/grid_ids.h"
#include "osl/ui/paint.h"
#include "osl/ui/styles.h"
#include "osl/ui/window.h"
#include "window/grid_win32.h"
#include "ze_context.h"
#include "ze_text.h"

namespace {

// Takes the grid from construction through its window, binding and first layout to its
// destruction, and keeps the contents document its formats come from. m_formatRoot points into
// m_contentsDoc, so it has to be found again by RootContents whenever the document changes. A
// format is chosen through SelectFormat, which closes an open edit first and, on success, lets
// AfterFormatChange renew bands, layout, scroll bars and editor.
Ze_GridWindowFactory g_windowFactory = nullptr;

bool Failed(const Ze_Result& result) {
    return result.GetLastCode() < 0;
}

}  // namespace

// Shared by all grids and read in CreateComponent, so a window that already exists is not
// affected.
void Ze_Grid::SetWindowFactory(Ze_GridWindowFactory factory) noexcept {
    g_windowFactory = factory;
}

Ze_Grid::Ze_Grid() {
    m_format.SetFontReleaser(this);
    const Ze_GridTables& t = ZeGridTables();
    InitComponentData(t.properties, t.propertyCount, t.methods, t.methodCount, t.events, t.eventCount);
}

// The root is dropped before the document it points into. Cell fonts are freed here in the body,
// while ReleaseFont can still reach the component's context.
Ze_Grid::~Ze_Grid() {
    m_formatRoot = nullptr;
    m_contentsDoc.Clear();
    m_format.FreeCellFonts();
    if (m_window != nullptr)
        m_window->Destroy();
}

void Ze_Grid::ReleaseFont(osl::HFONT font) {
    if (GetContext() != nullptr && font != nullptr)
        (void)GetContext()->DestroyFont(font);
}

Ze_Result Ze_Grid::OnDefaultProperty() {
    m_settings = Ze_GridSettings{};
    m_borderText = u"SUNKEN";
    m_headBorderText = u"RAISED";
    m_view = Ze_GridView{};
    m_view.anchorRow = 0;
    return {};
}

Ze_Result Ze_Grid::ReqCache(Ze_NamedStrList&) {
    return {};
}

bool Ze_Grid::HasWindow() const {
    return m_window != nullptr && m_window->GetHandle() != nullptr;
}

Ze_Result Ze_Grid::CreateComponent(const char16_t* id, const Ze_NamedStrList*, const Ze_DOMElement* element,
                                   int controlId, int) {
    Ze_Result result;
    // An element without children leaves the contents as they are.
    if (element != nullptr && element->IsHaveChild() != 0) {
        m_contentsDoc.Clear();
        (void)m_contentsDoc.Add(element, nullptr);
        RootContents();
    }
    m_parentWnd = GetParentWnd();
    m_window = g_windowFactory != nullptr ? g_windowFactory(*this) : std::make_unique<Ze_GridWin32>(*this);
    const osl::HWND window =
        m_window != nullptr ? m_window->Create(m_parentWnd, GetRect(), controlId, m_settings.borderCode) : nullptr;
    // Without a window nothing further can be set up, so creation ends here; the later failures
    // are recorded in the result while creation goes on.
    if (window == nullptr) {
        result.AddMsg(ze_ErrCreateComponent, id);
        return result;
    }
    (void)SelectFormat(m_formatId);
    if (Ze_Result bound = Rebind(); Failed(bound)) {
        result.Set(bound);
        result.AddMsg(ze_ErrCreateComponent, id);
    }
    // Needed although SelectFormat may have laid out already: it does not when no format was
    // found, and the binding came after it.
    RecalcLayout();
    m_window->UpdateScrollBars();
    if (GetVisible() != 0)
        osl::ShowWindow(window, osl::SW_SHOW);
    Ze_Result created = Ze_Component::CreateComponent(window);
    if (Failed(created)) {
        result.Set(created);
        result.AddMsg(ze_ErrCreateComponent, id);
    }
    return result;
}

// The remembered id is emptied even when DeleteBind fails, so a DestroyComponent that follows
// Withdraw does not try to unbind again.
Ze_Result Ze_Grid::DropDatasetBinding() {
    Ze_Result result;
    if (!m_boundDataset.IsEmpty()) {
        result = DeleteBind(m_boundDataset, nullptr, nullptr);
        if (Failed(result))
            result.AddMsg(ze_ErrDestroyComponent, GetID());
        m_boundDataset.Empty();
    }
    return result;
}

void Ze_Grid::Withdraw() {
    (void)DropDatasetBinding();
    Ze_Component::Withdraw();
}

Ze_Result Ze_Grid::DestroyComponent() {
    Ze_Result result = DropDatasetBinding();
    Ze_Result destroyed = Ze_Component::DestroyComponent();
    if (destroyed.GetLastCode() != 0)
        result.Set(destroyed);
    // Reached after failures as well, so an error in unbinding does not keep the window alive.
    if (m_window != nullptr)
        m_window->Destroy();
    return result;
}

Ze_Result Ze_Grid::InitComponent() {
    // The window is replaced first, so that the scroll bars and the repaint below work on the new
    // handle.
    if (m_borderPending != 0 && m_window != nullptr) {
        RecreateWindow();
        m_borderPending = 0;
    }
    // Redraw came back: a dataset named while it was off is bound now.
    if (HasWindow()) {
        Ze_Result bound = Rebind();
        // A failed binding is reported through the error event and does not stop the layout or
        // change the answer.
        if (Failed(bound))
            FireOnError(bound);
    }
    m_format.UpdateBands();
    RecalcLayout();
    if (HasWindow()) {
        m_window->UpdateScrollBars();
        osl::InvalidateRect(m_window->GetHandle(), nullptr, osl::FALSE);
    }
    return Ze_Component::InitComponent();
}

Ze_Result Ze_Grid::FireReservedEvent() {
    // The member starts at 1, so this call is what lets the grid begin to heed its dataset's
    // events.
    m_ignoreDatasetEvents = 0;
    (void)EndEdit();
    m_view.topRow = 0;
    m_view.topLine = 0;
    // Scrolling starts behind the fixed columns: with 2 of them the first scrolled column is 2.
    m_view.leftCol = m_format.cols.FixedCount();
    m_view.curCell = 0;
    RecalcLayout();
    Repaint(ZE_GRID_PART_ALL);
    RestartEdit(-1);
    return {};
}

// m_window must not be null; InitComponent tests it before calling.
void Ze_Grid::RecreateWindow() {
    // The component base drives the window too: it follows the new one.
    const osl::HWND window = m_window->Recreate(m_settings.borderCode);
    SetHandle(window);
}

// ---- contents

void Ze_Grid::RootContents() {
    m_formatRoot = nullptr;
    // Stops at the first node that is an element and skips others before it; with none, the root
    // stays null.
    for (int i = 0; i < m_contentsDoc.Count() && m_formatRoot == nullptr; ++i) {
        const Ze_DOMElement* node = m_contentsDoc.GetItem(i);
        if (ZeGridIsElement(node) != 0)
            m_formatRoot = &node->children;
    }
}

Ze_Result Ze_Grid::SetContents(Ze_WString& text) {
    Ze_Result result;
    // Parsed apart first: contents that do not parse leave the document,
    // its formats and the layout as they were.
    Ze_XmlDOM parsed(1, 1, 0);
    if (parsed.Load(text, text.GetLength()) == 0) {
        result.AddMsg(ze_ErrXmlUnparsed, text);
        result.AddMsg(ze_ErrContentsElement, GetID());
        return result;
    }
    // Assigning the document replaces the nodes the root points to, so it is cleared first.
    m_formatRoot = nullptr;
    m_contentsDoc = parsed;
    RootContents();
    if (m_formatRoot != nullptr && SelectFormat(m_formatId) == 0)
        LightRelayout();
    return result;
}

Ze_Result Ze_Grid::SetContents(const Ze_DOMElement* element) {
    m_formatRoot = nullptr;
    m_contentsDoc.Clear();
    // Null empties the document and leaves the columns of the selected format in place.
    if (element == nullptr)
        return {};
    (void)m_contentsDoc.Add(element, nullptr);
    RootContents();
    if (SelectFormat(m_formatId) == 0)
        LightRelayout();
    return {};
}

Ze_Result Ze_Grid::GetContents(Ze_WString& text) {
    Ze_Result result;
    if (m_contentsDoc.Save(text, ZE_XML_ENCODE, ZE_XML_PRETTY, 0) == 0)
        result.AddMsg(ze_ErrContentsText, GetID());
    return result;
}

int Ze_Grid::SelectFormat(const Ze_WString& id) {
    // An open edit is written while its cell still names the column it
    // was typed for.
    const int open = EndEdit();
    // Callers in this class pass m_formatId itself as id. Select therefore writes to a copy, which
    // keeps id unchanged while it is read and keeps the old name when no format is found.
    Ze_WString selected = m_formatId;
    const int answer = m_format.Select(m_formatRoot, id, selected);
    if (answer != 0) {
        // Nothing changed, so an editor that was open (1) is asked for again, and 0 opens none.
        RestartEdit(open);
        return answer;
    }
    m_formatId = selected;
    AfterFormatChange();
    return 0;
}

void Ze_Grid::AfterFormatChange() {
    // Callers end an open edit before the cells change.
    m_format.UpdateBands();
    RecalcLayout();
    if (m_window != nullptr)
        m_window->UpdateScrollBars();
    Repaint(ZE_GRID_PART_ALL);
    // Comes last, so that an editor opened under AutoEnter finds the new layout.
    RestartEdit(-1);
}
