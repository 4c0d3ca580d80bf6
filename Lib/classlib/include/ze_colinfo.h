// Column definitions of a dataset (Ze_ColInfo) and their list (Ze_ColList)
// with its binary form.
//
// A column has an id, a type code, a declared size, a summary kind for group
// rows, its original index (its place in definition order) and a summary
// text. Lists compare ids ignoring ASCII case.
#pragma once

#include "ze_buffer.h"
#include "ze_objlist.h"
#include "ze_string.h"

// Column type codes.
enum Ze_ColType : short {
    ZE_COL_STRING = 1,
    ZE_COL_INT = 2,
    ZE_COL_DECIMAL = 4,
    ZE_COL_CURRENCY = 5,
    ZE_COL_DATE = 8,
    ZE_COL_BLOB = 9,
    ZE_COL_URL = 10,
    ZE_COL_CHAR = 12,
};

// Summary kinds: bits 4-7 select what a group row shows for the column.
enum Ze_SummKind : short {
    ZE_SUMM_NONE = 0x01,
    ZE_SUMM_COUNT = 0x11,
    ZE_SUMM_SUM = 0x21,
    ZE_SUMM_MAX = 0x31,
    ZE_SUMM_MIN = 0x41,
    ZE_SUMM_AVG = 0x51,
    ZE_SUMM_TEXT = 0x61,
};

class Ze_ColInfoHandler : public Ze_ListObjHandler {
public:
    Ze_ColInfoHandler();
    void* _InitItem(void* memory) override;
    void _FreeItem(void* element) override;
    void _AssignItem(void* dst, const void* src) override;
    // Ids ignoring ASCII case; the key is a Ze_ColInfo.
    int _CompareItem(const void* element, const void* key) override;
};

class Ze_ColInfo {
public:
    Ze_ColInfo() = default;
    explicit Ze_ColInfo(const Ze_WString& columnId) : id(columnId) {}
    Ze_ColInfo(const Ze_ColInfo& other) = default;
    Ze_ColInfo& operator=(const Ze_ColInfo& other);
    ~Ze_ColInfo() = default;

    // Copies all six fields.
    void Set(const Ze_ColInfo& other) { *this = other; }
    // Defaults, empty id and text.
    void Clear();

    void SetId(const Ze_WString& text) { id = text; }
    void SetId(const char16_t* text, int len) { id.Set(text, len); }
    // 8-bit text of the process code page.
    void SetId(const char* text, int len) { id.Set(text, len, 0); }
    void SetOrgIdx(int index) { orgIdx = index; }
    int GetOrgIdx() const noexcept { return orgIdx; }

    // Ids ignoring case, then type, then size: 0 when equal.
    int Compare(const Ze_ColInfo& other) const;
    // The id against text ignoring case: 0 when equal.
    int Compare(const char16_t* text) const;
    int operator==(const Ze_ColInfo& other) const { return Compare(other); }
    int operator==(const char16_t* text) const { return Compare(text); }

    static void InitWithMemory(Ze_ColInfo* p);
    static void FreeWithMemory(Ze_ColInfo* p);

    static Ze_ColInfoHandler _ZeColInfoHandler;
    static const Ze_ColInfo _ZeNullColInfo;

    Ze_WString id;
    short type = ZE_COL_STRING;
    short size = 0;
    short summ = ZE_SUMM_NONE;
    // Place in definition order; -1 when none. Held as an int so that a
    // list longer than the binary form allows is refused, not wrapped.
    int orgIdx = -1;
    Ze_WString text;
};

class Ze_ColList : public Ze_ObjList {
public:
    // Sorted by id unless sorted is 0.
    Ze_ColList();
    explicit Ze_ColList(int sorted);
    Ze_ColList(const Ze_ColList& other);
    Ze_ColList& operator=(const Ze_ColList& other);
    ~Ze_ColList();

    const Ze_ColInfo* GetItem(int i) const;
    const Ze_ColInfo& GetItemNN(int i) const;
    const Ze_ColInfo& operator[](int i) const { return GetItemNN(i); }
    // The first column (list order) holding this original index, or null.
    const Ze_ColInfo* GetItemByOrgIdx(int orgIdx) const;
    // Writable column, or null; the list never grows.
    Ze_ColInfo* GetSafeItem(int i);
    // Index of the id ignoring case; -1 when absent.
    int FindId(const char16_t* id) const;

    // At an existing index only; 0 or -1.
    int Set(int i, const Ze_ColInfo& column);
    int SetLink(int i, const Ze_ColInfo* column);
    // -1 for null; else a copy is added by the list's mode (a sorted list
    // replaces a column with the same id). Returns the index.
    int Add(const Ze_ColInfo* column);
    int AddColumn(const Ze_ColInfo* column) { return Add(column); }
    // added: 1 when the count grew, 0 when a column was replaced.
    int Add(const Ze_ColInfo* column, int& added);
    int AddLink(const Ze_ColInfo* column);
    int AddLink(const Ze_ColInfo* column, int& added);
    // Share the other's columns (Assign also takes its mode); 0 for null,
    // else the count.
    int Assign(const Ze_ColList* other);
    int Append(const Ze_ColList* other);

    // Appends the binary form (entries walked by original index); returns
    // the new length, or -1 (out unchanged) when the list or an id does not
    // fit its 16-bit count.
    int Save(Ze_Buffer& out, unsigned codePage) const;
    // Replaces the list by the binary form at pos; returns the position
    // after it, or a negative result (the list then empty) for a wrong
    // magic or input that ends inside the form.
    int Load(const Ze_Buffer& in, int pos, unsigned codePage);

    // Code of a type keyword (1 when none matches); keyword of a code.
    static int GetTypeNo(const char16_t* keyword);
    static const char16_t* GetTypeStr(int type);
};
