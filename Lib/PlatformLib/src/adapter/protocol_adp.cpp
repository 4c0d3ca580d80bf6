// The adapter base: its teardown order, the attributes applied again, and
// the two common properties (Name and Version) every adapter answers.
#include "ze_protocoladp.h"

Ze_ProtocolAdp::Ze_ProtocolAdp() = default;

Ze_ProtocolAdp::~Ze_ProtocolAdp() = default;

// The adapter lets go of its transfers' resources before the component part
// is taken down.
Ze_Result Ze_ProtocolAdp::DestroyComponent() {
    OnFinalize();
    return Ze_Component::DestroyComponent();
}

Ze_Result Ze_ProtocolAdp::SetAttribute(const Ze_NamedStrList* attributes, const Ze_DOMElement* element) {
    Ze_Result result;
    if (attributes != nullptr)
        result = LoadEnv(attributes);
    if (element != nullptr)
        result = LoadContents(element);
    return result;
}

Ze_Result Ze_ProtocolAdp::GetProperty(Ze_Variant& value, int id) {
    if (id == kPropName) {
        GetName(value);
        return {};
    }
    if (id == kPropVersion) {
        GetVersion(value);
        return {};
    }
    return Ze_Component::GetProperty(value, id);
}

Ze_Result Ze_ProtocolAdp::SetProperty(const Ze_Variant& value, int id) {
    if (id == kPropName) {
        SetName(value);
        return {};
    }
    if (id == kPropVersion) {
        SetVersion(value);
        return {};
    }
    return Ze_Component::SetProperty(value, id);
}

void Ze_ProtocolAdp::GetName(Ze_Variant& value) const {
    value = m_name;
}

void Ze_ProtocolAdp::GetVersion(Ze_Variant& value) const {
    value = m_version;
}

void Ze_ProtocolAdp::SetName(const Ze_Variant& value) {
    m_name = value.ToString();
}

void Ze_ProtocolAdp::SetVersion(const Ze_Variant& value) {
    m_version = value.ToString();
}

Ze_Result Ze_ProtocolAdp::Action(const char16_t*, const Ze_VariantList*, Ze_Variant*) {
    return {};
}
