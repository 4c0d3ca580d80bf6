// Dataset rows: Ze_Record (the cells of one row with its row type, flags and
// original index) with its binary form, and the record list Ze_RecList.
#pragma once

#include <cstdint>

#include "ze_buffer.h"
#include "ze_objlist.h"
#include "ze_variant.h"

// Row types (low byte of a record's flags) and flag bits.
enum Ze_RowType : int {
    ZE_ROW_NORMAL = 1,
    ZE_ROW_INSERTED = 2,
    ZE_ROW_UPDATED = 4,
    ZE_ROW_DELETED = 8,
    ZE_ROW_GROUP = 16,  // reported for group rows, which have no record
};
inline constexpr std::uint32_t ZE_ROW_TYPE_MASK = 0xFF;
inline constexpr std::uint32_t ZE_ROW_FILTERED = 0x100;
inline constexpr std::uint32_t ZE_ROW_SELECTED = 0x1000;

class Ze_BufferBatch;

class Ze_RecordHandler : public Ze_ListObjHandler {
public:
    Ze_RecordHandler();
    void* _InitItem(void* memory) override;
    void _FreeItem(void* element) override;
    void _AssignItem(void* dst, const void* src) override;
    // Records are never ordered: 0 for the same record, else -1.
    int _CompareItem(const void* element, const void* key) override;
};

// The cells of a row: cell i belongs to normal column i of its dataset. A
// missing or null cell reads as absent.
class Ze_Record : public Ze_VariantList {
public:
    Ze_Record() noexcept = default;
    // n null cells.
    explicit Ze_Record(int n);
    Ze_Record(const Ze_Record& other) noexcept;
    Ze_Record& operator=(const Ze_Record& other);
    ~Ze_Record() = default;

    // Drops the cells; flags 1, orgIdx -1.
    void Clear();
    // Clear, then other's flags, orgIdx and shared cells; nothing when other
    // is this record.
    void Assign(const Ze_Record* other);

    // Grows the record to i + 1 cells when shorter and stores a copy of v at
    // i (null releases the cell). 0, or -1 for a negative i.
    int SetColumn(int i, const Ze_Variant* v);
    // Writable cell i; the record grows when i lies beyond its end.
    Ze_Variant* GetSafeItem(int i) { return Ze_VariantList::GetSafeItem(i, 1); }

    void SetType(int type) { flags = (flags & 0xFF00u) | (static_cast<std::uint32_t>(type) & ZE_ROW_TYPE_MASK); }
    int GetType() const noexcept { return static_cast<int>(flags & ZE_ROW_TYPE_MASK); }
    void SetFilter(int on) { flags = (flags & ~ZE_ROW_FILTERED) | (on ? ZE_ROW_FILTERED : 0u); }
    int GetFilter() const noexcept { return static_cast<int>(flags & ZE_ROW_FILTERED); }
    // Changes the select flag only.
    void SetSelect(int on) { flags = (flags & ~ZE_ROW_SELECTED) | (on ? ZE_ROW_SELECTED : 0u); }
    int GetSelect() const noexcept { return static_cast<int>(flags & ZE_ROW_SELECTED); }
    void SetOrgIdx(int index) noexcept { orgIdx = index; }
    int GetOrgIdx() const noexcept { return orgIdx; }

    // Appends the record form with the given row type word (-1: the low 16
    // bits of flags); cell texts in the process code page, whatever
    // codePage says. Returns the new length, or -1 (out unchanged) when the
    // cell count or the original index does not fit its 16-bit word or a
    // cell cannot be written.
    int Save(Ze_Buffer& out, int type, unsigned codePage) const;
    // Reads the record form at pos; returns the position after it, or a
    // negative result (the record then cleared) for input that ends inside
    // the form or a cell that fails to load.
    int Load(const Ze_Buffer& in, int pos, unsigned codePage);
    // The same for a caller that loads many records in a row: the cell
    // array and short texts take their blocks from `blocks`.
    int Load(const Ze_Buffer& in, int pos, unsigned codePage, Ze_BufferBatch& blocks);

    static void InitWithMemory(Ze_Record* p);
    static void FreeWithMemory(Ze_Record* p);

    static Ze_RecordHandler _ZeRecordHandler;
    static const Ze_Record _ZeNullRecord;

    // Bits 0-7 row type, 0x100 filtered, 0x1000 selected.
    std::uint32_t flags = ZE_ROW_NORMAL;
    // Updated row: index of its original copy; deleted row: its physical
    // position when deleted; else -1.
    int orgIdx = -1;
    // The record's identity in memory (Ze_Dataset::GetRecordId), 0 until
    // asked for; copies keep it, the record forms do not carry it.
    std::uint64_t serial = 0;

private:
    // The body of both Load forms; blocks may be null.
    int LoadCells(const Ze_Buffer& in, int pos, Ze_BufferBatch* blocks);
};

// Largest original index the record form carries.
inline constexpr int ZE_RECORD_MAX_ORGIDX = 0x7FFF;

class Ze_RecList : public Ze_ObjList {
public:
    Ze_RecList();
    Ze_RecList(const Ze_RecList& other);
    Ze_RecList& operator=(const Ze_RecList& other);
    ~Ze_RecList();

    // Share the other's records; 0 for null, else the count.
    int Assign(const Ze_RecList* other);
    int Append(const Ze_RecList* other);

    // At an existing index only; 0 or -1.
    int Set(int i, const Ze_Record* record);
    int SetLink(int i, const Ze_Record* record);
    // A null record adds or inserts a null entry. Return the index or -1.
    int Add(const Ze_Record* record);
    int AddLink(const Ze_Record* record);
    int Insert(int i, const Ze_Record* record);
    int InsertLink(int i, const Ze_Record* record);

    // Every record holding more than i cells gets a null cell at i.
    void InsertColumn(int i);

    const Ze_Record* GetItem(int i) const;
    const Ze_Record& GetItemNN(int i) const;
    const Ze_Record& operator[](int i) const { return GetItemNN(i); }
    // Writable record (a null entry becomes an empty record) or null; no growth.
    Ze_Record* GetSafeItem(int i);
};
