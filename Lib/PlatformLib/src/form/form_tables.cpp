// The form component's tables: 21 properties (none of them a bind
// property), 3 methods and the 21 events the context fires on a form.
#include "form/form_tables.h"

// Ties the names used in script and markup to the ids that the form's code switches on. The form's
// constructor registers the three tables with their row counts, so a new row needs the size
// changed here, in the header and in that call. The low property ids 1, 2 and 4 match the
// constants in the header and are handled by the form itself. Rows are not in id order: Title has
// id 1 but stands at index 11. The header's extern declarations must stay included, since a const
// array would otherwise be local to its source file.
const tag_ZE_PROPINFO ze_FormProperties[21] = {
    {99922, u"Id", -1, 0, 0, 1, u"", u"", 0, u"ID Property"},
    {99901, u"Left", -1, 0, 0, 5, u"", u"0", 0, u"LEFT Property"},
    {99902, u"Top", -1, 0, 0, 5, u"", u"0", 0, u"TOP Property"},
    {99903, u"Right", -1, 0, 0, 5, u"", u"0", 0, u"RIGHT Property"},
    {99904, u"Bottom", -1, 0, 0, 5, u"", u"0", 0, u"BOTTOM Property"},
    {99905, u"Width", -1, 0, 0, 0, u"", u"0", 0, u"WIDTH Property"},
    {99906, u"Height", -1, 0, 0, 0, u"", u"0", 0, u"HEIGHT Property"},
    {99907, u"Color", -1, 0, 0, 7, u"", u"0", 0, u"COLOR Property"},
    {99908, u"BKColor", -1, 0, 0, 7, u"", u"0", 0, u"BKCOLOR Property"},
    {99909, u"Visible", -1, 0, 0, 2, u"", u"TRUE", 0, u"VISIBLE Property"},
    {99910, u"Enable", -1, 0, 0, 2, u"", u"TRUE", 0, u"ENABLE Property"},
    {1, u"Title", -1, 0, 0, 1, u"", u"", 0, u"Title Property"},
    {2, u"Status", -1, 0, 0, 1, u"", u"", 0, u"Status Property"},
    {4, u"Ver", -1, 0, 0, 5, u"", u"", 0, u"Version Property"},
    {99914, u"DisableColor", -1, 0, 0, 7, u"", u"-1", 0, u"DISABLECOLOR Property"},
    {99915, u"DisableBKColor", -1, 0, 0, 7, u"", u"-1", 0, u"DISABLEBKCOLOR Property"},
    {99920, u"FontName", -1, 0, 0, 5, u"", u"", 0, u"FONTNAME Property"},
    {99921, u"FontSize", -1, 0, 0, 5, u"", u"", 0, u"FONTSIZE Property"},
    {99926, u"Font", -1, 0, 0, 6, u"", u"", 0, u"FONT Property"},
    {99927, u"DisplayFontName", -1, 0, 0, 4, u"", u"", 0, u"DisplayFontName Property"},
    {99928, u"DisplayFontSize", -1, 0, 0, 4, u"", u"", 0, u"DisplayFontSize Property"},
};

// Ids are unique within one table but not across them: 99901 is MoveWindow here and Left among the
// properties. Close is carried out by the form, the other two by the base's Action. The third
// value equals the number of parameters in the signature text.
const tag_ZE_DATAINFO ze_FormMethods[3] = {
    {2, u"Close", 0, 0, u"Close()"},
    {99904, u"SetFont", 3, 0, u"SetFont(strFontName,nFontSize,strType)"},
    {99901, u"MoveWindow", 4, 0, u"MoveWindow(nLeft,nTop,nWidth,nHeight)"},
};

// Each name starts with "On", which lets LoadEnv recognise it without a property lookup; an event
// named otherwise would be tried as a property first. The ids have gaps, so a row's index does not
// give its id: OnTimer has id 5 at index 4.
const tag_ZE_EVENTINFO ze_FormEvents[21] = {
    {0, u"OnInit", -1, 0, 0, u"OnInit(obj)"},
    {1, u"OnLoadCompleted", -1, 0, 0, u"OnLoadCompleted(obj)"},
    {2, u"OnError", -1, 0, 0, u"OnError(obj,nErrorCode,strErrorMsg)"},
    {3, u"OnUnloadCompleted", -1, 0, 0, u"OnUnloadCompleted(obj)"},
    {5, u"OnTimer", -1, 0, 0, u"OnTimer(obj,nEventID)"},
    {6, u"OnCommunication", -1, 0, 0, u"OnCommunication(obj,strStatus)"},
    {99922, u"OnActivate", -1, 0, 0, u"OnActivate(obj)"},
    {99923, u"OnDeactivate", -1, 0, 0, u"OnDeactivate(obj)"},
    {99907, u"OnClick", -1, 0, 0, u"OnClick(obj,nX,nY)"},
    {99905, u"OnFocus", -1, 0, 0, u"OnFocus(obj)"},
    {99906, u"OnKillFocus", -1, 0, 0, u"OnKillFocus(obj)"},
    {99904, u"OnKeyDown", -1, 0, 0, u"OnKeyDown(obj,senderobj,nChar,bShift,bControl,bAlt)"},
    {99926, u"OnRButtonDown", -1, 0, 0, u"OnRButtonDown(obj,senderobj,nPosX,nPosY)"},
    {99918, u"OnMouseDown", -1, 0, 0, u"OnMouseDown(obj,nButton,nX,nY)"},
    {99919, u"OnMouseUp", -1, 0, 0, u"OnMouseUp(obj,nButton,nX,nY)"},
    {99931, u"OnMouseOver", -1, 0, 0, u"OnMouseOver(obj,senderobj,nX,nY)"},
    {99932, u"OnMouseOut", -1, 0, 0, u"OnMouseOut(obj,senderobj)"},
    {99921, u"OnSize", -1, 0, 0, u"OnSize(obj,nCx,nCy)"},
    {99924, u"OnMove", -1, 0, 0, u"OnMove(obj,nX,nY)"},
    {99927, u"OnCopyData", -1, 0, 0, u"OnCopyData(obj,strData,nLen)"},
    {99928, u"OnConnectMsg", -1, 0, 0, u"OnConnectMsg(obj,Code,strData)"},
};
