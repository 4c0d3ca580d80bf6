// The scriptable-object interface: what a script can hold as an object and
// talk to (named properties, methods, items, a default property, an id),
// the script contexts that objects live in, and Ze_VarObject, a reference
// to an object together with its context and owning component.
#pragma once

#include <cstdint>

#include "ze_lifelink.h"
#include "ze_result.h"
#include "ze_string.h"

class Ze_Variant;
class Ze_VariantList;
class Ze_VarObjectCtx;

// Implemented by components, forms, the dataset component, the application
// object, protocol adapters and the script views of datasets. A result's
// code 0 means success.
class Ze_VarObjectBase {
public:
    using PropertyGetter = Ze_Result (Ze_VarObjectBase::*)(Ze_VarObjectCtx*, const Ze_VariantList*, Ze_Variant&);
    using PropertySetter = Ze_Result (Ze_VarObjectBase::*)(Ze_VarObjectCtx*, const Ze_VariantList*, const Ze_Variant&);
    using MethodEntry = PropertyGetter;

    // A new object has count 0; copies take the count along, but links
    // taken on the original never name the copy.
    Ze_VarObjectBase() noexcept = default;
    Ze_VarObjectBase(const Ze_VarObjectBase& other) noexcept = default;
    Ze_VarObjectBase& operator=(const Ze_VarObjectBase& other) noexcept = default;

    // Links to the object (Ze_LifeLink<Ze_VarObjectBase>::To) hold this
    // block, which tells them when the object is gone.
    using LifeTarget = Ze_VarObjectBase;
    Ze_LifeBlock* HoldLifeBlock() noexcept { return m_life.HoldBlock(this, true); }
    // Whether the object ends only when Release brings its count to 0 (no
    // owner ends it otherwise): a counted reference then needs no block to
    // know it is alive.
    bool EndsOnlyThroughCount() const noexcept { return m_endsOnlyThroughCount; }

    // Ends the object's life when Release brings the count to 0: objects
    // owned elsewhere do nothing, objects created for a script delete
    // themselves.
    virtual void Destroy() = 0;
    // The script context the object belongs to, or null.
    virtual Ze_VarObjectCtx* GetContainedContext() const = 0;
    virtual Ze_WString GetID() const = 0;
    // args may carry indexes; null when there are none. The result carries
    // the failure of an access, so every caller looks at it.
    [[nodiscard]] virtual Ze_Result GetProperty(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                                                Ze_Variant& out) = 0;
    [[nodiscard]] virtual Ze_Result SetProperty(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                                                const Ze_Variant& value) = 0;
    [[nodiscard]] virtual Ze_Result CallMethod(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                                               Ze_Variant& ret) = 0;
    // 1 with both filled (the setter null for a read-only property), or 0
    // with both untouched.
    virtual int GetPropertyInfo(const char16_t* name, PropertyGetter& getter, PropertySetter& setter) = 0;
    virtual int GetMethodInfo(const char16_t* name, MethodEntry& method) = 0;
    // The property read where a plain value is needed, or null.
    virtual const char16_t* GetDefaultProp() = 0;
    virtual int GetItemCount() const = 0;
    [[nodiscard]] virtual Ze_Result GetItem(int index, Ze_Variant& out) = 0;
    [[nodiscard]] virtual Ze_Result GetItem(const Ze_WString& name, Ze_Variant& out) = 0;
    // The implementer's kind code (0 for components, the application object
    // and the dataset views).
    virtual int GetType() const = 0;
    // The native object behind the scriptable one, or null.
    virtual void* GetInnerObject() const = 0;

    // Counting happens on the thread that owns the objects. A negative count
    // is left alone; returns the count.
    int AddRef() noexcept;
    // Above 0: decreases, and calls Destroy on reaching 0 (the object must
    // not be touched afterwards). Returns the new count.
    int Release();

protected:
    // Not virtual: an object's life ends through Destroy. Links taken on
    // the object fail from then on (see Ze_VarObject).
    ~Ze_VarObjectBase() = default;

    // Links taken on the object fail from now on, though it stays in
    // memory a while yet (an object hidden and detached, freed once the
    // script frames using it have returned).
    void EndLinks() noexcept;

    // For objects made for a script, whose Destroy deletes them and which
    // nothing else ends: called once by the constructor. EndLinks is never
    // called on them.
    void SetEndsOnlyThroughCount() noexcept { m_endsOnlyThroughCount = true; }

    // Counted references; an implementer that is never counted may set it
    // below 0.
    int refCount = 0;

private:
    bool m_endsOnlyThroughCount = false;
    Ze_LifeAnchor m_life;
};

// A script context. Contexts register themselves while they are alive;
// code that keeps a context pointer across threads or callbacks asks
// IsValid before using it. The registry is safe to consult from any thread.
class Ze_VarObjectCtx {
public:
    // Nonzero when component is still alive in this context.
    virtual int IsValidComponent(Ze_VarObjectBase* component) const = 0;
    // The object that stands for the context itself in scripts, or null.
    virtual Ze_VarObjectBase* GetSelfComponent() = 0;

    // 1 when added, 0 when already registered (or null).
    static int RegisterContainer(Ze_VarObjectCtx* ctx);
    // 1 when removed, 0 when it was not registered.
    static int UnRegisterContainer(Ze_VarObjectCtx* ctx);
    // 1 while registered, else 0.
    static int IsValid(Ze_VarObjectCtx* ctx);
    // 1 while a context registered at ctx has the identity given, else 0:
    // a context made later at a freed context's address does not pass.
    static int IsValid(Ze_VarObjectCtx* ctx, std::uint64_t identity);

    // Nonzero, and never the same for two contexts made in the process's
    // life: what tells this context from a later one at its address.
    std::uint64_t GetIdentity() const noexcept { return m_identity; }

    // Links to the context (Ze_LifeLink<Ze_VarObjectCtx>::To) hold this
    // block: alive while the context is registered.
    using LifeTarget = Ze_VarObjectCtx;
    Ze_LifeBlock* HoldLifeBlock() noexcept { return m_life.HoldBlock(this, false); }

protected:
    Ze_VarObjectCtx() noexcept;
    Ze_VarObjectCtx(const Ze_VarObjectCtx& other) noexcept;
    Ze_VarObjectCtx& operator=(const Ze_VarObjectCtx& other) noexcept;
    ~Ze_VarObjectCtx() = default;

private:
    std::uint64_t m_identity;
    Ze_LifeAnchor m_life;
};

// A reference to an object with its context and owning component. It holds
// a counted reference on the object unless the object is its own component,
// or (without a component) its context's self component, or it has neither
// component nor context: a context and the object standing for it never
// keep each other alive, and objects owned elsewhere can be referenced
// without counting. Whether it counts, and whether the object was the
// context's self component, is decided when the reference is taken.
//
// It holds weak links (Ze_LifeLink) to the object, the context and the
// component, so a component, context or object made later at a freed
// address is never taken for the one referenced, and asking after one that
// is gone reads no freed memory. A reference to a component itself keeps
// one link for both. A copy shares what the original was taken on. Three
// pointers, the size of a value's payload.
class Ze_VarObject {
public:
    Ze_VarObject() noexcept = default;
    // Copies count the reference again (as Set from a reference).
    Ze_VarObject(const Ze_VarObject& other);
    // A move takes the links and any count along, leaving other empty: no
    // link is held again, and nothing is counted again.
    Ze_VarObject(Ze_VarObject&& other) noexcept = default;
    Ze_VarObject& operator=(const Ze_VarObject& other);
    // Releases what was held, as Set does. Inline for the usual case, a
    // reference moved into an empty one: the links change hands.
    Ze_VarObject& operator=(Ze_VarObject&& other) {
        if (!IsNull())
            return TakeOver(static_cast<Ze_VarObject&&>(other));
        m_object.Swap(other.m_object);
        m_context.Swap(other.m_context);
        m_component.Swap(other.m_component);
        return *this;
    }
    // Inline: most references let go are empty, moved from on the way.
    ~Ze_VarObject() {
        if (!IsNull())
            Clear();
    }

    // Releases a counted reference, then all three pointers become null.
    void Clear();
    // A null object takes component (and so does not count). The new
    // reference is taken before the old one is released, so setting the
    // object already held never destroys it.
    void Set(Ze_VarObjectCtx* ctx, Ze_VarObjectBase* component, Ze_VarObjectBase* object);
    void Set(const Ze_VarObject& other);
    // Null clears; this changes nothing.
    void Set(const Ze_VarObject* other);
    // Change one pointer without recounting: the reference keeps the count
    // it holds (or holds none). The link is taken anew on what the pointer
    // names now.
    void SetContext(Ze_VarObjectCtx* ctx);
    void SetComponent(Ze_VarObjectBase* component);

    // The address held, whether or not the context still lives.
    Ze_VarObjectCtx* GetContext() const noexcept { return m_context.GetAddress(); }
    // The component, else the self component of the context while it is
    // registered (null without context).
    Ze_VarObjectBase* GetComponent() const;
    // The address held, whether or not the object still lives: for
    // comparing and for code that checked IsValid just before.
    Ze_VarObjectBase* GetObjectW() const noexcept { return m_object.GetAddress(); }
    // The object while the reference holds (IsValid), else null.
    Ze_VarObjectBase* GetLiveObject() const;
    // 0 once the context is unregistered, or the component or object is
    // gone (a component, context or object made at its address since does
    // not count), or the context no longer counts the component or has
    // another self component than the one taken, else 1. Every use of a
    // kept reference asks this first.
    int IsValid() const;
    // 1 when the objects' ids differ ignoring ASCII case, else 0 when all
    // three were taken on the same context, component and object, else 1.
    int Compare(const Ze_VarObject* other) const;

    // Forwarding to the live object (GetLiveObject). Without one: null, the
    // empty string, code -1, 0 as fits.
    Ze_VarObjectCtx* GetContainedContext() const;
    Ze_WString GetID() const;
    [[nodiscard]] Ze_Result GetProperty(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                                        Ze_Variant& out);
    Ze_Result SetProperty(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                          const Ze_Variant& value);
    [[nodiscard]] Ze_Result CallMethod(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                                       Ze_Variant& ret);
    const char16_t* GetDefaultProp();
    int GetItemCount() const;
    Ze_Result GetItem(int index, Ze_Variant& out);
    [[nodiscard]] Ze_Result GetItem(const Ze_WString& name, Ze_Variant& out);
    int GetType() const;
    void* GetInnerObject() const;

private:
    // Marks kept on the object's link.
    static constexpr unsigned kCounted = 1;            // the reference holds a count on the object
    static constexpr unsigned kSelfObject = 2;         // the object was the context's self component
    static constexpr unsigned kObjectIsComponent = 4;  // the object is the component (no link of its own)

    // Empty, without marks: nothing to release.
    bool IsNull() const noexcept { return m_object.IsNull() && m_context.IsNull() && m_component.IsNull(); }
    // Move assignment onto a reference that holds something.
    Ze_VarObject& TakeOver(Ze_VarObject&& other);
    // The marks of a reference on this triple, all three alive now:
    // counted, self object or component itself.
    static unsigned MarksFor(Ze_VarObjectCtx* ctx, Ze_VarObjectBase* component, Ze_VarObjectBase* object);
    // The link to a live object for a reference with these marks: pinned
    // when the reference counts an object that only its count ends.
    static Ze_LifeLink<Ze_VarObjectBase> ObjectLink(Ze_VarObjectBase* object, unsigned marks);
    // The marks of the object's link (a pinned link is counted).
    unsigned ObjectMarks() const noexcept { return m_object.IsPinned() ? kCounted : m_object.GetMarks(); }
    // Marks the object's link, taking a block for it when it was pinned
    // and the marks are no longer those of a plain count.
    void SetObjectMarks(unsigned marks);
    // After the links were copied: counts the object again when marked so
    // and alive, else forgets the count.
    void CountAgain();
    // Takes the links given with the count they carry, then releases what
    // was held before.
    void Replace(Ze_LifeLink<Ze_VarObjectCtx>&& ctx, Ze_LifeLink<Ze_VarObjectBase>&& component,
                 Ze_LifeLink<Ze_VarObjectBase>&& object);
    // The link the component is asked through: the object's own when the
    // object is the component.
    const Ze_LifeLink<Ze_VarObjectBase>& ComponentLink() const noexcept {
        return (ObjectMarks() & kObjectIsComponent) != 0 ? m_object : m_component;
    }
    // The counted object, if any, for the caller to release once the links
    // are replaced.
    Ze_VarObjectBase* CountedObject() const noexcept;
    // IsValid without the object's own check: the context and component the
    // reference was taken on hold.
    bool IsTakenOnAlive() const;

    Ze_LifeLink<Ze_VarObjectBase> m_object;
    Ze_LifeLink<Ze_VarObjectCtx> m_context;
    Ze_LifeLink<Ze_VarObjectBase> m_component;  // empty when the object is the component
};

static_assert(sizeof(Ze_VarObject) == 3 * sizeof(void*), "a reference is three links of one pointer each");
