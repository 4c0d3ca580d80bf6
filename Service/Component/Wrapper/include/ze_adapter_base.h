// Ze_AdapterBase: what every protocol adapter plug-in shares on top of
// Ze_ProtocolAdp. Properties are read and written by name through the
// adapter's own table (any letter case; an unknown name fails with
// ze_ErrNoProperty) and its ReadProperty / WriteProperty by id; the context
// is taken over as the component's; objects the adapter made are freed;
// contents are ignored; and after the attributes a code page still 0 becomes
// the application's (the context's platform global), or the locale's when
// there is none.
#pragma once

#include <span>

#include "ze_component_tables.h"
#include "ze_protocoladp.h"

class Ze_AdapterBase : public Ze_ProtocolAdp {
public:
    Ze_Result GetProperty(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                          Ze_Variant& out) override;
    Ze_Result SetProperty(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                          const Ze_Variant& value) override;
    void SetContainer(Ze_Context* context) override;
    void DestroyAdaptorObject(Ze_ProtocolObject* object) override;
    Ze_Result LoadContents(const Ze_DOMElement* element) override;
    Ze_Result SetAttribute(const Ze_NamedStrList* attributes, const Ze_DOMElement* element) override;

protected:
    // The adapter's property rows.
    virtual std::span<const tag_ZE_PROPINFO> PropertyRows() const = 0;
    // By the row's id; ids of no own row go to Ze_ProtocolAdp's.
    virtual Ze_Result ReadProperty(int id, Ze_Variant& out) = 0;
    virtual Ze_Result WriteProperty(int id, const Ze_Variant& value) = 0;
    // False for a property that is only read: a write fails as for an
    // unknown name.
    virtual bool IsWritable(int id) const;
    // The code page setting that SetAttribute settles.
    virtual unsigned int& CodePageSetting() = 0;

    // The value's text through the context's property-value resolution
    // ("script:" and "expr:" evaluated); as written without a context.
    Ze_WString ResolveValue(const Ze_Variant& value);
    // A non-visual component without binding and without a window.
    Ze_Result CreateNonVisual();
    // The row id of name (any letter case), or -1.
    int FindPropertyId(const char16_t* name) const;
    Ze_Result NoSuchProperty(const char16_t* name) const;
};
