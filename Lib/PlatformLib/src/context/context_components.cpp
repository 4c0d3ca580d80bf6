// The components of a form: creating one from its form element or from a
// script's tag and attributes, loading its plug-in library, bindings,
// destroying, finding and calling components, and handing fonts on.
#include "context_nodes.h"
#include "ze_component_codes.h"
#include "ze_context.h"
#include "ze_context_codes.h"
#include "ze_datasetcomp.h"
#include "ze_platformglobal.h"

namespace {
// The registry entry's Name, and its Module or, when that is empty, Name.
void RegistryNames(const Ze_DOMElement* entry, const Ze_WString& fallback, Ze_WString& name, Ze_WString& module) {
    name = entry != nullptr ? entry->attrs.Str(u"Name") : fallback;
    module = entry != nullptr ? entry->attrs.Str(u"Module") : Ze_WString();
    if (module.IsEmpty())
        module = name;
}

// Adds the messages of a failed creation and the component's name.
void AddCreateFailure(Ze_Result& result, const Ze_Result& cause, const Ze_WString& name, const Ze_WString& formUrl) {
    result = cause;
    result.AddMsg(ze_ErrCreateComponent, name);
    result.AddMsg(ze_ErrFormBuild, formUrl);
}
}  // namespace

Ze_Result Ze_Context::CreateComponent(const Ze_DOMElement* element, const Ze_WString& id) {
    Ze_Result result;
    if (element == nullptr)
        return result;
    const Ze_DOMElement* entry = m_application != nullptr ? m_application->FindComponentElement(element->tag) : nullptr;
    if (entry == nullptr) {
        result.AddMsg(ze_ErrTagNotRegistered, element->tag);
        result.AddMsg(ze_ErrFormBuild, m_formURL);
        return result;
    }
    const Ze_DOMElement* contents = nullptr;
    Ze_WString persistData;
    const Ze_WString* persist = nullptr;
    for (int i = 0; i < element->children.Count(); ++i) {
        const Ze_DOMElement* child = element->children.GetItem(i);
        if (ZeIsElement(child, u"Binds")) {
            result = MakeBindGroupInfo(id, child->children);
            if (result.GetLastCode() < 0)
                result.AddMsg(ze_ErrFormBuild, m_formURL);
        } else if (ZeIsElement(child, u"Contents")) {
            contents = child;
        } else if (ZeIsElement(child, u"_PersistData")) {
            if (const Ze_DOMElement* data = child->children.GetItem(0)) {
                persistData = data->text;
                persist = &persistData;
            }
        } else if (ZeIsElement(child, nullptr)) {
            result.AddMsg(ze_WarnUnknownTag, child->tag);
        }
    }
    Ze_WString name;
    Ze_WString module;
    RegistryNames(entry, Ze_WString(), name, module);
    const int controlId = m_nextControlId++;
    Ze_Result created = CreateComponent(id, name, module, &element->attrs, contents, persist, controlId);
    if (created.GetLastCode() < 0) {
        // The retry keeps the control id of the first attempt; only its own
        // outcome counts, so a library loaded now builds the component as
        // one loaded before would.
        Ze_Result loaded = LoadComponent(module, &entry->attrs);
        if (loaded.GetLastCode() < 0 && loaded.GetLastCode() != ze_ErrLibraryLoaded) {
            AddCreateFailure(result, loaded, name, m_formURL);
            return result;
        }
        created.Set(CreateComponent(id, name, module, &element->attrs, contents, persist, controlId));
        if (created.GetLastCode() < 0) {
            AddCreateFailure(result, created, name, m_formURL);
            return result;
        }
    }
    if (created.GetLastCode() > 0 || created.Count() > 0) {
        // The creation's warnings join the result; a failed binding stays
        // the result's code, so that the form does not start.
        const int code = result.GetLastCode() < 0 ? result.GetLastCode() : created.GetLastCode();
        result = created;
        result = code;
    }
    return result;
}

Ze_Result Ze_Context::CreateComponent(const Ze_WString& tag, const Ze_WString& id, const Ze_WString& attributeText) {
    Ze_DOMElement parsed;
    parsed.MakeVarList(attributeText);
    const Ze_DOMElement* entry = m_application != nullptr ? m_application->FindComponentElement(tag) : nullptr;
    Ze_WString name;
    Ze_WString module;
    RegistryNames(entry, tag, name, module);
    Ze_Result result = CreateComponent(id, name, module, &parsed.attrs, nullptr, nullptr, m_nextControlId++);
    RenewNamesWithin();
    return result;
}

Ze_Result Ze_Context::LoadComponent(const Ze_WString& module, const Ze_NamedStrList* attributes) {
    Ze_PlatformGlobalMng* manager = GetPlatformGlobalMng();
    if (manager->FindLibItem(module) >= 0)
        return Ze_Result(ze_ErrLibraryLoaded);
    auto value = [&](const char16_t* name) {
        return attributes != nullptr && attributes->FindId(name) >= 0 ? attributes->Str(name) : EnvValue(name);
    };
    return manager->LoadComponentDll(value(u"Path"), value(u"Version"), value(u"URL"), module, module);
}

Ze_Result Ze_Context::DestroyComponent(const Ze_WString& id) {
    Ze_Result result;
    const int index = m_components.FindComponent(id);
    if (index < 0) {
        result.AddMsg(ze_ErrNotComponent, id);
        result.AddMsg(ze_ErrDestroyComponent, id);
        return result;
    }
    // Out of the list at once, so that neither a look-up nor a reference
    // finds it while its end waits for the stack.
    result = EndComponent(m_components.Take(index));
    RenewNamesWithin();
    result = 0;
    return result;
}

Ze_Result Ze_Context::DestroyComponentAll() {
    Ze_Result result;
    const bool hadComponents = m_components.Count() > 0;
    for (int i = m_components.Count() - 1; i >= 0; --i)
        result = EndComponent(m_components.Take(i));
    m_components.Clear();
    if (hadComponents)
        RenewNamesWithin();
    if (m_hostedChild == 0 && hadComponents && m_form != nullptr)
        m_form->Refresh(1);
    return result;
}

void Ze_Context::RenewNamesWithin() noexcept {
    // Names resolve up to the hosts and the opener, down through divs and
    // tab pages and across to popups: every form of the window may hold a
    // resolution that passed through this one. Forms being freed run no
    // script again, and their lists are no longer walked.
    if (IsBeingFreed())
        return;
    Ze_Context* top = this;
    while (Ze_Context* parent = top->GetParentContext()) {
        if (parent->IsBeingFreed())
            return;
        top = parent;
    }
    top->RenewNamesBelow();
}

void Ze_Context::RenewNamesBelow() noexcept {
    RenewSerial();
    m_formScript.RenewNames();
    for (int i = 0; i < m_children.Count(); ++i) {
        if (Ze_Context* child = m_children.GetSafeItem(i))
            child->RenewNamesBelow();
    }
    RenewPopupNames();
}

Ze_ComponentWrapper* Ze_Context::FindComponent(const char16_t* id) {
    const int index = m_components.FindComponent(Ze_WString(id));
    if (index >= 0)
        return m_components.GetItem(index);
    Ze_Context* parent = GetParentContext();
    return parent != nullptr ? parent->FindComponent(id) : nullptr;
}

Ze_ComponentWrapper* Ze_Context::FindComponent(const void* window) {
    const int index = m_components.FindComponent(window);
    if (index != ze_ErrNotComponent)
        return m_components.GetItem(index);
    Ze_Context* parent = GetParentContext();
    return parent != nullptr ? parent->FindComponent(window) : nullptr;
}

int Ze_Context::IsHaveChild() {
    return m_components.Count() > 0 ? 1 : 0;
}

Ze_Result Ze_Context::Action(const Ze_WString& id, const Ze_WString& name, int kind, const Ze_VariantList* args,
                             Ze_Variant* ret, int quiet) {
    Ze_ComponentWrapper* wrapper = FindComponent(static_cast<const char16_t*>(id));
    // Restored, not cleared, afterwards: a quiet Action nested in another
    // must not reopen write-backs for the outer one.
    const int outerInAction = m_inAction;
    if (quiet == 1)
        m_inAction = 1;
    Ze_Result result;
    if (wrapper != nullptr) {
        result = wrapper->Action(name, kind, args, ret);
    } else if (Ze_DatasetComp* dataset = GetDatasetComp(id)) {
        result = static_cast<Ze_Component*>(dataset)->Action(name, kind, args, ret);
    } else {
        result.AddMsg(ze_ErrNotComponent, id);
        result.AddMsg(ze_ErrMethodCall, id, name.IsEmpty() ? Ze_WString(u"NULL") : name);
    }
    m_inAction = outerInAction;
    return result;
}

void Ze_Context::SetFont(Ze_FontInfo& info) {
    for (int i = 0; i < m_components.Count(); ++i)
        m_components.GetItem(i)->SetFont(info);
}
