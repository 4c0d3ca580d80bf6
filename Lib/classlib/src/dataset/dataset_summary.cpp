// Aggregates over ranges of visible or physical rows: count, sum, largest,
// smallest and average.
#include <cstdint>

#include "ze_dataset.h"

namespace {

// A cell that exists may still hold EMPTY or NULL, so a non-null pointer alone does not prove that
// there is a value.
bool HasValue(const Ze_Variant& v) {
    return v.vt != ZE_VT_EMPTY && v.vt != ZE_VT_NULL;
}

// Integer sums wrap like the 32-bit values they add.
int WrappingAdd(int a, int b) {
    // Signed overflow is undefined in C++, so the addition is done on unsigned values, where it is
    // modular: 2147483647 + 1 gives -2147483648.
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Sums present cells; an INTEGER first cell (at row first) makes it an
// integer sum, anything else a double sum.
class Summer {
public:
    void Add(int row, int first, const Ze_Variant& cell) {
        // The walks pass on present cells only, so if the row at first has no cell, this never
        // matches and the whole sum stays double. The choice is made before anything is added, and
        // later cells are then converted to the chosen kind.
        if (row == first && cell.vt == ZE_VT_INTEGER)
            m_integer = true;
        if (m_integer)
            m_intSum = WrappingAdd(m_intSum, cell.ToInteger());
        else
            m_doubleSum += cell.ToDouble();
    }
    void Result(Ze_Variant& out) const {
        // With no cell added, the result is the double 0.0, not an empty variant.
        if (m_integer)
            out = m_intSum;
        else
            out = m_doubleSum;
    }

private:
    bool m_integer = false;
    int m_intSum = 0;
    double m_doubleSum = 0.0;
};

// Keeps out while it holds a value that wins over the cell by op.
void KeepExtreme(Ze_Variant& out, const Ze_Variant& cell, short op) {
    // On a tie out stays. With ZE_OP_GE, an out of 7 against a cell of 9 fails 7 >= 9, so 9
    // replaces it. The first cell is taken without a comparison when out has no value yet.
    if (!HasValue(out) || !Var_Cmp(out, cell, op))
        out = cell;
}

}  // namespace

template <class Walk>
void Ze_Dataset::WalkVisibleCells(int col, int from, int to, Walk walk) const {
    // The upper bound is capped here and the lower one raised to 0 in the loop, so callers may
    // pass ranges that reach past either end.
    const int count = GetRowCount();
    if (to > count)
        to = count;
    for (int row = from < 0 ? 0 : from; row < to; ++row) {
        // Visible row numbers are mapped to physical ones before the cell is fetched, and a
        // negative result means there is no data row to read.
        const int p = DataRowOf(row);
        if (p < 0)
            continue;
        // The callback gets the visible row, not p, because GetSum compares it with its own from,
        // which is a visible row too.
        if (const Ze_Variant* cell = GetColumnNF(p, col))
            walk(row, *cell);
    }
}

template <class Walk>
void Ze_Dataset::WalkPhysicalCells(int col, int from, int to, Walk walk) const {
    // Bounds come from m_records and no filter mapping takes place, so the callback receives the
    // physical row number.
    const int count = m_records.Count();
    if (to > count)
        to = count;
    for (int p = from < 0 ? 0 : from; p < to; ++p)
        if (const Ze_Variant* cell = GetColumnNF(p, col))
            walk(p, *cell);
}

int Ze_Dataset::GetCount(int from, int to) const {
    // Without a filter the range is taken as given and not capped: GetCount(2, 10) is 8 whatever
    // the row count. GetSum and GetAvg therefore cap the upper bound before they call this.
    if (m_filterState == 0)
        return to > from ? to - from : 0;
    if (to > m_index.Count())
        to = m_index.Count();
    int count = 0;
    // Only index entries whose bits from kLevelShift upwards are all zero count as rows; the
    // others take a place in the visible range but add nothing.
    for (int row = from < 0 ? 0 : from; row < to; ++row)
        if ((m_index.GetItem(row) >> kLevelShift) == 0)
            ++count;
    return count;
}

void Ze_Dataset::GetSum(int col, int from, int to, Ze_Variant& out) const {
    const int n = GetNormalCount();
    // Indexes from n upwards address the constants: with 3 normal columns, col 4 reads constant 1.
    // A constant counts once per counted row, so 2.5 over 4 rows gives 10.0, and this branch
    // yields a double even for an integer constant.
    if (col >= n || col < 0) {
        const Ze_Variant* constant = col < 0 ? nullptr : GetConstColumn(col - n);
        const int end = to < GetRowCount() ? to : GetRowCount();
        if (constant != nullptr && HasValue(*constant) && end > from)
            out = GetCount(from, end) * constant->ToDouble();
        else
            out = 0.0;
        return;
    }
    Summer sum;
    WalkVisibleCells(col, from, to, [&](int row, const Ze_Variant& cell) { sum.Add(row, from, cell); });
    sum.Result(out);
}

// A value already in out competes with the cells, and out is left as it was when the range has no
// cell. Pass an empty variant to get the maximum of the range alone.
void Ze_Dataset::GetMax(int col, int from, int to, Ze_Variant& out) const {
    WalkVisibleCells(col, from, to, [&](int, const Ze_Variant& cell) { KeepExtreme(out, cell, ZE_OP_GE); });
}

// Works as GetMax does, including the part played by a value already in out, but keeps out while
// it is less than or equal to the cell.
void Ze_Dataset::GetMin(int col, int from, int to, Ze_Variant& out) const {
    WalkVisibleCells(col, from, to, [&](int, const Ze_Variant& cell) { KeepExtreme(out, cell, ZE_OP_LE); });
}

double Ze_Dataset::GetAvg(int col, int from, int to) const {
    if (to > GetRowCount())
        to = GetRowCount();
    // The divisor is the number of counted rows, not of present cells, so a missing cell lowers
    // the average: 10, 20 and a missing one give 30 / 3 = 10.
    const int count = GetCount(from, to);
    if (count == 0)
        return 0.0;
    Ze_Variant sum;
    GetSum(col, from, to, sum);
    // Converting first keeps the fraction of an integer sum: 7 over 2 rows gives 3.5.
    return sum.ToDouble() / count;
}

void Ze_Dataset::GetSumNF(int col, int from, int to, Ze_Variant& out) const {
    const int n = GetNormalCount();
    if (col >= n || col < 0) {
        const Ze_Variant* constant = col < 0 ? nullptr : GetConstColumn(col - n);
        const int end = to < m_records.Count() ? to : m_records.Count();
        // Each physical row in the range counts here, so the plain difference replaces the
        // GetCount call that GetSum needs.
        if (constant != nullptr && HasValue(*constant) && end > from)
            out = (end - from) * constant->ToDouble();
        else
            out = 0.0;
        return;
    }
    Summer sum;
    WalkPhysicalCells(col, from, to, [&](int p, const Ze_Variant& cell) { sum.Add(p, from, cell); });
    sum.Result(out);
}

void Ze_Dataset::GetMaxNF(int col, int from, int to, Ze_Variant& out) const {
    WalkPhysicalCells(col, from, to, [&](int, const Ze_Variant& cell) { KeepExtreme(out, cell, ZE_OP_GE); });
}

void Ze_Dataset::GetMinNF(int col, int from, int to, Ze_Variant& out) const {
    WalkPhysicalCells(col, from, to, [&](int, const Ze_Variant& cell) { KeepExtreme(out, cell, ZE_OP_LE); });
}

double Ze_Dataset::GetAvgNF(int col, int from, int to) const {
    // The cap must come before the subtraction, since the difference is also the divisor: with 5
    // records, the range 2 to 100 divides by 3.
    if (to > m_records.Count())
        to = m_records.Count();
    if (to - from <= 0)
        return 0.0;
    Ze_Variant sum;
    GetSumNF(col, from, to, sum);
    return sum.ToDouble() / (to - from);
}

// ---- by id

void Ze_Dataset::GetSum(const char16_t* id, int from, int to, Ze_Variant& out) const {
    // If GetColIndex yields a negative index, the overload by index sets out to 0.0.
    GetSum(GetColIndex(id), from, to, out);
}
void Ze_Dataset::GetMax(const char16_t* id, int from, int to, Ze_Variant& out) const {
    GetMax(GetColIndex(id), from, to, out);
}
void Ze_Dataset::GetMin(const char16_t* id, int from, int to, Ze_Variant& out) const {
    GetMin(GetColIndex(id), from, to, out);
}
double Ze_Dataset::GetAvg(const char16_t* id, int from, int to) const {
    return GetAvg(GetColIndex(id), from, to);
}
void Ze_Dataset::GetSumNF(const char16_t* id, int from, int to, Ze_Variant& out) const {
    GetSumNF(GetColIndex(id), from, to, out);
}
void Ze_Dataset::GetMaxNF(const char16_t* id, int from, int to, Ze_Variant& out) const {
    GetMaxNF(GetColIndex(id), from, to, out);
}
void Ze_Dataset::GetMinNF(const char16_t* id, int from, int to, Ze_Variant& out) const {
    GetMinNF(GetColIndex(id), from, to, out);
}
double Ze_Dataset::GetAvgNF(const char16_t* id, int from, int to) const {
    return GetAvgNF(GetColIndex(id), from, to);
}
