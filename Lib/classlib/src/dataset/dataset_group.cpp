// Grouping: the grouping text, and the group rows (footers) that
// the index holds behind the rows of each group.
#include <algorithm>
#include <vector>

#include "dataset_row_removal.h"
#include "ze_dataset.h"
#include "ze_strlist.h"

namespace {

// Turns a grouping text into footer rows inside m_index. SetGroupStr stores the text, ParseGroup
// resolves it to columns with levels, and RecalcGroup strips old footers through ClearGroup, then
// compares neighbouring visible data rows and writes a footer behind each run. Nothing here sorts,
// so equal values that aren't adjacent form separate groups. Column entries and footers are packed
// alike: level above kLevelShift, and below it a column or the index position where the group
// starts.
Ze_WStrList SplitItems(const Ze_WString& text, const char16_t* delimiter) {
    Ze_WStrList items;
    items.Parse(text, delimiter, ZE_PARSE_NO_ESCAPE, ZE_PARSE_MERGE_DELIMS, ZE_PARSE_QUOTES, ZE_PARSE_STRIP_QUOTES,
                ZE_PARSE_DROP_DELIM, ZE_PARSE_NO_BRACKETS);
    return items;
}

const Ze_Variant& CellOf(const Ze_Record& record, int col) {
    return record.GetItemNN(col);
}

// Lets RecalcGroup treat empty and null as the same value, so a change between them closes no
// group.
bool HasValue(const Ze_Variant& v) {
    return v.vt != ZE_VT_EMPTY && v.vt != ZE_VT_NULL;
}

}  // namespace

int Ze_Dataset::SetGroupStr(const Ze_WString& groupStr) {
    m_groupStr = groupStr;
    ParseGroup();
    return RecalcGroup();
}

void Ze_Dataset::ParseGroup() {
    m_groupColumns.Clear();
    if (m_groupStr.IsEmpty())
        return;
    const Ze_WStrList items = SplitItems(m_groupStr, u",");
    // Levels count from the last item (the innermost grouping); items
    // beyond the deepest level are left out.
    int level = 1;
    // Going backwards stores the columns by rising level, an order RecalcGroup relies on to write
    // inner footers first and to skip columns of one level together. "REGION,CITY:ZIP" gives CITY
    // and ZIP level 1 and REGION level 2.
    for (int i = items.Count() - 1; i >= 0 && level <= kMaxGroupLevels; --i) {
        const Ze_WString& item = items[i];
        const Ze_WStrList ids = item.Find(u':') >= 0 ? SplitItems(item, u":") : Ze_WStrList();
        bool added = false;
        auto addId = [&](const Ze_WString& id) {
            const int col = id.IsEmpty() ? -1 : GetColIndex(id);
            if (col >= 0) {
                m_groupColumns.Add((col & kRowMask) | (level << kLevelShift));
                added = true;
            }
        };
        if (item.Find(u':') >= 0) {
            for (int k = 0; k < ids.Count(); ++k)
                addId(ids[k]);
        } else {
            addId(item);
        }
        // An item without a known column uses up no level, so the levels stay without gaps.
        if (added)
            ++level;
    }
}

int Ze_Dataset::ClearGroup() {
    const RowsChange change(*this);
    if (m_filterState == 0)
        return 0;
    std::vector<unsigned char> groupRows(static_cast<std::size_t>(m_index.Count()), 0);
    // A nonzero level marks a footer; data entries have level 0 and stay.
    for (int i = 0; i < m_index.Count(); ++i)
        groupRows[i] = (m_index.GetItem(i) >> kLevelShift) != 0 ? 1 : 0;
    const bool any = std::find(groupRows.begin(), groupRows.end(), 1) != groupRows.end();
    return any && ze_dataset_rows::DropMarkedEntries(m_index, groupRows) ? 1 : 0;
}

int Ze_Dataset::RecalcGroup() {
    const RowsChange change(*this);
    int result = 0;
    // Footers exist only as index entries, so grouping needs an index even when no row is hidden.
    if (m_filterState == 0) {
        m_index.Clear();
        m_index.Reset(m_records.Count());
        m_filterState = 1;
    } else {
        result = ClearGroup();
    }
    const int columns = m_groupColumns.Count();
    // The data rows in visible order; group rows go in behind the rows
    // they close.
    std::vector<int> rebuilt;
    rebuilt.reserve(static_cast<std::size_t>(m_index.Count()));
    // For each level, the position in rebuilt at which its open group begins.
    int start[kMaxGroupLevels + 1] = {};
    int dataRows = 0;
    int previousRow = -1;
    for (int i = 0; i < m_index.Count(); ++i) {
        const int p = m_index.GetItem(i);
        if (dataRows > 0 && columns > 0) {
            const Ze_Record& previous = m_records[previousRow];
            const Ze_Record& current = m_records[p];
            for (int g = 0; g < columns;) {
                const int entry = m_groupColumns.GetItem(g);
                const int level = static_cast<int>(static_cast<unsigned>(entry) >> kLevelShift);
                const int col = entry & kRowMask;
                const Ze_Variant& a = CellOf(previous, col);
                const Ze_Variant& b = CellOf(current, col);
                if (level <= kMaxGroupLevels && (HasValue(a) || HasValue(b)) && a.Compare(b) != 0) {
                    // With one level and the values A, A, B, rebuilt becomes 0, 1, footer(0), 2,
                    // footer(3): the second group starts at position 3, just past the first
                    // footer.
                    rebuilt.push_back(start[level] | (level << kLevelShift));
                    result = 1;
                    // Levels up to this one begin anew behind the footer; outer groups stay open
                    // and keep their start.
                    for (int l = 0; l <= level; ++l)
                        start[l] = static_cast<int>(rebuilt.size());
                    // Columns sharing a level close one group, so the rest of them are skipped to
                    // avoid a second footer.
                    while (g < columns &&
                           static_cast<int>(static_cast<unsigned>(m_groupColumns.GetItem(g)) >> kLevelShift) == level)
                        ++g;
                    continue;
                }
                ++g;
            }
        }
        rebuilt.push_back(p);
        previousRow = p;
        ++dataRows;
    }
    // No later row can reveal the end of the last groups, so each level is closed here once,
    // innermost first.
    if (dataRows > 0 && columns > 0) {
        result = 1;
        int lastLevel = 0;
        for (int g = 0; g < columns; ++g) {
            const int level = static_cast<int>(static_cast<unsigned>(m_groupColumns.GetItem(g)) >> kLevelShift);
            if (level == lastLevel || level > kMaxGroupLevels)
                continue;
            rebuilt.push_back(start[level] | (level << kLevelShift));
            lastLevel = level;
        }
    }
    // Replaced only now, because the loop above was still reading the old entries.
    m_index.Clear();
    for (const int entry : rebuilt)
        m_index.Add(entry);
    return result;
}

int Ze_Dataset::IsGroupCol(int level, int col) const {
    if (m_filterState == 0)
        return 0;
    for (int g = 0; g < m_groupColumns.Count(); ++g) {
        const int entry = m_groupColumns.GetItem(g);
        // Matches the given level and those outside it: with CITY at level 1 and REGION at 2,
        // level 1 accepts both columns, level 2 only REGION.
        if ((entry & kRowMask) == col && static_cast<int>(static_cast<unsigned>(entry) >> kLevelShift) >= level)
            return 1;
    }
    return 0;
}
