// The three rows in which a component class describes itself (properties,
// methods, events), the component styles, and the ids that mean the same
// thing in every component's tables. A class keeps its rows as static arrays
// and hands them to its base; the base reads only ids, names and bind flags.
#pragma once

// One property: id, name, bind flag (1 on the property a dataset binding
// attaches to, -1 elsewhere), type code, allowed values of an enumeration,
// default value and a short description for tools.
struct tag_ZE_PROPINFO {
    int id;
    const char16_t* name;
    int bindFlag;
    int reserved1;
    int reserved2;
    int type;
    const char16_t* enumList;
    const char16_t* defaultValue;
    int reserved3;
    const char16_t* description;
};

// One method: id, name, argument count, return kind (0 none, 1 a value) and
// its usage text.
struct tag_ZE_DATAINFO {
    int id;
    const char16_t* name;
    int argCount;
    int returnKind;
    const char16_t* usage;
};

// One event: id, name, -1, two numbers the runtime does not read, and the
// signature of the script function that handles it.
struct tag_ZE_EVENTINFO {
    int id;
    const char16_t* name;
    int minusOne;
    int unread1;
    int unread2;
    const char16_t* signature;
};

enum ZE_COMSTYLE : int {
    ZE_COMSTYLE_WINDOW = 0,      // owns a native child window
    ZE_COMSTYLE_WINDOWLESS = 1,  // painted into its parent
    ZE_COMSTYLE_NONVISUAL = 2,   // neither window nor drawing
    ZE_COMSTYLE_CONTAINER = 3,   // a native window hosting a child context
};

// Common property ids (own ids of a class are small numbers from 0).
enum Ze_CommonPropertyId : int {
    ZE_PROP_LEFT = 99901,
    ZE_PROP_TOP = 99902,
    ZE_PROP_RIGHT = 99903,
    ZE_PROP_BOTTOM = 99904,
    ZE_PROP_WIDTH = 99905,
    ZE_PROP_HEIGHT = 99906,
    ZE_PROP_COLOR = 99907,
    ZE_PROP_BKCOLOR = 99908,
    ZE_PROP_VISIBLE = 99909,
    ZE_PROP_ENABLE = 99910,
    ZE_PROP_TEXT = 99911,
    ZE_PROP_VALUE = 99912,
    ZE_PROP_ALIGN = 99913,
    ZE_PROP_DISABLECOLOR = 99914,
    ZE_PROP_DISABLEBKCOLOR = 99915,
    ZE_PROP_BINDDATASET = 99916,
    ZE_PROP_COLUMN = 99917,
    ZE_PROP_REDRAW = 99918,
    ZE_PROP_BORDER = 99919,
    ZE_PROP_FONTNAME = 99920,
    ZE_PROP_FONTSIZE = 99921,
    ZE_PROP_ID = 99922,
    ZE_PROP_URL = 99923,
    ZE_PROP_INPUTPANEL = 99924,
    ZE_PROP_STRETCH = 99925,
    ZE_PROP_FONT = 99926,
    ZE_PROP_DISPLAYFONTNAME = 99927,
    ZE_PROP_DISPLAYFONTSIZE = 99928,
    ZE_PROP_CONTENTS = 99929,
    ZE_PROP_IMEMODE = 99930,
    ZE_PROP_CURSOR = 99931,
    ZE_PROP_INDEX = 99933,
    ZE_PROP_SYNC = 99934,
    ZE_PROP_NAME = 99950,
    ZE_PROP_VERSION = 99951,
    ZE_PROP_TOOLTIPTEXT = 99952,
};

enum Ze_CommonMethodId : int {
    ZE_METHOD_MOVEWINDOW = 99901,
    ZE_METHOD_SETFOCUS = 99902,
    ZE_METHOD_SETFONT = 99904,
    ZE_METHOD_CLICK = 99905,
    ZE_METHOD_GETFORM = 99906,
    ZE_METHOD_ISCOMPOSITE = 99907,
};

enum Ze_CommonEventId : int {
    ZE_EVENT_ONCHAR = 99901,
    ZE_EVENT_ONCHANGED = 99903,
    ZE_EVENT_ONKEYDOWN = 99904,
    ZE_EVENT_ONFOCUS = 99905,
    ZE_EVENT_ONKILLFOCUS = 99906,
    ZE_EVENT_ONCLICK = 99907,
    ZE_EVENT_ONLOADCOMPLETED = 99908,
    ZE_EVENT_ONERROR = 99909,
    ZE_EVENT_CANCOLUMNCHANGE = 99910,
    ZE_EVENT_ONCOLUMNCHANGED = 99911,
    ZE_EVENT_ONROWPOSCHANGED = 99913,
    ZE_EVENT_ONROWINSERTED = 99914,
    ZE_EVENT_ONROWDELETING = 99915,
    ZE_EVENT_ONEXPAND = 99916,
    ZE_EVENT_CANROWPOSCHANGE = 99917,
    ZE_EVENT_ONMOUSEDOWN = 99918,
    ZE_EVENT_ONMOUSEUP = 99919,
    ZE_EVENT_ONROWDELETED = 99920,
    ZE_EVENT_ONSIZE = 99921,
    ZE_EVENT_ONACTIVATE = 99922,
    ZE_EVENT_ONDEACTIVATE = 99923,
    ZE_EVENT_ONMOVE = 99924,
    ZE_EVENT_ONDBLCLICK = 99925,
    ZE_EVENT_ONRBUTTONDOWN = 99926,
    ZE_EVENT_ONCOPYDATA = 99927,
    ZE_EVENT_ONCONNECTMSG = 99928,
    ZE_EVENT_ONCHARCHANGED = 99930,
    ZE_EVENT_ONMOUSEOVER = 99931,
    ZE_EVENT_ONMOUSEOUT = 99932,
    ZE_EVENT_ONRBUTTONUP = 99933,
};
