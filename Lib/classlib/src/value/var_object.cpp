// Reference counting of scriptable objects, and the counted object
// reference that checks what it was taken on before every use.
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

// A block is made now if none was, gone from the start, so that a link
// taken later fails too.
void Ze_VarObjectBase::EndLinks() noexcept {
    Ze_LifeBlock* block = m_life.HoldBlock(this, false);
    block->SetAlive(false);
    block->Drop();
}

// ---- Ze_VarObject

unsigned Ze_VarObject::MarksFor(Ze_VarObjectCtx* ctx, Ze_VarObjectBase* component, Ze_VarObjectBase* object) {
    if (object == nullptr)
        return 0;
    if (component != nullptr)
        return object == component ? kObjectIsComponent : kCounted;
    if (ctx == nullptr)
        return 0;
    return object == ctx->GetSelfComponent() ? kSelfObject : kCounted;
}

Ze_VarObject::Ze_VarObject(const Ze_VarObject& other) {
    Set(other);
}

Ze_VarObject& Ze_VarObject::operator=(const Ze_VarObject& other) {
    Set(&other);
    return *this;
}

Ze_VarObject& Ze_VarObject::operator=(Ze_VarObject&& other) {
    if (&other != this)
        Replace(static_cast<Ze_LifeLink<Ze_VarObjectCtx>&&>(other.m_context),
                static_cast<Ze_LifeLink<Ze_VarObjectBase>&&>(other.m_component),
                static_cast<Ze_LifeLink<Ze_VarObjectBase>&&>(other.m_object));
    return *this;
}

Ze_VarObject::~Ze_VarObject() {
    Clear();
}

Ze_VarObjectBase* Ze_VarObject::CountedObject() const noexcept {
    // A counted object ends only through its count; one ended by its owner
    // all the same is not touched.
    return (m_object.GetMarks() & kCounted) != 0 ? m_object.Get() : nullptr;
}

void Ze_VarObject::Clear() {
    Ze_VarObjectBase* held = CountedObject();
    m_object.Reset();
    m_context.Reset();
    m_component.Reset();
    if (held != nullptr)
        held->Release();
}

void Ze_VarObject::Set(Ze_VarObjectCtx* ctx, Ze_VarObjectBase* component, Ze_VarObjectBase* object) {
    if (object == nullptr)
        object = component;
    const unsigned marks = MarksFor(ctx, component, object);
    auto objectLink = Ze_LifeLink<Ze_VarObjectBase>::To(object);
    objectLink.SetMarks(marks);
    Take(Ze_LifeLink<Ze_VarObjectCtx>::To(ctx),
         (marks & kObjectIsComponent) != 0 ? Ze_LifeLink<Ze_VarObjectBase>()
                                           : Ze_LifeLink<Ze_VarObjectBase>::To(component),
         static_cast<Ze_LifeLink<Ze_VarObjectBase>&&>(objectLink));
}

void Ze_VarObject::Take(Ze_LifeLink<Ze_VarObjectCtx> ctx, Ze_LifeLink<Ze_VarObjectBase> component,
                        Ze_LifeLink<Ze_VarObjectBase> object) {
    if ((object.GetMarks() & kCounted) != 0) {
        if (Ze_VarObjectBase* counted = object.Get())
            counted->AddRef();
        else
            object.SetMarks(object.GetMarks() & ~kCounted);  // gone: nothing to count
    }
    Replace(static_cast<Ze_LifeLink<Ze_VarObjectCtx>&&>(ctx), static_cast<Ze_LifeLink<Ze_VarObjectBase>&&>(component),
            static_cast<Ze_LifeLink<Ze_VarObjectBase>&&>(object));
}

void Ze_VarObject::Replace(Ze_LifeLink<Ze_VarObjectCtx>&& ctx, Ze_LifeLink<Ze_VarObjectBase>&& component,
                           Ze_LifeLink<Ze_VarObjectBase>&& object) {
    Ze_VarObjectBase* held = CountedObject();
    m_context = static_cast<Ze_LifeLink<Ze_VarObjectCtx>&&>(ctx);
    m_component = static_cast<Ze_LifeLink<Ze_VarObjectBase>&&>(component);
    m_object = static_cast<Ze_LifeLink<Ze_VarObjectBase>&&>(object);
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
    Take(other->m_context, other->m_component, other->m_object);
}

void Ze_VarObject::SetContext(Ze_VarObjectCtx* ctx) {
    m_context = Ze_LifeLink<Ze_VarObjectCtx>::To(ctx);
    const unsigned kept = m_object.GetMarks() & (kCounted | kObjectIsComponent);
    const bool self = (kept & kObjectIsComponent) == 0 && m_component.IsEmpty() &&
                      (MarksFor(ctx, nullptr, m_object.Get()) & kSelfObject) != 0;
    m_object.SetMarks(kept | (self ? kSelfObject : 0));
}

void Ze_VarObject::SetComponent(Ze_VarObjectBase* component) {
    const unsigned counted = m_object.GetMarks() & kCounted;
    if (component != nullptr && component == m_object.GetAddress()) {
        m_component.Reset();
        m_object.SetMarks(counted | kObjectIsComponent);
        return;
    }
    m_component = Ze_LifeLink<Ze_VarObjectBase>::To(component);
    const bool self = component == nullptr && (MarksFor(m_context.Get(), nullptr, m_object.Get()) & kSelfObject) != 0;
    m_object.SetMarks(counted | (self ? kSelfObject : 0));
}

Ze_VarObjectBase* Ze_VarObject::GetComponent() const {
    const Ze_LifeLink<Ze_VarObjectBase>& component = ComponentLink();
    if (!component.IsEmpty())
        return component.GetAddress();
    Ze_VarObjectCtx* ctx = m_context.Get();
    return ctx != nullptr ? ctx->GetSelfComponent() : nullptr;
}

int Ze_VarObject::IsValid() const {
    // What the reference was taken on holds, and the object used is still
    // alive (an object neither counted nor the component may have gone on
    // its own).
    if (!IsTakenOnAlive())
        return 0;
    return m_object.IsEmpty() || m_object.IsAlive() ? 1 : 0;
}

bool Ze_VarObject::IsTakenOnAlive() const {
    const Ze_LifeLink<Ze_VarObjectBase>& componentLink = ComponentLink();
    if (m_context.IsEmpty())
        return componentLink.IsEmpty() || componentLink.IsAlive();
    Ze_VarObjectCtx* ctx = m_context.Get();
    if (ctx == nullptr)
        return false;  // unregistered or gone
    // The component is alive, and its context still counts it.
    if (!componentLink.IsEmpty()) {
        Ze_VarObjectBase* component = componentLink.Get();
        return component != nullptr && ctx->IsValidComponent(component) != 0;
    }
    // Taken on the context's self component: it still stands for the context.
    if ((m_object.GetMarks() & kSelfObject) != 0) {
        Ze_VarObjectBase* self = m_object.Get();
        return self != nullptr && ctx->GetSelfComponent() == self;
    }
    return true;  // taken on the context itself
}

Ze_VarObjectBase* Ze_VarObject::GetLiveObject() const {
    return !m_object.IsEmpty() && IsValid() != 0 ? m_object.GetAddress() : nullptr;
}

int Ze_VarObject::Compare(const Ze_VarObject* other) const {
    if (other == nullptr)
        return 1;
    if (ze_stricmpW(GetID(), other->GetID()) != 0)
        return 1;
    const bool same = m_object.IsSameTarget(other->m_object) && m_context.IsSameTarget(other->m_context) &&
                      ComponentLink().IsSameTarget(other->ComponentLink());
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
