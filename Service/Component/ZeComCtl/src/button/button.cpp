// The button component: its tables, its own properties (stored while the
// component initialises, repainted once it lives) and its two paint
// methods. Everything else is the base's.
#include "button/button.h"

#include <iterator>

#include "button/button_window.h"
#include "control_values.h"
#include "shared/comctl_rows.h"
#include "ze_component_codes.h"
#include "ze_component_rows.h"
#include "ze_context.h"

namespace {
// The values are case labels beside ZE_PROP_CURSOR in both property switches, so each must stay
// distinct from it. There is no 4.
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
// CallMethodById accepts exactly these two ids; a further method needs its row in kMethods and a
// change to the test at the top of that function.
enum ButtonMethodId : int { kBeginPaint = 0, kEndPaint = 1 };

// Shared rows come from ze_rows and control_rows, and the rows written out are this table's own. A
// row using an id from ButtonPropertyId works only with a matching case in SetPropertyById and
// GetPropertyById.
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
    ze_rows::kDisableColor,
    ze_rows::kDisableBkColor,
    ze_rows::kVisible,
    ze_rows::kEnable,
    control_rows::kTextDefault,
    control_rows::kValueVariant,
    ze_rows::kFontName,
    ze_rows::kFontSize,
    ze_rows::kRedraw,
    {ZE_PROP_BINDDATASET, u"BindDataset", -1, 0, 0, 11, u"", u"", 0, u"BINDATASET Property"},
    ze_rows::kColumn,
    {kDefaultButton, u"DefaultButton", -1, 0, 0, 2, u"", u"FALSE", 0, u"DEFAULTBUTTON Property"},
    {kEscapeButton, u"EscapeButton", -1, 0, 0, 2, u"", u"FALSE", 0, u"ESCAPEBUTTON Property"},
    {kImageId, u"ImageID", -1, 0, 0, 3, u"", u"", 0, u"IMAGEID Property"},
    {kAppearance, u"Appearance", -1, 0, 0, 15, u"3D,Flat", u"3D", 0, u"Appearance Property"},
    ze_rows::kFont,
    ze_rows::kDisplayFontName,
    ze_rows::kDisplayFontSize,
    {kButtonStyle, u"ButtonStyle", -1, 0, 0, 2, u"", u"TRUE", 0, u"Style Property"},
    {kLeftMargin, u"LeftMargin", -1, 0, 0, 0, u"", u"0", 0, u"LeftMargin Property"},
    {ZE_PROP_CURSOR, u"Cursor", -1, 0, 0, 15,
     u"APPSTARTING,ARROW,CROSS,HAND,HELP,IBEAM,ICON,NO,SIZE,SIZEALL,SIZENESW,SIZENS,SIZENWSE,SIZEWE,UPARROW,WAIT",
     u"ARROW", 0, u"Cursor Property"},
    {kAutoDraw, u"AutoDraw", -1, 0, 0, 2, u"TRUE", u"0", 0, u"AutoDraw Property"},
    {kImageStatus, u"ImageStatus", -1, 0, 0, 15, u"POP,PUSH,SELECT,DISABLE", u"POP", 0, u"ImageStatus Property"},
    ze_rows::kToolTipText,
};

constexpr tag_ZE_DATAINFO kMethods[] = {
    ze_rows::kMoveWindow,
    ze_rows::kSetFocus,
    ze_rows::kSetFont,
    ze_rows::kClick,
    ze_rows::kIsComposite,
    {kBeginPaint, u"BeginPaint", 0, 0, u"BeginPaint()"},
    {kEndPaint, u"EndPaint", 0, 0, u"EndPaint()"},
};

constexpr tag_ZE_EVENTINFO kEvents[] = {
    ze_rows::kOnClick,       ze_rows::kOnFocus,     ze_rows::kOnKillFocus, ze_rows::kOnKeyDown,
    ze_rows::kOnRButtonDown, ze_rows::kOnMouseOver, ze_rows::kOnMouseOut,
};

// Returns a number counted from one in the order of kNames: "POP" gives 1 and "select", at index
// 2, gives 3. The order is therefore part of the result.
int ImageStateOf(const Ze_WString& text) {
    constexpr const char16_t* kNames[] = {u"POP", u"PUSH", u"SELECT", u"DISABLE"};
    for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i)
        if (text.CompareNoCase(kNames[i]) == 0)
            return i + 1;
    // Reached for empty or unknown text, so the state always has a usable value whatever the
    // property was set to.
    return Ze_Button::kPop;
}
}  // namespace

Ze_Button::Ze_Button() {
    InitComponentData(kProperties, static_cast<int>(std::size(kProperties)), kMethods,
                      static_cast<int>(std::size(kMethods)), kEvents, static_cast<int>(std::size(kEvents)));
    // The helper is given this button at construction, when no window exists yet;
    // CreateNativeWindow later asks it for one.
    m_native = std::make_unique<Ze_ButtonWin32>(this);
}

// The base is still whole while this body runs, which matters because releasing the bitmap goes
// through GetContext.
Ze_Button::~Ze_Button() {
    DropImage();
}

// Clearing the member after the release lets the reset, the image setter and the destructor each
// call this without checking whether an image is held.
void Ze_Button::DropImage() {
    if (m_image != nullptr)
        ReleaseImage(m_image);
    m_image = nullptr;
}

// The bitmap comes from the context and has to go back to it through ReleaseImage. Without a
// context the result is null, which DropImage treats as no image.
osl::HBITMAP Ze_Button::LoadImage(const Ze_WString& imageId) {
    Ze_Context* context = GetContext();
    return context != nullptr ? context->CreateBitmap(imageId) : nullptr;
}

// Needs the context to be reachable still, since DestroyBitmap is the counterpart of the
// CreateBitmap call in LoadImage.
void Ze_Button::ReleaseImage(osl::HBITMAP image) {
    if (Ze_Context* context = GetContext())
        context->DestroyBitmap(image);
}

bool Ze_Button::IsThreeD() const {
    return m_appearance.CompareNoCase(u"3D") == 0;
}

// Puts the button's own fields back without a repaint, as none of the setters is involved.
Ze_Result Ze_Button::OnDefaultProperty() {
    DropImage();
    // Emptying the id lets the same image be set again after a reset; SetImageId would otherwise
    // see an equal text and skip the load.
    m_imageId.Empty();
    m_cursor.Empty();
    m_appearance = u"3D";
    m_imageStatus = u"POP";
    m_autoDraw = 1;
    // Kept in step with m_imageStatus by hand here, because the text is assigned without going
    // through ImageStateOf.
    m_imageState = kPop;
    m_leftMargin = 0;
    m_buttonStyle = 0;
    return {};
}

Ze_Result Ze_Button::CreateNativeWindow(int controlId, osl::HWND& window) {
    window = m_native->Create(GetRect(), GetParentWnd(), controlId);
    return window != nullptr ? Ze_Result() : Ze_Result(-1);
}

// Every repaint asked for by a property setter in this class passes through here, so this one test
// on IsInit holds them all back during initialisation.
void Ze_Button::Repaint() {
    if (IsInit() == 0)
        Refresh(1);
}

// An equal id, compared with letter case, costs neither a load nor a repaint.
Ze_Result Ze_Button::SetImageId(const Ze_WString& text) {
    if (text.Compare(m_imageId) == 0)
        return {};
    m_imageId = text;
    if (!text.IsEmpty()) {
        // Comes before the load because m_image is the only record of the old bitmap, and
        // overwriting it first would leave nothing to release.
        DropImage();
        m_image = LoadImage(text);
    }
    Repaint();
    return {};
}

// Values are converted first and compared with the stored field, so a repaint follows only a real
// change. An id without a case gives -1 and changes nothing.
Ze_Result Ze_Button::SetPropertyById(int id, const Ze_VariantList*, const Ze_Variant& value) {
    // Stores an int and repaints when it changed.
    const auto storeInt = [this](int& field, int newValue) {
        if (field != newValue) {
            field = newValue;
            Repaint();
        }
    };
    // Stores a text that differs in more than letter case.
    const auto storeText = [](Ze_WString& field, const Ze_WString& text) {
        // A change of letter case alone does not count: "pop" over "POP" returns false and the
        // stored spelling remains.
        if (field.CompareNoCase(text) == 0)
            return false;
        field = text;
        return true;
    };
    switch (id) {
    case kDefaultButton: return SetDefault(value);
    case kEscapeButton: return SetEscape(value);
    case kImageId: return SetImageId(value.ToString());
    case kButtonStyle: storeInt(m_buttonStyle, ZeControlBoolText(value)); return {};
    case kAutoDraw: storeInt(m_autoDraw, ZeControlBoolText(value)); return {};
    case kLeftMargin: storeInt(m_leftMargin, value.ToInteger()); return {};
    case kAppearance:
        if (storeText(m_appearance, value.ToString()))
            Repaint();
        return {};
    case kImageStatus:
        if (storeText(m_imageStatus, value.ToString())) {
            // Has to precede the repaint, which would otherwise draw from the previous state.
            m_imageState = ImageStateOf(m_imageStatus);
            Repaint();
        }
        return {};
    case ZE_PROP_CURSOR:
        // The name is stored in every phase, but the native helper hears of it only once IsInit is
        // 0. Testing IsInit first would skip the store during initialisation.
        if (storeText(m_cursor, value.ToString()) && IsInit() == 0)
            m_native->SetCursorName(m_cursor);
        return {};
    default: return Ze_Result(-1);
    }
}

// The two flags are reduced to 0 or 1 whatever nonzero value the base returns; the other values
// come back as stored.
Ze_Result Ze_Button::GetPropertyById(int id, const Ze_VariantList*, Ze_Variant& out) {
    switch (id) {
    case kDefaultButton: out = Ze_Variant(IsDefault() != 0 ? 1 : 0); break;
    case kEscapeButton: out = Ze_Variant(IsEscape() != 0 ? 1 : 0); break;
    case kImageId: out = Ze_Variant(m_imageId); break;
    case kButtonStyle: out = Ze_Variant(m_buttonStyle); break;
    case kLeftMargin: out = Ze_Variant(m_leftMargin); break;
    case kAppearance: out = Ze_Variant(m_appearance); break;
    case kAutoDraw: out = Ze_Variant(m_autoDraw); break;
    case kImageStatus: out = Ze_Variant(m_imageStatus); break;
    case ZE_PROP_CURSOR: out = Ze_Variant(m_cursor); break;
    default: return Ze_Result(-1);
    }
    return {};
}

// The id is tested before the list, so a null list matters only for the two paint methods, where
// it gives -1.
Ze_Result Ze_Button::CallMethodById(int id, const Ze_VariantList* args, Ze_Variant*) {
    if (id != kBeginPaint && id != kEndPaint)
        return Ze_Result(ze_ByIdNotHandled);
    if (args == nullptr)
        return Ze_Result(-1);
    // A null first item is read as flag 0, so a list without a usable argument still reaches the
    // helper.
    const Ze_Variant* first = args->GetItem(0);
    const auto flag = static_cast<short>(first != nullptr ? first->ToInteger() : 0);
    if (id == kBeginPaint)
        m_native->BeginPaint(flag);
    else
        m_native->EndPaint(flag);
    return {};
}
