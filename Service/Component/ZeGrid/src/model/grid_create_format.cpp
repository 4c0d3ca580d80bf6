// The default format of a dataset: one column with a head cell and a body
// cell per dataset column, in definition order.
#include <algorithm>
#include <vector>

#include "model/grid_format.h"
#include "ze_colinfo.h"
#include "ze_dataset.h"

namespace {

// Builds a grid format straight from a dataset's column descriptions. CreateFrom empties the
// format, sorts the descriptions by their definition index, then adds a column, a head cell
// showing the id and a body cell bound to that id for each one IsShown accepts. UpdateBands runs
// last because it needs the finished columns and body.
constexpr int kNumberSizeCap = 12;
constexpr int kSizeCap = 20;
constexpr int kWidthPadding = 4;

bool IsShown(const Ze_ColInfo& info) {
    return !info.id.IsEmpty() && info.type != ZE_COL_BLOB && info.type != 11;
}

bool IsNumber(const Ze_ColInfo& info) {
    return info.type == ZE_COL_INT || info.type == ZE_COL_DECIMAL;
}

// A number of size 30 with a 3-letter id and digit width 7 counts as 12 characters, giving (7 + 1)
// * 12 + 4 = 100 pixels. The id length is not capped, so a long id can widen the column until
// maxWidth cuts it.
int ColumnWidth(const Ze_ColInfo& info, int digitWidth, int maxWidth) {
    long long size = info.size;
    if (IsNumber(info))
        size = std::min<long long>(size, kNumberSizeCap);
    size = std::min<long long>(size, kSizeCap);
    const long long chars = std::max<long long>(size, info.id.GetLength());
    long long width = (static_cast<long long>(digitWidth) + 1) * chars + kWidthPadding;
    if (maxWidth > 0)
        width = std::min<long long>(width, maxWidth);
    return static_cast<int>(std::min<long long>(width, 0x7fffffff));
}

}  // namespace

int Ze_GridFormat::CreateFrom(const Ze_Dataset* dataset, int digitWidth, int maxWidth) {
    // Tested before RemoveAll, so a call that has nothing to build from leaves the present format
    // as it was.
    if (dataset == nullptr || dataset->GetColCount() <= 0)
        return -1;
    RemoveAll();
    const int count = dataset->GetColCount();
    // Columns by their definition-order position.
    std::vector<const Ze_ColInfo*> byOrder(static_cast<std::size_t>(count), nullptr);
    for (int i = 0; i < count; ++i) {
        const Ze_ColInfo* info = dataset->GetColInfo(i);
        // Indexes outside the vector are dropped; unfilled slots stay null and are skipped below.
        if (info != nullptr && info->GetOrgIdx() >= 0 && info->GetOrgIdx() < count)
            byOrder[static_cast<std::size_t>(info->GetOrgIdx())] = info;
    }
    for (const Ze_ColInfo* info : byOrder) {
        if (info == nullptr || !IsShown(*info))
            continue;
        Ze_GridCol col;
        col.width = ColumnWidth(*info, digitWidth, maxWidth);
        col.orgWidth = col.width;
        // Cells name the column they were made for, so a skipped column
        // leaves no gap between the cells and their columns.
        const int index = cols.AddCol(col);
        if (index < 0)
            return -1;

        Ze_GridCell headCell;
        headCell.col = index;
        headCell.contentKind = ZE_GRID_CONTENT_TEXT;
        headCell.text = info->id;
        headCell.align = ze_GridAlignCenter;
        headCell.display.kind = ZE_GRID_DISPLAY_TEXT;
        (void)head.AddCell(headCell);

        Ze_GridCell bodyCell;
        bodyCell.col = index;
        bodyCell.contentKind = ZE_GRID_CONTENT_COLUMN;
        bodyCell.colid = info->id;
        // Integers are drawn as plain text, without the number mask, yet are right-aligned like
        // decimals.
        bodyCell.display.kind = info->type == ZE_COL_DECIMAL ? ZE_GRID_DISPLAY_NUMBER : ZE_GRID_DISPLAY_TEXT;
        bodyCell.align = IsNumber(*info) ? ze_GridAlignRight : ze_GridAlignLeft;
        (void)body.AddCell(bodyCell);
    }
    UpdateBands();
    return 0;
}
