// The dataset member tables that scripts reach: method names, readable
// property names and writable property names, each sorted by name ignoring
// ASCII case and searched by binary search.
#include <iterator>

#include "ze_exprdataset.h"
#include "ze_text.h"

namespace {

// Resolves the names scripts use on a dataset to pointers to Ze_ExprDataset members. Three
// constant tables pair a name with a member, and one binary search serves them all, so a table
// stays usable only while its rows are in order without regard to ASCII case. The three lookup
// functions at the end pick the table: methods, readable properties or writable properties.
// CallMethod, GetProperty and SetProperty call the member they get back, and a null result means
// the name is unknown. Several names may share one member.
template <class Member>
struct MemberRow {
    const char16_t* name;
    Member member;
};

using Method = Ze_ExprDataset::DSetMethod;
using Setter = Ze_ExprDataset::DSetSetter;

// A new row must go in at its sorted place; a row out of order can make the search miss it or its
// neighbours. Names that share a member behave alike: AppendRow leads to _AddRow, so CallMethod's
// test on the member pointer covers both spellings. Similar names need not share one: Count runs
// _Count while GetCount and RowCount run _GetRowCount, and TotalCount runs _GetRowCountNF while
// CountNF runs _CountNF.
const MemberRow<Method> kMethods[] = {
    {u"AddColumn", &Ze_ExprDataset::_AddColumn},
    {u"AddConstColumn", &Ze_ExprDataset::_AddConstColumn},
    {u"AddRow", &Ze_ExprDataset::_AddRow},
    {u"AppendDataset", &Ze_ExprDataset::_AppendDataset},
    {u"AppendRow", &Ze_ExprDataset::_AddRow},
    {u"ApplyChange", &Ze_ExprDataset::_ApplyChange},
    {u"Avg", &Ze_ExprDataset::_Avg},
    {u"AvgNF", &Ze_ExprDataset::_AvgNF},
    {u"CaseAvg", &Ze_ExprDataset::_CaseAvg},
    {u"CaseAvgNF", &Ze_ExprDataset::_CaseAvgNF},
    {u"CaseCount", &Ze_ExprDataset::_CaseCount},
    {u"CaseCountNF", &Ze_ExprDataset::_CaseCountNF},
    {u"CaseMax", &Ze_ExprDataset::_CaseMax},
    {u"CaseMaxNF", &Ze_ExprDataset::_CaseMaxNF},
    {u"CaseMin", &Ze_ExprDataset::_CaseMin},
    {u"CaseMinNF", &Ze_ExprDataset::_CaseMinNF},
    {u"CaseSum", &Ze_ExprDataset::_CaseSum},
    {u"CaseSumNF", &Ze_ExprDataset::_CaseSumNF},
    {u"Clear", &Ze_ExprDataset::_Clear},
    {u"ClearData", &Ze_ExprDataset::_ClearData},
    {u"ClearSelect", &Ze_ExprDataset::_ClearSelect},
    {u"ColCount", &Ze_ExprDataset::_GetColCount},
    {u"ConstCount", &Ze_ExprDataset::_GetConstCount},
    {u"Copy", &Ze_ExprDataset::_Copy},
    {u"Count", &Ze_ExprDataset::_Count},
    {u"CountNF", &Ze_ExprDataset::_CountNF},
    {u"DeleteAll", &Ze_ExprDataset::_DeleteAll},
    {u"DeleteRow", &Ze_ExprDataset::_DeleteRow},
    {u"DeleteSelected", &Ze_ExprDataset::_DeleteSelected},
    {u"Filter", &Ze_ExprDataset::_Filter},
    {u"FindRow", &Ze_ExprDataset::_FindRow},
    {u"FindRowAs", &Ze_ExprDataset::_FindRowAs},
    {u"GetColCount", &Ze_ExprDataset::_GetColCount},
    {u"GetColID", &Ze_ExprDataset::_GetColID},
    {u"GetColIndex", &Ze_ExprDataset::_GetColIndex},
    {u"GetColumn", &Ze_ExprDataset::_GetColumn},
    {u"GetConstColumn", &Ze_ExprDataset::_GetConstColumn},
    {u"GetConstCount", &Ze_ExprDataset::_GetConstCount},
    {u"GetCount", &Ze_ExprDataset::_GetRowCount},
    {u"GetCountNF", &Ze_ExprDataset::_GetRowCountNF},
    {u"GetCurrow", &Ze_ExprDataset::_GetRowPosition},
    {u"GetDelColumn", &Ze_ExprDataset::_GetDelColumn},
    {u"GetDelRowCount", &Ze_ExprDataset::_GetDelRowCount},
    {u"GetFirstrow", &Ze_ExprDataset::_GetFirstRow},
    {u"GetID", &Ze_ExprDataset::_GetID},
    {u"GetLastrow", &Ze_ExprDataset::_GetLastRow},
    {u"GetNextrow", &Ze_ExprDataset::_GetNextRow},
    {u"GetOrgBuffColumn", &Ze_ExprDataset::_GetOrgBuffColumn},
    {u"GetOrgBuffCount", &Ze_ExprDataset::_GetOrgBuffCount},
    {u"GetOrgBuffType", &Ze_ExprDataset::_GetOrgBuffType},
    {u"GetOrgColumn", &Ze_ExprDataset::_GetOrgColumn},
    {u"GetPrewrow", &Ze_ExprDataset::_GetPrevRow},
    {u"GetRowCount", &Ze_ExprDataset::_GetRowCount},
    {u"GetRowCountNF", &Ze_ExprDataset::_GetRowCountNF},
    {u"GetRowLevel", &Ze_ExprDataset::_GetRowLevel},
    {u"GetRowPos", &Ze_ExprDataset::_GetRowPosition},
    {u"GetRowPosition", &Ze_ExprDataset::_GetRowPosition},
    {u"GetRowType", &Ze_ExprDataset::_GetRowType},
    {u"GetRowTypeNF", &Ze_ExprDataset::_GetRowTypeNF},
    {u"GetSelect", &Ze_ExprDataset::_GetSelect},
    {u"GetTotalRowCount", &Ze_ExprDataset::_GetRowCountNF},
    {u"GetTotalRowType", &Ze_ExprDataset::_GetRowTypeNF},
    {u"ID", &Ze_ExprDataset::_GetID},
    {u"InsertRow", &Ze_ExprDataset::_InsertRow},
    {u"LoadXML", &Ze_ExprDataset::_LoadXML},
    {u"Lookup", &Ze_ExprDataset::_Lookup},
    {u"Max", &Ze_ExprDataset::_Max},
    {u"MaxNF", &Ze_ExprDataset::_MaxNF},
    {u"Merge", &Ze_ExprDataset::_Merge},
    {u"Min", &Ze_ExprDataset::_Min},
    {u"MinNF", &Ze_ExprDataset::_MinNF},
    {u"OrgBuffCount", &Ze_ExprDataset::_GetOrgBuffCount},
    {u"Reset", &Ze_ExprDataset::_Reset},
    {u"RowCount", &Ze_ExprDataset::_GetRowCount},
    {u"RowCountNF", &Ze_ExprDataset::_GetRowCountNF},
    {u"SaveXML", &Ze_ExprDataset::_SaveXML},
    {u"SearchRow", &Ze_ExprDataset::_SearchRow},
    {u"SearchRowNF", &Ze_ExprDataset::_SearchRowNF},
    {u"SelectRow", &Ze_ExprDataset::_SelectRow},
    {u"SetColumn", &Ze_ExprDataset::_SetColumn},
    {u"SetColumnNF", &Ze_ExprDataset::_SetColumnNF},
    {u"SetConstColumn", &Ze_ExprDataset::_SetConstColumn},
    {u"SetTotalColumn", &Ze_ExprDataset::_SetColumnNF},
    {u"SetUpdate", &Ze_ExprDataset::_SetUpdate},
    {u"Sort", &Ze_ExprDataset::_Sort},
    {u"Sum", &Ze_ExprDataset::_Sum},
    {u"SumNF", &Ze_ExprDataset::_SumNF},
    {u"TotalAvg", &Ze_ExprDataset::_AvgNF},
    {u"TotalCaseAvg", &Ze_ExprDataset::_CaseAvgNF},
    {u"TotalCaseCount", &Ze_ExprDataset::_CaseCountNF},
    {u"TotalCaseMax", &Ze_ExprDataset::_CaseMaxNF},
    {u"TotalCaseMin", &Ze_ExprDataset::_CaseMinNF},
    {u"TotalCaseSum", &Ze_ExprDataset::_CaseSumNF},
    {u"TotalCount", &Ze_ExprDataset::_GetRowCountNF},
    {u"TotalMax", &Ze_ExprDataset::_MaxNF},
    {u"TotalMin", &Ze_ExprDataset::_MinNF},
    {u"TotalRowCount", &Ze_ExprDataset::_GetRowCountNF},
    {u"TotalSum", &Ze_ExprDataset::_SumNF},
    {u"UnFilter", &Ze_ExprDataset::_UnFilter},
};

// These members have the same signature as script methods, so GetProperty can pass its arguments
// and result straight through. The name count leads to _GetRowCount here, but to _Count in the
// method table.
const MemberRow<Method> kGetters[] = {
    {u"colcount", &Ze_ExprDataset::_GetColCount},       {u"constcount", &Ze_ExprDataset::_GetConstCount},
    {u"count", &Ze_ExprDataset::_GetRowCount},          {u"currow", &Ze_ExprDataset::_GetRowPosition},
    {u"firstrow", &Ze_ExprDataset::_GetFirstRow},       {u"id", &Ze_ExprDataset::_GetID},
    {u"lastrow", &Ze_ExprDataset::_GetLastRow},         {u"nextrow", &Ze_ExprDataset::_GetNextRow},
    {u"prewrow", &Ze_ExprDataset::_GetPrevRow},         {u"row", &Ze_ExprDataset::_GetRowPosition},
    {u"rowcount", &Ze_ExprDataset::_GetRowCount},       {u"rowpos", &Ze_ExprDataset::_GetRowPosition},
    {u"rowposition", &Ze_ExprDataset::_GetRowPosition},
};

// Only the row position can be written, under three names. A name such as currow is readable but
// has no row here, so SetProperty answers it with -1.
const MemberRow<Setter> kSetters[] = {
    {u"row", &Ze_ExprDataset::_SetRowPosition},
    {u"rowpos", &Ze_ExprDataset::_SetRowPosition},
    {u"rowposition", &Ze_ExprDataset::_SetRowPosition},
};

// The array is taken by reference so that its length N comes from the type, and adding a row needs
// no separate count. Member is a plain member pointer, which lets null stand for not found.
template <class Member, std::size_t N>
Member Find(const MemberRow<Member> (&table)[N], const char16_t* name) {
    if (name == nullptr)
        return nullptr;
    // Both bounds are inclusive and signed. Looking up currow in the three setters tries rowpos at
    // 1, then row at 0, and leaves hi at -1, which ends the loop; an unsigned hi would wrap round
    // instead.
    int lo = 0, hi = int(N) - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        // The comparison must order names just as the tables are sorted, so ROWCOUNT and rowcount
        // find the same row.
        const int c = ze_stricmpW(table[mid].name, name);
        if (c == 0)
            return table[mid].member;
        // A negative result puts the table name before the wanted one, so the lower half is
        // dropped. For rowcount among the 13 getters, mid goes 6 (lastrow), 9 (row), 11 (rowpos)
        // and then 10, which matches.
        if (c < 0)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return nullptr;
}

}  // namespace

// A null name gives null as an unknown one does, so callers need just one test.
Ze_ExprDataset::DSetMethod Ze_ExprDataset::GetDSetMethodFunc(const char16_t* name) {
    return Find(kMethods, name);
}

Ze_ExprDataset::DSetMethod Ze_ExprDataset::GetDSetGetPropFunc(const char16_t* name) {
    return Find(kGetters, name);
}

Ze_ExprDataset::DSetSetter Ze_ExprDataset::GetDSetSetPropFunc(const char16_t* name) {
    return Find(kSetters, name);
}
