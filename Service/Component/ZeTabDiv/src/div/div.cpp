// The div component: its tables, the Url and Contents rules, and the life of
// its window and child context. Window work lies in div_win32.cpp.
#include "div/div.h"

#include <iterator>

#include "div/div_win32.h"
#include "subform/subform_contents.h"
#include "subform/subform_messages.h"
#include "subform/subform_rows.h"
#include "ze_component_codes.h"
#include "ze_component_rows.h"
#include "ze_context.h"
#include "ze_context_codes.h"
#include "ze_dataset_codes.h"

namespace {
// Connects a div's properties and lifetime to the sub-form host it derives from and to the window
// object its factory makes. CreateNativeWindow makes the window, then a child context on its
// handle, and then starts the Url; OnAfterCreate makes the div that context's form and builds the
// contents. Later, a new Url asks the window for a load, while Contents goes through the host's
// WriteContents. The window pointer is null until CreateNativeWindow has run, so code that can run
// earlier tests it first.
constexpr int kTitle = 1;

// The timer event of the sub-form, which the div window fires on the div.
constexpr int kOnTimer = 5;

// clang-format off
constexpr tag_ZE_PROPINFO kProperties[] = {
    ze_rows::kId, ze_rows::kLeft, ze_rows::kTop, ze_rows::kRight, ze_rows::kBottom, ze_rows::kWidth, ze_rows::kHeight,
    ze_rows::kColor, ze_rows::kBkColor, ze_rows::kDisableBkColor, ze_rows::kVisible, ze_rows::kEnable,
    {ZE_PROP_URL, u"Url", -1, 0, 0, 1, u"", u"", 0, u"URL Property"},
    ze_rows::kFontName, ze_rows::kFontSize, ze_rows::kBorder,
    {kTitle, u"Title", -1, 0, 0, 5, u"", u"", 0, u"Title Property"},
    ze_rows::kFont, ze_rows::kDisplayFontName, ze_rows::kDisplayFontSize,
    {ZE_PROP_CONTENTS, u"Contents", -1, 0, 0, 10, u"", u"", 0, u"Contents Property"},
    ze_rows::kToolTipText,
};

constexpr tag_ZE_DATAINFO kMethods[] = {
    ze_rows::kMoveWindow, ze_rows::kSetFocus, ze_rows::kSetFont, ze_rows::kGetForm, ze_rows::kIsComposite,
};

constexpr tag_ZE_EVENTINFO kEvents[] = {
    ze_subform_rows::kOnClick,
    ze_rows::kOnFocus,
    ze_rows::kOnKillFocus,
    {ze_subform_rows::kOnInitId, u"OnInit", -1, 0, 0, u"Oninit(obj)"},
    ze_subform_rows::kOnLoadCompleted,
    ze_subform_rows::kOnError,
    ze_subform_rows::kOnUnloadCompleted,
    {kOnTimer, u"OnTimer", -1, 0, 0, u"OnTimer(obj,strEventid)"},
    ze_subform_rows::kOnActivate,
    ze_subform_rows::kOnDeactivate,
    {ZE_EVENT_ONKEYDOWN, u"OnKeyDown", -1, 0, 0, u"OnKeyDown(obj,senderObj,nChar,bShift,bControl,bAlt)"},
    {ZE_EVENT_ONMOUSEDOWN, u"OnMouseDown", -1, 0, 0, u"OnMouseDown(obj,nButton,nX,nY)"},
    ze_subform_rows::kOnMouseUp,
    ze_subform_rows::kOnSize,
    ze_rows::kOnRButtonDown,
    ze_rows::kOnMouseOver,
    ze_rows::kOnMouseOut,
};
// clang-format on

bool IsTrueText(const Ze_WString& text) {
    // "true", "TRUE" and "1" count as true; everything else, empty text included, is false.
    return text.CompareNoCase(u"TRUE") == 0 || text.CompareNoCase(u"1") == 0;
}
}  // namespace

Ze_DivHandler::Ze_DivHandler()
    : Ze_DivHandler(
          [](Ze_DivHandler& div) -> std::unique_ptr<Ze_DivWindow> { return std::make_unique<Ze_DivWin32>(div); }) {}

Ze_DivHandler::Ze_DivHandler(WindowFactory makeWindow)
    : Ze_SubFormHost(kProperties, kMethods, kEvents), m_makeWindow(std::move(makeWindow)) {}

Ze_DivHandler::~Ze_DivHandler() = default;

// Without a window there is nothing to ask, and nothing is lost: CreateNativeWindow starts the
// stored Url itself.
void Ze_DivHandler::Reload() {
    if (m_window != nullptr)
        m_window->RequestLoad();
}

Ze_Result Ze_DivHandler::OnDefaultProperty() {
    SetBorderInfo(u"NONE");
    return {};
}

Ze_Result Ze_DivHandler::GetDefaultBorderValue(Ze_WString& border) {
    border = u"NONE";
    return {};
}

Ze_Result Ze_DivHandler::CreateNativeWindow(int, osl::HWND& window) {
    // Cleared first, so the null test below catches both a factory that gave no object and a
    // window that could not be created.
    window = nullptr;
    SetUseDefaultBind(0);
    (void)SetComponentStyle(ZE_COMSTYLE_CONTAINER);
    KeepOwnAttributes();
    m_window = m_makeWindow(*this);
    if (m_window != nullptr)
        window = m_window->Create(GetRect(), GetParentWnd());
    if (window == nullptr)
        return Ze_Result(-1);
    Ze_Context* context = GetContext();
    Ze_Context* child = context != nullptr ? context->CreateChildContext(context, GetComponentId(), window) : nullptr;
    if (child == nullptr)
        return Ze_Result(-1);
    // Has to come before LoadUrl, since the download is built in the child context. LoadUrl's
    // result is dropped on purpose: a Url that cannot start does not fail the creation of the div.
    m_window->SetChildContext(child);
    (void)LoadUrl();
    return {};
}

Ze_Result Ze_DivHandler::DestroyNativeWindow() {
    // Contents still waiting are dropped before the child context they would be built in is
    // released.
    m_pendingContents.Drop();
    ReleaseChildContext();
    return {};
}

// The form is set before the contents are built, so components that ask for their form during the
// build already get the div.
Ze_Result Ze_DivHandler::OnAfterCreate() {
    Ze_Context* child = GetChildContext();
    if (child == nullptr)
        return Ze_Result(-1);
    (void)child->Set_Form(this);
    return BuildContents();
}

void Ze_DivHandler::ReportSwapFailure(Ze_Result& result) {
    if (GetContext() != nullptr)
        GetContext()->FireOnError(GetComponentId(), result);
}

Ze_Result Ze_DivHandler::SetContents(Ze_WString& text) {
    return ReplaceContentsText(text);
}

Ze_Result Ze_DivHandler::SetContents(const Ze_DOMElement* element) {
    // A null element leaves this document empty, and the empty document still goes to
    // ReplaceContents.
    Ze_XmlDOM document(1, 1, 0);
    if (element != nullptr)
        (void)document.Add(element, nullptr);
    return ReplaceContents(document);
}

Ze_Result Ze_DivHandler::GetContents(Ze_WString& text) {
    return ContentsText(text);
}

Ze_Result Ze_DivHandler::LoadUrl() {
    if (m_url.IsEmpty())
        return {};
    // A sub-form that refuses to end is not an error: the result is a success and no download
    // starts.
    if (!EndSubForm())
        return {};
    Ze_Context* context = GetContext();
    if (context == nullptr)
        return Ze_Result(-1);
    Ze_Result result = context->AddScriptLoader(this, m_url, u"OrvaScript");
    // Only negative codes count as failure. FireOnError gets a copy, so the caller receives the
    // result with the added message whatever the handler does to its argument.
    if (result.GetLastCode() < 0) {
        result.AddMsg(ze_ErrFormBuild, GetComponentId());
        Ze_Result reported = result;
        context->FireOnError(GetComponentId(), reported);
    }
    // Reached whether or not the download could start; the earlier returns do not come here.
    ResumeHolderStart();
    return result;
}

void Ze_DivHandler::OnSubFormBuilt() {
    if (m_window != nullptr)
        m_window->Invalidate();
}

void Ze_DivHandler::DropLoadInFlight() {
    if (GetContext() != nullptr)
        GetContext()->DropLoadsOf(this);
}

Ze_Result Ze_DivHandler::SetProperty(Ze_VarObjectCtx* context, const char16_t* name, const Ze_VariantList* args,
                                     const Ze_Variant& value) {
    // Contents is taken out here so that a failure keeps its own messages and gains one naming the
    // property; other names go to the base class.
    if (FindProperty(name, 1) != ZE_PROP_CONTENTS)
        return Ze_ComponentImpl::SetProperty(context, name, args, value);
    Ze_Result result = WriteContents(value);
    if (result.GetLastCode() < 0)
        result.AddMsg(ze_ErrSetValue, GetComponentId(), Ze_WString(name));
    return result;
}

Ze_Result Ze_DivHandler::SetPropertyById(int id, const Ze_VariantList*, const Ze_Variant& value) {
    switch (id) {
    // Title is accepted and its value discarded; reading it succeeds and leaves the output as it
    // was.
    case kTitle: return {};
    case ZE_PROP_ENABLE:
        SetEnable(IsTrueText(value.ToString()) ? 1 : 0);
        if (IsInit() == 0 && m_window != nullptr)
            m_window->Invalidate();
        return {};
    case ZE_PROP_URL: {
        const Ze_WString url = value.ToString();
        // Writing the address already held does nothing; Reload is the way to fetch it again. An
        // empty stored Url never matches here, so writing "" to a div without one still drops
        // pending contents.
        if (!m_url.IsEmpty() && m_url == url)
            return {};
        DropPendingContents();
        StopSubFormHeldElsewhere();
        m_url = url;
        // The load is requested from the window and not run inside this write. With no window yet,
        // the stored address waits for CreateNativeWindow.
        if (m_window != nullptr)
            m_window->RequestLoad();
        return {};
    }
    case ZE_PROP_CONTENTS: return WriteContents(value);
    default: return Ze_Result(ze_ByIdNotHandled);
    }
}

Ze_Result Ze_DivHandler::GetPropertyById(int id, const Ze_VariantList*, Ze_Variant& out) {
    switch (id) {
    case kTitle: return {};
    case ZE_PROP_URL: out = Ze_Variant(m_url); return {};
    case ZE_PROP_CONTENTS: out = ContentsValue(); return {};
    // Enable can be written by id above but has no case here, so reading it by id gives the
    // not-handled code.
    default: return Ze_Result(ze_ByIdNotHandled);
    }
}
