// Writing cells: every form ends in the tracked UpdateColumn (or its
// sharing twin), by visible or physical row, column index or id.
#include "ze_dataset.h"

// ---- visible rows

int Ze_Dataset::SetColumn(int row, int col, const Ze_Variant* value) {
    // The visible row is turned into a physical one first. If it maps to no record, or the column
    // is negative, nothing is written and the answer is 0. This also holds for a constant column:
    // its value belongs to no row, yet it can be written here only through a row that has a
    // record.
    const int p = DataRowOf(row);
    return p < 0 || col < 0 ? 0 : UpdateColumn(p, col, value);
}

// The number is wrapped in a variant that lives only for this call. That is enough because
// UpdateColumn writes a converted copy into a normal cell and keeps no pointer to it. The typed
// forms must therefore never be routed to the sharing writes.
int Ze_Dataset::SetColumn(int row, int col, int value) {
    const Ze_Variant v(value);
    return SetColumn(row, col, &v);
}

int Ze_Dataset::SetColumn(int row, int col, double value) {
    const Ze_Variant v(value);
    return SetColumn(row, col, &v);
}

int Ze_Dataset::SetColumn(int row, int col, const Ze_WString& text) {
    const Ze_Variant v(text);
    return SetColumn(row, col, &v);
}

// A negative len takes the text up to its terminator.
int Ze_Dataset::SetColumn(int row, int col, const char16_t* text, int len) {
    const Ze_Variant v(text, len);
    return SetColumn(row, col, &v);
}

// An unknown id becomes column -1, which the index form refuses with 0. The id of a constant
// becomes an index behind the normal columns: with 3 normal columns the second constant is column
// 4, and UpdateColumn hands it on as constant 1.
int Ze_Dataset::SetColumn(int row, const char16_t* id, const Ze_Variant* value) {
    return SetColumn(row, GetColIndex(id), value);
}

int Ze_Dataset::SetColumn(int row, const char16_t* id, int value) {
    return SetColumn(row, GetColIndex(id), value);
}

int Ze_Dataset::SetColumn(int row, const char16_t* id, double value) {
    return SetColumn(row, GetColIndex(id), value);
}

int Ze_Dataset::SetColumn(int row, const char16_t* id, const Ze_WString& text) {
    return SetColumn(row, GetColIndex(id), text);
}

int Ze_Dataset::SetColumn(int row, const char16_t* id, const char16_t* text, int len) {
    return SetColumn(row, GetColIndex(id), text, len);
}

// ---- physical rows

int Ze_Dataset::SetColumnNF(int physicalRow, int col, const Ze_Variant* value) {
    // The row range is checked before the kind of column, so in a dataset without records even a
    // constant cannot be written this way.
    if (physicalRow < 0 || physicalRow >= m_records.Count() || col < 0)
        return 0;
    return UpdateColumn(physicalRow, col, value);
}

int Ze_Dataset::SetColumnNF(int physicalRow, int col, int value) {
    const Ze_Variant v(value);
    return SetColumnNF(physicalRow, col, &v);
}

int Ze_Dataset::SetColumnNF(int physicalRow, int col, double value) {
    const Ze_Variant v(value);
    return SetColumnNF(physicalRow, col, &v);
}

int Ze_Dataset::SetColumnNF(int physicalRow, int col, const Ze_WString& text) {
    const Ze_Variant v(text);
    return SetColumnNF(physicalRow, col, &v);
}

int Ze_Dataset::SetColumnNF(int physicalRow, int col, const char16_t* text, int len) {
    const Ze_Variant v(text, len);
    return SetColumnNF(physicalRow, col, &v);
}

// A null value is accepted here and blanks the cell.
int Ze_Dataset::SetColumnNF(int physicalRow, const char16_t* id, const Ze_Variant* value) {
    return SetColumnNF(physicalRow, GetColIndex(id), value);
}

int Ze_Dataset::SetColumnNF(int physicalRow, const char16_t* id, int value) {
    return SetColumnNF(physicalRow, GetColIndex(id), value);
}

int Ze_Dataset::SetColumnNF(int physicalRow, const char16_t* id, double value) {
    return SetColumnNF(physicalRow, GetColIndex(id), value);
}

int Ze_Dataset::SetColumnNF(int physicalRow, const char16_t* id, const Ze_WString& text) {
    return SetColumnNF(physicalRow, GetColIndex(id), text);
}

int Ze_Dataset::SetColumnNF(int physicalRow, const char16_t* id, const char16_t* text, int len) {
    return SetColumnNF(physicalRow, GetColIndex(id), text, len);
}

// ---- sharing writes (the value must be an item of a variant list)

int Ze_Dataset::SetColumnLink(int row, int col, const Ze_Variant* value) {
    // The row is passed on unchecked: SetColumnNF tests it for a constant, and UpdateColumnLink
    // gives up when it gets no record for it.
    return SetColumnLinkNF(DataRowOf(row), col, value);
}

int Ze_Dataset::SetColumnLink(int row, const char16_t* id, const Ze_Variant* value) {
    return SetColumnLink(row, GetColIndex(id), value);
}

int Ze_Dataset::SetColumnLinkNF(int physicalRow, int col, const Ze_Variant* value) {
    // A constant's value is no list item and cannot be shared: it is copied.
    if (col >= GetNormalCount())
        return SetColumnNF(physicalRow, col, value);
    // The shared item goes into the cell as it is, without the conversion to the column's type
    // that UpdateColumn makes, and a null value is refused with 0.
    return UpdateColumnLink(physicalRow, col, value);
}

int Ze_Dataset::SetColumnLinkNF(int physicalRow, const char16_t* id, const Ze_Variant* value) {
    return SetColumnLinkNF(physicalRow, GetColIndex(id), value);
}
