// Dataset construction, identity, code page and the element handler of
// dataset lists.
#include <new>

#include "ze_codepage.h"
#include "ze_dataset.h"
#include "ze_text.h"

namespace {

// Creates, copies, empties and destroys datasets, and gives dataset lists the handler that manages
// their elements. The handler's hooks work on raw memory supplied by the list: elements are built
// in place, filled through AssignNF and ended through FreeWithMemory. Constructors that take a
// code page pass it through EffectiveCodePage, so m_codePage starts with a resolved value.
constexpr int kDatasetsPerChunk = 32;
constexpr unsigned kUtf16CodePage = 1200;
constexpr unsigned kUtf8CodePage = 65001;

// 0 becomes the locale's page and 1200 becomes 65001; another value, such as 1252, passes
// unchanged.
unsigned EffectiveCodePage(unsigned codePage) {
    if (codePage == 0)
        return ZeGetLocaleCP();
    return codePage == kUtf16CodePage ? kUtf8CodePage : codePage;
}

}  // namespace

Ze_DatasetHandler Ze_Dataset::_ZeDatasetHandler;
const Ze_Dataset Ze_Dataset::_ZeNullDataset;

// ---- handler

Ze_DatasetHandler::Ze_DatasetHandler()
    : Ze_ListObjHandler("Ze_Dataset", static_cast<int>(sizeof(Ze_Dataset)), kDatasetsPerChunk) {}

void* Ze_DatasetHandler::_InitItem(void* memory) {
    return new (memory) Ze_Dataset();
}

void Ze_DatasetHandler::_FreeItem(void* element) {
    Ze_Dataset::FreeWithMemory(static_cast<Ze_Dataset*>(element));
}

void Ze_DatasetHandler::_AssignItem(void* dst, const void* src) {
    if (dst != nullptr && src != nullptr)
        static_cast<Ze_Dataset*>(dst)->AssignNF(static_cast<const Ze_Dataset*>(src));
}

// The key is a whole dataset too, of which only the id counts.
int Ze_DatasetHandler::_CompareItem(const void* element, const void* key) {
    return ze_stricmpW(static_cast<const Ze_Dataset*>(element)->GetId(), static_cast<const Ze_Dataset*>(key)->GetId());
}

// ---- construction

Ze_Dataset::Ze_Dataset() : m_codePage(ZeGetLocaleCP()) {}

Ze_Dataset::Ze_Dataset(unsigned codePage, int sortedColumns)
    : m_codePage(EffectiveCodePage(codePage)), m_columns(sortedColumns) {}

Ze_Dataset::Ze_Dataset(const Ze_WString& id, unsigned codePage) : m_id(id), m_codePage(EffectiveCodePage(codePage)) {}

Ze_Dataset::Ze_Dataset(const char16_t* id, unsigned codePage) : m_id(id), m_codePage(EffectiveCodePage(codePage)) {}

// m_watcher and m_rowsChangeDepth are left out on purpose of the list below: a copy must not
// report to the source's watcher or inherit a change in progress.
Ze_Dataset::Ze_Dataset(const Ze_Dataset& other)
    : m_id(other.m_id),
      m_codePage(other.m_codePage),
      m_constColumns(other.m_constColumns),
      m_columns(other.m_columns),
      m_records(other.m_records),
      m_orgBuffer(other.m_orgBuffer),
      m_insertCount(other.m_insertCount),
      m_filterState(other.m_filterState),
      m_index(other.m_index),
      m_tracking(other.m_tracking),
      m_groupColumns(other.m_groupColumns),
      m_groupStr(other.m_groupStr) {}

Ze_Dataset& Ze_Dataset::operator=(const Ze_Dataset& other) {
    Assign(&other);
    return *this;
}

Ze_Dataset::~Ze_Dataset() = default;

void Ze_Dataset::InitWithMemory(Ze_Dataset* p) {
    if (p != nullptr)
        new (p) Ze_Dataset();
}

// Runs the destructor only; the memory stays with whoever supplied it.
void Ze_Dataset::FreeWithMemory(Ze_Dataset* p) {
    if (p != nullptr)
        p->~Ze_Dataset();
}

// ---- identity and settings

void Ze_Dataset::SetCurrentCodePage(unsigned codePage) {
    if (codePage == 0 || codePage == m_codePage)
        return;
    // Changing the page empties the dataset, columns included, whereas 0 or the current page
    // leaves it untouched.
    ClearAll();
    m_codePage = codePage;
}

int Ze_Dataset::Change2CodePage(unsigned /*codePage*/) {
    return 1;
}

int Ze_Dataset::SetUpdate(int on) {
    const int previous = m_tracking;
    m_tracking = on;
    return previous;
}

void Ze_Dataset::ClearAll() {
    // Must precede the first modification: its constructor tells the watcher before the rows
    // change, its destructor afterwards.
    const RowsChange change(*this);
    LayoutChanged();
    m_records.Clear();
    m_columns.Clear();
    m_constColumns.Clear();
    m_orgBuffer.Clear();
    m_index.Clear();
    // These entries hold positions in m_columns, which has just been emptied.
    m_groupColumns.Clear();
    m_insertCount = 0;
    m_filterState = 0;
}
