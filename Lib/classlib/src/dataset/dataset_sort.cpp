// Sorting the records by key columns: a stable bottom-up merge sort over a
// permutation, with an order of values that is consistent across tags. The
// key cells of every record are looked up once and copied into one
// contiguous array, so that a comparison reads two short runs of it instead
// of going through the record lists.
#include <bit>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "ze_dataset.h"
#include "ze_strlist.h"
#include "ze_text.h"

namespace {

bool IsBlank(const Ze_Variant& v) {
    return v.vt == ZE_VT_EMPTY || v.vt == ZE_VT_NULL;
}

// Negative, 0 or positive. Values of one tag compare as values; values of
// different tags order by tag (empty and null together first), so that the
// order is the same whichever side a value is on.
int OrderValues(const Ze_Variant& a, const Ze_Variant& b) {
    const bool blankA = IsBlank(a), blankB = IsBlank(b);
    if (blankA || blankB)
        return blankA == blankB ? 0 : (blankA ? -1 : 1);
    if (a.vt != b.vt)
        return a.vt < b.vt ? -1 : 1;
    const int c = a.Compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

struct SortKeys {
    std::vector<int> cols;
    std::vector<int> dirs;
};

SortKeys ParseKeys(const Ze_WStrList& items, int ascending, const Ze_Dataset& ds) {
    SortKeys keys;
    const int defaultDir = ascending == 1 ? 1 : -1;
    const int count = items.Count() < Ze_Dataset::kMaxSortKeys ? items.Count() : Ze_Dataset::kMaxSortKeys;
    for (int i = 0; i < count; ++i) {
        const Ze_WString& item = items[i];
        const int colon = item.Find(u':', 1);
        int dir = defaultDir;
        Ze_WString id = item;
        if (colon > 0) {
            id = item.Left(colon);
            const char16_t c = item.GetAt(colon + 1);
            if (c == u'D' || c == u'd')
                dir = -1;
            else if (c == u'A' || c == u'a')
                dir = 1;
        }
        const int col = ds.GetColIndex(id);
        if (col >= 0) {
            keys.cols.push_back(col);
            keys.dirs.push_back(dir);
        }
    }
    return keys;
}

// Absent cells order first, then as OrderValues; dir (1 or -1) turns it.
int OrderCells(const Ze_Variant* a, const Ze_Variant* b, int dir) {
    if (a == nullptr && b == nullptr)
        return 0;
    if (a == nullptr || b == nullptr)
        return a != nullptr ? dir : -dir;
    return dir * OrderValues(*a, *b);
}

// One key cell of a record as the sort reads it: its tag and, for
// integers, decimals and texts, an ordering word, so that most comparisons
// decide without going back to the record. For a number the word orders as
// the value; for a text it holds its first four characters, the first in the
// highest bits and zeros behind the end, and the characters behind those are
// copied into the table's text run at `rest`. Other cells are compared
// where they lie.
struct KeyCell {
    std::uint64_t word;
    std::uint32_t rest;
    int tag;  // the value's tag; kAbsent, or kByValue for a cell the word cannot order
};

constexpr int kAbsent = -1;
constexpr int kByValue = -2;
constexpr int kPrefixChars = 4;
constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;

// The key cells of every record, record by record, and the text run.
class KeyTable {
public:
    KeyTable(const Ze_Dataset& ds, const SortKeys& keys, int rows)
        : m_ds(ds), m_cols(keys.cols), m_dirs(keys.dirs), m_keyCount(keys.cols.size()) {
        m_cells.reserve(m_keyCount * static_cast<std::size_t>(rows));
        for (int row = 0; row < rows; ++row)
            for (int col : keys.cols)
                m_cells.push_back(MakeCell(ds.GetColumnNF(row, col)));
    }

    bool Less(int p, int q) const {
        const KeyCell* a = m_cells.data() + static_cast<std::size_t>(p) * m_keyCount;
        const KeyCell* b = m_cells.data() + static_cast<std::size_t>(q) * m_keyCount;
        for (std::size_t k = 0; k < m_keyCount; ++k) {
            const int c = Order(a[k], b[k], p, q, k);
            if (c != 0)
                return c * m_dirs[k] < 0;
        }
        return false;
    }

private:
    KeyCell MakeCell(const Ze_Variant* value) {
        KeyCell cell{0, 0, value != nullptr ? value->vt : kAbsent};
        if (cell.tag == ZE_VT_INTEGER) {
            cell.word = static_cast<std::uint64_t>(static_cast<std::int64_t>(value->ToInteger())) ^ kSignBit;
        } else if (cell.tag == ZE_VT_DECIMAL) {
            const double number = value->ToDouble();
            if (number != number)
                cell.tag = kByValue;  // NaN orders as no word can
            else
                cell.word = DoubleWord(number);
        } else if (cell.tag == ZE_VT_STRING) {
            if (!SplitText(*value->GetConstStr(), cell))
                cell.tag = kByValue;
        } else if (cell.tag != kAbsent) {
            cell.tag = kByValue;
        }
        return cell;
    }

    // Orders as the double: negatives flipped, positives above them; -0
    // equals 0.
    static std::uint64_t DoubleWord(double number) {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(number == 0 ? 0.0 : number);
        return (bits & kSignBit) != 0 ? ~bits : bits | kSignBit;
    }

    // False when the run would grow beyond what `rest` can address.
    bool SplitText(const char16_t* text, KeyCell& cell) {
        int i = 0;
        for (; text != nullptr && i < kPrefixChars && text[i] != 0; ++i)
            cell.word = cell.word << 16 | text[i];
        if (i > 0)  // an empty text stays 0 (a shift by the whole word is undefined)
            cell.word <<= 16 * (kPrefixChars - i);
        if (i < kPrefixChars)
            return true;
        if (m_texts.size() > UINT32_MAX / 2)
            return false;
        cell.rest = static_cast<std::uint32_t>(m_texts.size());
        m_texts.append(text + kPrefixChars);
        m_texts.push_back(u'\0');
        return true;
    }

    // The order of key k of records p and q before its direction, as
    // OrderCells gives it.
    int Order(const KeyCell& a, const KeyCell& b, int p, int q, std::size_t k) const {
        if (a.tag == kAbsent && b.tag == kAbsent)
            return 0;
        if (a.tag != b.tag || a.tag == kByValue) {
            const int col = m_cols[k];
            return OrderCells(m_ds.GetColumnNF(p, col), m_ds.GetColumnNF(q, col), 1);
        }
        if (a.word != b.word)
            return a.word < b.word ? -1 : 1;
        if (a.tag != ZE_VT_STRING || (a.word & 0xFFFF) == 0)
            return 0;  // the same number, or the same text ending within the prefix
        const int c = ze_strcmpW(m_texts.data() + a.rest, m_texts.data() + b.rest);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }

    const Ze_Dataset& m_ds;
    std::vector<int> m_cols;
    std::vector<int> m_dirs;
    std::size_t m_keyCount;
    std::vector<KeyCell> m_cells;
    std::u16string m_texts;
};

// Stable: equal records keep their relative order.
template <class Less>
void MergeSort(std::vector<int>& order, Less less) {
    const std::size_t n = order.size();
    std::vector<int> scratch(n);
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const std::size_t mid = lo + width < n ? lo + width : n;
            const std::size_t hi = lo + 2 * width < n ? lo + 2 * width : n;
            std::size_t i = lo, j = mid, out = lo;
            while (i < mid && j < hi)
                scratch[out++] = less(order[j], order[i]) ? order[j++] : order[i++];
            while (i < mid)
                scratch[out++] = order[i++];
            while (j < hi)
                scratch[out++] = order[j++];
        }
        order.swap(scratch);
    }
}

}  // namespace

int Ze_Dataset::_CompareRecord(const int* cols, int keyCount, int p, int q, const int* dirs) const {
    for (int k = 0; k < keyCount; ++k) {
        if (cols[k] < 0)
            continue;
        const int c = OrderCells(GetColumnNF(p, cols[k]), GetColumnNF(q, cols[k]), dirs[k]);
        if (c != 0)
            return c;
    }
    return 0;
}

int Ze_Dataset::Sort(const char16_t* spec, int ascending) {
    Ze_WStrList items;
    items.Parse(spec, u",", '\\', ZE_PARSE_MERGE_DELIMS, ZE_PARSE_QUOTES, ZE_PARSE_STRIP_QUOTES, ZE_PARSE_DROP_DELIM,
                ZE_PARSE_NO_BRACKETS);
    if (items.Count() == 0)
        return -1;
    const SortKeys keys = ParseKeys(items, ascending, *this);
    const int count = m_records.Count();
    if (!keys.cols.empty() && count > 1) {
        std::vector<int> order(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            order[static_cast<std::size_t>(i)] = i;
        const KeyTable table(*this, keys, count);
        MergeSort(order, [&table](int p, int q) { return table.Less(p, q); });
        Ze_RecList sorted;
        sorted.AllocItems(count);
        for (int i = 0; i < count; ++i)
            sorted.SetLink(i, m_records.GetItem(order[static_cast<std::size_t>(i)]));
        m_records = sorted;
    }
    if (m_filterState != 0)
        RebuildFilteredIndex();
    return 0;
}
