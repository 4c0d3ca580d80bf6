// Reference counting of scriptable objects, the null-safe wrapper and the
// counted object reference.
#include "ze_text.h"
#include "ze_varobject.h"

// ---- Ze_VarObjectBase

int Ze_VarObjectBase::AddRef() noexcept {
    if (refCount >= 0)
        ++refCount;
    return refCount;
}

int Ze_VarObjectBase::Release() {
    if (refCount <= 0)
        return refCount;
    if (--refCount > 0)
        return refCount;
    Destroy();
    return 0;
}

// ---- Ze_VarObjectWrapper

namespace {
constexpr int kNoObject = -1;
}

Ze_VarObjectCtx* Ze_VarObjectWrapper::GetContainedContext() const {
    return m_object != nullptr ? m_object->GetContainedContext() : nullptr;
}

Ze_WString Ze_VarObjectWrapper::GetID() const {
    return m_object != nullptr ? m_object->GetID() : Ze_WString::_ZeNullString;
}

Ze_Result Ze_VarObjectWrapper::GetProperty(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                                           Ze_Variant& out) {
    return m_object != nullptr ? m_object->GetProperty(ctx, name, args, out) : Ze_Result(kNoObject);
}

Ze_Result Ze_VarObjectWrapper::SetProperty(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                                           const Ze_Variant& value) {
    return m_object != nullptr ? m_object->SetProperty(ctx, name, args, value) : Ze_Result(kNoObject);
}

Ze_Result Ze_VarObjectWrapper::CallMethod(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                                          Ze_Variant& ret) {
    return m_object != nullptr ? m_object->CallMethod(ctx, name, args, ret) : Ze_Result(kNoObject);
}

const char16_t* Ze_VarObjectWrapper::GetDefaultProp() {
    return m_object != nullptr ? m_object->GetDefaultProp() : nullptr;
}

int Ze_VarObjectWrapper::GetItemCount() const {
    return m_object != nullptr ? m_object->GetItemCount() : 0;
}

Ze_Result Ze_VarObjectWrapper::GetItem(int index, Ze_Variant& out) {
    return m_object != nullptr ? m_object->GetItem(index, out) : Ze_Result(kNoObject);
}

Ze_Result Ze_VarObjectWrapper::GetItem(const Ze_WString& name, Ze_Variant& out) {
    return m_object != nullptr ? m_object->GetItem(name, out) : Ze_Result(kNoObject);
}

int Ze_VarObjectWrapper::GetType() const {
    return m_object != nullptr ? m_object->GetType() : 0;
}

void* Ze_VarObjectWrapper::GetInnerObject() const {
    return m_object != nullptr ? m_object->GetInnerObject() : nullptr;
}

// ---- Ze_VarObject

bool Ze_VarObject::Counts(Ze_VarObjectCtx* ctx, Ze_VarObjectBase* component, Ze_VarObjectBase* object) {
    if (object == nullptr || object == component)
        return false;
    if (component != nullptr)
        return true;
    return ctx != nullptr && object != ctx->GetSelfComponent();
}

Ze_VarObject::Ze_VarObject(const Ze_VarObject& other) : Ze_VarObjectWrapper() {
    Set(other);
}

Ze_VarObject& Ze_VarObject::operator=(const Ze_VarObject& other) {
    Set(&other);
    return *this;
}

Ze_VarObject::~Ze_VarObject() {
    Clear();
}

void Ze_VarObject::Clear() {
    Ze_VarObjectBase* held = Counts(m_context, m_component, m_object) ? m_object : nullptr;
    m_object = nullptr;
    m_context = nullptr;
    m_component = nullptr;
    if (held != nullptr)
        held->Release();
}

void Ze_VarObject::Set(Ze_VarObjectCtx* ctx, Ze_VarObjectBase* component, Ze_VarObjectBase* object) {
    if (object == nullptr)
        object = component;
    if (Counts(ctx, component, object))
        object->AddRef();
    Ze_VarObjectBase* held = Counts(m_context, m_component, m_object) ? m_object : nullptr;
    m_context = ctx;
    m_component = component;
    m_object = object;
    if (held != nullptr)
        held->Release();
}

void Ze_VarObject::Set(const Ze_VarObject& other) {
    Set(&other);
}

void Ze_VarObject::Set(const Ze_VarObject* other) {
    if (other == this)
        return;
    if (other == nullptr) {
        Clear();
        return;
    }
    Set(other->m_context, other->m_component, other->m_object);
}

Ze_VarObjectBase* Ze_VarObject::GetComponent() const {
    if (m_component != nullptr)
        return m_component;
    return m_context != nullptr ? m_context->GetSelfComponent() : nullptr;
}

int Ze_VarObject::IsValid() const {
    if (m_context == nullptr)
        return 1;
    if (Ze_VarObjectCtx::IsValid(m_context) == 0)
        return 0;
    if (m_component == nullptr)
        return 1;
    return m_context->IsValidComponent(m_component) != 0 ? 1 : 0;
}

int Ze_VarObject::Compare(const Ze_VarObject* other) const {
    if (other == nullptr)
        return 1;
    if (ze_stricmpW(GetID(), other->GetID()) != 0)
        return 1;
    const bool same = m_object == other->m_object && m_context == other->m_context && m_component == other->m_component;
    return same ? 0 : 1;
}
