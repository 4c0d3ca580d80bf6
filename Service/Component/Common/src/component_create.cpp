// The component's life: binding to its context, creation from the
// attributes of its form element, the end of the initialising state once
// its native window exists, and destruction.
#include <algorithm>

#include "component_internal.h"
#include "component_window.h"
#include "osl/ui/input.h"
#include "osl/ui/styles.h"
#include "ze_component.h"
#include "ze_component_codes.h"
#include "ze_context.h"
#include "ze_datasetcomp.h"
#include "ze_text.h"

// Takes the component from its context to a working window and back. InitObject has to come first,
// since attributes and bindings use m_context. SuperCreateComponent then sets the id, loads the
// attributes and makes the window wrapper, and CreateComponent with a window handle ends the
// initialising state and binds the dataset. Withdraw can retire a component before
// DestroyComponent releases its window and font.
Ze_Result Ze_Component::InitObject(Ze_Context* context) {
    m_context = context;
    return {};
}

// Releases the wrapper alone; the unbinding and the explicit DestroyWindow call are in
// DestroyComponent.
Ze_Result Ze_Component::FreeComponent() {
    m_window.reset();
    return {};
}

Ze_Result Ze_Component::FreeObject() {
    FreeComponent();
    m_context = nullptr;
    return {};
}

// The event handlers are indices into the attribute list: a new list
// drops them, or a handler of the old list would name an attribute of the
// new one (a sub-form host takes each new sub-form's form attributes).
void Ze_Component::SetArgList(const Ze_NamedStrList* attrs) {
    std::fill(m_handlerIndex.begin(), m_handlerIndex.end(), -1);
    if (attrs == nullptr)
        m_args = Ze_NamedStrList();
    else
        m_args = *attrs;
}

// Applies the "on" attributes and skips the rest, so properties keep their values. The index
// stored is the position in the whole list: an "onclick" in third place is stored as 2. Unknown
// event names are passed over silently.
void Ze_Component::RebindHandlers(const Ze_NamedStrList& attrs) {
    SetArgList(&attrs);
    for (int i = 0; i < m_args.Count(); ++i) {
        if (ze_strnicmpW(m_args.Id(i), u"on", 2) != 0)
            continue;
        if (const int row = FindEvent(m_args.Id(i)); row >= 0)
            SetHandlerIndex(row, i);
    }
}

Ze_Result Ze_Component::SuperCreateComponent(const char16_t* id, const Ze_NamedStrList* attrs,
                                             const Ze_DOMElement* element, int controlId, int designTime) {
    // A refused id ends the creation before attributes are loaded or a window wrapper exists.
    Ze_Result result = SetID(id);
    if (result.GetLastCode() != 0)
        return result;
    if (attrs != nullptr) {
        const Ze_Result env = LoadEnv(attrs);
        if (env.Count() > 0) {
            result = env;
            result.AddMsg(ze_WarnAttributes, m_id);
        }
    }
    // Set after LoadEnv, so the property setters called from there still see the previous mode.
    m_designTime = designTime;
    // The wrapper has to exist before the creation call: CreateComponent returns early without one
    // and leaves m_init set.
    m_window = std::make_unique<Ze_ComponentWindow>(this);
    (void)m_window->Init();
    result = CreateComponent(id, attrs, element, controlId, designTime);
    if (m_window != nullptr)
        (void)m_window->BringToTop();
    return result;
}

Ze_Result Ze_Component::LoadEnv(const Ze_NamedStrList* attrs) {
    Ze_Result result;
    SetArgList(attrs);
    // The font is made before the loop applies the font attributes, and not for the form itself.
    if (IsContextForm() == 0 &&
        (FindProperty(u"FontName", 1) != -1 || FindProperty(u"FontSize", 1) != -1 || FindProperty(u"Font", 1) != -1))
        MakeFont();
    (void)OnDefaultProperty();
    for (int i = 0; i < m_args.Count(); ++i) {
        const Ze_WString name = m_args.Id(i);
        const Ze_WString value = m_args.Str(i);
        if (name.CompareNoCase(u"id") == 0) {
            (void)SetID(value);
        } else if (ze_strnicmpW(name, u"on", 2) == 0) {
            // Names starting with "on" are not tried as properties; this code sends them straight
            // to the event lookup below.
            result = ze_ErrNoProperty;
        } else {
            const Ze_Result set = SetProperty(m_context, name, nullptr, Ze_Variant(value));
            result = set;
            // A script that ended itself counts as success here.
            if (result.GetLastCode() == ze_EndScript)
                result = 0;
            else if (result.GetLastCode() != 0)
                result.AddMsg(ze_ErrNoProperty, m_id, name);
        }
        // A name refused as a property gets a second try as an event, and a match clears the
        // error.
        if (result.GetLastCode() == ze_ErrNoProperty) {
            const int row = FindEvent(name);
            if (row >= 0) {
                SetHandlerIndex(row, i);
                result.Clear();
            } else {
                result.AddMsg(ze_ErrNoEvent, m_id, name);
            }
        }
    }
    return result;
}

Ze_Result Ze_Component::CreateComponent(osl::HWND window) {
    if (m_window == nullptr)
        return {};
    if (IsWindowed())
        (void)m_window->Attach(window);
    // Cleared before the binding below, because setters and FireOnChanged hold back while it is
    // set.
    m_init = 0;
    if (IsWindowed() && m_redraw != 0) {
        if (m_font == nullptr) {
            // The font is resolved in a local copy, so m_fontInfo itself is not handed over.
            Ze_FontInfo spec = m_fontInfo;
            CreateFont(*GetRealFontInfo(spec));
        }
        (void)m_window->SetFont(m_font);
        // In design mode a component marked invisible is shown as well.
        if (m_visible != 0 || m_designTime != 0)
            (void)m_window->Show(1);
    }
    if (m_datasetId.IsEmpty())
        return {};
    Ze_Result result;
    const Ze_Result bind = AddBind();
    if (bind.Count() > 0)
        result = bind;
    if (m_designTime == 0 && !m_bindColumn.IsEmpty() && m_context != nullptr) {
        Ze_DatasetComp* dataset = m_context->GetDatasetComp(m_datasetId);
        const Ze_WString property = GetBindPropertyID();
        if (dataset != nullptr && !property.IsEmpty()) {
            const Ze_Variant& value = dataset->GetExprDataset()->GetColumn(m_bindColumn);
            // The column's present value is copied into the bound property; an empty one leaves
            // the value from the attributes standing.
            if (!value.ToString().IsEmpty())
                (void)SetProperty(m_context, property, nullptr, value);
        }
    }
    // A failed bind does not fail the creation: the caller gets code 0.
    result = 0;
    return result;
}

Ze_Result Ze_Component::SuperDestroyComponent() {
    return DestroyComponent();
}

void Ze_Component::Withdraw() {
    if (m_withdrawn)
        return;
    m_withdrawn = true;
    // References held by scripts fail from now on, as for a component gone.
    EndLinks();
    if (m_useDefaultBind == 1) {
        (void)DeleteBind();
        // Keeps DestroyComponent from removing the same binding again.
        m_useDefaultBind = 0;
    }
    if (m_window != nullptr && m_window->GetHandle() != nullptr) {
        // The focus is given up before the window is hidden. The window itself stays until
        // DestroyComponent.
        if (osl::GetFocus() == m_window->GetHandle())
            (void)m_window->SetFocus(nullptr);
        (void)m_window->Show(osl::SW_HIDE);
    }
}

Ze_Result Ze_Component::DestroyComponent() {
    Ze_Result result;
    // A failure is recorded and the teardown goes on, so the window and font are released even if
    // unbinding failed.
    if (m_useDefaultBind == 1 && ZeComponentFailed(DeleteBind()))
        result.AddMsg(ze_ErrDestroyComponent, m_id);
    if (m_window != nullptr && m_window->GetHandle() != nullptr) {
        if (osl::GetFocus() == m_window->GetHandle())
            (void)m_window->SetFocus(nullptr);
        if (ZeComponentFailed(m_window->DestroyWindow()))
            result.AddMsg(ze_ErrDestroyComponent, m_id);
        (void)m_window->Attach(nullptr);
    }
    m_window.reset();
    // The window was given this font through SetFont, so the font goes after it.
    DestroyFont();
    return result;
}
