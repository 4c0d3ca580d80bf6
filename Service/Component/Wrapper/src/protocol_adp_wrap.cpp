// One protocol adapter as its wrapper holds it: made through the library
// the platform manager lists at an index, checked to be an adapter, and the
// adapter's operations forwarded to it. The wrapper owns the adapter, so an
// adapter the plug-in made is deleted even when its creation goes no
// further.
#include "ze_container.h"
#include "ze_context_codes.h"
#include "ze_platformglobal.h"
#include "ze_protocoladpwrap.h"

Ze_ProtocolAdpWrap::~Ze_ProtocolAdpWrap() = default;

Ze_Result Ze_ProtocolAdpWrap::CreateObject(Ze_Container* container, const Ze_WString& id, const Ze_WString& name,
                                           const Ze_WString& module, int libraryIndex) {
    if (GetComponent() != nullptr)
        (void)FreeComponent();
    SetNames(container, id, name, module);
    Ze_Result result;
    Ze_LibItem* library = GetPlatformGlobalMng()->GetLibItem(libraryIndex);
    if (library == nullptr) {
        result.AddMsg(ze_ErrNoComponentDll, module);
        return result;
    }
    std::unique_ptr<Ze_Component> object(static_cast<Ze_Component*>(CreateFromLibrary(*library, module, name)));
    // A library that answers with a component that is no adapter made
    // nothing usable here; the object is deleted with the unique_ptr.
    if (object == nullptr || dynamic_cast<Ze_ProtocolAdp*>(object.get()) == nullptr) {
        result.AddMsg(ze_ErrCreateFrameObject, id);
        return result;
    }
    return Adopt(std::move(object));
}

Ze_ProtocolAdp* Ze_ProtocolAdpWrap::GetAdaptor() const {
    return dynamic_cast<Ze_ProtocolAdp*>(GetComponent());
}

Ze_Result Ze_ProtocolAdpWrap::OnInitialize(int retry, int timeout, const Ze_WString& agent) {
    Ze_ProtocolAdp* adaptor = GetAdaptor();
    return adaptor != nullptr ? adaptor->OnInitialize(retry, timeout, agent) : Ze_Result(-1);
}

void Ze_ProtocolAdpWrap::SetAgentName(const char16_t* agent) {
    if (Ze_ProtocolAdp* adaptor = GetAdaptor())
        adaptor->SetAgentName(agent);
}

void Ze_ProtocolAdpWrap::SetContainer(Ze_Container* container) {
    if (Ze_ProtocolAdp* adaptor = GetAdaptor())
        adaptor->SetContainer(container);
}

void Ze_ProtocolAdpWrap::GetError(int& code, Ze_WString& message) {
    if (Ze_ProtocolAdp* adaptor = GetAdaptor())
        adaptor->GetError(code, message);
}

Ze_ProtocolObject* Ze_ProtocolAdpWrap::CreateAdaptorObject() {
    Ze_ProtocolAdp* adaptor = GetAdaptor();
    return adaptor != nullptr ? adaptor->CreateAdaptorObject() : nullptr;
}

void Ze_ProtocolAdpWrap::DestroyAdaptorObject(Ze_ProtocolObject* object) {
    if (Ze_ProtocolAdp* adaptor = GetAdaptor())
        adaptor->DestroyAdaptorObject(object);
}

Ze_Result Ze_ProtocolAdpWrap::SetAttribute(const Ze_NamedStrList* attributes, const Ze_DOMElement* element) {
    Ze_ProtocolAdp* adaptor = GetAdaptor();
    return adaptor != nullptr ? adaptor->SetAttribute(attributes, element) : Ze_Result(-1);
}

void Ze_ProtocolAdpWrap::OnFinalize() {
    if (Ze_ProtocolAdp* adaptor = GetAdaptor())
        adaptor->OnFinalize();
}
