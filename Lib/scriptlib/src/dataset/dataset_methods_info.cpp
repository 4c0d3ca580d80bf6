// Dataset script members that read: identity, counts, the current row, row
// states, columns and cells.
#include "dataset_methods_args.h"
#include "ze_text.h"

using namespace ze_dataset_members;

namespace ze_dataset_members {

// Answers the script's read-only questions about a dataset: counts, row positions, row states,
// columns and cells. Each member checks m_dataset first, converts its arguments and puts the
// answer in ret, while the returned Ze_Result carries success or failure. The counting and
// position members answer a missing dataset with a plain number and report success; those that
// need arguments return kNoData and leave ret alone. The current row is m_rowPosition, kept in
// this wrapper and not read from the dataset. RowTypeName and IsTrue are helpers that the other
// dataset members share.
const char16_t* RowTypeName(int type) {
    switch (type) {
    case ZE_ROW_INSERTED: return u"insert";
    case ZE_ROW_UPDATED: return u"update";
    case ZE_ROW_DELETED: return u"delete";
    case ZE_ROW_GROUP: return u"logical";
    default: return u"normal";
    }
}

// A DECIMAL is not true even when it is 1.0, and neither is a STRING such as "1". Conditions and
// searches that rest on this test must yield an INTEGER or the text "true".
bool IsTrue(const Ze_Variant& v) {
    if (v.vt == ZE_VT_INTEGER)
        return v.ToInteger() != 0;
    if (v.vt == ZE_VT_STRING) {
        const Ze_WString text = v.ToString();
        return ze_stricmpW(text.IsEmpty() ? u"" : static_cast<const char16_t*>(text), u"true") == 0;
    }
    return false;
}

}  // namespace ze_dataset_members

Ze_Result Ze_ExprDataset::_GetID(Ze_ExprContext*, const Ze_VariantList*, Ze_Variant& ret) {
    // Without a dataset ret is left untouched, unlike the counts below, which answer 0.
    if (m_dataset != nullptr)
        ret = m_dataset->GetId();
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_GetColCount(Ze_ExprContext*, const Ze_VariantList*, Ze_Variant& ret) {
    ret = m_dataset != nullptr ? m_dataset->GetColCount() : 0;
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_GetConstCount(Ze_ExprContext*, const Ze_VariantList*, Ze_Variant& ret) {
    ret = m_dataset != nullptr ? m_dataset->GetConstCount() : 0;
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_GetRowCount(Ze_ExprContext*, const Ze_VariantList*, Ze_Variant& ret) {
    ret = m_dataset != nullptr ? m_dataset->GetRowCount() : 0;
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_GetRowCountNF(Ze_ExprContext*, const Ze_VariantList*, Ze_Variant& ret) {
    ret = m_dataset != nullptr ? m_dataset->GetRowCountNF() : 0;
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_GetOrgBuffCount(Ze_ExprContext*, const Ze_VariantList*, Ze_Variant& ret) {
    ret = m_dataset != nullptr ? m_dataset->GetOrgBuffCount() : 0;
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_GetDelRowCount(Ze_ExprContext*, const Ze_VariantList*, Ze_Variant& ret) {
    ret = m_dataset != nullptr ? m_dataset->GetDelRowCount() : 0;
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_GetRowPosition(Ze_ExprContext*, const Ze_VariantList*, Ze_Variant& ret) {
    // Gives -1 without a dataset, so a script can tell this from row 0.
    ret = m_dataset != nullptr ? m_rowPosition : -1;
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_SetRowPosition(Ze_ExprContext*, const Ze_VariantList*, const Ze_Variant& value) {
    // Without a dataset the assignment is dropped and success is still reported.
    if (m_dataset != nullptr)
        SetRowPosition(value.ToInteger());
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_GetPrevRow(Ze_ExprContext*, const Ze_VariantList*, Ze_Variant& ret) {
    if (m_dataset == nullptr) {
        ret = 0;
        return Ze_Result();
    }
    const int pos = m_rowPosition;
    // With 5 rows, position 3 gives 2, position 0 stays at 0, and a position of 5 or more gives 0
    // instead of the last row.
    ret = pos < GetRowCount() && pos != 0 ? pos - 1 : 0;
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_GetNextRow(Ze_ExprContext*, const Ze_VariantList*, Ze_Variant& ret) {
    if (m_dataset == nullptr) {
        ret = 0;
        return Ze_Result();
    }
    const int count = GetRowCount();
    // Stops at the last row: with 5 rows, position 2 gives 3 and position 4 stays at 4. With no
    // rows, position 0 gives count - 1 = -1.
    ret = m_rowPosition < count - 1 ? m_rowPosition + 1 : count - 1;
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_GetFirstRow(Ze_ExprContext*, const Ze_VariantList*, Ze_Variant& ret) {
    // An empty dataset gives -1, but a missing one gives 0, so 0 alone does not prove that a first
    // row exists.
    ret = m_dataset == nullptr ? 0 : (GetRowCount() > 0 ? 0 : -1);
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_GetLastRow(Ze_ExprContext*, const Ze_VariantList*, Ze_Variant& ret) {
    // With no rows this comes to 0 - 1 = -1, which matches _GetFirstRow.
    ret = m_dataset == nullptr ? 0 : GetRowCount() - 1;
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_GetRowType(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    // The failure is carried by the returned code, and ret keeps what it held. The members below
    // that need arguments follow the same rule.
    if (m_dataset == nullptr || ArgCount(args) < 1)
        return Ze_Result(kNoData);
    // The script gets a word, not the number. Types that RowTypeName does not list come out as
    // "normal".
    ret = RowTypeName(m_dataset->GetRowType(Arg(args, 0).ToInteger()));
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_GetRowTypeNF(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (m_dataset == nullptr || ArgCount(args) < 1)
        return Ze_Result(kNoData);
    ret = RowTypeName(m_dataset->GetRowTypeNF(Arg(args, 0).ToInteger()));
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_GetOrgBuffType(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (m_dataset == nullptr || ArgCount(args) < 1)
        return Ze_Result(kNoData);
    ret = RowTypeName(m_dataset->GetOrgBuffType(Arg(args, 0).ToInteger()));
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_GetRowLevel(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (m_dataset == nullptr || ArgCount(args) < 1)
        return Ze_Result(kNoData);
    // A level above 0 is what the conditional aggregates take as the mark of a group row.
    ret = m_dataset->GetRowLevel(Arg(args, 0).ToInteger());
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_GetSelect(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (m_dataset == nullptr || ArgCount(args) < 1)
        return Ze_Result(kNoData);
    ret = m_dataset->GetSelect(Arg(args, 0).ToInteger());
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_GetColID(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (m_dataset == nullptr || ArgCount(args) < 1)
        return Ze_Result(kNoData);
    const int col = Arg(args, 0).ToInteger();
    // A negative index is not treated as an error: the call succeeds and ret stays as it was.
    if (col >= 0)
        ret = m_dataset->GetColID(col);
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_GetColIndex(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (m_dataset == nullptr || ArgCount(args) < 1)
        return Ze_Result(kNoData);
    const Ze_WString id = Arg(args, 0).ToString();
    // An empty id gives -1 without asking the dataset.
    ret = id.IsEmpty() ? -1 : m_dataset->GetColIndex(id);
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_GetConstColumn(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (m_dataset == nullptr || ArgCount(args) < 1)
        return Ze_Result(kNoData);
    const Ze_Variant& col = Arg(args, 0);
    // The argument's type decides, not its content: the number 3 is an index, while the text "3"
    // is looked up as a column id. The cell members below choose in the same way.
    const Ze_Variant* value = IsColumnIndex(col) ? GetConstColumn(col.ToInteger()) : GetConstColumn(col.ToString());
    // A constant column that is not found leaves ret unchanged and still counts as success.
    if (value != nullptr)
        ret = *value;
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_GetColumn(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (m_dataset == nullptr || ArgCount(args) < 2)
        return Ze_Result(kNoData);
    const int row = Arg(args, 0).ToInteger();
    const Ze_Variant& col = Arg(args, 1);
    // Calls this wrapper's own GetColumn, which writes into ret directly. The three members below
    // ask m_dataset and copy the value it returns.
    if (IsColumnIndex(col))
        GetColumn(row, col.ToInteger(), ret);
    else
        GetColumn(row, col.ToString(), ret);
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_GetOrgColumn(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (m_dataset == nullptr || ArgCount(args) < 2)
        return Ze_Result(kNoData);
    const int row = Arg(args, 0).ToInteger();
    const Ze_Variant& col = Arg(args, 1);
    // Filled only when the column is given by id. For an index it stays empty, and the call that
    // uses it is not made.
    const Ze_WString id = IsColumnIndex(col) ? Ze_WString() : col.ToString();
    ret = IsColumnIndex(col) ? m_dataset->GetOrgColumnNN(row, col.ToInteger()) : m_dataset->GetOrgColumnNN(row, id);
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_GetDelColumn(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (m_dataset == nullptr || ArgCount(args) < 2)
        return Ze_Result(kNoData);
    // Passed on as given, with no range check here, and it does not depend on the current row
    // position.
    const int n = Arg(args, 0).ToInteger();
    const Ze_Variant& col = Arg(args, 1);
    const Ze_WString id = IsColumnIndex(col) ? Ze_WString() : col.ToString();
    ret = IsColumnIndex(col) ? m_dataset->GetDelColumnNN(n, col.ToInteger()) : m_dataset->GetDelColumnNN(n, id);
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_GetOrgBuffColumn(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (m_dataset == nullptr || ArgCount(args) < 2)
        return Ze_Result(kNoData);
    // Like the row number in _GetDelColumn, this is handed to the dataset without a check.
    const int n = Arg(args, 0).ToInteger();
    const Ze_Variant& col = Arg(args, 1);
    const Ze_WString id = IsColumnIndex(col) ? Ze_WString() : col.ToString();
    ret = IsColumnIndex(col) ? m_dataset->GetOrgBuffColumnNN(n, col.ToInteger()) : m_dataset->GetOrgBuffColumnNN(n, id);
    return Ze_Result();
}
