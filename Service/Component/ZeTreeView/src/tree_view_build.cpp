// Building the tree from the bound dataset: one item per row, appended in
// row order so that the n-th item of a pre-order walk is row n. A row
// deeper than the one before hangs under it whatever the difference; a row
// less deep climbs from the row before by the difference of the level
// numbers plus one, stopping at the root. The items are opened in one pass
// after they are in, so that a long chain of rising levels builds in time
// linear in the rows. A tree made with its form, over a dataset that loads
// when the form starts, builds once at that load.
#include <algorithm>
#include <cstdint>

#include "tree_view.h"
#include "ze_component_codes.h"
#include "ze_context.h"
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

Ze_DatasetComp* Ze_TreeView::DatasetToBuild(Ze_Result& result) const {
    if (m_bindDataset.IsEmpty())
        return nullptr;
    Ze_DatasetComp* dataset = FindDataset();
    if (dataset == nullptr) {
        result.AddMsg(ze_ErrNoDataset, m_bindDataset);
        return nullptr;
    }
    if (dataset->RowCount() <= 0)
        return nullptr;
    Ze_ExprDataset& data = *dataset->GetExprDataset();
    for (const Ze_WString* column : {&m_textColumn, &m_levelColumn, &m_imageColumn, &m_expandImageColumn}) {
        if (!column->IsEmpty() && data.IsColumn(*column) == 0) {
            result.AddMsg(ze_ErrNoColumn, m_bindDataset, *column);
            return nullptr;
        }
    }
    return dataset;
}

bool Ze_TreeView::DatasetLoadsAtStart() const {
    Ze_Context* context = GetContext();
    Ze_DatasetComp* dataset = FindDataset();
    return IsDesignTime() == 0 && context != nullptr && context->IsFormMade() == 0 && dataset != nullptr &&
           dataset->Ze_Component::GetContext() == context && dataset->IsPreLoad() != 0 &&
           dataset->IsEventEnabled() != 0;
}

Ze_Result Ze_TreeView::BuildOrAwaitLoad() {
    if (!DatasetLoadsAtStart())
        return Build();
    m_awaitingLoad = 1;
    Ze_Result result;
    (void)DatasetToBuild(result);
    return result;
}

Ze_Result Ze_TreeView::Build() {
    Ze_Result result;
    m_built = 0;
    m_awaitingLoad = 0;
    if (m_window == nullptr)
        return result;
    m_window->DeleteAllItems();
    Ze_DatasetComp* dataset = DatasetToBuild(result);
    if (dataset == nullptr)
        return result;
    Ze_ExprDataset& data = *dataset->GetExprDataset();
    const int rows = dataset->RowCount();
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
        chooser.Took(m_window->InsertItem(text, image, image, parent), level);
    }
    // Every item open, as if each had been opened and shown as it came.
    if (m_expand != 0)
        m_window->ExpandAll();
    if (GetRedraw() != 0)
        m_window->SetRedraw(1);
    const int current = data.GetRowPosition();
    if (current >= 0)
        m_window->SelectRow(std::min(current, rows - 1));
    m_built = 1;
    return result;
}
