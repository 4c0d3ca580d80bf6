// Ze_Dataset: the table that transactions carry and that forms, grids and
// scripts read and edit. Constant columns, normal columns, rows of cells,
// the record of what changed since loading (inserted, updated and deleted
// rows with their original values), and an index that filters, sorts and
// groups the rows for display.
//
// Columns share one index space: normal columns 0..n-1 in column list order,
// then constant columns n..n+c-1. Rows are addressed either physically (an
// index into the records; the NF methods) or visibly: while the index is
// active (filter state non-zero) visible row r is index entry r, which is
// either a data row (its physical row) or a group row (a footer that sums
// up the rows above it and has no record of its own).
#pragma once

#include <cstdint>

#include "ze_buffer.h"
#include "ze_colinfo.h"
#include "ze_rawlist.h"
#include "ze_record.h"
#include "ze_string.h"
#include "ze_variable.h"
#include "ze_variant.h"

class Ze_DOMElement;
class Ze_NamedStrList;
class Ze_Dataset;
class Ze_DatasetList;
class Ze_DatasetXmlReader;

// Told before the rows or columns of a dataset are inserted, deleted,
// moved, hidden or replaced, while every record still stands where it
// stood: the last chance to write into a record by its row; told again
// when that change is over. Told too before the dataset is read whole (a
// transaction's input, its XML, a copy), so that what is read holds every
// pending write.
class Ze_DatasetWatcher {
public:
    virtual void BeforeRowsChange(Ze_Dataset& dataset) = 0;
    virtual void AfterRowsChange(Ze_Dataset&) {}
    virtual void BeforeRowsRead(Ze_Dataset&) {}

protected:
    Ze_DatasetWatcher() = default;
    Ze_DatasetWatcher(const Ze_DatasetWatcher&) = default;
    Ze_DatasetWatcher& operator=(const Ze_DatasetWatcher&) = default;
    // Watchers are never deleted through this interface.
    ~Ze_DatasetWatcher() = default;
};

class Ze_DatasetHandler : public Ze_ListObjHandler {
public:
    Ze_DatasetHandler();
    void* _InitItem(void* memory) override;
    void _FreeItem(void* element) override;
    // AssignNF, when both are given.
    void _AssignItem(void* dst, const void* src) override;
    // Ids ignoring ASCII case; the key is a Ze_Dataset.
    int _CompareItem(const void* element, const void* key) override;
};

// Write modes of the dataset forms (Save, SaveDataXml and the message
// streams of ze_stream.h).
inline constexpr int ZE_DS_WRITE_PLAIN = 0;    // every row as a normal row
inline constexpr int ZE_DS_WRITE_STATES = 1;   // rows with their states, then the deleted rows
inline constexpr int ZE_DS_WRITE_CHANGES = 2;  // only inserted, updated and deleted rows
// LoadDataXml: keep the rows already held, or empty the dataset first.
inline constexpr int ZE_DS_LOAD_KEEP = 0;
inline constexpr int ZE_DS_LOAD_CLEAR = 1;
// Append: columns of the other dataset matched by position or by id.
inline constexpr int ZE_DS_APPEND_BY_POSITION = 0;
inline constexpr int ZE_DS_APPEND_BY_NAME = 1;
// Merge of a list: each column id prefixed with its dataset's id and "_",
// or kept as it is.
inline constexpr int ZE_DS_MERGE_PREFIXED_IDS = 0;
inline constexpr int ZE_DS_MERGE_PLAIN_IDS = 1;

class Ze_Dataset {
public:
    // Group rows carry their level in bits 24-31 of their index entry.
    static constexpr int kLevelShift = 24;
    static constexpr int kRowMask = 0xFFFFFF;
    // Deepest grouping: levels 1..kMaxGroupLevels.
    static constexpr int kMaxGroupLevels = 31;
    // Keys of one sort text.
    static constexpr int kMaxSortKeys = 64;

    // ---- construction and identity (dataset_core.cpp)
    Ze_Dataset();
    // codePage 0: the process code page; 1200 is kept as 65001.
    Ze_Dataset(unsigned codePage, int sortedColumns);
    Ze_Dataset(const Ze_WString& id, unsigned codePage);
    Ze_Dataset(const char16_t* id, unsigned codePage);
    Ze_Dataset(const Ze_Dataset& other);
    Ze_Dataset& operator=(const Ze_Dataset& other);
    ~Ze_Dataset();

    static void InitWithMemory(Ze_Dataset* p);
    static void FreeWithMemory(Ze_Dataset* p);

    const Ze_WString& GetId() const noexcept { return m_id; }
    void SetId(const Ze_WString& id) { m_id = id; }
    void SetId(const char16_t* id, int len) { m_id.Set(id, len); }
    // 8-bit text of the process code page.
    void SetId(const char* id, int len) { m_id.Set(id, len, 0); }
    unsigned GetCurrentCodePage() const noexcept { return m_codePage; }
    // 0 does nothing; another code page empties the dataset (ClearAll).
    void SetCurrentCodePage(unsigned codePage);
    // Texts are held as UTF-16: nothing to convert. Returns 1.
    int Change2CodePage(unsigned codePage);
    // Change tracking; returns the previous setting.
    int SetUpdate(int on);
    int GetUpdate() const noexcept { return m_tracking; }

    // ---- columns (dataset_columns.cpp)
    int GetColCount() const { return GetNormalCount() + GetConstCount(); }
    int GetNormalCount() const { return m_columns.Count(); }
    int GetConstCount() const { return m_constColumns.Count(); }
    // Global index of a normal or constant column; -1 for null or absent.
    int GetColIndex(const char16_t* id) const;
    // Ze_WString::_ZeNullString out of range.
    const Ze_WString& GetColID(int col) const;
    const Ze_ColInfo* GetColInfo(int col) const { return m_columns.GetItem(col); }
    // Writable: the id may change, so the layout counts as changed.
    Ze_ColInfo* GetSafeColInfo(int col) {
        LayoutChanged();
        return m_columns.GetSafeItem(col);
    }
    const Ze_ColList& GetColList() const noexcept { return m_columns; }
    // The new column's index; -1 when the id is empty or already names a
    // normal or constant column, or the column cannot be added.
    int AddColumn(const Ze_WString& id, short type, short size, short summ);
    int AddColumn(const char16_t* id, short type, short size, short summ);
    // A copy of column whose original index becomes the normal count.
    int AddColumn(const Ze_ColInfo* column);
    // AddColumn for each column of list; returns GetColCount().
    int AppendColList(const Ze_ColList* list);

    // Constant columns: the constant index, or -1.
    int AddConstColumn(const Ze_WString& id, const Ze_Variant& value);
    int AddConstColumn(const Ze_WString& id, const Ze_Variant* value);
    int AddConstColumn(const char16_t* id, const Ze_Variant& value);
    int AddConstColumn(const char16_t* id, const Ze_Variant* value);
    int AddConstStr(const Ze_WString& id, const Ze_WString& text);
    int AddConstStr(const Ze_WString& id, const char16_t* text, int len);
    int AddConstStr(const char16_t* id, const Ze_WString& text);
    int AddConstStr(const char16_t* id, const char16_t* text, int len);
    // The value, or null.
    const Ze_Variant* GetConstColumn(const char16_t* id) const;
    const Ze_Variant* GetConstColumn(int constIndex) const;
    // 1, or 0 when the key names no constant; a null value empties it.
    int SetConstColumn(const char16_t* id, const Ze_Variant* value);
    int SetConstColumn(int constIndex, const Ze_Variant* value);
    int SetConstColumn(const char16_t* id, int value);
    int SetConstColumn(int constIndex, int value);
    int SetConstColumn(const char16_t* id, double value);
    int SetConstColumn(int constIndex, double value);
    int SetConstColumn(const char16_t* id, const Ze_WString& text);
    int SetConstColumn(int constIndex, const Ze_WString& text);
    int SetConstColumn(const char16_t* id, const char16_t* text, int len);
    int SetConstColumn(int constIndex, const char16_t* text, int len);
    const Ze_VariableList& GetConstList() const noexcept { return m_constColumns; }

    // ---- layout
    // Moves with every change that may alter which column an index names:
    // a normal or constant column added, a column handed out writable, the
    // columns emptied or replaced (ClearAll, which copies, loads and
    // assignments start with). A reader that found a column by name may use
    // its index again while the value is unchanged. Each dataset starts from
    // a value of its own, so that one built where another lived does not
    // repeat that one's values.
    std::uint64_t GetLayoutSerial() const noexcept { return m_layoutSerial; }

    // ---- record identity and the change watcher (dataset_record_ids.cpp)
    // A number that stays with the record of a visible data row through
    // sorts, filters, inserts, deletes and moves of other rows, and that no
    // other record of the process is given; 0 for a group row or a miss.
    // Given on first request.
    std::uint64_t GetRecordId(int row);
    // The visible row of the record with that number; -1 when it is hidden,
    // deleted or replaced, or id is 0.
    int FindRecordRow(std::uint64_t id) const;
    // A visible row known by identity rather than by index: a data row by
    // its record; a group row by the record of the data row it stands
    // behind and its level (the footers behind one row differ by level).
    struct RowPlace {
        std::uint64_t record = 0;
        int level = 0;
    };
    RowPlace GetRowPlace(int row);
    // The visible row of that place; -1 when its record is gone or no group
    // row of that level stands behind it any more.
    int FindRowPlace(const RowPlace& place) const;
    // The one watcher told before each change of the rows (null: none).
    // Copies and assignments keep their own watcher.
    void SetWatcher(Ze_DatasetWatcher* watcher) noexcept { m_watcher = watcher; }
    Ze_DatasetWatcher* GetWatcher() const noexcept { return m_watcher; }
    // Whether a change of the rows is under way.
    bool IsChanging() const noexcept { return m_rowsChangeDepth > 0; }
    // The visible row of the record with that number, looked for where it
    // stood (row) first; -1 when it is gone.
    int FollowRecord(std::uint64_t id, int row) const;
    // The before-change notice alone, for a change about to be made
    // through calls that each tell of their own part.
    void NoticeChange() { const RowsChange change(*this); }
    // Tells the watcher that the dataset is about to be read whole; nothing
    // inside a change.
    void NoticeRead();
    // One change of the rows or columns for its lifetime: the watcher is
    // told when the outermost one begins and when it ends, so a change made
    // of others is told once.
    class RowsChange {
    public:
        explicit RowsChange(Ze_Dataset& dataset);
        ~RowsChange();
        RowsChange(const RowsChange&) = delete;
        RowsChange& operator=(const RowsChange&) = delete;

    private:
        Ze_Dataset& m_dataset;
    };

    // ---- rows and row states (dataset_rows.cpp)
    int GetRowCount() const;
    int GetRowCountNF() const { return m_records.Count(); }
    // The new row's visible index, or -1.
    int InsertRow(int row, int markInserted);
    int AppendRow(int markInserted);
    // 0, or -1 when the row addresses nothing.
    int DeleteRow(int row);
    // Number of rows deleted.
    int DeleteSelected();
    void DeleteAll();
    // Empties rows, columns, constants, original buffer, index and groups.
    void ClearAll();
    // Reverses the physical order; returns the record count.
    int ReverseRow();

    // 16 for a group row, 0 out of range.
    int GetRowType(int row) const;
    int GetRowTypeNF(int physicalRow) const;
    // 1, or 0 for a group row or out of range.
    int SetRowType(int row, int type);
    int SetRowTypeNF(int physicalRow, int type);
    // The type byte of the record the row's index entry points to.
    int GetType(int row) const;
    void SetType(int row, int type);
    int GetSelect(int row) const;
    // Changes the select flag only; group rows are ignored.
    void SetSelect(int row, int on);
    // Clears every select flag; returns how many were set.
    int ClearSelect();
    int GetOrgIdx(int row) const;
    int GetOrgIdxNF(int physicalRow) const;

    // ---- change tracking (dataset_changes.cpp)
    int GetOrgBuffCount() const { return m_orgBuffer.Count(); }
    int GetOrgBuffType(int orgIndex) const;
    int GetDelRowCount() const;
    // Position in the original buffer of the n-th deleted row, or -1.
    int GetDelRowIdx(int n) const;
    int GetUpdateRowCount() const;
    int IsUpdated() const { return m_insertCount > 0 || m_orgBuffer.Count() > 0 ? 1 : 0; }
    // The tracked write of one cell; 1 or 0.
    int UpdateColumn(int physicalRow, int col, const Ze_Variant* value);
    // The same, sharing a pooled value of a variant list; 1 or 0.
    int UpdateColumnLink(int physicalRow, int col, const Ze_Variant* value);
    // Undoes every tracked change.
    void Reset();
    // Accepts every change.
    void ApplyChange();

    // ---- filter and sort (dataset_filter.cpp, dataset_sort.cpp)
    int GetFilterStat() const noexcept { return m_filterState; }
    void SetFilterStat(int state) noexcept { m_filterState = state; }
    // Physical row of a visible row (a group row: its group's first row).
    int GetRowIndex(int row) const;
    // Visible position of a physical row; -1 when hidden or absent.
    int GetRowIdxNF(int physicalRow) const;
    // Group level of a visible row (255 out of range); 0 without index.
    int GetRowLevel(int row) const;
    // Hides one visible row; 0.
    int Filter(int row);
    // "id=text": hides the rows whose cell of that column reads text. 0, or
    // -1 when the id names no column.
    int Filter(const char16_t* spec);
    int UnFilter();
    // "id[:A|:D],..." ; 0, or -1 for a text without keys.
    int Sort(const char16_t* spec, int ascending);

    // ---- grouping and summaries (dataset_group.cpp, dataset_summary.cpp)
    const Ze_WString& GetGroupStr() const noexcept { return m_groupStr; }
    int SetGroupStr(const Ze_WString& groupStr);
    void ParseGroup();
    // 1 when group rows were added or removed.
    int RecalcGroup();
    int ClearGroup();
    int IsGroupCol(int level, int col) const;
    int GetCount(int from, int to) const;
    void GetSum(int col, int from, int to, Ze_Variant& out) const;
    void GetMax(int col, int from, int to, Ze_Variant& out) const;
    void GetMin(int col, int from, int to, Ze_Variant& out) const;
    double GetAvg(int col, int from, int to) const;
    void GetSum(const char16_t* id, int from, int to, Ze_Variant& out) const;
    void GetMax(const char16_t* id, int from, int to, Ze_Variant& out) const;
    void GetMin(const char16_t* id, int from, int to, Ze_Variant& out) const;
    double GetAvg(const char16_t* id, int from, int to) const;
    void GetSumNF(int col, int from, int to, Ze_Variant& out) const;
    void GetMaxNF(int col, int from, int to, Ze_Variant& out) const;
    void GetMinNF(int col, int from, int to, Ze_Variant& out) const;
    double GetAvgNF(int col, int from, int to) const;
    void GetSumNF(const char16_t* id, int from, int to, Ze_Variant& out) const;
    void GetMaxNF(const char16_t* id, int from, int to, Ze_Variant& out) const;
    void GetMinNF(const char16_t* id, int from, int to, Ze_Variant& out) const;
    double GetAvgNF(const char16_t* id, int from, int to) const;

    // ---- cell access (dataset_cells.cpp, dataset_cell_write.cpp)
    // The record of a visible data row, else Ze_Record::_ZeNullRecord.
    const Ze_Record& operator[](int row) const;
    const Ze_Variant* GetColumn(int row, int col) const;
    const Ze_Variant* GetColumn(int row, const char16_t* id) const;
    const Ze_Variant& GetColumnNN(int row, int col) const;
    const Ze_Variant& GetColumnNN(int row, const char16_t* id) const;
    // out takes a copy (a group row's summary value); a miss leaves it.
    void GetColumn(int row, int col, Ze_Variant& out) const;
    void GetColumn(int row, const char16_t* id, Ze_Variant& out) const;
    const Ze_Variant* GetColumnNF(int physicalRow, int col) const;
    const Ze_Variant* GetColumnNF(int physicalRow, const char16_t* id) const;
    const Ze_Variant& GetColumnNFNN(int physicalRow, int col) const;
    const Ze_Variant& GetColumnNFNN(int physicalRow, const char16_t* id) const;

    const Ze_Variant* GetOrgColumn(int row, int col) const;
    const Ze_Variant* GetOrgColumn(int row, const char16_t* id) const;
    const Ze_Variant& GetOrgColumnNN(int row, int col) const;
    const Ze_Variant& GetOrgColumnNN(int row, const char16_t* id) const;
    const Ze_Variant* GetOrgColumnNF(int physicalRow, int col) const;
    const Ze_Variant* GetOrgColumnNF(int physicalRow, const char16_t* id) const;
    const Ze_Variant& GetOrgColumnNFNN(int physicalRow, int col) const;
    const Ze_Variant& GetOrgColumnNFNN(int physicalRow, const char16_t* id) const;
    const Ze_Variant* GetOrgBuffColumn(int orgIndex, int col) const;
    const Ze_Variant* GetOrgBuffColumn(int orgIndex, const char16_t* id) const;
    const Ze_Variant& GetOrgBuffColumnNN(int orgIndex, int col) const;
    const Ze_Variant& GetOrgBuffColumnNN(int orgIndex, const char16_t* id) const;
    const Ze_Variant* GetDelColumn(int n, int col) const;
    const Ze_Variant* GetDelColumn(int n, const char16_t* id) const;
    const Ze_Variant& GetDelColumnNN(int n, int col) const;
    const Ze_Variant& GetDelColumnNN(int n, const char16_t* id) const;

    // GetColumnNN(row, col) and GetOrgBuffColumnNN(orgIndex, col), read
    // inline for a normal column of a row of an unfiltered dataset (the
    // per-row reads of expressions), through those for everything else.
    const Ze_Variant& CellNN(int row, int col) const {
        if (m_filterState == 0 && row >= 0 && row < m_records.Count() && col >= 0 && col < m_columns.Count())
            return RecordCellNN(m_records, row, col);
        return GetColumnNN(row, col);
    }
    const Ze_Variant& OrgBuffCellNN(int orgIndex, int col) const {
        if (orgIndex >= 0 && orgIndex < m_orgBuffer.Count() && col >= 0 && col < m_columns.Count())
            return RecordCellNN(m_orgBuffer, orgIndex, col);
        return GetOrgBuffColumnNN(orgIndex, col);
    }

    // Writers: 1, or 0 when the row or column addresses nothing.
    int SetColumn(int row, int col, const Ze_Variant* value);
    int SetColumn(int row, int col, int value);
    int SetColumn(int row, int col, double value);
    int SetColumn(int row, int col, const Ze_WString& text);
    int SetColumn(int row, int col, const char16_t* text, int len);
    int SetColumn(int row, const char16_t* id, const Ze_Variant* value);
    int SetColumn(int row, const char16_t* id, int value);
    int SetColumn(int row, const char16_t* id, double value);
    int SetColumn(int row, const char16_t* id, const Ze_WString& text);
    int SetColumn(int row, const char16_t* id, const char16_t* text, int len);
    int SetColumnNF(int physicalRow, int col, const Ze_Variant* value);
    int SetColumnNF(int physicalRow, int col, int value);
    int SetColumnNF(int physicalRow, int col, double value);
    int SetColumnNF(int physicalRow, int col, const Ze_WString& text);
    int SetColumnNF(int physicalRow, int col, const char16_t* text, int len);
    int SetColumnNF(int physicalRow, const char16_t* id, const Ze_Variant* value);
    int SetColumnNF(int physicalRow, const char16_t* id, int value);
    int SetColumnNF(int physicalRow, const char16_t* id, double value);
    int SetColumnNF(int physicalRow, const char16_t* id, const Ze_WString& text);
    int SetColumnNF(int physicalRow, const char16_t* id, const char16_t* text, int len);
    int SetColumnLink(int row, int col, const Ze_Variant* value);
    int SetColumnLink(int row, const char16_t* id, const Ze_Variant* value);
    int SetColumnLinkNF(int physicalRow, int col, const Ze_Variant* value);
    int SetColumnLinkNF(int physicalRow, const char16_t* id, const Ze_Variant* value);

    // Lookups (dataset_lookup.cpp): a visible data row, or -1.
    int LookupDataRow(const Ze_WString& colId, const Ze_WString& text) const;
    int LookupDataRowAs(const Ze_WString& colId, const Ze_WString& prefix) const;
    // The result cell of the first physical record whose key cell reads key.
    const Ze_Variant* LookupDataText(const Ze_WString& keyColId, const Ze_WString& key,
                                     const Ze_WString& resultColId) const;

    // ---- copy, append and merge (dataset_copy.cpp); visible row counts
    int Assign(const Ze_Dataset* other);
    int AssignNF(const Ze_Dataset* other);
    int Copy(const Ze_Dataset* other, unsigned unused = 0);
    int Append(const Ze_Dataset* other, int byName, int unused = 0);
    int AppendData(const Ze_DatasetList* list);
    int Merge(const Ze_Dataset* other);
    int Merge(const Ze_DatasetList* list, int mode);

    // ---- binary form (dataset_binary.cpp)
    // Appends the whole form; the new length, or -1 (out unchanged) when a
    // count, an original index or a text does not fit the form.
    int Save(Ze_Buffer& out, int mode) const;
    // ClearAll, then a whole dataset at pos; the position after it, or a
    // negative result with the dataset empty.
    int Load(const Ze_Buffer& in, int pos);
    // One row block into the existing rows; more: its count (0 at the end).
    int LoadNext(const Ze_Buffer& in, int pos, int& more);
    // One block of the records from..from+count-1 (count < 0: to the end).
    int SaveNext(Ze_Buffer& out, int from, int count) const;

    // ---- XML form (dataset_xml_save.cpp, dataset_xml_load.cpp)
    // Record count (plus original entries in modes 1 and 2), or negative.
    int SaveDataXml(Ze_DOMElement& parent, int withDeclaration, int mode) const;
    // The text in codePage (0: the process code page) appended to out,
    // with a declaration naming that code page; out's length, or -1.
    int SaveDataXml(Ze_Buffer& out, int pretty, int withDeclaration, int mode, unsigned codePage) const;
    // Visible row count, or -1.
    int LoadDataXml(const Ze_DOMElement& element, int clear);
    int LoadDataXml(const char16_t* text, int len, int clear);
    int LoadDataXml(const Ze_Buffer& in, int clear);
    // 2 insert, 4 update, 8 delete from the "type" attribute, else 1.
    static int GetXmlTypeValue(const Ze_NamedStrList& attributes);

    static Ze_DatasetHandler _ZeDatasetHandler;
    static const Ze_Dataset _ZeNullDataset;

protected:
    // Binary pieces.
    int SaveHead(Ze_Buffer& out) const;
    int SaveData(Ze_Buffer& out, int mode) const;
    int SaveDeleteData(Ze_Buffer& out) const;
    int LoadHead(const Ze_Buffer& in, int pos);
    int LoadData(const Ze_Buffer& in, int pos, int& more);
    // XML pieces.
    int SaveXmlHead(Ze_DOMElement& parent, int withDeclaration, unsigned declaredCodePage) const;
    int SaveXmlData(Ze_DOMElement& datasetElement, int mode) const;
    int SaveXmlDeleteData(Ze_DOMElement& datasetElement) const;

    // The sort's record comparison over physical rows p and q.
    int _CompareRecord(const int* cols, int keyCount, int p, int q, const int* dirs) const;

private:
    // The streaming XML reader builds rows and originals in place.
    friend class Ze_DatasetXmlReader;

    // Cell col of record i of records; an absent record or cell reads empty.
    static const Ze_Variant& RecordCellNN(const Ze_RecList& records, int i, int col) {
        const auto* record = static_cast<const Ze_Record*>(records.Ze_ObjList::GetItem(i));
        const void* cell = record != nullptr ? record->Ze_ObjList::GetItem(col) : nullptr;
        return cell != nullptr ? *static_cast<const Ze_Variant*>(cell) : Ze_Variant::_ZeNullVariant;
    }
    // A value no dataset at this address has had before.
    static std::uint64_t FirstLayoutSerial();
    // A change of the columns is told as a change of the rows is: an open
    // edit is written before its column may move.
    void LayoutChanged() {
        NoticeChange();
        ++m_layoutSerial;
    }

    // Index entry of a visible row; -1 out of range.
    int IndexEntry(int row) const;
    // Physical row of a visible data row; -1 for a group row or a miss.
    int DataRowOf(int row) const;
    // Value of a group row for a column (pointer and copy forms).
    const Ze_Variant* GroupCell(int row, int col) const;
    void GroupValue(int row, int col, Ze_Variant& out) const;
    // Index upkeep when a visible entry at position pos is removed or
    // inserted: later group rows keep covering their rows.
    void RemoveIndexEntry(int pos);
    void ShiftGroupStarts(int pos, int delta);
    // Index entries at or past a physical row move by delta.
    void ShiftDataEntries(int physicalRow, int delta, int skipPos);
    // Empties the index and shows every row; regroups.
    void ResetIndexAndRegroup();
    void Regroup();
    // Removes the record at physical row p, recording the deletion.
    int DeletePhysical(int p);
    // Removes orgBuffer entry k; updated records pointing past it follow.
    void RemoveOrgEntry(int k);
    // Before cell col of a tracked, not inserted record at physicalRow takes
    // given: an updated record that returns to its original drops the
    // original and is normal again; any other becomes updated and keeps a
    // copy. The record to write into (it may have moved), or null when the
    // original is missing or cannot be kept.
    Ze_Record* TrackCellChange(Ze_Record* record, int physicalRow, int col, const Ze_Variant& given);
    // Rebuilds the index from the records without the filter flag.
    void RebuildFilteredIndex();
    // Columns of other mapped onto this dataset's normal columns by id.
    void MapColumns(const Ze_Dataset& other, int* map) const;
    // Appends a row sharing other's mapped cells of visible row i.
    void AppendMappedRow(const Ze_Dataset& other, int row, const int* map);
    void AssignLists(const Ze_Dataset& other, bool withIndex);
    int ReadRecordEntry(const Ze_Buffer& in, int pos, Ze_Record& record) const;
    int SaveRecords(Ze_Buffer& out, int mode) const;
    template <class Walk>
    void WalkVisibleCells(int col, int from, int to, Walk walk) const;
    template <class Walk>
    void WalkPhysicalCells(int col, int from, int to, Walk walk) const;

    Ze_WString m_id;
    unsigned m_codePage = 0;
    Ze_VariableList m_constColumns{1};
    Ze_ColList m_columns;
    Ze_RecList m_records;
    Ze_RecList m_orgBuffer;
    int m_insertCount = 0;
    int m_filterState = 0;
    Ze_IntList m_index;
    int m_tracking = 0;
    Ze_IntList m_groupColumns;
    Ze_WString m_groupStr;
    std::uint64_t m_layoutSerial = FirstLayoutSerial();
    Ze_DatasetWatcher* m_watcher = nullptr;
    int m_rowsChangeDepth = 0;
};
