// Building the tree from the bound dataset: one item per row, appended in
// row order so that the n-th item of a pre-order walk is row n. A row
// deeper than the one before hangs under it whatever the difference; a row
// less deep climbs from the row before by the difference of the level
// numbers plus one, stopping at the root.
#include <algorithm>
#include <cstdint>

#include "tree_view.h"
#include "ze_component_codes.h"
#include "ze_datasetcomp.h"

namespace {

// Where the next row hangs, from the row before it.
class TreeParentChooser {
public:
    explicit TreeParentChooser(Ze_TreeViewWindow& window) : m_window(window) {}

    osl::HTREEITEM ParentFor(int level) {
        if (level == 0 || m_previous == nullptr)
            return nullptr;
        if (level == m_previousLevel)
            return m_window.GetParentItem(m_previous);
        if (level > m_previousLevel)
            return m_previous;
        std::int64_t climbs = static_cast<std::int64_t>(m_previousLevel) - level + 1;
        osl::HTREEITEM item = m_previous;
        for (; climbs > 0 && item != nullptr; --climbs)
            item = m_window.GetParentItem(item);
        return item;
    }
    void Took(osl::HTREEITEM item, int level) {
        m_previous = item;
        m_previousLevel = level;
    }

private:
    Ze_TreeViewWindow& m_window;
    osl::HTREEITEM m_previous = nullptr;
    int m_previousLevel = -1;
};

}  // namespace

Ze_Result Ze_TreeView::Build() {
    Ze_Result result;
    m_built = 0;
    if (m_window == nullptr)
        return result;
    m_window->DeleteAllItems();
    if (m_bindDataset.IsEmpty())
        return result;
    Ze_DatasetComp* dataset = FindDataset();
    if (dataset == nullptr) {
        result.AddMsg(ze_ErrNoDataset, m_bindDataset);
        return result;
    }
    Ze_ExprDataset& data = *dataset->GetExprDataset();
    const int rows = dataset->RowCount();
    if (rows <= 0)
        return result;
    for (const Ze_WString* column : {&m_textColumn, &m_levelColumn, &m_imageColumn, &m_expandImageColumn}) {
        if (!column->IsEmpty() && data.IsColumn(*column) == 0) {
            result.AddMsg(ze_ErrNoColumn, m_bindDataset, *column);
            return result;
        }
    }
    if (m_useImage != 0 && m_window->GetImageList() == nullptr && m_window->LoadDefaultImages() != 0)
        m_builtInImages = 1;

    m_window->SetRedraw(0);
    const bool builtIn = m_builtInImages != 0;
    const int parentImage = m_expand != 0 ? (builtIn ? 1 : m_expandImageIndex) : (builtIn ? 0 : m_imageIndex);
    TreeParentChooser chooser(*m_window);
    for (int row = 0; row < rows; ++row) {
        const Ze_WString text = m_textColumn.IsEmpty() ? Ze_WString() : data.GetColumn(row, m_textColumn).ToString();
        const int level = m_levelColumn.IsEmpty() ? 0 : data.GetColumn(row, m_levelColumn).ToInteger();
        const int image = !m_imageColumn.IsEmpty() ? data.GetColumn(row, m_imageColumn).ToInteger()
                          : builtIn                ? 2
                                                   : m_imageIndex;
        osl::HTREEITEM parent = chooser.ParentFor(level);
        if (parent != nullptr && m_window->HasChildren(parent) == 0)
            m_window->SetItemImage(parent, parentImage, parentImage);
        const osl::HTREEITEM item = m_window->InsertItem(text, image, image, parent);
        chooser.Took(item, level);
        if (m_expand != 0)
            m_window->ExpandItem(item, 1);
    }
    if (GetRedraw() != 0)
        m_window->SetRedraw(1);
    const int current = data.GetRowPosition();
    if (current >= 0)
        m_window->SelectRow(std::min(current, rows - 1));
    m_built = 1;
    return result;
}
