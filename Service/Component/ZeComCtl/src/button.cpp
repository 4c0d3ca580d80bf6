// The button component: its tables, its own properties (stored while the
// component initialises, repainted once it lives) and its two paint
// methods. Everything else is the base's.
#include "button.h"

#include <iterator>

#include "button_window.h"
#include "ze_component_codes.h"

namespace {
// These ids share their switches with ZE_PROP_CURSOR in SetPropertyById and GetPropertyById, so a
// new value must differ from it as well as from its neighbours here. The value 4 is not assigned.
enum ButtonPropertyId : int {
    kDefaultButton = 1,
    kEscapeButton = 2,
    kImageId = 3,
    kButtonStyle = 5,
    kLeftMargin = 6,
    kAppearance = 7,
    kAutoDraw = 8,
    kImageStatus = 9,
};
// Method ids are numbered apart from the property ids: 1 is kEndPaint here and kDefaultButton
// above, which is harmless because CallMethodById never sees a property id.
enum ButtonMethodId : int { kBeginPaint = 0, kEndPaint = 1 };

// The constructor takes the row count from the array itself, so a row can be added without
// touching a number. A row with one of the ids above also needs a case in both property switches,
// which otherwise answer -1.
constexpr tag_ZE_PROPINFO kProperties[] = {
    {ZE_PROP_ID, u"Id", -1, 0, 0, 1, u"", u"", 0, u"ID Property"},
    {ZE_PROP_LEFT, u"Left", -1, 0, 0, 0, u"", u"0", 0, u"LEFT Property"},
    {ZE_PROP_TOP, u"Top", -1, 0, 0, 0, u"", u"0", 0, u"TOP Property"},
    {ZE_PROP_RIGHT, u"Right", -1, 0, 0, 0, u"", u"0", 0, u"RIGHT Property"},
    {ZE_PROP_BOTTOM, u"Bottom", -1, 0, 0, 0, u"", u"0", 0, u"BOTTOM Property"},
    {ZE_PROP_WIDTH, u"Width", -1, 0, 0, 0, u"", u"0", 0, u"WIDTH Property"},
    {ZE_PROP_HEIGHT, u"Height", -1, 0, 0, 0, u"", u"0", 0, u"HEIGHT Property"},
    {ZE_PROP_COLOR, u"Color", -1, 0, 0, 7, u"", u"-1", 0, u"COLOR Property"},
    {ZE_PROP_BKCOLOR, u"BKColor", -1, 0, 0, 7, u"", u"-1", 0, u"BKCOLOR Property"},
    {ZE_PROP_DISABLECOLOR, u"DisableColor", -1, 0, 0, 7, u"", u"-1", 0, u"DISABLECOLOR Property"},
    {ZE_PROP_DISABLEBKCOLOR, u"DisableBKColor", -1, 0, 0, 7, u"", u"-1", 0, u"DISABLEBKCOLOR Property"},
    {ZE_PROP_VISIBLE, u"Visible", -1, 0, 0, 2, u"", u"TRUE", 0, u"VISIBLE Property"},
    {ZE_PROP_ENABLE, u"Enable", -1, 0, 0, 2, u"", u"TRUE", 0, u"ENABLE Property"},
    {ZE_PROP_TEXT, u"Text", 1, 0, 0, 1, u"", u"", 0, u"TEXT Property"},
    {ZE_PROP_VALUE, u"Value", -1, 0, 0, 5, u"", u"", 0, u"VALUE Property"},
    {ZE_PROP_FONTNAME, u"FontName", -1, 0, 0, 5, u"", u"", 0, u"FONTNAME Property"},
    {ZE_PROP_FONTSIZE, u"FontSize", -1, 0, 0, 5, u"", u"", 0, u"FONTSIZE Property"},
    {ZE_PROP_REDRAW, u"Redraw", -1, 0, 0, 2, u"", u"TRUE", 0, u"REDRAW Property"},
    {ZE_PROP_BINDDATASET, u"BindDataset", -1, 0, 0, 11, u"", u"", 0, u"BINDATASET Property"},
    {ZE_PROP_COLUMN, u"Column", -1, 0, 0, 12, u"", u"", 0, u"COLUMN Property"},
    {kDefaultButton, u"DefaultButton", -1, 0, 0, 2, u"", u"FALSE", 0, u"DEFAULTBUTTON Property"},
    {kEscapeButton, u"EscapeButton", -1, 0, 0, 2, u"", u"FALSE", 0, u"ESCAPEBUTTON Property"},
    {kImageId, u"ImageID", -1, 0, 0, 3, u"", u"", 0, u"IMAGEID Property"},
    {kAppearance, u"Appearance", -1, 0, 0, 15, u"3D,Flat", u"3D", 0, u"Appearance Property"},
    {ZE_PROP_FONT, u"Font", -1, 0, 0, 6, u"", u"", 0, u"FONT Property"},
    {ZE_PROP_DISPLAYFONTNAME, u"DisplayFontName", -1, 0, 0, 4, u"", u"", 0, u"DisplayFontName Property"},
    {ZE_PROP_DISPLAYFONTSIZE, u"DisplayFontSize", -1, 0, 0, 4, u"", u"", 0, u"DisplayFontSize Property"},
    {kButtonStyle, u"ButtonStyle", -1, 0, 0, 2, u"", u"TRUE", 0, u"Style Property"},
    {kLeftMargin, u"LeftMargin", -1, 0, 0, 0, u"", u"0", 0, u"LeftMargin Property"},
    {ZE_PROP_CURSOR, u"Cursor", -1, 0, 0, 15,
     u"APPSTARTING,ARROW,CROSS,HAND,HELP,IBEAM,ICON,NO,SIZE,SIZEALL,SIZENESW,SIZENS,SIZENWSE,SIZEWE,UPARROW,WAIT",
     u"ARROW", 0, u"Cursor Property"},
    {kAutoDraw, u"AutoDraw", -1, 0, 0, 2, u"TRUE", u"0", 0, u"AutoDraw Property"},
    {kImageStatus, u"ImageStatus", -1, 0, 0, 15, u"POP,PUSH,SELECT,DISABLE", u"POP", 0, u"ImageStatus Property"},
    {ZE_PROP_TOOLTIPTEXT, u"ToolTipText", -1, 0, 0, 1, u"", u"", 0, u"ToolTipText Property"},
};

constexpr tag_ZE_DATAINFO kMethods[] = {
    {ZE_METHOD_MOVEWINDOW, u"MoveWindow", 4, 0, u"MoveWindow(nLeft,nTop,nWidth,nHeight)"},
    {ZE_METHOD_SETFOCUS, u"SetFocus", 0, 0, u"SetFocus()"},
    {ZE_METHOD_SETFONT, u"SetFont", 3, 0, u"SetFont(strFontName,nFontSize,strType)"},
    {ZE_METHOD_CLICK, u"Click", 0, 0, u"Click()"},
    {ZE_METHOD_ISCOMPOSITE, u"IsComposite", 0, 1, u"IsComposite()"},
    {kBeginPaint, u"BeginPaint", 0, 0, u"BeginPaint()"},
    {kEndPaint, u"EndPaint", 0, 0, u"EndPaint()"},
};

constexpr tag_ZE_EVENTINFO kEvents[] = {
    {ZE_EVENT_ONCLICK, u"OnClick", -1, 0, 0, u"OnClick(obj)"},
    {ZE_EVENT_ONFOCUS, u"OnFocus", -1, 0, 0, u"OnFocus(obj)"},
    {ZE_EVENT_ONKILLFOCUS, u"OnKillFocus", -1, 0, 0, u"OnKillFocus(obj)"},
    {ZE_EVENT_ONKEYDOWN, u"OnKeyDown", -1, 0, 0, u"OnKeyDown(obj,nChar,bShift,bCtrl,bAlt)"},
    {ZE_EVENT_ONRBUTTONDOWN, u"OnRButtonDown", -1, 0, 0, u"OnRButtonDown(obj,nPosX,nPosY)"},
    {ZE_EVENT_ONMOUSEOVER, u"OnMouseOver", -1, 0, 0, u"OnMouseOver(obj,nX,nY)"},
    {ZE_EVENT_ONMOUSEOUT, u"OnMouseOut", -1, 0, 0, u"OnMouseOut(obj)"},
};

// "TRUE" in any case or "1" is 1, any other text 0.
int BoolText(const Ze_Variant& value) {
    // The test is on the text and not on a number: "true" and "1" give 1, while "2" and "yes" give
    // 0.
    const Ze_WString text = value.ToString();
    return text.CompareNoCase(u"TRUE") == 0 || text.Compare(u"1") == 0 ? 1 : 0;
}

// The state is the name's place in kNames plus one, so "PUSH" at index 1 gives 2 and "disable"
// gives 4. Reordering the names would change the numbers.
int ImageStateOf(const Ze_WString& text) {
    constexpr const char16_t* kNames[] = {u"POP", u"PUSH", u"SELECT", u"DISABLE"};
    for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i)
        if (text.CompareNoCase(kNames[i]) == 0)
            return i + 1;
    // An unknown text counts as POP for the state only; the caller keeps the text itself in
    // m_imageStatus, and GetPropertyById returns it as it was set.
    return Ze_Button::kPop;
}
}  // namespace

// The tables have static storage, so the pointers handed over stay valid for as long as any button
// exists.
Ze_Button::Ze_Button() {
    InitComponentData(kProperties, static_cast<int>(std::size(kProperties)), kMethods,
                      static_cast<int>(std::size(kMethods)), kEvents, static_cast<int>(std::size(kEvents)));
    // Only the helper object is made here; its window comes later, in CreateNativeWindow.
    m_native = std::make_unique<Ze_ButtonWin32>(this);
}

Ze_Button::~Ze_Button() {
    DropImage();
}

// Can be called repeatedly: the handle is cleared after its release, so a second call finds null
// and does not release it twice.
void Ze_Button::DropImage() {
    if (m_image != nullptr)
        ReleaseImage(m_image);
    m_image = nullptr;
}

// Gives no handle for any id. SetImageId still stores the id text, so the property reads back
// although m_image stays null.
osl::HBITMAP Ze_Button::LoadImage(const Ze_WString&) {
    return nullptr;
}

void Ze_Button::ReleaseImage(osl::HBITMAP) {}

// Any text other than "3D" in either letter case, the empty one included, counts as not
// three-dimensional.
bool Ze_Button::IsThreeD() const {
    return m_appearance.CompareNoCase(u"3D") == 0;
}

// Writes the fields directly and not through SetPropertyById, so resetting asks for no repaint.
Ze_Result Ze_Button::OnDefaultProperty() {
    DropImage();
    // The id has to go together with the image: SetImageId returns early on an equal text, so a
    // leftover id would keep the same image from being loaded again.
    m_imageId.Empty();
    m_cursor.Empty();
    m_appearance = u"3D";
    m_imageStatus = u"POP";
    m_autoDraw = 1;
    // Must agree with the "POP" text above, since ImageStateOf runs only when the status text
    // changes.
    m_imageState = kPop;
    m_leftMargin = 0;
    m_buttonStyle = 0;
    return {};
}

// A null window from Create is the failure signal; it is passed out through window as well as
// reported as -1.
Ze_Result Ze_Button::CreateNativeWindow(int controlId, osl::HWND& window) {
    window = m_native->Create(GetRect(), GetParentWnd(), controlId);
    return window != nullptr ? Ze_Result() : Ze_Result(-1);
}

// While IsInit is nonzero the setters only store, so setting many attributes in a row does not
// refresh for each one.
void Ze_Button::Repaint() {
    if (IsInit() == 0)
        Refresh(1);
}

// The comparison is exact, unlike storeText below: an id that differs only in letter case is
// stored and loaded anew.
Ze_Result Ze_Button::SetImageId(const Ze_WString& text) {
    if (text.Compare(m_imageId) == 0)
        return {};
    m_imageId = text;
    if (!text.IsEmpty()) {
        // The old handle is released before m_image is overwritten, because no other member keeps
        // it.
        DropImage();
        m_image = LoadImage(text);
    }
    Repaint();
    return {};
}

// Every id with a case of its own returns success even when the value was unchanged, apart from
// the default and escape flags, whose setters supply the result. Other ids give -1.
Ze_Result Ze_Button::SetPropertyById(int id, const Ze_VariantList*, const Ze_Variant& value) {
    // Stores an int and repaints when it changed.
    const auto storeInt = [this](int& field, int newValue) {
        // Setting LeftMargin to 5 twice repaints once, as the second call finds the field equal.
        if (field != newValue) {
            field = newValue;
            Repaint();
        }
    };
    // Stores a text that differs in more than letter case.
    const auto storeText = [](Ze_WString& field, const Ze_WString& text) {
        // With "Flat" stored, "flat" is dropped and the old spelling stays. The result tells the
        // caller whether any follow-up work is due.
        if (field.CompareNoCase(text) == 0)
            return false;
        field = text;
        return true;
    };
    switch (id) {
    case kDefaultButton: return SetDefault(value);
    case kEscapeButton: return SetEscape(value);
    case kImageId: return SetImageId(value.ToString());
    case kButtonStyle: storeInt(m_buttonStyle, BoolText(value)); return {};
    case kAutoDraw: storeInt(m_autoDraw, BoolText(value)); return {};
    case kLeftMargin: storeInt(m_leftMargin, value.ToInteger()); return {};
    case kAppearance:
        if (storeText(m_appearance, value.ToString()))
            Repaint();
        return {};
    case kImageStatus:
        if (storeText(m_imageStatus, value.ToString())) {
            // The state is derived before the repaint, so that painting finds text and state in
            // step; "select" gives 3.
            m_imageState = ImageStateOf(m_imageStatus);
            Repaint();
        }
        return {};
    case ZE_PROP_CURSOR:
        // The store stands first in the condition so that it also happens during initialisation;
        // with the operands swapped, a name set then would be lost. Only the call to the native
        // helper waits for IsInit to be 0.
        if (storeText(m_cursor, value.ToString()) && IsInit() == 0)
            m_native->SetCursorName(m_cursor);
        return {};
    default: return Ze_Result(-1);
    }
}

// For an unknown id the result is -1 and out is left untouched.
Ze_Result Ze_Button::GetPropertyById(int id, const Ze_VariantList*, Ze_Variant& out) {
    switch (id) {
    case kDefaultButton: out = Ze_Variant(IsDefault() != 0 ? 1 : 0); break;
    case kEscapeButton: out = Ze_Variant(IsEscape() != 0 ? 1 : 0); break;
    case kImageId: out = Ze_Variant(m_imageId); break;
    case kButtonStyle: out = Ze_Variant(m_buttonStyle); break;
    case kLeftMargin: out = Ze_Variant(m_leftMargin); break;
    case kAppearance: out = Ze_Variant(m_appearance); break;
    case kAutoDraw: out = Ze_Variant(m_autoDraw); break;
    // Returns the stored text, not the number in m_imageState.
    case kImageStatus: out = Ze_Variant(m_imageStatus); break;
    case ZE_PROP_CURSOR: out = Ze_Variant(m_cursor); break;
    default: return Ze_Result(-1);
    }
    return {};
}

// Foreign ids are turned away before args is looked at, so they get ze_ByIdNotHandled even with a
// null list. The output variant is never written.
Ze_Result Ze_Button::CallMethodById(int id, const Ze_VariantList* args, Ze_Variant*) {
    if (id != kBeginPaint && id != kEndPaint)
        return Ze_Result(ze_ByIdNotHandled);
    if (args == nullptr)
        return Ze_Result(-1);
    const Ze_Variant* first = args->GetItem(0);
    // A missing first argument becomes 0. The cast to short keeps the low 16 bits, so 65537 would
    // arrive as 1.
    const auto flag = static_cast<short>(first != nullptr ? first->ToInteger() : 0);
    if (id == kBeginPaint)
        m_native->BeginPaint(flag);
    else
        m_native->EndPaint(flag);
    return {};
}
