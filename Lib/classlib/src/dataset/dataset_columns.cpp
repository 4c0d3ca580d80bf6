// Normal and constant columns of a dataset, and the layout counter that
// moves whenever an index may come to name another column.
#include <chrono>

#include "ze_dataset.h"

namespace {

// Room for this many layout changes of one dataset before its values reach
// those a dataset started one clock tick later.
constexpr int kLayoutChangeBits = 20;

// The value of a text of len characters (negative: up to the terminator).
Ze_Variant TextValue(const char16_t* text, int len) {
    return Ze_Variant(text, len);
}

}  // namespace

int Ze_Dataset::GetColIndex(const char16_t* id) const {
    if (id == nullptr)
        return -1;
    const int normal = m_columns.FindId(id);
    if (normal >= 0)
        return normal;
    const int constant = m_constColumns.FindId(id);
    return constant >= 0 ? GetNormalCount() + constant : -1;
}

std::uint64_t Ze_Dataset::FirstLayoutSerial() {
    // Two datasets at one address are built one after the other, so the
    // clock has moved between them.
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::uint64_t>(ticks) << kLayoutChangeBits;
}

const Ze_WString& Ze_Dataset::GetColID(int col) const {
    const int n = GetNormalCount();
    if (col >= 0 && col < n)
        return m_columns[col].id;
    if (col >= n && col < GetColCount())
        return m_constColumns.Id(col - n);
    return Ze_WString::_ZeNullString;
}

int Ze_Dataset::AddColumn(const Ze_WString& id, short type, short size, short summ) {
    Ze_ColInfo column{id};
    column.type = type;
    column.size = size;
    column.summ = summ;
    return AddColumn(&column);
}

int Ze_Dataset::AddColumn(const char16_t* id, short type, short size, short summ) {
    return AddColumn(Ze_WString(id), type, size, summ);
}

int Ze_Dataset::AddColumn(const Ze_ColInfo* source) {
    // An existing id is refused with -1, which no column index can be.
    if (source == nullptr || GetColIndex(source->id) >= 0)
        return -1;
    Ze_ColInfo column(*source);
    column.orgIdx = GetNormalCount();
    int added = 0;
    LayoutChanged();
    const int index = m_columns.Add(&column, added);
    if (index >= 0 && added) {
        // Cells of the columns behind the new one move up with their columns.
        m_records.InsertColumn(index);
        m_orgBuffer.InsertColumn(index);
    }
    return index;
}

int Ze_Dataset::AppendColList(const Ze_ColList* list) {
    if (list != nullptr) {
        const Ze_ColList source(*list);  // stays valid when list is our own
        for (int i = 0; i < source.Count(); ++i)
            AddColumn(source.GetItem(i));
    }
    return GetColCount();
}

// ---- constant columns

int Ze_Dataset::AddConstColumn(const Ze_WString& id, const Ze_Variant& value) {
    LayoutChanged();
    return m_constColumns.AddVariable(id, value);
}

int Ze_Dataset::AddConstColumn(const Ze_WString& id, const Ze_Variant* value) {
    LayoutChanged();
    return m_constColumns.AddVariable(id, value);
}

int Ze_Dataset::AddConstColumn(const char16_t* id, const Ze_Variant& value) {
    LayoutChanged();
    return m_constColumns.AddVariable(id, value);
}

int Ze_Dataset::AddConstColumn(const char16_t* id, const Ze_Variant* value) {
    LayoutChanged();
    return m_constColumns.AddVariable(id, value);
}

int Ze_Dataset::AddConstStr(const Ze_WString& id, const Ze_WString& text) {
    LayoutChanged();
    return m_constColumns.AddStr(id, text);
}

int Ze_Dataset::AddConstStr(const Ze_WString& id, const char16_t* text, int len) {
    LayoutChanged();
    return m_constColumns.AddStr(id, text, len);
}

int Ze_Dataset::AddConstStr(const char16_t* id, const Ze_WString& text) {
    LayoutChanged();
    return id == nullptr ? -1 : m_constColumns.AddStr(Ze_WString(id), text);
}

int Ze_Dataset::AddConstStr(const char16_t* id, const char16_t* text, int len) {
    LayoutChanged();
    return id == nullptr ? -1 : m_constColumns.AddStr(Ze_WString(id), text, len);
}

const Ze_Variant* Ze_Dataset::GetConstColumn(const char16_t* id) const {
    return id == nullptr ? nullptr : GetConstColumn(m_constColumns.FindId(id));
}

const Ze_Variant* Ze_Dataset::GetConstColumn(int constIndex) const {
    const Ze_Variable* variable = m_constColumns.GetItem(constIndex);
    return variable != nullptr ? &variable->Var() : nullptr;
}

int Ze_Dataset::SetConstColumn(int constIndex, const Ze_Variant* value) {
    if (constIndex < 0 || constIndex >= GetConstCount())
        return 0;
    return m_constColumns.SetVariant(constIndex, value != nullptr ? *value : Ze_Variant()) >= 0 ? 1 : 0;
}

int Ze_Dataset::SetConstColumn(const char16_t* id, const Ze_Variant* value) {
    return id == nullptr ? 0 : SetConstColumn(m_constColumns.FindId(id), value);
}

int Ze_Dataset::SetConstColumn(const char16_t* id, int value) {
    const Ze_Variant v(value);
    return SetConstColumn(id, &v);
}

int Ze_Dataset::SetConstColumn(int constIndex, int value) {
    const Ze_Variant v(value);
    return SetConstColumn(constIndex, &v);
}

int Ze_Dataset::SetConstColumn(const char16_t* id, double value) {
    const Ze_Variant v(value);
    return SetConstColumn(id, &v);
}

int Ze_Dataset::SetConstColumn(int constIndex, double value) {
    const Ze_Variant v(value);
    return SetConstColumn(constIndex, &v);
}

int Ze_Dataset::SetConstColumn(const char16_t* id, const Ze_WString& text) {
    const Ze_Variant v(text);
    return SetConstColumn(id, &v);
}

int Ze_Dataset::SetConstColumn(int constIndex, const Ze_WString& text) {
    const Ze_Variant v(text);
    return SetConstColumn(constIndex, &v);
}

int Ze_Dataset::SetConstColumn(const char16_t* id, const char16_t* text, int len) {
    const Ze_Variant v = TextValue(text, len);
    return SetConstColumn(id, &v);
}

int Ze_Dataset::SetConstColumn(int constIndex, const char16_t* text, int len) {
    const Ze_Variant v = TextValue(text, len);
    return SetConstColumn(constIndex, &v);
}
