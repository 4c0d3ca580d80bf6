// Script members of Ze_ExprDataset, declared inside the class: the
// members behind the dataset method and property tables, the aggregates
// and searches. Included once, from ze_exprdataset.h.
// clang-format off
public:
    // From here to _Lookup one signature is repeated, so pointers to these members share one type
    // and fit one table. The Ze_Result carries success or failure and the script's value goes out
    // through ret. Arguments come as a list, so the compiler checks neither their number nor their
    // types. Nothing is included here, so the types must be known before the point of inclusion.
    Ze_Result _GetID(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    // The readers are not const either, so even a plain query needs a dataset that can be
    // modified.
    Ze_Result _GetColCount(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _GetConstCount(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _GetRowCount(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    // The NF members are separate names rather than overloads or a flag in args. Taking the
    // address of either one of a pair therefore needs no cast, and the choice between them is made
    // by name.
    Ze_Result _GetRowCountNF(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _GetOrgBuffCount(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _GetDelRowCount(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    // The read half of a pair whose write half, _SetRowPosition, stands at the end of the list
    // with a different last parameter.
    Ze_Result _GetRowPosition(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _GetPrevRow(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _GetNextRow(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _GetFirstRow(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _GetLastRow(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _GetRowType(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _GetRowTypeNF(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _GetOrgBuffType(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _GetRowLevel(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _GetSelect(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _GetColID(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _GetColIndex(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _GetConstColumn(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    // The four column readers that follow differ only in name. Entering _GetOrgColumn where
    // _GetDelColumn belongs would still compile, so a table entry has to be checked by eye or by a
    // test.
    Ze_Result _GetColumn(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _GetOrgColumn(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _GetDelColumn(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _GetOrgBuffColumn(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _AddRow(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _InsertRow(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _DeleteRow(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _DeleteAll(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _ClearData(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _DeleteSelected(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _Clear(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _SelectRow(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _ClearSelect(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    // Unlike _SetRowPosition, the column setters have no value parameter of their own; args is the
    // const input list, and ret is there for a result.
    Ze_Result _SetColumn(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _SetColumnNF(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _SetConstColumn(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _SetUpdate(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _AddColumn(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _AddConstColumn(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _Sort(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _Filter(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _UnFilter(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    // No parameter is typed as a dataset here, so a source dataset has to be reached through args
    // or ctx, and its type can be checked only at run time.
    Ze_Result _Copy(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _Merge(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _AppendDataset(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _LoadXML(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _SaveXML(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _ApplyChange(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _Reset(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    // The aggregates form a grid: Count, Sum, Max, Min and Avg, each in four forms, which makes 20
    // members. Sum, for example, has _Sum, _SumNF, _CaseSum and _CaseSumNF. A new aggregate needs
    // all four to keep the grid complete.
    Ze_Result _Count(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _CountNF(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _Sum(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _SumNF(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _Max(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _MaxNF(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _Min(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _MinNF(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _Avg(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _AvgNF(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    // The Case forms take the same parameters as the plain ones, so anything extra they need must
    // also travel in args.
    Ze_Result _CaseCount(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _CaseCountNF(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _CaseSum(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _CaseSumNF(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _CaseMax(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _CaseMaxNF(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _CaseMin(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _CaseMinNF(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _CaseAvg(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _CaseAvgNF(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _SearchRow(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _SearchRowNF(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    // _FindRow, _FindRowAs and _Lookup have no NF twin here, unlike _SearchRow.
    Ze_Result _FindRow(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _FindRowAs(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    Ze_Result _Lookup(Ze_ExprContext* ctx, const Ze_VariantList* args, Ze_Variant& ret);
    // The one member whose last parameter is an input: value is const, so the Ze_Result is the
    // only thing handed back. That const makes its pointer type differ from the others', so it
    // cannot stand in a table of the common type, and dropping the const would let it be entered
    // there as a method by mistake.
    Ze_Result _SetRowPosition(Ze_ExprContext* ctx, const Ze_VariantList* args, const Ze_Variant& value);
private:
    // Fires OnLoadCompleted (0, empty message, reason) when change events are on.
    void NotifyLoaded(int reason);
    // Position 0 with its hooks, as after an operation on the whole dataset.
    void MoveToFirst();
public:
// clang-format on
