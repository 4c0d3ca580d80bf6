// The column records, their pool and the column list's running sums.
#include "model/grid_col.h"

#include <climits>
#include <new>

namespace {
// Keeps each column's left offset and the list's sums in step by running the columns through Place
// in index order. AddCol stores a copy and places it on top of the current sums, while Recalc
// clears the sums and places the stored columns again. Place depends on the sums left by the
// columns before it, so a column must not be placed twice without a reset.
constexpr int kColsPerChunk = 32;

int ClampToInt(long long value) noexcept {
    return value > INT_MAX ? INT_MAX : (value < INT_MIN ? INT_MIN : static_cast<int>(value));
}
}  // namespace

Ze_GridColHandler Ze_GridCol::_ZeGridColHandler;

Ze_GridColHandler::Ze_GridColHandler()
    : Ze_ListObjHandler("Ze_GridCol", static_cast<int>(sizeof(Ze_GridCol)), kColsPerChunk) {}

void* Ze_GridColHandler::_InitItem(void* memory) {
    return new (memory) Ze_GridCol();
}

void Ze_GridColHandler::_FreeItem(void* element) {
    static_cast<Ze_GridCol*>(element)->~Ze_GridCol();
}

void Ze_GridColHandler::_AssignItem(void* dst, const void* src) {
    *static_cast<Ze_GridCol*>(dst) = *static_cast<const Ze_GridCol*>(src);
}

int Ze_GridColHandler::_CompareItem(const void* element, const void* key) {
    const auto* a = static_cast<const Ze_GridCol*>(element);
    const auto* b = static_cast<const Ze_GridCol*>(key);
    return a->left == b->left ? 0 : (a->left < b->left ? -1 : 1);
}

Ze_GridColList::Ze_GridColList() : Ze_ObjList(&Ze_GridCol::_ZeGridColHandler) {}
Ze_GridColList::Ze_GridColList(const Ze_GridColList& other) = default;
Ze_GridColList& Ze_GridColList::operator=(const Ze_GridColList& other) = default;
Ze_GridColList::~Ze_GridColList() = default;

void Ze_GridColList::ResetSums() noexcept {
    m_totalWidth = 0;
    m_fixedCount = 0;
    m_fixedWidth = 0;
    m_firstScrollCol = 0;
    m_inFixedRun = 1;
}

// Widths 50 (fixed), 30 (normal), 40 (fixed) get offsets 0, 50 and 80, a fixed width of 50 and
// first scrolled column 1. The first column with fix at 0 or below ends the run, so the third
// column loses its fix for good; a later Recalc does not bring it back.
void Ze_GridColList::Place(Ze_GridCol& col, int index) {
    col.left = ClampToInt(m_totalWidth);
    if (m_inFixedRun != 0) {
        if (col.fix > 0) {
            ++m_fixedCount;
            m_fixedWidth = ClampToInt(static_cast<long long>(m_fixedWidth) + col.width);
        } else {
            m_firstScrollCol = index;
            m_inFixedRun = 0;
        }
    } else if (col.fix > 0) {
        col.fix = 0;
    }
    m_totalWidth += col.width;
}

int Ze_GridColList::AddCol(const Ze_GridCol& col) {
    const int index = Add(&col);
    if (index < 0)
        return -1;
    // The offset must go into the stored element, as the caller's column is const.
    Ze_GridCol* stored = GetSafeItem(index);
    if (stored == nullptr)
        return -1;
    Place(*stored, index);
    return index;
}

void Ze_GridColList::Recalc() {
    ResetSums();
    for (int i = 0; i < Count(); ++i) {
        if (Ze_GridCol* col = GetSafeItem(i))
            Place(*col, i);
    }
}

void Ze_GridColList::RemoveAll() {
    Clear();
    ResetSums();
}
