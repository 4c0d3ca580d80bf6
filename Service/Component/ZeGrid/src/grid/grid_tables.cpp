// The grid's property, method and event tables.
#include <iterator>

#include "grid/grid_ids.h"
#include "ze_component_rows.h"

namespace {

// Holds the constant tables that describe the grid's properties, methods and events, and hands
// them out as one bundle. Common rows come from ze_rows, while the grid's own rows are written out
// with id, name, numbers and a descriptive text. kTables joins each array with its length from
// std::size, so adding or removing a row needs no second edit. Several default texts repeat the
// start values in Ze_GridSettings, such as 18 for both heights, 100 for MinWidth and RAISED for
// code 2, so a change to one of these belongs in both places. BorderCodeOf knows all five border
// words listed here.
constexpr const char16_t* kBorderWords = u"None,Flat,Sunken,Raised,Default";

// clang-format off
constexpr tag_ZE_PROPINFO kProperties[] = {
    ze_rows::kId,
    ze_rows::kLeft,
    ze_rows::kTop,
    ze_rows::kRight,
    ze_rows::kBottom,
    ze_rows::kWidth,
    ze_rows::kHeight,
    ze_rows::kColor,
    ze_rows::kBkColor,
    ze_rows::kEnable,
    ze_rows::kVisible,
    ze_rows::kRedraw,
    ze_rows::kFontName,
    ze_rows::kFontSize,
    {ZE_PROP_BINDDATASET, u"BindDataset", -1, 0, 0, 11, u"", u"", 0, u"BindDataset ID Property"},
    ze_rows::kFont,
    ze_rows::kDisplayFontName,
    ze_rows::kDisplayFontSize,
    {ZE_PROP_CONTENTS, u"Contents", -1, 0, 0, 10, u"", u"", 0, u"CONTENTS Property"},
    ze_rows::kToolTipText,
    {ZE_GRID_PROP_BORDER, u"Border", -1, 0, 0, 15, kBorderWords, u"SUNKEN", 0, u"Border Property"},
    {ZE_GRID_PROP_HEADBORDER, u"HeadBorder", -1, 0, 0, 15, kBorderWords, u"RAISED", 0, u"HeadBorder Property"},
    {ZE_GRID_PROP_HEADHEIGHT, u"HeadHeight", -1, 0, 0, 0, u"", u"18", 0, u"HeadHeight Property"},
    {ZE_GRID_PROP_ROWHEIGHT, u"RowHeight", -1, 0, 0, 0, u"", u"18", 0, u"RowHeight Property"},
    {ZE_GRID_PROP_TOPSUMMARY, u"TopSummary", -1, 0, 0, 2, u"", u"FALSE", 0, u"TopSummary Property"},
    {ZE_GRID_PROP_LINECOLOR, u"LineColor", -1, 0, 0, 7, u"", u"lightgrey", 0, u"LineColor Property"},
    {ZE_GRID_PROP_USESELCOLOR, u"UseSelColor", -1, 0, 0, 2, u"", u"TRUE", 0, u"UseSelColor Property"},
    {ZE_GRID_PROP_BKSELCOLOR, u"BkSelColor", -1, 0, 0, 7, u"", u"", 0, u"BkSelColor Property"},
    {ZE_GRID_PROP_SELCOLOR, u"SelColor", -1, 0, 0, 7, u"", u"", 0, u"SelColor Property"},
    {ZE_GRID_PROP_FILLAREA, u"FillArea", -1, 0, 0, 2, u"", u"FALSE", 0, u"FillArea Property"},
    {ZE_GRID_PROP_BOLDHEAD, u"BoldHead", -1, 0, 0, 2, u"", u"TRUE", 0, u"BoldHead Property"},
    {ZE_GRID_PROP_COLSELECT, u"ColSelect", -1, 0, 0, 2, u"", u"FALSE", 0, u"ColSelect Property"},
    {ZE_GRID_PROP_MULTISELECT, u"MultiSelect", -1, 0, 0, 2, u"", u"FALSE", 0, u"MultiSelect Property"},
    {ZE_GRID_PROP_COLSIZING, u"ColSizing", -1, 0, 0, 2, u"", u"FALSE", 0, u"ColSizing Property"},
    {ZE_GRID_PROP_SCROLLCELL, u"ScrollCell", -1, 0, 0, 2, u"", u"FALSE", 0, u"ScrollCell Property"},
    {ZE_GRID_PROP_EDITABLE, u"Editable", -1, 0, 0, 2, u"", u"FALSE", 0, u"Editable Property"},
    {ZE_GRID_PROP_AUTOENTER, u"AutoEnter", -1, 0, 0, 2, u"", u"FALSE", 0, u"AutoEnter Property"},
    {ZE_GRID_PROP_NODATATEXT, u"NoDataText", -1, 0, 0, 1, u"", u"", 0, u"NoDataText Property"},
    {ZE_GRID_PROP_NODATAIMAGE, u"NoDataImage", -1, 0, 0, 1, u"", u"", 0, u"NoDataImage Property"},
    {ZE_GRID_PROP_AUTOFIT, u"AutoFit", -1, 0, 0, 2, u"", u"FALSE", 0, u"AutoFit Property"},
    {ZE_GRID_PROP_MINWIDTH, u"MinWidth", -1, 0, 0, 0, u"", u"100", 0, u"MinWidth Property"},
    {ZE_GRID_PROP_FORMAT, u"Format", -1, 0, 0, 1, u"", u"", 0, u"Format Property"},
};

// In the grid's own rows, the number after the name equals the count of arguments in the signature
// text: SETCELLPROP has 4, for strTagName, nCellIdx, strPropId and value. The two must be changed
// together. The sub cell methods take one index more than the cell methods, so the 3 of
// GETCELLPROP becomes 4 in GETSUBCELLPROP, and 4 becomes 5 for the setters. These names are in
// capitals, while the signature text shows the mixed spelling.
constexpr tag_ZE_DATAINFO kMethods[] = {
    ze_rows::kMoveWindow,
    ze_rows::kSetFocus,
    {ZE_GRID_METHOD_SETFORMAT, u"SETFORMAT", 1, 0, u"SetFormat(strFormatid)"},
    {ZE_GRID_METHOD_CREATEFORMAT, u"CREATEFORMAT", 0, 0, u"CreateFormat()"},
    {ZE_GRID_METHOD_GETCOLPROP, u"GETCOLPROP", 2, 1, u"GetColProp(nColIdx,strPropId)"},
    {ZE_GRID_METHOD_SETCOLPROP, u"SETCOLPROP", 3, 0, u"SetColProp(nColIdx,strPropId,value)"},
    {ZE_GRID_METHOD_GETCELLPROP, u"GETCELLPROP", 3, 1, u"GetCellProp(strTagName,nCellIdx,strPropId)"},
    {ZE_GRID_METHOD_SETCELLPROP, u"SETCELLPROP", 4, 0, u"SetCellProp(strTagName,nCellIdx,strPropId,value)"},
    {ZE_GRID_METHOD_GETSUBCELLPROP, u"GETSUBCELLPROP", 4, 1, u"GetSubCellProp(strTagName,nColIdx,nSubCellIdx,strPropId)"},
    {ZE_GRID_METHOD_SETSUBCELLPROP, u"SETSUBCELLPROP", 5, 0, u"SetSubCellProp(strTagName,nColIdx,nSubCellIdx,strPropId,value)"},
    {ZE_GRID_METHOD_GETCELLPOS, u"GETCELLPOS", 0, 1, u"GetCellPos()"},
    {ZE_GRID_METHOD_SETCELLPOS, u"SETCELLPOS", 1, 0, u"SetCellPos(nCellIdx)"},
    {ZE_GRID_METHOD_MOVETONEXTCELL, u"MOVETONEXTCELL", 0, 1, u"MoveToNextCell()"},
    {ZE_GRID_METHOD_MOVETOPREVCELL, u"MOVETOPREVCELL", 0, 1, u"MoveToPrevCell()"},
    {ZE_GRID_METHOD_FITTOAREA, u"FITTOAREA", 0, 1, u"FitToArea()"},
    {ZE_GRID_METHOD_FITTOAREABYORG, u"FITTOAREABYORG", 0, 1, u"FitToAreaByOrg()"},
    {ZE_GRID_METHOD_EXPORTEXCEL, u"EXPORTEXCEL", 1, 0, u"ExportExcel(strDocName)"},
    ze_rows::kIsComposite,
};

// Each signature written out here starts with obj, the object that raises the event. Where a row
// and a cell are given, the row comes first, and mouse positions follow them; the head events have
// no row. OnCellPosChanged lists the new position before the old one, the reverse of the argument
// order in MoveCurrent, which is easy to mix up. OnRButtonUp is written out in full, although its
// id is one of the general ZE_EVENT ids.
constexpr tag_ZE_EVENTINFO kEvents[] = {
    ze_rows::kOnFocus,
    ze_rows::kOnKillFocus,
    {ZE_GRID_EVENT_ONHEADCLICK, u"OnHeadClick", -1, 4, 4, u"OnHeadClick(obj,nCell,nX,nY)"},
    {ZE_GRID_EVENT_ONCELLCLICK, u"OnCellClick", -1, 4, 4, u"OnCellClick(obj,nRow,nCell,nX,nY)"},
    {ZE_GRID_EVENT_ONHEADDBLCLICK, u"OnHeadDBLClick", -1, 3, 3, u"OnHeadDblClick(obj,nCell,nX,nY)"},
    {ZE_GRID_EVENT_ONCELLDBLCLICK, u"OnCellDBLClick", -1, 4, 4, u"OnCellDblClick(obj,nRow,nCell,nX,nY)"},
    {ZE_GRID_EVENT_ONENTEREDIT, u"OnEnterEdit", -1, 3, 3, u"OnEnterEdit(obj,nRow,nCell)"},
    {ZE_GRID_EVENT_ONENTERDOWN, u"OnEnterDown", -1, 3, 3, u"OnEnterDown(obj,nRow,nCell,curval)"},
    {ZE_GRID_EVENT_ONEXPANDEDIT, u"OnExpandEdit", -1, 3, 3, u"OnExpandEdit(obj,nRow,nCell,curval)"},
    {ZE_GRID_EVENT_ONSCROLLLAST, u"OnScrollLast", -1, 0, 0, u"OnScrollLast(obj)"},
    {ZE_GRID_EVENT_ONCELLPOSCHANGED, u"OnCellPosChanged", -1, 4, 4, u"OnCellPosChanged(obj,nRow,nCell,nOldRow,nOldCell)"},
    ze_rows::kOnKeyDown,
    ze_rows::kOnRButtonDown,
    {ZE_EVENT_ONRBUTTONUP, u"OnRButtonUp", -1, 0, 0, u"OnRButtonUp(obj,nPosX,nPosY)"},
    ze_rows::kOnMouseOver,
    ze_rows::kOnMouseOut,
};
// clang-format on

constexpr Ze_GridTables kTables{kProperties, static_cast<int>(std::size(kProperties)),
                                kMethods,    static_cast<int>(std::size(kMethods)),
                                kEvents,     static_cast<int>(std::size(kEvents))};

}  // namespace

// The bundle and its arrays are constants that live as long as the program, so a caller may keep
// the reference or the pointers in it and has nothing to free. Being constexpr, they are ready
// even for code that runs while other static objects are still being set up.
const Ze_GridTables& ZeGridTables() {
    return kTables;
}
