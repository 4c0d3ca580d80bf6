// Ze_GridComboEdit: the combo editor of a grid cell, an owner-drawn
// drop-down list over a form dataset: item i stands for the record at the
// dataset's row i when the list was filled and shows its combo text column
// wherever that record moved since; the pick writes the record's combo
// column value. An item whose record went stands for nothing: it shows no
// text and picks no value.
#pragma once

#include "editors/grid_editor_child.h"
#include "ze_dataset_items.h"
#include "ze_string.h"

class Ze_Dataset;
class Ze_ExprDataset;
class Ze_VarObjectCtx;

// What a fill of the combo takes.
struct Ze_GridComboFill {
    osl::RECT rect{};
    int selection = -1;
    int rowHeight = 0;
    Ze_ExprDataset* dataset = nullptr;
    Ze_VarObjectCtx* scriptContext = nullptr;
    Ze_WString filter;
    Ze_WString column;
    Ze_WString textColumn;
    osl::HFONT font = nullptr;
};

class Ze_GridComboEdit : public Ze_GridEditorChild {
public:
    explicit Ze_GridComboEdit(Ze_GridEditor& host) : Ze_GridEditorChild(host) {}
    ~Ze_GridComboEdit() { Destroy(); }

    // Filters and lists the dataset's rows, makes the window on the first
    // fill, selects and sizes it; false when the window cannot be made.
    bool Fill(const Ze_GridComboFill& fill);
    // The item selected in the list, -1 for none or one whose record went.
    int Selection() const;
    // The item of the record at the dataset's row now, -1 for none.
    int ItemOfRow(int row) const;
    // The combo column's value in the selected row (empty for none).
    Ze_WString SelectedValue() const;
    // The value of a column in an item's record, as text (empty when the
    // record went).
    Ze_WString ValueAt(int item, const Ze_WString& column) const;
    const Ze_WString& Column() const noexcept { return m_column; }
    Ze_Dataset* Rows() const noexcept { return m_rows; }

    void Measure(osl::MEASUREITEMSTRUCT& item) const;
    // Draws a list item, or the field (item -1): the selected row, else
    // the prompt when there is one.
    void Draw(const osl::DRAWITEMSTRUCT& item, const Ze_WString& prompt) const;

private:
    bool Keeps(osl::WPARAM key) const override;
    osl::LRESULT OnKeyDown(osl::WPARAM key, osl::LPARAM lParam) override;
    void FitDroppedWidth() const;
    // The dataset's row of an item's record now, -1 when it went.
    int RowOfItem(int item) const;

    Ze_Dataset* m_rows = nullptr;
    Ze_WString m_column;
    Ze_WString m_textColumn;
    int m_rowCount = 0;
    Ze_DatasetItems m_items;
    int m_itemHeight = 20;
    int m_visibleItems = 5;
};
