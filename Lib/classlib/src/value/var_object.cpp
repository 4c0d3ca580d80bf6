// Reference counting and identity of scriptable objects, and the counted
// object reference that checks what it was taken on before every use.
#include "value/object_identity.h"
#include "ze_text.h"
#include "ze_varobject.h"

// ---- Ze_VarObjectBase

Ze_VarObjectBase::Ze_VarObjectBase() noexcept : m_identity(ze_value::NextIdentity()) {
    ze_value::EnterLiveObject(this, m_identity);
}

Ze_VarObjectBase::Ze_VarObjectBase(const Ze_VarObjectBase& other) noexcept
    : refCount(other.refCount), m_identity(ze_value::NextIdentity()) {
    ze_value::EnterLiveObject(this, m_identity);
}

Ze_VarObjectBase::~Ze_VarObjectBase() {
    ze_value::LeaveLiveObject(this);
}

Ze_VarObjectBase& Ze_VarObjectBase::operator=(const Ze_VarObjectBase& other) noexcept {
    refCount = other.refCount;
    return *this;
}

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

// ---- Ze_VarObject

bool Ze_VarObject::Counts(Ze_VarObjectCtx* ctx, Ze_VarObjectBase* component, Ze_VarObjectBase* object) {
    if (object == nullptr || object == component)
        return false;
    if (component != nullptr)
        return true;
    return ctx != nullptr && object != ctx->GetSelfComponent();
}

std::uint64_t Ze_VarObject::AnchorIdentity(Ze_VarObjectCtx* ctx, Ze_VarObjectBase* component,
                                           Ze_VarObjectBase* object) {
    if (component != nullptr)
        return component->GetIdentity();
    if (ctx == nullptr)
        return object != nullptr ? object->GetIdentity() : 0;
    if (object != nullptr && object == ctx->GetSelfComponent())
        return object->GetIdentity();
    return ctx->GetIdentity();
}

Ze_VarObject::Ze_VarObject(const Ze_VarObject& other) {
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
    m_anchor = 0;
    m_objectIdentity = 0;
    if (held != nullptr)
        held->Release();
}

void Ze_VarObject::Set(Ze_VarObjectCtx* ctx, Ze_VarObjectBase* component, Ze_VarObjectBase* object) {
    if (object == nullptr)
        object = component;
    Assign(ctx, component, object, AnchorIdentity(ctx, component, object),
           object != nullptr ? object->GetIdentity() : 0);
}

void Ze_VarObject::Assign(Ze_VarObjectCtx* ctx, Ze_VarObjectBase* component, Ze_VarObjectBase* object,
                          std::uint64_t anchor, std::uint64_t objectIdentity) {
    if (Counts(ctx, component, object))
        object->AddRef();
    Ze_VarObjectBase* held = Counts(m_context, m_component, m_object) ? m_object : nullptr;
    m_context = ctx;
    m_component = component;
    m_object = object;
    m_anchor = anchor;
    m_objectIdentity = objectIdentity;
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
    // A copy keeps what the original was taken on: taking it anew would
    // make a reference to a gone object hold again.
    Assign(other->m_context, other->m_component, other->m_object, other->m_anchor, other->m_objectIdentity);
}

void Ze_VarObject::SetContext(Ze_VarObjectCtx* ctx) {
    m_context = ctx;
    m_anchor = AnchorIdentity(m_context, m_component, m_object);
}

void Ze_VarObject::SetComponent(Ze_VarObjectBase* component) {
    m_component = component;
    m_anchor = AnchorIdentity(m_context, m_component, m_object);
}

Ze_VarObjectBase* Ze_VarObject::GetComponent() const {
    if (m_component != nullptr)
        return m_component;
    return m_context != nullptr ? m_context->GetSelfComponent() : nullptr;
}

bool Ze_VarObject::IsAnchorAlive(const Ze_VarObjectBase* object) const {
    return object != nullptr && ze_value::LiveObjectIdentity(object) == m_anchor;
}

int Ze_VarObject::IsValid() const {
    // What the reference was taken on holds, and the object used is the
    // one taken, still alive (an object neither counted nor the anchor
    // may have gone on its own).
    if (IsTakenOnAlive() == 0)
        return 0;
    // An object that is itself what the reference was taken on was asked
    // already.
    if (m_object == nullptr || m_objectIdentity == m_anchor)
        return 1;
    return ze_value::LiveObjectIdentity(m_object) == m_objectIdentity ? 1 : 0;
}

int Ze_VarObject::IsTakenOnAlive() const {
    if (m_context == nullptr) {
        const Ze_VarObjectBase* anchored = m_component != nullptr ? m_component : m_object;
        return anchored == nullptr || IsAnchorAlive(anchored) ? 1 : 0;
    }
    if (m_component == nullptr && Ze_VarObjectCtx::IsValid(m_context, m_anchor) != 0)
        return 1;  // taken on the context itself
    if (Ze_VarObjectCtx::IsValid(m_context) == 0)
        return 0;
    // The object itself is alive, and its context still counts it.
    if (m_component != nullptr)
        return IsAnchorAlive(m_component) && m_context->IsValidComponent(m_component) != 0 ? 1 : 0;
    return IsAnchorAlive(m_object) && m_context->GetSelfComponent() == m_object ? 1 : 0;
}

Ze_VarObjectBase* Ze_VarObject::GetLiveObject() const {
    return m_object != nullptr && IsValid() != 0 ? m_object : nullptr;
}

int Ze_VarObject::Compare(const Ze_VarObject* other) const {
    if (other == nullptr)
        return 1;
    if (ze_stricmpW(GetID(), other->GetID()) != 0)
        return 1;
    const bool same = m_object == other->m_object && m_context == other->m_context &&
                      m_component == other->m_component && m_anchor == other->m_anchor &&
                      m_objectIdentity == other->m_objectIdentity;
    return same ? 0 : 1;
}

// ---- forwarding

namespace {
constexpr int kNoObject = -1;
}

Ze_VarObjectCtx* Ze_VarObject::GetContainedContext() const {
    Ze_VarObjectBase* object = GetLiveObject();
    return object != nullptr ? object->GetContainedContext() : nullptr;
}

Ze_WString Ze_VarObject::GetID() const {
    Ze_VarObjectBase* object = GetLiveObject();
    return object != nullptr ? object->GetID() : Ze_WString::_ZeNullString;
}

Ze_Result Ze_VarObject::GetProperty(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                                    Ze_Variant& out) {
    Ze_VarObjectBase* object = GetLiveObject();
    return object != nullptr ? object->GetProperty(ctx, name, args, out) : Ze_Result(kNoObject);
}

Ze_Result Ze_VarObject::SetProperty(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                                    const Ze_Variant& value) {
    Ze_VarObjectBase* object = GetLiveObject();
    return object != nullptr ? object->SetProperty(ctx, name, args, value) : Ze_Result(kNoObject);
}

Ze_Result Ze_VarObject::CallMethod(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                                   Ze_Variant& ret) {
    Ze_VarObjectBase* object = GetLiveObject();
    return object != nullptr ? object->CallMethod(ctx, name, args, ret) : Ze_Result(kNoObject);
}

const char16_t* Ze_VarObject::GetDefaultProp() {
    Ze_VarObjectBase* object = GetLiveObject();
    return object != nullptr ? object->GetDefaultProp() : nullptr;
}

int Ze_VarObject::GetItemCount() const {
    Ze_VarObjectBase* object = GetLiveObject();
    return object != nullptr ? object->GetItemCount() : 0;
}

Ze_Result Ze_VarObject::GetItem(int index, Ze_Variant& out) {
    Ze_VarObjectBase* object = GetLiveObject();
    return object != nullptr ? object->GetItem(index, out) : Ze_Result(kNoObject);
}

Ze_Result Ze_VarObject::GetItem(const Ze_WString& name, Ze_Variant& out) {
    Ze_VarObjectBase* object = GetLiveObject();
    return object != nullptr ? object->GetItem(name, out) : Ze_Result(kNoObject);
}

int Ze_VarObject::GetType() const {
    Ze_VarObjectBase* object = GetLiveObject();
    return object != nullptr ? object->GetType() : 0;
}

void* Ze_VarObject::GetInnerObject() const {
    Ze_VarObjectBase* object = GetLiveObject();
    return object != nullptr ? object->GetInnerObject() : nullptr;
}
