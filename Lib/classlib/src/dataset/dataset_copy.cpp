// Whole-table operations: assigning, copying without history, appending and
// merging. Data are shared copy-on-write, never copied cell by cell.
#include <vector>

#include "ze_dataset.h"
#include "ze_datasetlist.h"

// The group columns are worked out again from the group string before the group rows are built,
// since the columns may have changed in the meantime. Without a group string nothing happens.
void Ze_Dataset::Regroup() {
    if (m_groupStr.IsEmpty())
        return;
    ParseGroup();
    RecalcGroup();
}

void Ze_Dataset::ResetIndexAndRegroup() {
    // Dropping the index also drops its group rows, so grouping has to be done again afterwards.
    // The filter is not applied again.
    m_index.Clear();
    m_filterState = 0;
    Regroup();
}

// Takes over the lists together with the change history, so updated, inserted and deleted rows
// remain known as such. An id the target already has is kept. The group columns end up empty, so
// callers must follow with Regroup.
void Ze_Dataset::AssignLists(const Ze_Dataset& other, bool withIndex) {
    if (m_id.IsEmpty())
        m_id = other.m_id;
    m_codePage = other.m_codePage;
    m_constColumns = other.m_constColumns;
    m_columns = other.m_columns;
    m_records = other.m_records;
    m_orgBuffer = other.m_orgBuffer;
    m_insertCount = other.m_insertCount;
    if (withIndex) {
        m_index = other.m_index;
        m_filterState = other.m_filterState;
    }
    m_groupColumns.Clear();
}

namespace {

// Empties target and, unless other is null, has fill copy what it needs from
// a snapshot of other (taken first: other may share target's data). Target
// itself is left as it is. Answers the rows shown afterwards.
template <class Fill>
int ReplaceContent(Ze_Dataset& target, const Ze_Dataset* other, Fill fill) {
    // Tested before anything is cleared: assigning a dataset to itself would otherwise empty it
    // for no purpose.
    if (other == &target)
        return target.GetRowCount();
    if (other == nullptr) {
        target.ClearAll();
        return 0;
    }
    const Ze_Dataset source = *other;
    target.ClearAll();
    fill(source);
    return target.GetRowCount();
}

}  // namespace

int Ze_Dataset::Assign(const Ze_Dataset* other) {
    const RowsChange change(*this);
    return ReplaceContent(*this, other, [this](const Ze_Dataset& source) {
        AssignLists(source, true);
        Regroup();
    });
}

int Ze_Dataset::AssignNF(const Ze_Dataset* other) {
    const RowsChange change(*this);
    return ReplaceContent(*this, other, [this](const Ze_Dataset& source) {
        AssignLists(source, false);
        // The index is not taken over, but the records still carry their own filter marks from the
        // source. They are cleared so that every row shows. Only marked records are made writable;
        // the others stay shared.
        if (source.m_filterState != 0) {
            for (int p = 0; p < m_records.Count(); ++p)
                if (m_records[p].GetFilter() != 0)
                    m_records.GetSafeItem(p)->SetFilter(0);
        }
        Regroup();
    });
}

int Ze_Dataset::Copy(const Ze_Dataset* other, unsigned /*unused*/) {
    const RowsChange change(*this);
    return ReplaceContent(*this, other, [this](const Ze_Dataset& source) {
        if (m_id.IsEmpty())
            m_id = source.m_id;
        // The original buffer is deliberately not among the lists taken, so deleted rows do not
        // come along and updated rows bring only their current values.
        m_constColumns = source.m_constColumns;
        m_columns = source.m_columns;
        m_records = source.m_records;
        if (source.m_orgBuffer.Count() > 0 || source.m_filterState != 0) {
            // Plain rows only: normal, not filtered, no original (selection kept).
            for (int p = 0; p < m_records.Count(); ++p) {
                const Ze_Record& record = m_records[p];
                if (record.GetType() == ZE_ROW_NORMAL && record.GetFilter() == 0 && record.orgIdx == -1)
                    continue;
                Ze_Record* writable = m_records.GetSafeItem(p);
                if (writable == nullptr)
                    continue;
                writable->flags = (writable->flags & 0xF000u) | ZE_ROW_NORMAL;
                // An old orgIdx would point into a buffer that was not copied.
                writable->orgIdx = -1;
            }
        }
        Regroup();
    });
}

// ---- appending and merging

void Ze_Dataset::MapColumns(const Ze_Dataset& other, int* map) const {
    // For each normal column of this dataset, map receives the index of the column with the same
    // id in other, or -1. It needs room for GetNormalCount() entries. Constants of other count
    // too: for own columns A, B, C and a source with columns C, A and constant B, the map is 1, 2,
    // 0.
    for (int c = 0; c < GetNormalCount(); ++c)
        map[c] = other.GetColIndex(GetColID(c));
}

void Ze_Dataset::AppendMappedRow(const Ze_Dataset& other, int row, const int* map) {
    // The source row is checked before a row is appended, so a row without a record leaves no
    // blank row behind.
    const int p = other.DataRowOf(row);
    if (p < 0)
        return;
    const int added = AppendRow(1);
    if (added < 0)
        return;
    // AppendRow answers a row number that still has to be translated, because the update methods
    // below work on physical rows.
    const int target = GetRowIndex(added);
    for (int c = GetNormalCount() - 1; c >= 0; --c) {
        if (map[c] < 0)
            continue;
        const Ze_Variant* value = other.GetColumnNF(p, map[c]);
        // A source cell without a value is skipped and the new cell stays unset.
        if (value == nullptr)
            continue;
        if (map[c] >= other.GetNormalCount())
            UpdateColumn(target, c, value);  // a constant: copied, not shared
        else
            UpdateColumnLink(target, c, value);
    }
}

int Ze_Dataset::Append(const Ze_Dataset* other, int byName, int /*unused*/) {
    const RowsChange change(*this);
    if (other == nullptr)
        return 0;
    // A source that shows no rows changes nothing, so the index, filter and grouping stay in
    // place. A null source answers 0 and not the row count.
    if (other->GetRowCount() == 0)
        return GetRowCount();
    // When a dataset appends itself, the copy fixes the rows to be read. Reading from the growing
    // dataset, or after its index is cleared below, would give other rows.
    const Ze_Dataset source = other == this ? Ze_Dataset(*this) : *other;
    // A dataset without columns first takes over those of the source. Otherwise columns are never
    // added here.
    if (GetNormalCount() == 0)
        AppendColList(&source.m_columns);
    const int rows = source.GetRowCount();
    const int n = GetNormalCount();
    // Only the rows other shows, in the order it shows them. Each is a new
    // record here: it leaves its identity behind, which the dataset (when
    // it appends itself) may still hold.
    auto shareVisibleRecords = [&] {
        for (int i = 0; i < rows; ++i) {
            const int p = source.DataRowOf(i);
            if (p < 0)
                continue;
            const int added = m_records.AddLink(source.m_records.GetItem(p));
            if (added >= 0 && m_records[added].serial != 0)
                if (Ze_Record* record = m_records.GetSafeItem(added))
                    record->serial = 0;
        }
    };
    // The old index and filter are dropped before rows are added and are not restored, so
    // afterwards the formerly filtered rows show as well.
    m_index.Clear();
    m_filterState = 0;
    // Without byName the column ids are not compared. Records are shared whole, and each cell
    // keeps its position whatever the column there is called.
    if (!byName) {
        shareVisibleRecords();
    } else {
        std::vector<int> map(static_cast<std::size_t>(n));
        MapColumns(source, map.data());
        // identity means the same number of columns with each one at its own index, so whole
        // records can be shared. Columns A, B against A, B map to 0, 1 and qualify; against B, A
        // they map to 1, 0 and are appended cell by cell. If no id matches, no rows are added.
        bool any = false, identity = n == source.GetNormalCount();
        for (int c = 0; c < n; ++c) {
            any = any || map[static_cast<std::size_t>(c)] >= 0;
            identity = identity && map[static_cast<std::size_t>(c)] == c;
        }
        if (any && identity) {
            // Taking the whole record list is possible only if there are no records here to lose
            // and the source has no filter, since the list would bring the hidden rows too.
            if (m_records.Count() == 0 && source.m_filterState == 0)
                m_records = source.m_records;
            else
                shareVisibleRecords();
        } else if (any) {
            for (int i = 0; i < rows; ++i)
                AppendMappedRow(source, i, map.data());
        }
    }
    ResetIndexAndRegroup();
    return GetRowCount();
}

int Ze_Dataset::AppendData(const Ze_DatasetList* list) {
    const RowsChange change(*this);
    if (list == nullptr)
        return 0;
    const Ze_DatasetList sources(*list);
    const Ze_Dataset* first = sources.GetItem(0);
    // Only the first dataset can supply columns, and only if there are none yet. Later datasets
    // fill the columns whose ids they share; their other columns are ignored.
    if (GetNormalCount() == 0) {
        if (first == nullptr)
            return 0;
        m_codePage = first->m_codePage;
        AppendColList(&first->m_columns);
    } else if (first != nullptr) {
        m_codePage = first->m_codePage;
    }
    const int n = GetNormalCount();
    if (n == 0)
        return GetRowCount();
    m_index.Clear();
    m_filterState = 0;
    // One map serves all sources. Its size stays right because no columns are added inside the
    // loop.
    std::vector<int> map(static_cast<std::size_t>(n));
    for (int d = 0; d < sources.Count(); ++d) {
        const Ze_Dataset* source = sources.GetItem(d);
        if (source == nullptr)
            continue;
        MapColumns(*source, map.data());
        bool any = false;
        for (const int m : map)
            any = any || m >= 0;
        // A dataset that shares no column id would contribute nothing but blank rows, so it is
        // passed over.
        if (!any)
            continue;
        for (int i = 0; i < source->GetRowCount(); ++i)
            AppendMappedRow(*source, i, map.data());
    }
    ResetIndexAndRegroup();
    return GetRowCount();
}

int Ze_Dataset::Merge(const Ze_Dataset* other) {
    const RowsChange change(*this);
    if (other == nullptr)
        return 0;
    const Ze_Dataset source = other == this ? Ze_Dataset(*this) : *other;
    // The columns stay as they are: source columns without a counterpart here are dropped, and own
    // columns without one stay blank in the new rows.
    const int n = GetNormalCount();
    std::vector<int> map(static_cast<std::size_t>(n));
    MapColumns(source, map.data());
    m_index.Clear();
    m_filterState = 0;
    for (int i = 0; i < source.GetRowCount(); ++i)
        AppendMappedRow(source, i, map.data());
    ResetIndexAndRegroup();
    return GetRowCount();
}

// Puts the datasets side by side: row i of each one goes into the same new row i, in columns
// collected from all of them. It works only while no rows are shown here; otherwise it answers 0
// and changes nothing.
int Ze_Dataset::Merge(const Ze_DatasetList* list, int mode) {
    const RowsChange change(*this);
    if (list == nullptr || GetRowCount() > 0)
        return 0;
    const Ze_DatasetList sources(*list);
    if (const Ze_Dataset* first = sources.GetItem(0))
        m_codePage = first->m_codePage;
    // For each dataset, the target column of each of its normal columns.
    std::vector<std::vector<int>> targets(static_cast<std::size_t>(sources.Count()));
    int rows = 0;
    for (int d = 0; d < sources.Count(); ++d) {
        const Ze_Dataset* source = sources.GetItem(d);
        if (source == nullptr)
            continue;
        // The longest dataset sets the number of rows; shorter ones leave their cells unset in the
        // rows beyond their end.
        if (source->GetRowCount() > rows)
            rows = source->GetRowCount();
        targets[static_cast<std::size_t>(d)].assign(static_cast<std::size_t>(source->GetNormalCount()), -1);
        for (int c = 0; c < source->GetNormalCount(); ++c) {
            Ze_ColInfo column(source->m_columns[c]);
            // Unless mode is 1, the dataset's id goes in front to keep equal column names apart:
            // column "name" of dataset "a" becomes "a_name". In mode 1 columns with equal ids fall
            // together into one.
            if (mode != 1)
                column.id = source->m_id + u"_" + column.id;
            AddColumn(&column);  // an id already present is kept as it is
        }
    }
    // Columns of a sorted list move as others are added: map once all are in.
    for (int d = 0; d < sources.Count(); ++d) {
        const Ze_Dataset* source = sources.GetItem(d);
        std::vector<int>& target = targets[static_cast<std::size_t>(d)];
        for (int c = 0; source != nullptr && c < source->GetNormalCount(); ++c) {
            // The id must be built exactly as in the first pass, or the column added there is not
            // found.
            const Ze_WString id = mode == 1 ? source->m_columns[c].id : source->m_id + u"_" + source->m_columns[c].id;
            target[static_cast<std::size_t>(c)] = GetColIndex(id);
        }
    }
    m_index.Clear();
    m_filterState = 0;
    for (int i = 0; i < rows; ++i) {
        const int p = AppendRow(1);
        if (p < 0)
            break;
        for (int d = 0; d < sources.Count(); ++d) {
            const Ze_Dataset* source = sources.GetItem(d);
            const int q = source != nullptr ? source->DataRowOf(i) : -1;
            if (q < 0)
                continue;
            const std::vector<int>& target = targets[static_cast<std::size_t>(d)];
            for (int c = 0; c < source->GetNormalCount(); ++c) {
                const int t = target[static_cast<std::size_t>(c)];
                const Ze_Variant* value = source->GetColumnNF(q, c);
                // A cell already filled is not overwritten, so the earlier dataset wins where two
                // share a column: with "x" in the first and "y" in the second, "x" stays. If the
                // first has no value there, the second supplies it. A target at or past the normal
                // count is a constant with that id and is skipped.
                if (t < 0 || t >= GetNormalCount() || value == nullptr || GetColumnNF(p, t) != nullptr)
                    continue;
                UpdateColumnLink(p, t, value);
            }
        }
    }
    // Group rows are built only now that all cells are filled, so that they reflect the complete
    // data.
    ResetIndexAndRegroup();
    return GetRowCount();
}
