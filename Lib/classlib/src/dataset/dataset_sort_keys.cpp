// Ordering rows by key parts. Each key cell becomes a rank (absent, blank,
// then the value's tag) and a 64-bit word that orders as the value within
// its rank: numbers as numbers, texts four characters at a time. The rows are
// sorted as 16-byte items of word, rank and row number in one flat array, by
// radix passes over the bytes of rank and word (dataset_sort_radix.cpp); rows
// left equal are sorted again, run by run, on the next four characters of
// their text or on the next key. The items and the radix buffer share one
// block taken once per sort, and no working memory is cleared before it is
// written. The records are read once, in row order,
// which reaches them many times faster than sorted order does: the first
// key goes straight into the items, the later keys' words and ranks and the
// texts into flat columns that the later passes read. Values without a word
// (binary values, arrays) are compared as values, through their records.
#include "dataset/dataset_sort_keys.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>

#include "dataset/dataset_sort_items.h"
#include "ze_dataset.h"

namespace ze_dataset_sort {
namespace {

constexpr std::uint32_t kAbsentRank = 0;
constexpr std::uint32_t kBlankRank = 1;
constexpr std::uint32_t kFirstTagRank = 2;  // a value of tag vt ranks kFirstTagRank + vt
constexpr std::uint32_t kStringRank = kFirstTagRank + ZE_VT_STRING;
constexpr std::uint32_t kByValueBit = 0x80000000u;  // the values decide, not the words
constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
constexpr int kChunkChars = 4;
const char16_t kNoText[] = u"";

// Rows [lo, hi) of the item array.
struct Run {
    std::size_t lo;
    std::size_t hi;
};

std::uint64_t SignedWord(std::int64_t value) {
    return static_cast<std::uint64_t>(value) ^ kSignBit;
}

// Orders as the double: negatives flipped, positives above them; -0 equals 0.
std::uint64_t DoubleWord(double number) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(number == 0 ? 0.0 : number);
    return (bits & kSignBit) != 0 ? ~bits : bits | kSignBit;
}

const char16_t* TextOf(const Ze_Variant& value) {
    const char16_t* text = *value.GetConstStr();
    return text != nullptr ? text : kNoText;
}

// Characters chunk * 4 .. chunk * 4 + 3 of a text that runs on at least to
// the chunk: the first in the highest bits, zeros behind the end.
std::uint64_t ChunkWord(const char16_t* text, std::size_t chunk) {
    const char16_t* p = text + chunk * kChunkChars;
    std::uint64_t word = 0;
    int i = 0;
    for (; i < kChunkChars && p[i] != 0; ++i)
        word = word << 16 | p[i];
    for (; i < kChunkChars; ++i)
        word <<= 16;
    return word;
}

// The rank and first word of a cell; false for a value whose comparison is
// no total order.
bool ReadCell(const Ze_Variant* value, SortItem& item) {
    item.word = 0;
    if (value == nullptr) {
        item.rank = kAbsentRank;
        return true;
    }
    if (value->vt == ZE_VT_EMPTY || value->vt == ZE_VT_NULL) {
        item.rank = kBlankRank;
        return true;
    }
    item.rank = kFirstTagRank + value->vt;
    switch (value->vt) {
    case ZE_VT_INTEGER: item.word = SignedWord(value->ToInteger()); return true;
    case ZE_VT_CURRENCY: item.word = SignedWord(value->GetConstCurrency()->GetValue()); return true;
    case ZE_VT_DECIMAL:
    case ZE_VT_DATE: {
        const double number = value->vt == ZE_VT_DATE ? value->GetConstDateTime()->ToDouble() : value->ToDouble();
        item.word = DoubleWord(number);
        return number == number;
    }
    case ZE_VT_STRING: item.word = ChunkWord(TextOf(*value), 0); return true;
    case ZE_VT_OBJECT: return false;
    default: item.rank |= kByValueBit; return true;
    }
}

// Equal texts that have not ended within the chunk go on to the next one.
bool TextRunsOn(const SortItem& item) {
    return item.rank == kStringRank && (item.word & 0xFFFF) != 0;
}

// Memory for n values that are all written before they are read.
template <class T>
std::unique_ptr<T[]> Uncleared(std::size_t n) {
    return std::make_unique_for_overwrite<T[]>(n);
}

// A key column's cells in row order: the rank and first word of each (kept
// for the keys after the first, whose items are filled later) and the texts
// (kept when the column holds one; only the texts' rows are written).
// byValue: some cell is ordered by its value, so the column's runs are
// sorted by comparison.
struct KeyColumn {
    SortKey key;
    std::unique_ptr<std::uint64_t[]> words;
    std::unique_ptr<std::uint32_t[]> ranks;
    std::unique_ptr<const char16_t*[]> texts;
    bool byValue = false;
};

class PartSorter {
public:
    PartSorter(const Ze_Dataset& ds, const std::vector<SortKey>& keys) : m_ds(ds) {
        for (const SortKey& key : keys)
            m_columns.push_back({key, {}, {}, {}, false});
    }

    bool Sort(std::vector<int>& order) {
        const std::size_t n = static_cast<std::size_t>(m_ds.GetRowCountNF());
        m_block = Uncleared<SortItem>(2 * n);
        m_items = m_block.get();
        m_scratch = m_block.get() + n;
        m_count = n;
        if (!ReadCells())
            return false;
        std::vector<Run> pending{{0, n}};
        for (m_current = 0; m_current < m_columns.size() && !pending.empty(); ++m_current) {
            std::vector<Run> nextKey;
            for (std::size_t chunk = 0; !pending.empty(); ++chunk) {
                std::vector<Run> nextChunk;
                for (const Run& run : pending) {
                    if (m_current > 0 || chunk > 0)
                        Fill(run, chunk);
                    SortRun(run);
                    SplitTies(run, nextChunk, nextKey);
                }
                pending.swap(nextChunk);
            }
            pending.swap(nextKey);
        }
        order.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            order[i] = static_cast<int>(m_items[i].row);
        return true;
    }

private:
    // One walk over the records in row order, which reaches them far faster
    // than in sorted order: the first key goes straight into the items, the
    // others into their columns.
    bool ReadCells() {
        const std::size_t n = m_count;
        for (std::size_t k = 1; k < m_columns.size(); ++k) {
            m_columns[k].words = Uncleared<std::uint64_t>(n);
            m_columns[k].ranks = Uncleared<std::uint32_t>(n);
        }
        for (std::size_t row = 0; row < n; ++row) {
            SortItem& item = m_items[row];
            item.row = static_cast<std::uint32_t>(row);
            for (std::size_t k = 0; k < m_columns.size(); ++k) {
                KeyColumn& column = m_columns[k];
                const Ze_Variant* value = m_ds.GetColumnNF(static_cast<int>(row), column.key.col);
                SortItem cell;
                if (!ReadCell(value, cell))
                    return false;
                if (k == 0) {
                    item.word = cell.word;
                    item.rank = cell.rank;
                } else {
                    column.words[row] = cell.word;
                    column.ranks[row] = cell.rank;
                }
                column.byValue = column.byValue || (cell.rank & kByValueBit) != 0;
                if (cell.rank == kStringRank) {
                    if (!column.texts)
                        column.texts = Uncleared<const char16_t*>(n);
                    column.texts[row] = TextOf(*value);
                }
            }
        }
        return true;
    }

    // The rows of a run get the current column's words: the first chunk of
    // each cell, or a later chunk of texts that run on.
    void Fill(const Run& run, std::size_t chunk) {
        const KeyColumn& column = m_columns[m_current];
        for (std::size_t i = run.lo; i < run.hi; ++i) {
            SortItem& item = m_items[i];
            if (chunk > 0) {
                item.word = ChunkWord(column.texts[item.row], chunk);
            } else {
                item.word = column.words[item.row];
                item.rank = column.ranks[item.row];
            }
        }
    }

    // Negative, 0 or positive, as the record-by-record comparison orders the
    // cells (for a text: as far as the current chunk).
    int Order(const SortItem& a, const SortItem& b) const {
        if (a.rank != b.rank)
            return a.rank < b.rank ? -1 : 1;
        if ((a.rank & kByValueBit) != 0) {
            const int col = m_columns[m_current].key.col;
            const int c = m_ds.GetColumnNF(static_cast<int>(a.row), col)
                              ->Compare(*m_ds.GetColumnNF(static_cast<int>(b.row), col));
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        if (a.word != b.word)
            return a.word < b.word ? -1 : 1;
        return 0;
    }

    void SortRun(const Run& run) {
        const KeyColumn& column = m_columns[m_current];
        const int dir = column.key.dir;
        if (!column.byValue) {
            SortItemsByWord(m_items + run.lo, run.hi - run.lo, dir < 0, m_scratch);
            return;
        }
        const auto less = [this, dir](const SortItem& a, const SortItem& b) {
            return (dir > 0 ? Order(a, b) : Order(b, a)) < 0;
        };
        std::stable_sort(m_items + run.lo, m_items + run.hi, less);
    }

    // Runs of two or more equal rows, to be ordered on the text's next chunk
    // or on the next key.
    void SplitTies(const Run& run, std::vector<Run>& nextChunk, std::vector<Run>& nextKey) const {
        for (std::size_t lo = run.lo; lo < run.hi;) {
            std::size_t hi = lo + 1;
            while (hi < run.hi && Order(m_items[lo], m_items[hi]) == 0)
                ++hi;
            if (hi - lo > 1)
                (TextRunsOn(m_items[lo]) ? nextChunk : nextKey).push_back({lo, hi});
            lo = hi;
        }
    }

    const Ze_Dataset& m_ds;
    std::vector<KeyColumn> m_columns;
    std::size_t m_current = 0;            // the key being sorted on
    std::unique_ptr<SortItem[]> m_block;  // the items, then as many for the radix passes
    SortItem* m_items = nullptr;
    SortItem* m_scratch = nullptr;
    std::size_t m_count = 0;
};

}  // namespace

bool OrderByKeyParts(const Ze_Dataset& ds, const std::vector<SortKey>& keys, std::vector<int>& order) {
    return PartSorter(ds, keys).Sort(order);
}

}  // namespace ze_dataset_sort
