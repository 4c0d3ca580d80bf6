// The tab's properties and methods by id.
#include "tab/tab_properties.h"

#include "tab/tab.h"
#include "tab/tab_page.h"
#include "ze_component_codes.h"
#include "ze_context.h"
#include "ze_context_codes.h"
#include "ze_helper_block.h"

namespace {
// Serves the tab's properties and methods by numeric id, moving values between callers, the
// component's fields and the live native window. SetProperty sends just the tab index and the
// contents to SetPropertyById and leaves other names to Ze_ComponentImpl. A setter stores its
// value in the component, and where the window needs it too, passes it on before the repaint.
// CallMethodById checks the argument count before it reads an argument, and an id without a case
// is answered with ze_ByIdNotHandled.
int FlagOf(const Ze_Variant& value) {
    const Ze_WString text = value.ToString();
    // Either match gives 1, as || binds tighter than the conditional: "true" and "1" give 1, while
    // "yes", "2" and empty text give 0.
    return text.CompareNoCase(u"TRUE") == 0 || text.CompareNoCase(u"1") == 0 ? 1 : 0;
}

// An index for which GetItem has no item reads as empty text.
Ze_WString ArgText(const Ze_VariantList& args, int index) {
    const Ze_Variant* value = args.GetItem(index);
    return value != nullptr ? value->ToString() : Ze_WString();
}
}  // namespace

Ze_Result Ze_Tab::SetProperty(Ze_VarObjectCtx* context, const char16_t* name, const Ze_VariantList* args,
                              const Ze_Variant& value) {
    const int id = FindProperty(name, 1);
    // Names with a case below, such as the colours, still take the base class's path when they are
    // set by name.
    if (id != ze_tab_props::kTabIndex && id != ZE_PROP_CONTENTS)
        return Ze_ComponentImpl::SetProperty(context, name, args, value);
    Ze_Result result = SetPropertyById(id, args, value);
    // A contents failure gets a further message with the property's name. A tab index failure
    // already carries its own from SetTabIndex.
    if (id == ZE_PROP_CONTENTS && result.GetLastCode() < 0)
        result.AddMsg(ze_ErrSetValue, GetComponentId(), Ze_WString(name));
    return result;
}

Ze_Result Ze_Tab::SetTabIndex(const Ze_Variant& value) {
    const int index = value.ToInteger();
    // A live window must accept the index before it is stored, so a refused one leaves m_tabIndex
    // as it was. Without a live window any number is stored unchecked.
    if (Live() && m_window != nullptr && m_window->SetCurSel(index) != 1) {
        Ze_Result result;
        return result.AddMsg(ze_ErrTabIndex, GetComponentId(), Ze_WString(u"Index"), value.ToString());
    }
    m_tabIndex = index;
    return {};
}

Ze_Result Ze_Tab::SetPropertyById(int id, const Ze_VariantList*, const Ze_Variant& value) {
    switch (id) {
    case ze_tab_props::kBKSelColor:
        m_bkSelColor = ZeStringToColor(value.ToString());
        RefreshIfLive();
        return {};
    case ze_tab_props::kSelColor:
        m_selColor = ZeStringToColor(value.ToString());
        // The window only records the colour, so the refresh has to follow for the row to be
        // painted with it.
        if (Live() && m_window != nullptr)
            m_window->SetSelTextColor(m_selColor);
        RefreshIfLive();
        return {};
    case ze_tab_props::kMouseOverColor:
        m_mouseOverColor = ZeStringToColor(value.ToString());
        // Handing over the colour also turns on the window's hover tracking.
        if (Live() && m_window != nullptr)
            m_window->SetHoverTextColor(m_mouseOverColor);
        RefreshIfLive();
        return {};
    case ze_tab_props::kTabIndex: return SetTabIndex(value);
    case ze_tab_props::kPreLoad: m_preLoad = FlagOf(value); return {};
    // Ze_TabWin32::Create reads this flag for the window style; setting it here does not restyle a
    // window that exists.
    case ze_tab_props::kFixedImage: m_fixedImage = FlagOf(value); return {};
    case ze_tab_props::kSelectFont: {
        int changed = 0;
        const Ze_WString text = value.ToString();
        // Refused text returns before the font is released, so the present font stays in use.
        if (m_selectFont.SetStr(text, changed) == 0)
            return Ze_Result(-1);
        ReleaseSelectedFont();
        MakeSelectedFont();
        if (IsInit() == 0)
            Refresh(0);
        return {};
    }
    case ZE_PROP_FONT:
        (void)Ze_Component::SetFont(value);
        // A new font can change the height of the tab row, so the pages are placed anew and not
        // just repainted.
        if (IsInit() == 0)
            ReLayoutControl();
        return {};
    case ZE_PROP_CONTENTS: {
        Ze_WString text = value.ToString();
        return SetContents(text);
    }
    // The count can be read but not set. It answers -1, to differ from an id that is unknown here.
    case ze_tab_props::kTabCount: return Ze_Result(-1);
    default: return Ze_Result(ze_ByIdNotHandled);
    }
}

Ze_Result Ze_Tab::GetPropertyById(int id, const Ze_VariantList*, Ze_Variant& out) {
    switch (id) {
    case ze_tab_props::kBKSelColor: out = Ze_Variant(static_cast<int>(m_bkSelColor)); return {};
    case ze_tab_props::kSelColor: out = Ze_Variant(static_cast<int>(m_selColor)); return {};
    case ze_tab_props::kMouseOverColor: out = Ze_Variant(static_cast<int>(m_mouseOverColor)); return {};
    case ze_tab_props::kTabIndex:
        // While IsInit is nonzero, or with no window, the stored index is the answer. After that
        // the window's own index counts, since it follows the user's selections.
        out = Ze_Variant(IsInit() != 0 || m_window == nullptr ? m_tabIndex : m_window->GetCurSel());
        return {};
    case ze_tab_props::kPreLoad: out = Ze_Variant(m_preLoad); return {};
    case ze_tab_props::kFixedImage: out = Ze_Variant(m_fixedImage); return {};
    case ze_tab_props::kSelectFont: out = Ze_Variant(m_selectFont.GetStr()); return {};
    case ze_tab_props::kTabCount: out = Ze_Variant(GetPageCount()); return {};
    case ZE_PROP_CONTENTS: {
        Ze_WString text;
        Ze_Result result = GetContents(text);
        // The text is handed out even when GetContents fails, so the caller has to look at the
        // result.
        out = Ze_Variant(text);
        return result;
    }
    default: return Ze_Result(ze_ByIdNotHandled);
    }
}

// An id that is already taken yields an error message; a free one yields an empty result.
Ze_Result Ze_Tab::ValidateNewTab(const Ze_WString& id) {
    Ze_Result result;
    if (FindComponent(static_cast<const char16_t*>(id)) != nullptr)
        result.AddMsg(ze_ErrComponentIdUsed, id);
    return result;
}

// The attributes a new page would take are checked, but no tab is added.
Ze_Result Ze_Tab::InsertTab(const Ze_VariantList& args, Ze_Variant* ret) {
    const Ze_WString id = ArgText(args, 0);
    // A call with an id alone stands for index -1.
    const int index = args.Count() > 1 ? args.GetItemNN(1).ToInteger() : -1;
    Ze_Result result = ValidateNewTab(id);
    if (ret != nullptr)
        *ret = Ze_Variant(result.GetLastCode() < 0 ? -1 : index);
    return result;
}

Ze_Result Ze_Tab::CallMethodById(int id, const Ze_VariantList* args, Ze_Variant* ret) {
    // A null list counts as no arguments, so the count check in each case also guards its use of
    // args.
    const int count = args != nullptr ? args->Count() : 0;
    switch (id) {
    case ze_tab_methods::kDeleteTab:
        if (count < 1)
            return Ze_Result(ze_ErrArgumentCount);
        (void)RemoveTab(args->GetItemNN(0).ToInteger());
        if (ret != nullptr)
            *ret = Ze_Variant(0);
        return {};
    case ze_tab_methods::kInsertTab:
        if (count < 1)
            return Ze_Result(ze_ErrArgumentCount);
        return InsertTab(*args, ret);
    case ze_tab_methods::kGetIndex:
        if (count < 2)
            return Ze_Result(ze_ErrArgumentCount);
        if (ret != nullptr)
            *ret = Ze_Variant(m_window != nullptr
                                  ? m_window->HitTest(args->GetItemNN(0).ToInteger(), args->GetItemNN(1).ToInteger())
                                  : -1);
        return {};
    case ze_tab_methods::kGetItem: {
        if (count < 1)
            return Ze_Result(ze_ErrArgumentCount);
        // The page is looked up only when the caller wants an answer.
        if (ret != nullptr) {
            ZeTabPage* page = GetPage(args->GetItemNN(0).ToInteger());
            ret->SetObject(GetChildContext(), page, page);
        }
        return {};
    }
    default: return Ze_Result(ze_ByIdNotHandled);
    }
}
