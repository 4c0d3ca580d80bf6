// The form component: script access to its own properties (title, status,
// version) and methods (Close), its attributes, its window taken from the
// container that shows the form, and geometry that follows a popup window
// the user moved.
#include "ze_form.h"

#include "form/form_tables.h"
#include "ze_component_codes.h"
#include "ze_context.h"
#include "ze_text.h"

// Answers script and markup access to a form by turning names into ids through the tables
// registered here and acting on the ids. Action is the script's entry and LoadEnv the one for
// markup attributes; both go through SetProperty, which handles the form's own ids and hands the
// rest to Ze_Component. Title, status and font changes are passed on to the context. InitObject
// must run before CreateComponent, because it makes the handle object that holds the container's
// window.
Ze_Form::Ze_Form() : m_ver(u"1.0") {
    SetUseDefaultBind(0);
    InitComponentData(ze_FormProperties, 21, ze_FormMethods, 3, ze_FormEvents, 21);
}

Ze_Form::~Ze_Form() = default;

Ze_Result Ze_Form::InitObject(Ze_Context* context) {
    m_windowHandle = std::make_unique<Ze_FormWindowHandle>();
    if (context != nullptr)
        m_windowHandle->SetHandle(context->GetWindowHandle());
    Ze_Result result = Ze_Component::InitObject(context);
    MakeFont();
    return result;
}

Ze_Result Ze_Form::FreeObject() {
    return Ze_Component::FreeObject();
}

Ze_Result Ze_Form::FreeComponent() {
    DestroyFont();
    return {};
}

// Makes no window of its own: the base gets the container's window that InitObject stored, or null
// when InitObject has not run.
Ze_Result Ze_Form::CreateComponent(const char16_t*, const Ze_NamedStrList*, const Ze_DOMElement*, int, int) {
    return Ze_Component::CreateComponent(m_windowHandle != nullptr ? m_windowHandle->GetHandle() : nullptr);
}

Ze_Context* Ze_Form::GetSelfContainer() {
    return GetContext();
}

void Ze_Form::ChangeFont() {
    // The base goes first, so that the font description read below is the one after the change.
    Ze_Component::ChangeFont();
    if (GetContext() != nullptr && GetFontInfo() != nullptr)
        GetContext()->SetFont(*GetFontInfo());
}

Ze_Result Ze_Form::ReqCache(Ze_NamedStrList&) {
    return {};
}

Ze_Result Ze_Form::SetProperty(Ze_VarObjectCtx*, const char16_t* name, const Ze_VariantList*, const Ze_Variant& value) {
    const int id = FindProperty(name, 1);
    switch (id) {
    // Action and LoadEnv test for this code to go on with a method or an event, so an unknown name
    // must not be reported in another way.
    case -1: return Ze_Result(ze_ErrNoProperty);
    case ze_FormPropTitle: SetTitle(value); return {};
    case ze_FormPropStatus: SetStatus(value); return {};
    case ze_FormPropVer: m_ver = value.ToString(); return {};
    // The six position and size ids go through the form's own setters, which refresh the stored
    // rectangle first. GetProperty needs no such cases and leaves them to the base.
    case ZE_PROP_LEFT: return SetLeft(value);
    case ZE_PROP_TOP: return SetTop(value);
    case ZE_PROP_RIGHT: return SetRight(value);
    case ZE_PROP_BOTTOM: return SetBottom(value);
    case ZE_PROP_WIDTH: return SetWidth(value);
    case ZE_PROP_HEIGHT: return SetHeight(value);
    default: return Ze_Component::SetProperty(value, id);
    }
}

Ze_Result Ze_Form::GetProperty(Ze_VarObjectCtx*, const char16_t* name, const Ze_VariantList*, Ze_Variant& out) {
    const int id = FindProperty(name, 1);
    switch (id) {
    case -1: return Ze_Result(ze_ErrNoProperty);
    case ze_FormPropTitle: out = m_title; return {};
    case ze_FormPropStatus: out = m_status; return {};
    case ze_FormPropVer: out = m_ver; return {};
    default: return Ze_Component::GetProperty(out, id);
    }
}

// Kind 1 reads a property, kind 2 writes one, and other kinds go straight to the methods. A read
// or write that finds no property falls through as well: kind 1 with the name Close gets
// ze_ErrNoProperty, then finds the method and closes the window.
Ze_Result Ze_Form::Action(const char16_t* name, int kind, const Ze_VariantList* args, Ze_Variant* ret) {
    Ze_Result result;
    if (name == nullptr) {
        result.AddMsg(ze_ErrActionNameNull, GetID());
        return result;
    }
    Ze_VarObjectCtx* scriptObject = GetContext();
    if (kind == 1 || kind == 2) {
        if (kind == 1) {
            Ze_Variant scratch;
            result = GetProperty(scriptObject, name, args, ret != nullptr ? *ret : scratch);
        } else {
            const Ze_Variant* value = args != nullptr ? args->GetItem(0) : nullptr;
            if (value == nullptr)
                return Ze_Result(ze_ErrPropertyValueNull);
            result = SetProperty(scriptObject, name, args, *value);
        }
        // A property that was found ends the call here, also when reading or setting it failed.
        if (result.GetLastCode() != ze_ErrNoProperty)
            return result;
    }
    const int method = FindMethod(name);
    if (method == -1)
        return Ze_Result(kind == 1 || kind == 2 ? ze_ErrNoProperty : ze_ErrNoMethod);
    if (method == ze_FormMethodClose) {
        Ze_Context* windowContext = GetContext() != nullptr ? GetContext()->GetWindowContext() : nullptr;
        // Without a window to close the call succeeds and the script goes on. Otherwise
        // ze_EndScript is returned, whatever Close itself reported.
        if (windowContext == nullptr)
            return {};
        Ze_Variant scratch;
        (void)windowContext->Close(ret != nullptr ? *ret : scratch);
        return Ze_Result(ze_EndScript);
    }
    return Ze_Component::Action(name, args, ret);
}

Ze_Result Ze_Form::LoadEnv(const Ze_NamedStrList* attrs) {
    SetArgList(attrs);
    const Ze_NamedStrList& list = GetArgList();
    for (int i = 0; i < list.Count(); ++i) {
        const Ze_WString name = list.Id(i);
        if (name.CompareNoCase(u"id") == 0 || name.CompareNoCase(u"tabindex") == 0)
            continue;
        // Names that start with "on" in any case skip the property lookup. Other names are tried
        // as a property first and count as an event when there is none.
        bool isEvent = ze_strnicmpW(name, u"on", 2) == 0;
        if (!isEvent) {
            const Ze_Result set = SetProperty(GetContext(), name, nullptr, Ze_Variant(list.Str(i)));
            isEvent = set.GetLastCode() == ze_ErrNoProperty;
        }
        if (isEvent)
            SetHandlerIndex(FindEvent(name), i);
    }
    return {};
}

void Ze_Form::GetTitle(Ze_Variant& out) const {
    out = m_title;
}

void Ze_Form::GetStatus(Ze_Variant& out) const {
    out = m_status;
}

void Ze_Form::SetTitle(const Ze_Variant& value) {
    // Stored before the context is asked for, so a form without one still gives the title back.
    m_title = value.ToString();
    if (GetContext() != nullptr)
        GetContext()->SetTitle(m_title);
}

void Ze_Form::SetStatus(const Ze_Variant& value) {
    m_status = value.ToString();
    if (GetContext() != nullptr)
        GetContext()->SetStatus(m_status);
}

void Ze_Form::SetRect(osl::RECT& rect) {
    SetStoredRect(rect);
}

void Ze_Form::ReloadRectFromWindow() {
    if (IsInit() != 0 || m_windowHandle == nullptr || m_windowHandle->IsChildWindow() != 0)
        return;
    // Zeroed because the handle object leaves a rectangle unwritten when it has no window.
    osl::RECT window{};
    osl::RECT client{};
    m_windowHandle->GetWindowRect(&window);
    m_windowHandle->GetClientRect(&client);
    // Takes the corner from the window and the size from its client area. A window from 100,50 to
    // 500,350 with a client area of 384 by 261 is stored as 100,50,484,311.
    SetStoredRect(osl::RECT{window.left, window.top, window.left + (client.right - client.left),
                            window.top + (client.bottom - client.top)});
}

Ze_Result Ze_Form::SetLeft(const Ze_Variant& value) {
    // Has to come before the base's setter, so that changing one edge starts from where the window
    // is now and not from where it was last stored. The other five setters keep the same order.
    ReloadRectFromWindow();
    return Ze_Component::SetLeft(value);
}
Ze_Result Ze_Form::SetTop(const Ze_Variant& value) {
    ReloadRectFromWindow();
    return Ze_Component::SetTop(value);
}
Ze_Result Ze_Form::SetRight(const Ze_Variant& value) {
    ReloadRectFromWindow();
    return Ze_Component::SetRight(value);
}
Ze_Result Ze_Form::SetBottom(const Ze_Variant& value) {
    ReloadRectFromWindow();
    return Ze_Component::SetBottom(value);
}
Ze_Result Ze_Form::SetWidth(const Ze_Variant& value) {
    ReloadRectFromWindow();
    return Ze_Component::SetWidth(value);
}
Ze_Result Ze_Form::SetHeight(const Ze_Variant& value) {
    ReloadRectFromWindow();
    return Ze_Component::SetHeight(value);
}
