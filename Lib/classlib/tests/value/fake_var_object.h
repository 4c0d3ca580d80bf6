// A scriptable object for value tests: an id, an optional default property
// whose read answers a chosen value and code, and a count of Destroy calls.
#pragma once

#include "ze_variant.h"

class FakeVarObject : public Ze_VarObjectBase {
public:
    explicit FakeVarObject(const char16_t* id = u"obj") : m_id(id) {}
    ~FakeVarObject() = default;

    // The default property answers value with result code.
    void SetDefault(const Ze_Variant& value, int code = 0) {
        m_hasDefault = true;
        m_value = value;
        m_code = code;
    }

    int destroyed = 0;
    int reads = 0;

    void Destroy() override { ++destroyed; }
    Ze_VarObjectCtx* GetContainedContext() const override { return nullptr; }
    Ze_WString GetID() const override { return m_id; }
    Ze_Result GetProperty(Ze_VarObjectCtx*, const char16_t*, const Ze_VariantList*, Ze_Variant& out) override {
        ++reads;
        out = m_value;
        return Ze_Result(m_code);
    }
    Ze_Result SetProperty(Ze_VarObjectCtx*, const char16_t*, const Ze_VariantList*, const Ze_Variant&) override {
        return Ze_Result(-1);
    }
    Ze_Result CallMethod(Ze_VarObjectCtx*, const char16_t*, const Ze_VariantList*, Ze_Variant&) override {
        return Ze_Result(-1);
    }
    int GetPropertyInfo(const char16_t*, PropertyGetter&, PropertySetter&) override { return 0; }
    int GetMethodInfo(const char16_t*, MethodEntry&) override { return 0; }
    const char16_t* GetDefaultProp() override { return m_hasDefault ? u"value" : nullptr; }
    int GetItemCount() const override { return 0; }
    Ze_Result GetItem(int, Ze_Variant&) override { return Ze_Result(-1); }
    Ze_Result GetItem(const Ze_WString&, Ze_Variant&) override { return Ze_Result(-1); }
    int GetType() const override { return 0; }
    void* GetInnerObject() const override { return nullptr; }

private:
    Ze_WString m_id;
    bool m_hasDefault = false;
    Ze_Variant m_value;
    int m_code = 0;
};

// An object value holding a counted reference to object (it has a
// component of its own, so the reference counts).
inline Ze_Variant ObjectValue(FakeVarObject& object, Ze_VarObjectBase* component = nullptr) {
    Ze_Variant v;
    v.SetObject(nullptr, component, &object);
    return v;
}
