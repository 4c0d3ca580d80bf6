// The container's own part of a context: components made through wrappers,
// the default and escape buttons, and expressions evaluated for scripts.
#include "ze_container.h"

#include "ze_context_codes.h"
#include "ze_expr.h"

Ze_Container::~Ze_Container() {
    // Being freed: its requests are its owner's to end (see Ze_Context::Clear).
    MarkBeingFreed();
    // The mark makes the request step of the base Clear return at once. The call is qualified
    // because dispatch in a destructor stops at this class anyway.
    Ze_Container::Clear();
}

Ze_Result Ze_Container::CreateComponent(const Ze_WString& id, const Ze_WString& name, const Ze_WString& typeName,
                                        const Ze_NamedStrList* attributes, const Ze_DOMElement* contents,
                                        const Ze_WString* persistData, int controlId) {
    Ze_Result result;
    Ze_ComponentWrapperList& components = GetComponents();
    // Ids match with ASCII case folded, so "OK" is refused while "ok" is in the list.
    if (components.FindComponent(id) >= 0) {
        result.AddMsg(ze_ErrComponentIdUsed, id);
        return result;
    }
    auto wrapper = std::make_unique<Ze_ComponentWrapper>();
    wrapper->SetControlId(controlId);
    Ze_Result created = wrapper->CreateObject(this, id, name, typeName);
    if (created.GetLastCode() != 0) {
        result = created;
        result.AddMsg(ze_ErrCreateComponent, id, name);
        return result;
    }
    // The list takes ownership below; the wrapper itself stays at this address when the list
    // grows, as only the owning pointers move.
    Ze_ComponentWrapper* added = wrapper.get();
    if (components.Add(std::move(wrapper)) < 0) {
        result.AddMsg(ze_ErrCreateComponent, id, name);
        return result;
    }
    // The wrapper is already listed while its component is created, and it stays listed whatever
    // result comes back.
    result = added->CreateComponent(id, attributes, contents, persistData, controlId, 0);
    // A negative last code is passed on as it is; other messages get the warning on top, once.
    if (result.Count() > 0 && result.GetLastCode() != ze_WarnCreateComponent && result.GetLastCode() >= 0)
        result.AddMsg(ze_WarnCreateComponent, id, name);
    // The last component created as default or escape wins over an earlier one.
    if (added->IsDefault() == 1)
        m_defaultButton = added;
    if (added->IsEscape() == 1)
        m_escapeButton = added;
    return result;
}

// Both buttons point to wrappers the list owns, so they are dropped before the base frees those
// wrappers.
void Ze_Container::Clear() {
    m_defaultButton = nullptr;
    m_escapeButton = nullptr;
    Ze_Context::Clear();
}

Ze_Result Ze_Container::DestroyComponent(const Ze_WString& id) {
    // An unknown id gives -1 and leaves both buttons alone, yet the base is still called.
    const int index = GetComponents().FindComponent(id);
    const Ze_ComponentWrapper* going = index >= 0 ? GetComponents().GetItem(index) : nullptr;
    if (going != nullptr && going == m_defaultButton)
        m_defaultButton = nullptr;
    if (going != nullptr && going == m_escapeButton)
        m_escapeButton = nullptr;
    return Ze_Context::DestroyComponent(id);
}

// A failure reaches the caller only through the error event; the value returned is whatever
// Evaluate left in it.
Ze_Variant Ze_Container::CallScript(Ze_WString& text) {
    Ze_Variant value;
    Ze_Result result = Evaluate(text, value);
    if (result.GetLastCode() != 0) {
        result.AddMsg(ze_ErrEventFunction, text);
        FireOnError(u"VelmoScript", result);
    }
    return value;
}

int Ze_Container::GetRowPosition() {
    return -1;
}

void Ze_Container::ExecUpdater() {}
