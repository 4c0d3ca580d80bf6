// Ze_AdapterBase: the property dispatch by name, the code page settled after
// the attributes, and the operations every adapter answers alike.
#include "ze_adapter_base.h"

#include <memory>

#include "ze_adapter_properties.h"
#include "ze_codepage.h"
#include "ze_context.h"
#include "ze_platformglobal.h"
#include "ze_text.h"

// A property is reached by name in two steps: the name is looked up in the rows of PropertyRows(),
// and the id found there goes to ReadProperty or WriteProperty. An unknown name ends in the result
// NoSuchProperty() builds. SetAttribute lets the protocol apply its attributes before it settles
// the code page, because only then is it known whether one was given.
int Ze_AdapterBase::FindPropertyId(const char16_t* name) const {
    if (name == nullptr)
        return -1;
    for (const tag_ZE_PROPINFO& row : PropertyRows())
        if (ze_stricmpW(row.name, name) == 0)
            return row.id;
    return -1;
}

Ze_Result Ze_AdapterBase::NoSuchProperty(const char16_t* name) const {
    return ze_adp::NoSuchProperty(GetID(), name);
}

bool Ze_AdapterBase::IsWritable(int) const {
    return true;
}

Ze_Result Ze_AdapterBase::GetProperty(Ze_VarObjectCtx*, const char16_t* name, const Ze_VariantList*, Ze_Variant& out) {
    const int id = FindPropertyId(name);
    if (id < 0)
        return NoSuchProperty(name);
    return ReadProperty(id, out);
}

Ze_Result Ze_AdapterBase::SetProperty(Ze_VarObjectCtx*, const char16_t* name, const Ze_VariantList*,
                                      const Ze_Variant& value) {
    const int id = FindPropertyId(name);
    // A property that may not be written answers exactly like an unknown name, so the result does
    // not tell the two cases apart.
    if (id < 0 || !IsWritable(id))
        return NoSuchProperty(name);
    return WriteProperty(id, value);
}

Ze_WString Ze_AdapterBase::ResolveValue(const Ze_Variant& value) {
    const Ze_WString text = value.ToString();
    Ze_Context* context = GetContext();
    // Without a context there is nothing to resolve against, and the text is taken as written.
    return context != nullptr ? context->GetPropValue(text) : text;
}

Ze_Result Ze_AdapterBase::CreateNonVisual() {
    SetUseDefaultBind(0);
    (void)SetComponentStyle(ZE_COMSTYLE_NONVISUAL);
    return Ze_Component::CreateComponent(static_cast<osl::HWND>(nullptr));
}

void Ze_AdapterBase::SetContainer(Ze_Context* context) {
    (void)InitObject(context);
}

void Ze_AdapterBase::DestroyAdaptorObject(Ze_ProtocolObject* object) {
    // Taking ownership is the whole deletion: the object goes at the end of the scope, and a null
    // pointer does nothing.
    const std::unique_ptr<Ze_ProtocolObject> owned(object);
}

Ze_Result Ze_AdapterBase::LoadContents(const Ze_DOMElement*) {
    return {};
}

// Requests read and write their bodies in the application's code page
// unless the protocol's CodePage names another.
Ze_Result Ze_AdapterBase::SetAttribute(const Ze_NamedStrList* attributes, const Ze_DOMElement* element) {
    Ze_Result result = Ze_ProtocolAdp::SetAttribute(attributes, element);
    unsigned int& codePage = CodePageSetting();
    // 0 stands for "not set". codePage is a reference into the adapter's settings, so the
    // assignment below is stored at once.
    if (codePage == 0) {
        const Ze_Context* context = GetContext();
        const Ze_PlatformGlobal* application = context != nullptr ? context->GetPlatformGlobal() : nullptr;
        codePage = application != nullptr ? application->GetCodePage() : ZeGetLocaleCP();
    }
    return result;
}
