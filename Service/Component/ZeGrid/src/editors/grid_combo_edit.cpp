// The combo editor: filling from the combo dataset, owner drawing of the
// list and the field, and the keys it keeps.
#include "editors/grid_combo_edit.h"

#include <algorithm>

#include "editors/grid_editor.h"
#include "osl/controls/combobox.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/metrics.h"
#include "osl/ui/paint.h"
#include "osl/ui/styles.h"
#include "osl/ui/window.h"
#include "ze_dataset.h"
#include "ze_exprdataset.h"
#include "ze_variant.h"

namespace {

// Runs the grid's drop-down editor over a dataset whose records may move or vanish while the list
// is open. Fill filters the dataset, notes which record each item stands for, makes the window on
// first use and sizes it. From then on an item number is turned into the record's present row
// before any column is read. The list itself holds no texts: they are read from the dataset
// whenever an item is drawn or a value is picked, so m_rows, m_items and the column names have to
// come from the same fill.
constexpr int kComboId = 2;
constexpr int kMostVisibleItems = 5;
constexpr osl::UINT kTextFormat = osl::DT_SINGLELINE | osl::DT_VCENTER | osl::DT_NOPREFIX;

}  // namespace

bool Ze_GridComboEdit::Fill(const Ze_GridComboFill& fill) {
    m_rows = fill.dataset != nullptr ? fill.dataset->GetDataset() : nullptr;
    m_column = fill.column;
    m_textColumn = fill.textColumn;
    // Set before the window is made, because an owner-drawn combo asks for its item height during
    // creation. A row height of 10 or less counts as 20.
    m_itemHeight = fill.rowHeight > 10 ? fill.rowHeight : 20;
    if (fill.dataset != nullptr && !fill.filter.IsEmpty()) {
        Ze_VariantList args;
        args.Add(Ze_Variant(fill.filter));
        Ze_Variant ignored;
        (void)fill.dataset->CallMethod(fill.scriptContext, u"filter", &args, ignored);
        // Asked for again so that the list is built on the rows the dataset has after the filter
        // ran. The call's own result is not looked at.
        m_rows = fill.dataset->GetDataset();
    }
    // The count and the item mapping are both taken after the filter; taken earlier they would
    // describe rows that may no longer be listed.
    m_rowCount = m_rows != nullptr ? m_rows->GetRowCount() : 0;
    m_items.Fill(m_rows);
    // A selection past the last row becomes -1, which makes CB_SETCURSEL clear the selection.
    const int selection = fill.selection < m_rowCount ? fill.selection : -1;
    // One to four rows get a list of just their height; an empty list, like one of five rows or
    // more, gets room for five.
    m_visibleItems = m_rowCount >= 1 && m_rowCount < kMostVisibleItems ? m_rowCount : kMostVisibleItems;
    osl::RECT rect = fill.rect;
    // A drop-down's window height includes its opened list, so the cell's rectangle is extended
    // downwards. With a row height of 24 and three rows that adds (24 - 4) * 3 + 5 = 65 pixels;
    // the 4 is the same one Measure takes off.
    rect.bottom += (m_itemHeight - 4) * m_visibleItems + 5;
    // The font and the field's height are set only here, so later fills keep those of the first.
    if (m_window == nullptr) {
        if (!Make(osl::WC_COMBOBOX,
                  osl::WS_CHILD | osl::WS_CLIPSIBLINGS | osl::WS_CLIPCHILDREN | osl::WS_VSCROLL |
                      osl::CBS_DROPDOWNLIST | osl::CBS_OWNERDRAWFIXED,
                  kComboId))
            return false;
        (void)osl::SendMessage(m_window, osl::WM_SETFONT, reinterpret_cast<osl::WPARAM>(fill.font), 0);
        (void)osl::SendMessage(m_window, osl::CB_SETITEMHEIGHT, static_cast<osl::WPARAM>(-1), fill.rowHeight - 6);
    }
    // Items carry only their number, so those of an earlier fill can stay. Going from 3 rows to 5
    // adds items 3 and 4; going from 5 to 3 empties the list and adds three again.
    int count = static_cast<int>(osl::SendMessage(m_window, osl::CB_GETCOUNT, 0, 0));
    if (count > m_rowCount) {
        (void)osl::SendMessage(m_window, osl::CB_RESETCONTENT, 0, 0);
        count = 0;
    }
    for (int i = count; i < m_rowCount; ++i)
        (void)osl::SendMessage(m_window, osl::CB_ADDSTRING, 0, i);
    (void)osl::SendMessage(m_window, osl::CB_SETCURSEL, static_cast<osl::WPARAM>(selection), 0);
    // Comes after the mapping, the text column and the font are in place, since the widths are
    // measured from all three.
    FitDroppedWidth();
    (void)osl::MoveWindow(m_window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, osl::TRUE);
    return true;
}

int Ze_GridComboEdit::Selection() const {
    if (m_window == nullptr)
        return -1;
    const auto selected = static_cast<int>(osl::SendMessage(m_window, osl::CB_GETCURSEL, 0, 0));
    // Returns the item, not the row; the row is looked up only to turn an item whose record went
    // into -1.
    return RowOfItem(selected) >= 0 ? selected : -1;
}

int Ze_GridComboEdit::RowOfItem(int item) const {
    return m_rows != nullptr ? m_items.RowOf(*m_rows, item) : -1;
}

int Ze_GridComboEdit::ItemOfRow(int row) const {
    return m_rows != nullptr ? m_items.ItemOf(*m_rows, row) : -1;
}

Ze_WString Ze_GridComboEdit::ValueAt(int item, const Ze_WString& column) const {
    // The row is looked up on each call. If the first two records are deleted after the fill, item
    // 2 reads row 0.
    const int row = RowOfItem(item);
    if (row < 0 || column.IsEmpty())
        return {};
    Ze_Variant value;
    m_rows->GetColumn(row, column, value);
    return value.ToString();
}

// Empty means either no pick or an empty value, so a caller that has to tell them apart asks
// Selection first, as the editor's write does.
Ze_WString Ze_GridComboEdit::SelectedValue() const {
    return ValueAt(Selection(), m_column);
}

void Ze_GridComboEdit::FitDroppedWidth() const {
    const osl::HDC hdc = osl::GetDC(m_window);
    if (hdc == nullptr)
        return;
    // A fresh device context has the default font; without the combo's own font the widths would
    // not match the drawn texts. The old font goes back in before the context is released.
    const osl::HGDIOBJ oldFont =
        osl::SelectObject(hdc, reinterpret_cast<osl::HGDIOBJ>(osl::SendMessage(m_window, osl::WM_GETFONT, 0, 0)));
    int widest = 0;
    for (int row = 0; row < m_rowCount; ++row) {
        // Row numbers serve as item numbers here, which holds because the mapping has just been
        // filled in row order.
        const Ze_WString text = ValueAt(row, m_textColumn);
        osl::SIZE size{};
        if (!text.IsEmpty() && osl::GetTextExtentPoint32(hdc, text, text.GetLength(), &size) != 0)
            widest = std::max<int>(widest, size.cx);
    }
    // One digit's width serves as margin. A widest text of 100, a scroll bar of 17 and a digit of
    // 8 give a list 125 wide.
    osl::SIZE digit{};
    (void)osl::GetTextExtentPoint32(hdc, u"0", 1, &digit);
    (void)osl::SelectObject(hdc, oldFont);
    (void)osl::ReleaseDC(m_window, hdc);
    (void)osl::SendMessage(m_window, osl::CB_SETDROPPEDWIDTH,
                           static_cast<osl::WPARAM>(widest + osl::GetSystemMetrics(osl::SM_CXVSCROLL) + digit.cx), 0);
}

void Ze_GridComboEdit::Measure(osl::MEASUREITEMSTRUCT& item) const {
    // Item -1 is the field, whose height Fill sets itself, so it is left alone here.
    if (static_cast<int>(item.itemID) != -1)
        item.itemHeight = static_cast<osl::UINT>(std::max(m_itemHeight - 4, 1));
}

void Ze_GridComboEdit::Draw(const osl::DRAWITEMSTRUCT& item, const Ze_WString& prompt) const {
    osl::RECT rect = item.rcItem;
    const int index = static_cast<int>(item.itemID);
    const bool field = index == -1;
    const int row = field ? Selection() : index;
    const bool selected = !field && (item.itemState & osl::ODS_SELECTED) != 0;
    if (!field)
        (void)osl::FillRect(item.hDC, &rect,
                            osl::GetSysColorBrush(selected ? osl::COLOR_HIGHLIGHT : osl::COLOR_WINDOW));
    // The prompt stands in only when the field has no selected record. A selected record with an
    // empty text shows nothing, and a list item whose record went keeps just its background.
    const Ze_WString text = row >= 0 ? ValueAt(row, m_textColumn) : (field ? prompt : Ze_WString());
    if (text.IsEmpty())
        return;
    const osl::COLORREF oldColor =
        osl::SetTextColor(item.hDC, osl::GetSysColor(selected ? osl::COLOR_HIGHLIGHTTEXT : osl::COLOR_WINDOWTEXT));
    // The text colour and background mode are put back afterwards, because the device context
    // belongs to the caller.
    const int oldMode = osl::SetBkMode(item.hDC, osl::TRANSPARENT);
    (void)osl::DrawText(item.hDC, text, text.GetLength(), &rect, kTextFormat);
    (void)osl::SetBkMode(item.hDC, oldMode);
    (void)osl::SetTextColor(item.hDC, oldColor);
}

bool Ze_GridComboEdit::Keeps(osl::WPARAM key) const {
    return key == osl::VK_UP || key == osl::VK_DOWN || key == osl::VK_PRIOR || key == osl::VK_NEXT ||
           key == osl::VK_HOME || key == osl::VK_END || key == osl::VK_RETURN;
}

osl::LRESULT Ze_GridComboEdit::OnKeyDown(osl::WPARAM key, osl::LPARAM lParam) {
    // The host sees the key first; when it answers false the key is used up and the list does not
    // move.
    if (!m_host.OnEditorKey(key, lParam, false, false))
        return 0;
    return CallDefault(osl::WM_KEYDOWN, key, lParam);
}
