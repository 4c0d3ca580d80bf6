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

Ze_LifeLink<Ze_VarObjectBase> Ze_VarObject::ObjectLink(Ze_VarObjectBase* object, unsigned marks) {
    // A counted object that only its count ends stays alive while the
    // reference holds: its link needs no block.
    if (marks == kCounted && object->EndsOnlyThroughCount())
        return Ze_LifeLink<Ze_VarObjectBase>::Pinned(object);
    auto link = Ze_LifeLink<Ze_VarObjectBase>::To(object);
    link.SetMarks(marks);
    return link;
}

void Ze_VarObject::SetObjectMarks(unsigned marks) {
    if (m_object.IsPinned()) {
        if (marks == kCounted)
            return;
        m_object = Ze_LifeLink<Ze_VarObjectBase>::To(m_object.GetAddress());
    }
    m_object.SetMarks(marks);
}

Ze_VarObject::Ze_VarObject(const Ze_VarObject& other)
    : m_object(other.m_object), m_context(other.m_context), m_component(other.m_component) {
    CountAgain();
}

void Ze_VarObject::CountAgain() {
    if ((ObjectMarks() & kCounted) == 0)
        return;
    if (Ze_VarObjectBase* counted = m_object.Get())
        counted->AddRef();
    else
        m_object.SetMarks(m_object.GetMarks() & ~kCounted);  // gone: nothing to count
}

Ze_VarObject& Ze_VarObject::operator=(const Ze_VarObject& other) {
    Set(&other);
    return *this;
}

Ze_VarObject& Ze_VarObject::TakeOver(Ze_VarObject&& other) {
    if (&other != this)
        Replace(static_cast<Ze_LifeLink<Ze_VarObjectCtx>&&>(other.m_context),
                static_cast<Ze_LifeLink<Ze_VarObjectBase>&&>(other.m_component),
                static_cast<Ze_LifeLink<Ze_VarObjectBase>&&>(other.m_object));
    return *this;
}

Ze_VarObjectBase* Ze_VarObject::CountedObject() const noexcept {
    // A counted object ends only through its count; one ended by its owner
    // all the same is not touched.
    return (ObjectMarks() & kCounted) != 0 ? m_object.Get() : nullptr;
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
    Ze_LifeLink<Ze_VarObjectBase> objectLink;
    Ze_LifeLink<Ze_VarObjectBase> componentLink;
    if (object != nullptr) {
        const unsigned marks = MarksFor(ctx, component, object);
        objectLink = ObjectLink(object, marks);
        if ((marks & kObjectIsComponent) == 0)
            componentLink = Ze_LifeLink<Ze_VarObjectBase>::To(component);
        if ((marks & kCounted) != 0) {
            // An object hidden and ended already, though still in memory,
            // is not counted.
            if (Ze_VarObjectBase* counted = objectLink.Get())
                counted->AddRef();
            else
                objectLink.SetMarks(marks & ~kCounted);
        }
    }
    Replace(Ze_LifeLink<Ze_VarObjectCtx>::To(ctx), static_cast<Ze_LifeLink<Ze_VarObjectBase>&&>(componentLink),
            static_cast<Ze_LifeLink<Ze_VarObjectBase>&&>(objectLink));
}

void Ze_VarObject::Replace(Ze_LifeLink<Ze_VarObjectCtx>&& ctx, Ze_LifeLink<Ze_VarObjectBase>&& component,
                           Ze_LifeLink<Ze_VarObjectBase>&& object) {
    if (IsNull()) {  // nothing to let go: the links change hands
        m_context.Swap(ctx);
        m_component.Swap(component);
        m_object.Swap(object);
        return;
    }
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
    Ze_VarObject copy(*other);
    *this = static_cast<Ze_VarObject&&>(copy);
}

void Ze_VarObject::SetContext(Ze_VarObjectCtx* ctx) {
    m_context = Ze_LifeLink<Ze_VarObjectCtx>::To(ctx);
    const unsigned kept = ObjectMarks() & (kCounted | kObjectIsComponent);
    const bool self = (kept & kObjectIsComponent) == 0 && m_component.IsEmpty() &&
                      (MarksFor(ctx, nullptr, m_object.Get()) & kSelfObject) != 0;
    SetObjectMarks(kept | (self ? kSelfObject : 0));
}

void Ze_VarObject::SetComponent(Ze_VarObjectBase* component) {
    const unsigned counted = ObjectMarks() & kCounted;
    if (component != nullptr && component == m_object.GetAddress()) {
        m_component.Reset();
        SetObjectMarks(counted | kObjectIsComponent);
        return;
    }
    m_component = Ze_LifeLink<Ze_VarObjectBase>::To(component);
    const bool self = component == nullptr && (MarksFor(m_context.Get(), nullptr, m_object.Get()) & kSelfObject) != 0;
    SetObjectMarks(counted | (self ? kSelfObject : 0));
}

Ze_VarObjectBase* Ze_VarObject::GetComponent() const {
    const Ze_LifeLink<Ze_VarObjectBase>& component = ComponentLink();
    if (!component.IsEmpty())
        return component.GetAddress();
    Ze_VarObjectCtx* ctx = m_context.Get();
    return ctx != nullptr ? ctx->GetSelfComponent() : nullptr;
}

// Inline: both checks below ask it on every use of a reference.
inline bool Ze_VarObject::IsTakenOnAlive() const {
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
    if ((ObjectMarks() & kSelfObject) != 0) {
        Ze_VarObjectBase* self = m_object.Get();
        return self != nullptr && ctx->GetSelfComponent() == self;
    }
    return true;  // taken on the context itself
}

int Ze_VarObject::IsValid() const {
    // What the reference was taken on holds, and the object used is still
    // alive (an object neither counted nor the component may have gone on
    // its own).
    if (!IsTakenOnAlive())
        return 0;
    return m_object.IsEmpty() || m_object.IsAlive() ? 1 : 0;
}

Ze_VarObjectBase* Ze_VarObject::GetLiveObject() const {
    // Null when there is no object or it is gone, as IsValid would find.
    Ze_VarObjectBase* object = m_object.Get();
    return object != nullptr && IsTakenOnAlive() ? object : nullptr;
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
