// The calendar component: its tables, its own properties (stored while the
// component initialises, given to the window once it lives), its method and
// the life of its native part.
#include "calendar.h"

#include <iterator>

#include "calendar_value.h"
#include "calendar_window.h"
#include "control_rows.h"
#include "control_values.h"
#include "ze_component_rows.h"
#include "ze_helper_block.h"
#include "ze_strlist.h"

namespace {
// Ties the tables of a date control to stored fields and to the native part held in m_native.
// Property and method ids from the tables arrive at SetPropertyById, GetPropertyById and
// CallMethodById. Values are kept in fields, from which reads are answered, and the window is told
// of a change only while IsInit() is 0 and m_native exists. AskToEdit decides whether the user may
// edit, and locks or unlocks the window accordingly.
enum CalendarPropertyId : int {
    kSpinStyle = 1,
    kDateformat = 2,
    kMonthBKColor = 3,
    kTextColor = 4,
    kTitleBKColor = 5,
    kTitleTextColor = 6,
    kTrailingTextColor = 7,
    kMonthOnly = 8,
    kSelDateList = 9,
    kNullValue = 10,
};
enum CalendarMethodId : int { kDropDown = 1 };

// clang-format off
constexpr tag_ZE_PROPINFO kProperties[] = {
    ze_rows::kId,
    ze_rows::kLeft,
    ze_rows::kTop,
    ze_rows::kRight,
    ze_rows::kBottom,
    ze_rows::kWidth,
    ze_rows::kHeight,
    ze_rows::kVisible,
    ze_rows::kEnable,
    control_rows::kTextDefault,
    {ZE_PROP_VALUE, u"Value", -1, 0, 0, 1, u"", u"", 0, u"VALUE Property"},
    ze_rows::kBindDataset,
    ze_rows::kColumn,
    ze_rows::kFontName,
    ze_rows::kFontSize,
    ze_rows::kRedraw,
    {ZE_PROP_ALIGN, u"Align", -1, 0, 0, 15, u"Left,Right", u"LEFT", 0, u"ALIGN Property"},
    {kSpinStyle, u"SpinStyle", -1, 0, 0, 2, u"", u"FALSE", 0, u"SPINSTYLE Property"},
    {kDateformat, u"Dateformat", -1, 0, 0, 1, u"", u"", 0, u"DATEFORMAT Property"},
    {kMonthBKColor, u"MonthBKColor", -1, 0, 0, 7, u"", u"-1", 0, u"MONTHBKCOLOR Property"},
    {kTextColor, u"TextColor", -1, 0, 0, 7, u"", u"-1", 0, u"TEXTCOLOR Property"},
    {kTitleBKColor, u"TitleBKColor", -1, 0, 0, 7, u"", u"-1", 0, u"TITLEBKCOLOR Property"},
    {kTitleTextColor, u"TitleTextColor", -1, 0, 0, 7, u"", u"-1", 0, u"TITLETEXTCOLOR Property"},
    {kTrailingTextColor, u"TrailingTextColor", -1, 0, 0, 7, u"", u"-1", 0, u"TRAILINGTEXTCOLOR Property"},
    ze_rows::kFont,
    ze_rows::kDisplayFontName,
    ze_rows::kDisplayFontSize,
    {kMonthOnly, u"MonthOnly", -1, 0, 0, 2, u"", u"FALSE", 0, u"MonthOnly Property"},
    {ZE_PROP_BKCOLOR, u"BKColor", -1, 0, 0, 7, u"", u"-1", 0, u"BKColor Property"},
    {kSelDateList, u"SelDateList", -1, 0, 0, 1, u"", u"", 0, u"SelDateList Property"},
    ze_rows::kToolTipText,
    {kNullValue, u"NullValue", -1, 0, 0, 1, u"", u"", 0, u"NullValue Property"},
};

constexpr tag_ZE_DATAINFO kMethods[] = {
    ze_rows::kMoveWindow,
    ze_rows::kSetFocus,
    ze_rows::kSetFont,
    {kDropDown, u"DropDown", 0, 0, u"DropDown()"},
    ze_rows::kIsComposite,
};

constexpr tag_ZE_EVENTINFO kEvents[] = {
    {ZE_EVENT_ONCHANGED, u"OnChanged", -1, 0, 0, u"OnChanged(obj,strOldText,strNewText)"},
    ze_rows::kOnFocus,
    ze_rows::kOnKillFocus,
    {ze_CalendarEventCloseUp, u"OnCloseUp", -1, 0, 0, u"OnCloseUp(obj,strOldText,strNewText)"},
    {ze_CalendarEventDropDown, u"OnDropDown", -1, 0, 0, u"OnDropDown(obj)"},
    ze_rows::kOnKeyDown,
    ze_rows::kOnRButtonDown,
    ze_rows::kOnMouseOver,
    ze_rows::kOnMouseOut,
};
// clang-format on

static_assert(std::size(kProperties) == 32 && std::size(kMethods) == 5 && std::size(kEvents) == 9);

// Meant for ids that IsOwnColor has accepted: the default branch stands for kTrailingTextColor,
// and any other id would land there too.
Ze_CalendarColor ColorOf(int id) {
    switch (id) {
    case kMonthBKColor: return ZE_CALENDAR_MONTHBK;
    case kTextColor: return ZE_CALENDAR_TEXT;
    case kTitleBKColor: return ZE_CALENDAR_TITLEBK;
    case kTitleTextColor: return ZE_CALENDAR_TITLETEXT;
    default: return ZE_CALENDAR_TRAILINGTEXT;
    }
}

// Relies on the five color ids being consecutive, 3 to 7. A new color needs an id that extends
// this run, a changed bound here and a case in ColorOf.
bool IsOwnColor(int id) {
    return id >= kMonthBKColor && id <= kTrailingTextColor;
}
}  // namespace

Ze_Calendar::Ze_Calendar() : m_native(std::make_unique<Ze_CalendarWin32>(this)) {
    // The tables have static storage, so the pointers handed over stay valid for as long as the
    // calendar lives.
    InitComponentData(kProperties, static_cast<int>(std::size(kProperties)), kMethods,
                      static_cast<int>(std::size(kMethods)), kEvents, static_cast<int>(std::size(kEvents)));
}

// The window goes first, while everything it may ask of the calendar lives.
Ze_Calendar::~Ze_Calendar() {
    m_native.reset();
}

// Resets the fields only; the window is not told. The colors of -1, the two cleared flags and the
// left alignment agree with the defaults given in kProperties.
Ze_Result Ze_Calendar::OnDefaultProperty() {
    for (int& color : m_colors)
        color = -1;
    m_spinStyle = 0;
    m_monthOnly = 0;
    m_rightAligned = 0;
    m_dateFormat = Ze_WString(u"SHORTDATE");
    m_valueText = Ze_WString();
    m_selDateText = Ze_WString();
    m_selDates.clear();
    m_nullValue = Ze_WString(u"TODAY");
    return {};
}

Ze_Result Ze_Calendar::CreateNativeWindow(int controlId, osl::HWND& window) {
    // After DestroyNativeWindow m_native is null, which gives a null window and so the result -1.
    window = m_native != nullptr ? m_native->Create(GetRect(), GetParentWnd(), controlId) : nullptr;
    return window != nullptr ? Ze_Result() : Ze_Result(-1);
}

Ze_Result Ze_Calendar::DestroyNativeWindow() {
    // This drops the whole native object and not just its window, which is why the other methods
    // test m_native before they use it.
    m_native.reset();
    return {};
}

// A dataset without a column, or a column without a dataset, does not count as bound.
bool Ze_Calendar::IsBound() const {
    return !GetDatasetID().IsEmpty() && !GetBindColumn().IsEmpty();
}

void Ze_Calendar::LockEdit() {
    // A window whose component is disabled needs no second disabling. The lock is noted below in
    // every case, even while the component initialises.
    if (IsInit() == 0 && GetEnable() != 0 && m_native != nullptr)
        m_native->Enable(0);
    m_editLocked = 1;
}

void Ze_Calendar::UnlockEdit() {
    // During initialisation the lock stays noted, so a later call can still lift it.
    if (m_editLocked == 0 || IsInit() != 0)
        return;
    // Lifting the lock must not enable a window whose component is itself disabled; only the lock
    // is forgotten then.
    if (GetEnable() != 0 && m_native != nullptr)
        m_native->Enable(1);
    m_editLocked = 0;
}

// Fires the request event, where 0 grants the edit. A refusal locks the window until a later
// request is granted, and addRefusal adds a message naming the component for callers that pass the
// result on.
Ze_Result Ze_Calendar::AskToEdit(bool addRefusal) {
    Ze_Result asked = FireOnRequestEdit(ZE_PROP_TEXT);
    if (asked.GetLastCode() != 0) {
        LockEdit();
        if (addRefusal)
            asked.AddMsg(ze_ErrCantChangeValue, GetComponentId());
        return asked;
    }
    UnlockEdit();
    return asked;
}

Ze_Result Ze_Calendar::WriteDateFormat(const Ze_Variant& value) {
    const Ze_WString format = value.ToString();
    // Setting the format already stored succeeds at once, without checking it or telling the
    // window again.
    if (m_dateFormat.Compare(format.IsEmpty() ? u"" : static_cast<const char16_t*>(format)) == 0)
        return {};
    Ze_Result result;
    // A format that is not accepted leaves the stored one in force, in the field as well as in the
    // window.
    if (!ZeCalendarFormatAccepted(ZeCalendarView(format))) {
        result.AddMsg(ze_ErrCalendarDateFormat, GetComponentId(), format);
        return result;
    }
    m_dateFormat = format;
    if (IsInit() == 0 && m_native != nullptr)
        m_native->SetDateFormat(m_dateFormat);
    return result;
}

void Ze_Calendar::WriteColor(Ze_CalendarColor which, const Ze_Variant& value) {
    const Ze_WString text = value.ToString();
    const int color = static_cast<int>(ZeStringToColor(text));
    m_colors[which] = color;
    // The text color is also handed to SetColor, and this comes before the test for a live window
    // so that it happens during initialisation as well.
    if (which == ZE_CALENDAR_TEXT)
        SetColor(value);
    if (IsInit() != 0 || m_native == nullptr)
        return;
    switch (which) {
    case ZE_CALENDAR_MONTHBK: m_native->SetMonthBkColor(color); break;
    case ZE_CALENDAR_TEXT: m_native->SetTextColor(color); break;
    case ZE_CALENDAR_TITLEBK: m_native->SetTitleBkColor(color); break;
    case ZE_CALENDAR_TITLETEXT: m_native->SetTitleTextColor(color); break;
    case ZE_CALENDAR_TRAILINGTEXT: m_native->SetTrailingTextColor(color); break;
    }
}

// Keeps the text as it was given, since that is what a read returns, and splits it at commas into
// the list. The old entries are cleared first, so a write replaces the selection and does not add
// to it.
void Ze_Calendar::WriteSelectedDates(const Ze_Variant& value) {
    m_selDateText = value.ToString();
    Ze_WStrList entries;
    (void)entries.Parse(m_selDateText, u",", '"', ZE_PARSE_EACH_DELIM, ZE_PARSE_QUOTES, 1, 1, 0);
    m_selDates.clear();
    for (int i = 0; i < entries.Count(); ++i)
        m_selDates.push_back(entries.GetItemNN(i));
}

Ze_Result Ze_Calendar::SetProperty(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                                   const Ze_Variant& value) {
    // Dateformat is picked out by name because a refusal should also name the property, which
    // SetPropertyById does not receive. A refused format thus carries ze_ErrCalendarDateFormat
    // followed by ze_ErrSetValue.
    if (FindProperty(name, 1) != kDateformat)
        return Ze_ComponentImpl<Ze_Calendar>::SetProperty(ctx, name, args, value);
    Ze_Result result = WriteDateFormat(value);
    if (result.GetLastCode() != 0)
        result.AddMsg(ze_ErrSetValue, GetComponentId(), name);
    return result;
}

Ze_Result Ze_Calendar::SetPropertyById(int id, const Ze_VariantList*, const Ze_Variant& value) {
    // Text and Value fall to the base, which runs the text path (SetText).
    const bool live = IsInit() == 0 && m_native != nullptr;
    if (IsOwnColor(id)) {
        WriteColor(ColorOf(id), value);
        return {};
    }
    switch (id) {
    case ZE_PROP_ALIGN: {
        // Only "RIGHT", in any case, aligns right: "Right" gives 1, while "LEFT", an empty text or
        // any other word gives 0.
        const int right = value.ToString().CompareNoCase(u"RIGHT") == 0 ? 1 : 0;
        // The window is told only of a real change, and it needs the old side as well as the new
        // one, so the old value is saved before the field is overwritten.
        if (right != m_rightAligned) {
            const int old = m_rightAligned;
            m_rightAligned = right;
            if (live)
                m_native->SetAlign(old, right);
        }
        return {};
    }
    case kSpinStyle:
        // ZeControlStoreFlag has to stand to the left of &&: the flag must be stored even when
        // there is no live window to tell.
        if (ZeControlStoreFlag(m_spinStyle, value) && live)
            m_native->SetSpinStyle(m_spinStyle);
        return {};
    case kDateformat: return WriteDateFormat(value);
    case ZE_PROP_BKCOLOR:
        if (live)
            m_native->SetBKColor(static_cast<int>(ZeStringToColor(value.ToString())));
        SetBKColor(value);
        return {};
    case kMonthOnly: m_monthOnly = ZeControlBoolText(value); return {};
    case kSelDateList: WriteSelectedDates(value); return {};
    case kNullValue: m_nullValue = value.ToString(); return {};
    default: return Ze_Result(-1);
    }
}

Ze_Result Ze_Calendar::GetPropertyById(int id, const Ze_VariantList*, Ze_Variant& out) {
    if (IsOwnColor(id)) {
        // A color reads back as the number it was converted to, not as the text that was written.
        out = Ze_Variant(m_colors[ColorOf(id)]);
        return {};
    }
    switch (id) {
    // Text and Value are two names for the same stored text.
    case ZE_PROP_TEXT:
    case ZE_PROP_VALUE: out = Ze_Variant(m_valueText); return {};
    // Reads back in capitals whatever the case written, so "right" returns as "RIGHT".
    case ZE_PROP_ALIGN: out = Ze_Variant(Ze_WString(m_rightAligned != 0 ? u"RIGHT" : u"LEFT")); return {};
    case kSpinStyle: out = Ze_Variant(m_spinStyle); return {};
    case kMonthOnly: out = Ze_Variant(m_monthOnly); return {};
    case kDateformat: out = Ze_Variant(m_dateFormat); return {};
    case kSelDateList: out = Ze_Variant(m_selDateText); return {};
    case kNullValue: out = Ze_Variant(m_nullValue); return {};
    default: return Ze_Result(-1);
    }
}

Ze_Result Ze_Calendar::CallMethodById(int id, const Ze_VariantList*, Ze_Variant*) {
    // The other rows of kMethods are not served here; the code tells the caller that the id is
    // still open.
    if (id != kDropDown)
        return Ze_Result(ze_ByIdNotHandled);
    // Without a live window the call does nothing and still succeeds.
    if (IsInit() == 0 && m_native != nullptr)
        m_native->DropDown();
    return {};
}
