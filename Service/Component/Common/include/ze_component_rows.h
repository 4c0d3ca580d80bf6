// The table rows that most component classes share word for word: the
// geometry, colour, state, binding and font properties, the common methods
// and the focus, key and mouse events. A class builds its tables from these
// where its row is exactly the shared one and writes out only the rows in
// which its name, type, default or text differ.
#pragma once

#include "ze_component_tables.h"

namespace ze_rows {

// clang-format off
// ---- properties
inline constexpr tag_ZE_PROPINFO kId{ZE_PROP_ID, u"Id", -1, 0, 0, 1, u"", u"", 0, u"ID Property"};
// Defaults are written as text, even for numbers. The "0" of the geometry rows agrees with the
// zeroed m_rect a Ze_Component starts with.
inline constexpr tag_ZE_PROPINFO kLeft{ZE_PROP_LEFT, u"Left", -1, 0, 0, 0, u"", u"0", 0, u"LEFT Property"};
inline constexpr tag_ZE_PROPINFO kTop{ZE_PROP_TOP, u"Top", -1, 0, 0, 0, u"", u"0", 0, u"TOP Property"};
inline constexpr tag_ZE_PROPINFO kRight{ZE_PROP_RIGHT, u"Right", -1, 0, 0, 0, u"", u"0", 0, u"RIGHT Property"};
inline constexpr tag_ZE_PROPINFO kBottom{ZE_PROP_BOTTOM, u"Bottom", -1, 0, 0, 0, u"", u"0", 0, u"BOTTOM Property"};
// Ze_Component stores only the four edges in m_rect. Width and height have no field of their own,
// so they change together with an edge.
inline constexpr tag_ZE_PROPINFO kWidth{ZE_PROP_WIDTH, u"Width", -1, 0, 0, 0, u"", u"0", 0, u"WIDTH Property"};
inline constexpr tag_ZE_PROPINFO kHeight{ZE_PROP_HEIGHT, u"Height", -1, 0, 0, 0, u"", u"0", 0, u"HEIGHT Property"};
// As a 32-bit value -1 is 0xFFFFFFFF, the value a ColorSlot starts with. Whether a colour was set
// is kept apart, in the slot's set member. The four colour rows stand in the order of
// Ze_ColorKind.
inline constexpr tag_ZE_PROPINFO kColor{ZE_PROP_COLOR, u"Color", -1, 0, 0, 7, u"", u"-1", 0, u"COLOR Property"};
inline constexpr tag_ZE_PROPINFO kBkColor{ZE_PROP_BKCOLOR, u"BKColor", -1, 0, 0, 7, u"", u"-1", 0, u"BKCOLOR Property"};
inline constexpr tag_ZE_PROPINFO kDisableColor{ZE_PROP_DISABLECOLOR, u"DisableColor", -1, 0, 0, 7, u"", u"-1", 0, u"DISABLECOLOR Property"};
inline constexpr tag_ZE_PROPINFO kDisableBkColor{ZE_PROP_DISABLEBKCOLOR, u"DisableBKColor", -1, 0, 0, 7, u"", u"-1", 0, u"DISABLEBKCOLOR Property"};
// TRUE here and in the Enable and Redraw rows agrees with m_visible, m_enable and m_redraw, which
// start at 1. Change a default in both places, or a new component will differ from its table.
inline constexpr tag_ZE_PROPINFO kVisible{ZE_PROP_VISIBLE, u"Visible", -1, 0, 0, 2, u"", u"TRUE", 0, u"VISIBLE Property"};
inline constexpr tag_ZE_PROPINFO kEnable{ZE_PROP_ENABLE, u"Enable", -1, 0, 0, 2, u"", u"TRUE", 0, u"ENABLE Property"};
inline constexpr tag_ZE_PROPINFO kRedraw{ZE_PROP_REDRAW, u"Redraw", -1, 0, 0, 2, u"", u"TRUE", 0, u"REDRAW Property"};
// Works as a pair with Column: Ze_Component keeps the dataset id and the column in separate
// strings, and AddBind takes both along with the property name.
inline constexpr tag_ZE_PROPINFO kBindDataset{ZE_PROP_BINDDATASET, u"BindDataset", -1, 0, 0, 11, u"", u"", 0, u"BINDDATASET Property"};
inline constexpr tag_ZE_PROPINFO kColumn{ZE_PROP_COLUMN, u"Column", -1, 0, 0, 12, u"", u"", 0, u"COLUMN Property"};
// The choices are one comma-separated text, so no choice may contain a comma. The default is in
// capitals and the list in mixed case, so finding one in the other has to ignore case.
inline constexpr tag_ZE_PROPINFO kBorder{ZE_PROP_BORDER, u"Border", -1, 0, 0, 15, u"None,Flat,Sunken,Raised,Default", u"SUNKEN", 0, u"BORDER Property"};
inline constexpr tag_ZE_PROPINFO kFontName{ZE_PROP_FONTNAME, u"FontName", -1, 0, 0, 5, u"", u"", 0, u"FONTNAME Property"};
inline constexpr tag_ZE_PROPINFO kFontSize{ZE_PROP_FONTSIZE, u"FontSize", -1, 0, 0, 5, u"", u"", 0, u"FONTSIZE Property"};
inline constexpr tag_ZE_PROPINFO kFont{ZE_PROP_FONT, u"Font", -1, 0, 0, 6, u"", u"", 0, u"FONT Property"};
// Ze_Component declares getters but no setters for the two display font values, unlike FontName
// and FontSize.
inline constexpr tag_ZE_PROPINFO kDisplayFontName{ZE_PROP_DISPLAYFONTNAME, u"DisplayFontName", -1, 0, 0, 4, u"", u"", 0, u"DisplayFontName Property"};
inline constexpr tag_ZE_PROPINFO kDisplayFontSize{ZE_PROP_DISPLAYFONTSIZE, u"DisplayFontSize", -1, 0, 0, 4, u"", u"", 0, u"DisplayFontSize Property"};
// Ze_Component has no field for this value or for ImeMode, unlike the visible, enable and redraw
// states.
inline constexpr tag_ZE_PROPINFO kInputPanel{ZE_PROP_INPUTPANEL, u"InputPanel", -1, 0, 0, 2, u"", u"TRUE", 0, u"INPUTPANEL Property"};
inline constexpr tag_ZE_PROPINFO kImeMode{ZE_PROP_IMEMODE, u"ImeMode", -1, 0, 0, 1, u"", u"", 0, u"ImeMode Property"};
inline constexpr tag_ZE_PROPINFO kToolTipText{ZE_PROP_TOOLTIPTEXT, u"ToolTipText", -1, 0, 0, 1, u"", u"", 0, u"ToolTipText Property"};

// ---- methods
inline constexpr tag_ZE_DATAINFO kMoveWindow{ZE_METHOD_MOVEWINDOW, u"MoveWindow", 4, 0, u"MoveWindow(nLeft,nTop,nWidth,nHeight)"};
inline constexpr tag_ZE_DATAINFO kSetFocus{ZE_METHOD_SETFOCUS, u"SetFocus", 0, 0, u"SetFocus()"};
// The first number of a method row equals the count of parameters in its text: 3 here, 4 for
// MoveWindow, 0 for Click. Change both together.
inline constexpr tag_ZE_DATAINFO kSetFont{ZE_METHOD_SETFONT, u"SetFont", 3, 0, u"SetFont(strFontName,nFontSize,strType)"};
inline constexpr tag_ZE_DATAINFO kClick{ZE_METHOD_CLICK, u"Click", 0, 0, u"Click()"};
// This row and IsComposite are the two with 1 as the second number; the other shared methods have
// 0.
inline constexpr tag_ZE_DATAINFO kGetForm{ZE_METHOD_GETFORM, u"GetForm", 0, 1, u"GetForm()"};
inline constexpr tag_ZE_DATAINFO kIsComposite{ZE_METHOD_ISCOMPOSITE, u"IsComposite", 0, 1, u"IsComposite()"};

// ---- events
inline constexpr tag_ZE_EVENTINFO kOnClick{ZE_EVENT_ONCLICK, u"OnClick", -1, 0, 0, u"OnClick(obj)"};
// SetHandlerIndex addresses an event by its position in the class's table, so moving a row there
// shifts the index that derived classes must pass.
inline constexpr tag_ZE_EVENTINFO kOnFocus{ZE_EVENT_ONFOCUS, u"OnFocus", -1, 0, 0, u"OnFocus(obj)"};
inline constexpr tag_ZE_EVENTINFO kOnKillFocus{ZE_EVENT_ONKILLFOCUS, u"OnKillFocus", -1, 0, 0, u"OnKillFocus(obj)"};
// The text lists the arguments in order, with the sender first. Scripts take them by position, so
// new ones belong at the end.
inline constexpr tag_ZE_EVENTINFO kOnKeyDown{ZE_EVENT_ONKEYDOWN, u"OnKeyDown", -1, 0, 0, u"OnKeyDown(obj,nChar,bShift,bCtrl,bAlt)"};
inline constexpr tag_ZE_EVENTINFO kOnRButtonDown{ZE_EVENT_ONRBUTTONDOWN, u"OnRButtonDown", -1, 0, 0, u"OnRButtonDown(obj,nPosX,nPosY)"};
inline constexpr tag_ZE_EVENTINFO kOnMouseOver{ZE_EVENT_ONMOUSEOVER, u"OnMouseOver", -1, 0, 0, u"OnMouseOver(obj,nX,nY)"};
// Carries the sender alone, as FireDefaultMouseLeaveEvent has no point to pass, while the
// right-button and mouse-move variants take one.
inline constexpr tag_ZE_EVENTINFO kOnMouseOut{ZE_EVENT_ONMOUSEOUT, u"OnMouseOut", -1, 0, 0, u"OnMouseOut(obj)"};
// clang-format on

}  // namespace ze_rows
