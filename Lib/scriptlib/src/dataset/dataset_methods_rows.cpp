// Dataset script members that change rows, cells and columns.
#include "dataset_methods_args.h"
#include "ze_colinfo.h"

using namespace ze_dataset_members;

// Lets scripts change rows, cells, columns and the selection of a dataset. Most members check the
// dataset and the number of arguments, return kNoData if either is lacking, and then pass the work
// to this wrapper's own methods. _ClearData, _AddColumn and _AddConstColumn change m_dataset
// directly, so they call NotifyLoaded themselves once the change is done. That call raises
// OnLoadCompleted only while m_changeEvents is set, with a reason that tells the cases apart.
void Ze_ExprDataset::NotifyLoaded(int reason) {
    if (m_changeEvents)
        OnLoadCompleted(0, Ze_WString(), reason);
}

void Ze_ExprDataset::MoveToFirst() {
    // Asks for row 0 without looking at the row count.
    SetRowPosition(0);
}

Ze_Result Ze_ExprDataset::_AddRow(Ze_ExprContext*, const Ze_VariantList*, Ze_Variant& ret) {
    // A dataset without columns cannot take rows, so columns have to be added first. _InsertRow
    // keeps the same rule.
    if (m_dataset == nullptr || m_dataset->GetColCount() < 1)
        return Ze_Result(kNoData);
    ret = AppendRow();
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_InsertRow(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (m_dataset == nullptr || m_dataset->GetColCount() < 1)
        return Ze_Result(kNoData);
    // Without an argument the row is inserted at index 0.
    ret = InsertRow(IntArg(args, 0, 0));
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_DeleteRow(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (m_dataset == nullptr || ArgCount(args) < 1)
        return Ze_Result(kNoData);
    // There is no default row here: a call without arguments fails with kNoData and deletes
    // nothing.
    ret = DeleteRow(Arg(args, 0).ToInteger());
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_DeleteAll(Ze_ExprContext*, const Ze_VariantList*, Ze_Variant& ret) {
    if (m_dataset == nullptr)
        return Ze_Result(kNoData);
    ret = DeleteAll();
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_ClearData(Ze_ExprContext*, const Ze_VariantList*, Ze_Variant&) {
    if (m_dataset == nullptr)
        return Ze_Result(kNoData);
    // The value returned here is put back below, so the caller's setting survives. The rows have
    // to be deleted and the change applied between the two calls, while the setting is 0.
    const int tracking = m_dataset->SetUpdate(0);
    m_dataset->DeleteAll();
    m_dataset->ApplyChange();
    m_dataset->SetUpdate(tracking);
    // Sent after the setting is restored, so handlers of the event run with the caller's own
    // value.
    NotifyLoaded(8);
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_DeleteSelected(Ze_ExprContext*, const Ze_VariantList*, Ze_Variant& ret) {
    if (m_dataset == nullptr)
        return Ze_Result(kNoData);
    ret = DeleteSelected();
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_Clear(Ze_ExprContext*, const Ze_VariantList*, Ze_Variant& ret) {
    if (m_dataset == nullptr)
        return Ze_Result(kNoData);
    ret = ClearAll();
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_SelectRow(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (m_dataset == nullptr || ArgCount(args) < 1)
        return Ze_Result(kNoData);
    // The second argument defaults to 1, so passing a row alone is the same as passing the row and
    // 1.
    ret = SelectRow(Arg(args, 0).ToInteger(), IntArg(args, 1, 1));
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_ClearSelect(Ze_ExprContext*, const Ze_VariantList*, Ze_Variant& ret) {
    if (m_dataset == nullptr)
        return Ze_Result(kNoData);
    ret = ClearSelect();
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_SetColumn(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (m_dataset == nullptr || ArgCount(args) < 3)
        return Ze_Result(kNoData);
    const int row = Arg(args, 0).ToInteger();
    const Ze_Variant& col = Arg(args, 1);
    const Ze_Variant& value = Arg(args, 2);
    // A number selects the overload by index and any other type the one by id. The value is passed
    // as a pointer to the script's own argument.
    ret = IsColumnIndex(col) ? SetColumn(row, col.ToInteger(), &value, nullptr)
                             : SetColumn(row, col.ToString(), &value, nullptr);
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_SetColumnNF(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (m_dataset == nullptr || ArgCount(args) < 3)
        return Ze_Result(kNoData);
    const int row = Arg(args, 0).ToInteger();
    const Ze_Variant& col = Arg(args, 1);
    const Ze_Variant& value = Arg(args, 2);
    // The same choice between index and id as in _SetColumn, but through SetColumnNF.
    ret = IsColumnIndex(col) ? SetColumnNF(row, col.ToInteger(), &value, nullptr)
                             : SetColumnNF(row, col.ToString(), &value, nullptr);
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_SetConstColumn(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (m_dataset == nullptr || ArgCount(args) < 2)
        return Ze_Result(kNoData);
    const Ze_Variant& col = Arg(args, 0);
    const Ze_Variant& value = Arg(args, 1);
    // Constant columns have no row, so the column comes first and two arguments are enough.
    ret = IsColumnIndex(col) ? SetConstColumn(col.ToInteger(), &value, nullptr)
                             : SetConstColumn(col.ToString(), &value, nullptr);
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_SetUpdate(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (m_dataset == nullptr || ArgCount(args) < 1)
        return Ze_Result(kNoData);
    // Hands the script what SetUpdate returns, the same value that _ClearData uses to restore the
    // setting.
    ret = m_dataset->SetUpdate(Arg(args, 0).ToInteger());
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_AddColumn(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (m_dataset == nullptr || ArgCount(args) < 3)
        return Ze_Result(kNoData);
    const Ze_WString type = Arg(args, 1).ToString();
    // The arguments are id, type name and size. The type name is turned into its number first, and
    // both numbers are narrowed to short, so a size must not exceed 32767 to arrive unchanged.
    ret = m_dataset->AddColumn(Arg(args, 0).ToString(), short(Ze_ColList::GetTypeNo(type)),
                               short(Arg(args, 2).ToInteger()), 1);
    // Raised whatever AddColumn returned, so handlers cannot take the event as proof that a column
    // was added.
    NotifyLoaded(1);
    return Ze_Result();
}

Ze_Result Ze_ExprDataset::_AddConstColumn(Ze_ExprContext*, const Ze_VariantList* args, Ze_Variant& ret) {
    if (m_dataset == nullptr || ArgCount(args) < 2)
        return Ze_Result(kNoData);
    // Takes no type argument: the value goes in as the variant the script passed.
    ret = m_dataset->AddConstColumn(Arg(args, 0).ToString(), Arg(args, 1));
    NotifyLoaded(1);
    return Ze_Result();
}
