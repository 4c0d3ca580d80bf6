// The combo component: its tables, its own properties (stored while the
// component initialises, pushed to the window once it lives), its one
// method, its creation and the dataset events, which go to the item binding.
#include "combo/combo.h"

#include "combo/combo_window.h"
#include "control_values.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "shared/comctl_rows.h"
#include "shared/typed_cell_write.h"
#include "ze_codepage.h"
#include "ze_component_rows.h"

namespace {
// Connects the combo's properties, method and dataset events to its native window in m_native and
// to the item binding in m_items. Values are stored in the component first and pushed to the
// window only while it is live, so settings made during initialisation are kept. The binding calls
// back as items are cleared, added and loaded, which keeps m_itemTexts in step with the list.
// Shared properties and column changes are passed on to Ze_ItemControl.
enum ComboPropertyId : int { kEditable = 3, kDisplayRowCnt = 5 };
enum ComboMethodId : int { kActionDownList = 0 };
enum ComboEventId : int { kOnCloseUp = 1, kOnDropDown = 2 };

// clang-format off
constexpr tag_ZE_PROPINFO kProperties[] = {
    ze_rows::kId,
    ze_rows::kLeft,
    ze_rows::kTop,
    ze_rows::kRight,
    ze_rows::kBottom,
    ze_rows::kHeight,
    ze_rows::kWidth,
    ze_rows::kColor,
    ze_rows::kBkColor,
    ze_rows::kDisableBkColor,
    ze_rows::kEnable,
    ze_rows::kVisible,
    comctl_rows::kIndex,
    ze_rows::kBindDataset,
    ze_rows::kColumn,
    control_rows::kValueDefault,
    ze_rows::kRedraw,
    ze_rows::kFontName,
    ze_rows::kFontSize,
    comctl_rows::InnerDataset(kZeInnerDataset),
    comctl_rows::CodeColumn(kZeCodeColumn),
    comctl_rows::DataColumn(kZeDataColumn),
    {kEditable, u"Editable", -1, 0, 0, 2, u"", u"FALSE", 0, u"EDITABLE Property"},
    ze_rows::kInputPanel,
    ze_rows::kFont,
    ze_rows::kDisplayFontName,
    ze_rows::kDisplayFontSize,
    {ZE_PROP_TEXT, u"Text", -1, 0, 0, 1, u"", u"", 0, u"Text Property"},
    ze_rows::kToolTipText,
    {kDisplayRowCnt, u"DisplayRowCnt", -1, 0, 0, 0, u"", u"", 0, u"DisplayRowCnt Property"},
};

constexpr tag_ZE_DATAINFO kMethods[] = {
    ze_rows::kSetFocus,
    ze_rows::kMoveWindow,
    ze_rows::kSetFont,
    ze_rows::kIsComposite,
    {kActionDownList, u"ActionDownList", 0, 0, u"ActionDownList()"},
};

constexpr tag_ZE_EVENTINFO kEvents[] = {
    comctl_rows::kOnItemChanged,
    ze_rows::kOnFocus,
    ze_rows::kOnKillFocus,
    {ZE_EVENT_ONERROR, u"OnError", -1, 2, 2, u"OnError(obj,nErrorCode,strErrorMsg)"},
    {kOnCloseUp, u"OnCloseUp", -1, 0, 0, u"OnCloseUp(obj,strCode,strText)"},
    {kOnDropDown, u"OnDropDown", -1, 0, 0, u"OnDropDown(obj)"},
    ze_rows::kOnKeyDown,
    ze_rows::kOnRButtonDown,
    ze_rows::kOnMouseOver,
    ze_rows::kOnMouseOut,
};
// clang-format on
}  // namespace

// The base receives the combo as its control; the separate reference lets the callbacks below
// reach the combo's own members.
Ze_ComboItems::Ze_ComboItems(Ze_Combo& combo) : Ze_ItemBinding(combo, true), m_combo(combo) {}

void Ze_ComboItems::ItemsCleared() {
    m_combo.m_itemTexts.clear();
}

// Texts are appended in the order they arrive after the last ItemsCleared, so position in
// m_itemTexts is item order: after "A" and "B", index 1 holds "B".
void Ze_ComboItems::ItemAdded(const Ze_WString& text) {
    m_combo.m_itemTexts.push_back(text);
}

// The width is updated once per load instead of once per item. Items can be loaded before there is
// a window, hence the test.
void Ze_ComboItems::ItemsLoaded() {
    if (m_combo.m_native != nullptr)
        m_combo.m_native->UpdateDroppedWidth();
}

// The result tells the binding whether the text was taken. A combo that is not editable answers
// false; an editable one answers true even without a window to show the text in.
bool Ze_ComboItems::ShowUnmatchedValue(const Ze_WString& text) {
    if (m_combo.m_editable != 1)
        return false;
    if (m_combo.m_native != nullptr)
        m_combo.m_native->SetText(text);
    return true;
}

Ze_Combo::Ze_Combo() : Ze_ItemControl(kProperties, kMethods, kEvents) {}

Ze_Combo::~Ze_Combo() = default;

Ze_Result Ze_Combo::OnDefaultProperty() {
    m_displayRowCnt = 1;
    m_editable = 0;
    m_inputPanel = 1;
    ResetItems();
    return {};
}

Ze_Result Ze_Combo::CreateComponent(const char16_t* id, const Ze_NamedStrList*, const Ze_DOMElement*, int controlId,
                                    int designTime) {
    // MakeNative has to come first because the next line already uses m_native. The locale is set
    // before FinishCreate completes the creation.
    const osl::HWND window = MakeNative<Ze_ComboWin32>(controlId);
    m_native->SetLocale(ZeGetLocaleCP());
    return FinishCreate(id, window, designTime);
}

void Ze_Combo::OnWindowCreated(int designTime) {
    // Only at design time, and only while redraw is on, does the item height follow the
    // component's height: a top of 10 and a bottom of 30 give 20.
    if (designTime != 0 && GetRedraw() != 0)
        m_native->SetItemHeight(GetRect().bottom - GetRect().top);
}

void Ze_Combo::MoveWindow(const osl::RECT& newRect, const osl::RECT&) {
    // During initialisation, or without a window, the new rectangle is not pushed. The old
    // rectangle is not needed.
    if (IsInit() == 0 && m_native != nullptr)
        m_native->ResizeDropDown(newRect, 1);
}

void Ze_Combo::ChangeFont() {
    // The font is made before the tests below, so it is up to date even when the window cannot
    // take it yet.
    MakeFont();
    if (IsInit() != 0 || GetRedraw() == 0 || m_native == nullptr)
        return;
    const auto window = static_cast<osl::HWND>(const_cast<void*>(GetHandle()));
    // The last argument of WM_SETFONT is 0, so the control is not asked to redraw at once.
    if (window != nullptr)
        osl::SendMessage(window, osl::WM_SETFONT, reinterpret_cast<osl::WPARAM>(GetFont()), 0);
    // Comes after the font message so that the drop-down is sized with the new font in place.
    m_native->ResizeDropDown(GetRect(), 1);
}

Ze_Result Ze_Combo::SetPropertyById(int id, const Ze_VariantList*, const Ze_Variant& value) {
    // Shared item properties get the first chance; an empty result means the id is not one of them
    // and the combo's own cases apply.
    if (auto shared = SetItemProperty(id, value))
        return *shared;
    switch (id) {
    case kEditable:
        // The store must stay on the left of the test. With IsLive first, a value set during
        // initialisation would be lost.
        if (ZeControlStoreFlag(m_editable, value) && IsLive())
            m_native->SetEditable(m_editable);
        return {};
    case kDisplayRowCnt: {
        const int rows = value.ToInteger();
        // Compared before the store overwrites the old value. Going from 5 to 5 does nothing to
        // the window; going from 5 to 8 resizes the drop-down if the combo is live.
        const bool changed = rows != m_displayRowCnt;
        m_displayRowCnt = rows;
        if (changed && IsLive())
            m_native->ResizeDropDown(GetRect(), 0);
        return {};
    }
    // Only stored; nothing is pushed to the window from here.
    case ZE_PROP_INPUTPANEL: m_inputPanel = ZeControlBoolText(value); return {};
    default: return Ze_Result(-1);
    }
}

Ze_Result Ze_Combo::GetPropertyById(int id, const Ze_VariantList*, Ze_Variant& out) {
    if (auto shared = GetItemProperty(id, out))
        return *shared;
    switch (id) {
    case kEditable: out = Ze_Variant(m_editable); break;
    case kDisplayRowCnt: out = Ze_Variant(m_displayRowCnt); break;
    // The result of the lookup is dropped, so reading Text succeeds even when the lookup does not.
    case ZE_PROP_TEXT: (void)m_items.TextAtIndex(out); break;
    case ZE_PROP_INPUTPANEL: out = Ze_Variant(m_inputPanel); break;
    default: return Ze_Result(-1);
    }
    return {};
}

Ze_Result Ze_Combo::CallMethodById(int id, const Ze_VariantList*, Ze_Variant*) {
    if (id != kActionDownList)
        return Ze_Result(ze_ByIdNotHandled);
    // Without a window the call succeeds and nothing drops down.
    if (m_native != nullptr)
        m_native->ShowDropDown();
    return {};
}

void Ze_Combo::CommitInput() {
    // Typed text exists only in a live window, so at other times there is nothing to commit.
    if (IsLive())
        m_native->CommitTyped();
}

Ze_Result Ze_Combo::OnColumnChanged(const char16_t* datasetId, const char16_t* columnId, const Ze_Variant* oldValue,
                                    const Ze_Variant* newValue, int row) {
    // Typed text has to meet the write before the base class handles the column change, while the
    // window still holds what was typed. The base call then runs in every case and supplies the
    // result.
    if (IsLive())
        ZeTypedTextMeetsWrite(*this, *m_native, datasetId, columnId, oldValue, newValue, row);
    return Ze_ItemControl::OnColumnChanged(datasetId, columnId, oldValue, newValue, row);
}
