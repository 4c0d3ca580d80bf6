// The radio group's items: built from the Contents children or from the
// inner dataset's rows, measured on the form's window, placed by the line
// layout, and moved with the group. A dataset row whose text is empty
// makes no item, yet every item keeps its row as its index.
#include <algorithm>

#include "control_values.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/paint.h"
#include "radio/radio.h"
#include "radio/radio_layout.h"
#include "radio/radio_window.h"
#include "ze_component_codes.h"
#include "ze_context.h"
#include "ze_datasetcomp.h"

namespace {
// Taken as an int this code is positive, while kBadColumnCount has its top bit set and is
// negative. CreateNativeWindow gives up on a negative last code only.
constexpr int kNoColumnsWarning = static_cast<int>(0x13b04007);
constexpr int kBadColumnCount = static_cast<int>(0x83b01042);
// The group's border takes this much of its rectangle on every side.
constexpr int kBorderInset = 2;
constexpr int kNoBorder = 0;

// Children of other node types make no item but still count in the child index, so they are
// skipped rather than filtered out beforehand.
bool IsElement(const Ze_DOMElement& node) {
    return node.type == ZE_DOM_ELEMENT || node.type == ZE_DOM_EMPTY_ELEMENT;
}
}  // namespace

// Gives nullptr outside the list, so the -1 of PositionOf may be passed straight in. The pointer
// goes into the item itself and dies with it at the next DestroyItems.
const Ze_RadioItemData* Ze_Radio::ItemData(int position) const {
    if (position < 0 || position >= ItemCount())
        return nullptr;
    return &m_items[static_cast<std::size_t>(position)]->data;
}

int Ze_Radio::PositionOf(const Ze_RadioItemNative* item) const {
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == item)
            return static_cast<int>(i);
    return -1;
}

// Only asks the target window to take the focus; m_focusedItem itself is changed through
// SetFocusedItem.
void Ze_Radio::StepFocus(int step) {
    const int count = ItemCount();
    if (IsInit() != 0 || count == 0 || m_focusedItem < 0 || m_focusedItem >= count)
        return;
    // Adding count keeps the sum from going negative for a step back: with 3 items, focus 0 and
    // step -1, (0 - 1 + 3) % 3 gives 2. A step must therefore not go below -count.
    const int target = (m_focusedItem + step + count) % count;
    m_items[static_cast<std::size_t>(target)]->SetFocus();
}

// The windows are destroyed while their objects still exist, then the objects are freed. The group
// handle is the first item's window, so it is cleared with them. m_value and m_index stay, because
// the callers use them to check an item again after a rebuild.
void Ze_Radio::DestroyItems() {
    for (auto& item : m_items)
        item->Destroy();
    m_items.clear();
    m_columnWidths.clear();
    m_groupHandle = nullptr;
}

// The group's own font wins, then the form's; without a context the result is null.
osl::HFONT Ze_Radio::ItemFont() const {
    auto* own = static_cast<osl::HFONT>(GetFont());
    if (own != nullptr)
        return own;
    Ze_Context* context = GetContext();
    return context != nullptr ? context->GetFormFont() : nullptr;
}

void Ze_Radio::ApplyFont() {
    const osl::HFONT font = ItemFont();
    for (auto& item : m_items)
        item->SetFont(font);
}

// The window has to exist before the font is set on it. The returned pointer stays good while
// m_items grows, since the vector holds owning pointers and not the items, but it ends with
// DestroyItems.
Ze_RadioItemNative* Ze_Radio::AddItem(const osl::RECT& rect, Ze_Variant code, const Ze_WString& text, int index) {
    auto item = std::make_unique<Ze_RadioWin32>(this);
    item->data.code = std::move(code);
    item->data.dataText = text;
    item->data.displayText = text;
    item->data.index = index;
    // Read before the item is added to the list: the first window starts the WS_GROUP and also
    // serves as the group's handle.
    const bool first = m_items.empty();
    const osl::HWND window = item->Create(rect, GetParentWnd(), m_controlId, first ? 1 : 0);
    if (first)
        m_groupHandle = window;
    item->SetFont(ItemFont());
    m_items.push_back(std::move(item));
    return m_items.back().get();
}

// An inner dataset takes precedence over contents. The old items go first, so a failed build
// leaves the group without them.
Ze_Result Ze_Radio::BuildItems() {
    DestroyItems();
    const Ze_Result result = m_innerDataset.IsEmpty() ? BuildFromContents() : BuildFromDataset();
    if (GetVisible() != 0)
        for (auto& item : m_items)
            item->Show(1);
    return result;
}

// Left and Top are relative to the group, while the item windows are placed in the parent's
// coordinates. With the group at left 100, an item with Left 10 and Width 50 spans 110 to 160.
Ze_Result Ze_Radio::BuildFromContents() {
    const Ze_DOMElement* root = ContentsRoot();
    if (root == nullptr)
        return {};
    const osl::RECT group = GetRect();
    for (int i = 0; i < root->children.Count(); ++i) {
        const Ze_DOMElement* child = root->children.GetItem(i);
        if (child == nullptr || !IsElement(*child) || child->tag.CompareNoCase(u"Layout") != 0)
            continue;
        // A missing attribute reads as an empty text.
        const auto attribute = [child](const char16_t* name) {
            const Ze_NamedStr* found = child->attrs.GetItem(name);
            return found != nullptr ? found->Str() : Ze_WString();
        };
        const int left = group.left + attribute(u"Left").ToInteger();
        const int top = group.top + attribute(u"Top").ToInteger();
        const osl::RECT rect{left, top, left + attribute(u"Width").ToInteger(), top + attribute(u"Height").ToInteger()};
        Ze_RadioItemNative* item = AddItem(rect, Ze_Variant(attribute(u"Code")), attribute(u"Text"), i);
        if (ZeControlBoolText(Ze_Variant(attribute(u"Default"))) == 1) {
            // The index is the child's position i, not the place in m_items; the two differ once a
            // child has been skipped.
            m_index = i;
            item->SetCheck(1);
        }
    }
    return {};
}

Ze_WString Ze_Radio::ItemColumnText() const {
    return m_dataColumn.IsEmpty() ? m_codeColumn : m_dataColumn;
}

// Rows are dealt out to the columns in turn: with 5 rows in 2 columns, rows 0, 2 and 4 set the
// first width and rows 1 and 3 the second. An empty result, for want of a dataset, a device
// context or rows, makes the layout share the width equally.
std::vector<int> Ze_Radio::MeasureColumns(Ze_DatasetComp* dataset) const {
    std::vector<int> widths;
    if (dataset == nullptr)
        return widths;
    const osl::HWND parent = GetParentWnd();
    const osl::HDC hdc = osl::GetDC(parent);
    if (hdc == nullptr)
        return widths;
    const Ze_WString column = ItemColumnText();
    const int columns = std::max(m_columnCount, 1);
    for (int row = 0; row < dataset->RowCount(); ++row) {
        Ze_Variant cell;
        dataset->GetColumn(row, column, cell);
        const Ze_WString text = cell.ToString();
        osl::SIZE extent{};
        osl::GetTextExtentPoint32(hdc, text.IsEmpty() ? u"" : static_cast<const char16_t*>(text), text.GetLength(),
                                  &extent);
        const auto slot = static_cast<std::size_t>(row % columns);
        // Rows come in order, so a new slot is always the next one after the end and push_back
        // puts it in the right place. Fewer rows than columns give a shorter list.
        if (slot >= widths.size())
            widths.push_back(static_cast<int>(extent.cx));
        else
            widths[slot] = std::max(widths[slot], static_cast<int>(extent.cx));
    }
    osl::ReleaseDC(parent, hdc);
    return widths;
}

osl::RECT Ze_Radio::LayoutArea() const {
    // The const_cast is there to call GetRect() from a const method; the copy is what gets inset.
    osl::RECT area = const_cast<Ze_Radio*>(this)->GetRect();
    if (GetBorder() != kNoBorder) {
        area.left += kBorderInset;
        area.top += kBorderInset;
        area.right -= kBorderInset;
        area.bottom -= kBorderInset;
    }
    return area;
}

Ze_Result Ze_Radio::BuildFromDataset() {
    Ze_Result result;
    Ze_Context* context = GetContext();
    Ze_DatasetComp* dataset = context != nullptr ? context->GetDatasetComp(m_innerDataset) : nullptr;
    if (dataset == nullptr) {
        result.AddMsg(ze_ErrNoDataset, m_innerDataset);
        return result;
    }
    if (m_codeColumn.IsEmpty() && m_dataColumn.IsEmpty()) {
        result.AddMsg(kNoColumnsWarning, GetComponentId());
        return result;
    }
    if (m_columnCount < 1) {
        result.AddMsg(kBadColumnCount, GetComponentId());
        return result;
    }
    // While the init flag is up, calls such as SetValue, Refresh and PlaceItems do not touch the
    // half-built list. Every way out from here on has to put the old flag back.
    const int wasInit = IsInit();
    SetInit(1);
    const int rows = dataset->RowCount();
    Ze_ExprDataset* data = dataset->GetExprDataset();
    for (const Ze_WString* column : {&m_codeColumn, &m_dataColumn}) {
        // Columns are checked only when there are rows, so an empty dataset yields an empty group
        // and no error.
        if (rows > 0 && !column->IsEmpty() && data->IsColumn(*column) == 0) {
            result.AddMsg(ze_ErrNoColumn, m_innerDataset, *column);
            SetInit(wasInit);
            return result;
        }
    }
    // Either column stands in for the other when only one is named, so code and text then come
    // from the same column.
    const Ze_WString codeColumn = m_codeColumn.IsEmpty() ? m_dataColumn : m_codeColumn;
    const Ze_WString textColumn = ItemColumnText();
    m_columnWidths = MeasureColumns(dataset);
    // The grid is sized for all rows, including those that turn out to have no text.
    Ze_RadioLayout layout(LayoutArea(), rows, m_columnCount, m_columnWidths, m_markWidth);
    for (int row = 0; row < rows; ++row) {
        Ze_Variant code;
        Ze_Variant text;
        dataset->GetColumn(row, codeColumn, code);
        dataset->GetColumn(row, textColumn, text);
        // Skipped before layout.Next(), so the next item takes the free cell and no hole appears.
        // The item still gets its own row number as index.
        if (text.ToString().IsEmpty())
            continue;
        (void)AddItem(layout.Next(), code, text.ToString(), row);
    }
    SetInit(wasInit);
    return result;
}

// Leaves a group with contents alone, as those items carry their own positions.
void Ze_Radio::PlaceItems() {
    if (IsInit() != 0 || HasContents())
        return;
    // Invalidates the items where they stand now, before they are moved away.
    Refresh(1);
    if (m_items.empty() || GetRedraw() == 0)
        return;
    Ze_Context* context = GetContext();
    Ze_DatasetComp* dataset = context != nullptr ? context->GetDatasetComp(m_innerDataset) : nullptr;
    m_columnWidths = MeasureColumns(dataset);
    // Here the grid is sized for the items that exist, not for the dataset's rows.
    Ze_RadioLayout layout(LayoutArea(), ItemCount(), m_columnCount, m_columnWidths, m_markWidth);
    for (auto& item : m_items)
        item->Move(layout.Next());
}

void Ze_Radio::MoveWindow(const osl::RECT& newRect, const osl::RECT& oldRect) {
    if (IsInit() != 0 || HasContents())
        return;
    // The group has no window of its own, so its old border can only be erased through the parent.
    const osl::HWND parent = GetParentWnd();
    if (parent != nullptr)
        osl::InvalidateRect(parent, &oldRect, osl::TRUE);
    (void)newRect;
    // The layout reads GetRect(), not newRect, so the component's rectangle must already be the
    // new one by now.
    PlaceItems();
}
