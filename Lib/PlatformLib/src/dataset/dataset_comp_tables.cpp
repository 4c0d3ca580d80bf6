// The rows in which the dataset component describes itself to tools and to
// the component base: ten properties (none bindable), the dataset methods
// scripts may call, and nine events with the arguments their handlers get.
#include "dataset/dataset_comp_tables.h"

namespace ze_dataset_comp {

// Constant rows that tie a numeric id to the name and descriptive text shown outside. Where the
// component's code dispatches on an id, the row uses the constant from the header, so the table
// and the switches cannot drift apart. The outward name may differ from the constant: kPropUrl
// appears as "serviceID" and kPropAuto as "Auto". Each table has a count beside it. Including the
// header is essential, since its extern declarations give these const objects external linkage;
// without them they would be visible in this file only.
const tag_ZE_PROPINFO kProperties[] = {
    {kPropId, u"id", -1, 0, 0, 1, u"", u"", 0, u"id prop"},
    {kPropUrl, u"serviceID", -1, 0, 0, 1, u"", u"", 0, u"Service prop"},
    {kPropServerDatasetId, u"ServiceDSetID", -1, 0, 0, 1, u"", u"", 0, u"Dataset ID"},
    {kPropArgument, u"argument", -1, 0, 0, 1, u"", u"", 0, u"Argument prop"},
    {kPropRow, u"Row", -1, 0, 0, 5, u"", u"", 0, u"Current Row"},
    {kPropCodePage, u"CodePage", -1, 0, 0, 5, u"", u"", 0, u"Current CodePage"},
    {kPropFireEvent, u"FireEvent", -1, 0, 0, 2, u"", u"TRUE", 0, u"FireEvent on/off"},
    {kPropAuto, u"Auto", -1, 0, 0, 2, u"", u"TRUE", 0, u"Preload"},
    {kPropGroupKey, u"GroupKey", -1, 0, 0, 1, u"", u"", 0, u"GroupKey"},
    {kPropContents, u"Contents", -1, 0, 0, 10, u"", u"", 0, u"Contents Property"},
};
// Computed here because the header declares the array without a size, so sizeof cannot be applied
// to it elsewhere. A new row is counted without further edits; the ten rows above give 10.
const int kPropertyCount = static_cast<int>(sizeof(kProperties) / sizeof(kProperties[0]));

// Load and Append take their ids, 51 and 66, from the header because Action compares against them;
// the other rows carry plain numbers. A new row must avoid the numbers in use, those two included.
// Rows are not sorted by id (56 stands between 32 and 33), so a position must not be taken for an
// id.
const tag_ZE_DATAINFO kMethods[] = {
    {31, u"AddRow", 0, 1, u"AddRow()"},
    {32, u"RowCount", 0, 1, u"RowCount()"},
    {56, u"TotalRowCount", 0, 1, u"TotalRowCount()"},
    {33, u"ColCount", 0, 1, u"ColCount()"},
    {34, u"ConstColCount", 0, 1, u"ConstColCount()"},
    {35, u"GetColID", 1, 1, u"GetColID(Idx)"},
    {36, u"GetColIndex", 1, 1, u"GetColIndex(nIdx)"},
    {47, u"GetConstColumn", 1, 1, u"GetConstColumn(nColid)"},
    {46, u"SetConstColumn", 2, 1, u"SetConstColumn(nColid,value)"},
    {37, u"InsertRow", 1, 1, u"InsertRow(nRow)"},
    {38, u"DeleteRow", 1, 1, u"DeleteRow(nRow)"},
    {39, u"DeleteAll", 0, 0, u"DeleteAll()"},
    {40, u"AddColumn", 3, 0, u"AddColumn(strColid,strType,nSize)"},
    {42, u"SetColumn", 3, 0, u"SetColumn(nRow,strColid,Value)"},
    {43, u"GetColumn", 2, 1, u"GetColumn(nRow,strColid)"},
    {48, u"SetTotalColumn", 3, 0, u"SetTotalColumn(nRow,strColid,Value)"},
    {49, u"GetTotalColumn", 2, 1, u"GetTotalColumn(nRow,strColid)"},
    {52, u"FindRow", 2, 1, u"FindRow(strColid,Value)"},
    {50, u"Copy", 1, 1, u"Copy(strDatasetID)"},
    {kMethodLoad, u"Load", 1, 0, u"Load(strURL)"},
    {53, u"LoadXML", 1, 1, u"LoadXML(strXMLString)"},
    {54, u"Sort", 2, 1, u"Sort(strColist,nAscendingflag))"},
    {55, u"Filter", 1, 1, u"Filter(strExpr)"},
    {59, u"UnFilter", 1, 1, u"UnFilter()"},
    {57, u"Clear", 0, 1, u"Clear()"},
    {65, u"GetOrgBuffCount", 0, 1, u"GetOrgBuffCount()"},
    {60, u"GetRowType", 1, 1, u"GetRowType(ZEINT row)"},
    {61, u"GetTotalRowType", 1, 1, u"GetTotalRowType(ZEINT row)"},
    {62, u"GetOrgBuffType", 1, 1, u"GetOrgBuffType(ZEINT row)"},
    {63, u"GetOrgColumn", 2, 1, u"GetOrgColumn(ZEINT row, ZEINT col)"},
    {64, u"Merge", 1, 1, u"Merge(datasetid)"},
    {kMethodAppend, u"Append", 1, 1, u"Append"},
    {67, u"AppendDataset", 1, 1, u"ZEINT AppendDataset(id,ZEINT startRow,ZEINT EndRow"},
};
// Follows the array in the same way: 33 rows at present.
const int kMethodCount = static_cast<int>(sizeof(kMethods) / sizeof(kMethods[0]));

// Ids come from the header, have gaps and are not in order: CanColumnChange, 99910, is the last
// row. The texts show the order of the handler's arguments, with the object first in each.
// OnLoadCompleted also carries a reason, which lets a handler tell a first or further part from a
// finished load.
const tag_ZE_EVENTINFO kEvents[] = {
    {kEventOnLoadCompleted, u"OnLoadCompleted", -1, 3, 0, u"OnLoadCompleted(obj,nErrorCode,strErrorMsg,nReason)"},
    {kEventOnError, u"OnError", -1, 2, 0, u"OnError(obj,nErrorCode,strErrorMsg)"},
    {kEventOnColumnChanged, u"OnColumnChanged", -1, 1, 0,
     u"OnColumnChanged(obj,nRow,ColumnID,strOldValue,strNewValue)"},
    {kEventOnRowPosChanged, u"OnRowPosChanged", -1, 1, 0, u"OnRowPosChanged(obj,nOldRow,nRow)"},
    {kEventOnRowInserted, u"OnRowInserted", -1, 1, 0, u"OnRowInserted(obj,nRow,nCount)"},
    {kEventOnRowDeleting, u"OnRowDeleting", -1, 1, 0, u"OnRowDeleting(obj,nRow,nCount)"},
    {kEventCanRowPosChange, u"CanRowPosChange", -1, 2, 0, u"CanRowPosChange(obj,nOldRow,nRow)"},
    {kEventOnRowDeleted, u"OnRowDeleted", -1, 2, 0, u"OnRowDeleted(obj,nRow,nCount)"},
    {kEventCanColumnChange, u"CanColumnChange", -1, 2, 0,
     u"CanColumnChange(obj,nRow,ColumnID,strOldValue,strNewValue)"},
};
// Nine rows at present, again taken from the array itself.
const int kEventCount = static_cast<int>(sizeof(kEvents) / sizeof(kEvents[0]));

}  // namespace ze_dataset_comp
