// Scriptable objects: reference counting, the null-safe wrapper, and the
// registry of live script contexts across threads.
#include "ze_varobject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Stands in for a value the fakes never touch; the value type itself is not
// needed here.
Ze_Variant& UntouchedValue() {
    alignas(16) static unsigned char storage[64];
    return *reinterpret_cast<Ze_Variant*>(storage);
}

class FakeObject final : public Ze_VarObjectBase {
public:
    explicit FakeObject(const char16_t* id = u"obj", int type = 0) : id_(id), type_(type) {}

    void Destroy() override { ++destroyed; }
    Ze_VarObjectCtx* GetContainedContext() const override { return context; }
    Ze_WString GetID() const override { return id_; }
    Ze_Result GetProperty(Ze_VarObjectCtx*, const char16_t*, const Ze_VariantList*, Ze_Variant&) override {
        return Ze_Result(11);
    }
    Ze_Result SetProperty(Ze_VarObjectCtx*, const char16_t*, const Ze_VariantList*, const Ze_Variant&) override {
        return Ze_Result(12);
    }
    Ze_Result CallMethod(Ze_VarObjectCtx*, const char16_t*, const Ze_VariantList*, Ze_Variant&) override {
        return Ze_Result(13);
    }
    int GetPropertyInfo(const char16_t*, PropertyGetter&, PropertySetter&) override { return 0; }
    int GetMethodInfo(const char16_t*, MethodEntry&) override { return 0; }
    const char16_t* GetDefaultProp() override { return u"Value"; }
    int GetItemCount() const override { return 3; }
    Ze_Result GetItem(int, Ze_Variant&) override { return Ze_Result(14); }
    Ze_Result GetItem(const Ze_WString&, Ze_Variant&) override { return Ze_Result(15); }
    int GetType() const override { return type_; }
    void* GetInnerObject() const override { return const_cast<FakeObject*>(this); }

    void SetCount(int count) { refCount = count; }
    int Count() const { return refCount; }
    // As objects made for a script: only the count ends it.
    void EndOnlyThroughCount() { SetEndsOnlyThroughCount(); }

    int destroyed = 0;
    Ze_VarObjectCtx* context = nullptr;

private:
    Ze_WString id_;
    int type_;
};

class FakeContext final : public Ze_VarObjectCtx {
public:
    FakeContext() { RegisterContainer(this); }
    ~FakeContext() { UnRegisterContainer(this); }
    FakeContext(const FakeContext&) = delete;
    FakeContext& operator=(const FakeContext&) = delete;

    int IsValidComponent(Ze_VarObjectBase* component) const override { return component == alive ? 1 : 0; }
    Ze_VarObjectBase* GetSelfComponent() override { return self; }

    Ze_VarObjectBase* self = nullptr;
    Ze_VarObjectBase* alive = nullptr;
};

TEST(VarObjectBase, AddRefAndRelease) {
    FakeObject fresh;
    EXPECT_EQ(fresh.Release(), 0);
    EXPECT_EQ(fresh.destroyed, 0);
    EXPECT_EQ(fresh.AddRef(), 1);
    EXPECT_EQ(fresh.AddRef(), 2);
    EXPECT_EQ(fresh.Release(), 1);
    EXPECT_EQ(fresh.destroyed, 0);
    EXPECT_EQ(fresh.Release(), 0);
    EXPECT_EQ(fresh.destroyed, 1);

    FakeObject uncounted;
    uncounted.SetCount(-1);
    EXPECT_EQ(uncounted.AddRef(), -1);
    EXPECT_EQ(uncounted.Release(), -1);
    EXPECT_EQ(uncounted.destroyed, 0);
}

TEST(VarObjectWrapper, NullObjectAnswers) {
    Ze_VarObject none;
    Ze_Variant& out = UntouchedValue();
    EXPECT_EQ(none.GetContainedContext(), nullptr);
    EXPECT_TRUE(none.GetID().IsEmpty());
    EXPECT_EQ(none.GetProperty(nullptr, u"x", nullptr, out).GetLastCode(), -1);
    EXPECT_EQ(none.SetProperty(nullptr, u"x", nullptr, out).GetLastCode(), -1);
    EXPECT_EQ(none.CallMethod(nullptr, u"x", nullptr, out).GetLastCode(), -1);
    EXPECT_EQ(none.GetItem(0, out).GetLastCode(), -1);
    EXPECT_EQ(none.GetItem(Ze_WString(u"x"), out).GetLastCode(), -1);
    EXPECT_EQ(none.GetDefaultProp(), nullptr);
    EXPECT_EQ(none.GetItemCount(), 0);
    EXPECT_EQ(none.GetType(), 0);
    EXPECT_EQ(none.GetInnerObject(), nullptr);
}

TEST(VarObjectWrapper, ForwardsToTheObject) {
    FakeObject object(u"target", 7);
    FakeContext ctx;
    object.context = &ctx;
    Ze_VarObject ref;
    ref.Set(nullptr, nullptr, &object);
    Ze_Variant& out = UntouchedValue();
    EXPECT_EQ(ref.GetContainedContext(), &ctx);
    EXPECT_EQ(std::u16string(ref.GetID()), u"target");
    EXPECT_EQ(ref.GetProperty(nullptr, u"x", nullptr, out).GetLastCode(), 11);
    EXPECT_EQ(ref.SetProperty(nullptr, u"x", nullptr, out).GetLastCode(), 12);
    EXPECT_EQ(ref.CallMethod(nullptr, u"x", nullptr, out).GetLastCode(), 13);
    EXPECT_EQ(ref.GetItem(0, out).GetLastCode(), 14);
    EXPECT_EQ(ref.GetItem(Ze_WString(u"x"), out).GetLastCode(), 15);
    EXPECT_EQ(std::u16string(ref.GetDefaultProp()), u"Value");
    EXPECT_EQ(ref.GetItemCount(), 3);
    EXPECT_EQ(ref.GetType(), 7);
    EXPECT_EQ(ref.GetInnerObject(), &object);
}

TEST(VarObject, CountingRule) {
    FakeContext ctx;
    FakeObject self(u"self");
    FakeObject component(u"component");
    FakeObject other(u"other");
    ctx.self = &self;

    struct Case {
        const char* name;
        Ze_VarObjectCtx* ctx;
        Ze_VarObjectBase* component;
        FakeObject* object;
        bool counts;
    };
    const Case cases[] = {
        {"own component", &ctx, &component, &component, false},
        {"context's self component", &ctx, nullptr, &self, false},
        {"other object in a context", &ctx, nullptr, &other, true},
        {"neither context nor component", nullptr, nullptr, &other, false},
        {"object of a component", nullptr, &component, &other, true},
        {"self component under a component", &ctx, &component, &self, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = c.object->Count();
        {
            Ze_VarObject ref;
            ref.Set(c.ctx, c.component, c.object);
            EXPECT_EQ(c.object->Count(), before + (c.counts ? 1 : 0));
            {
                const Ze_VarObject copy(ref);
                EXPECT_EQ(c.object->Count(), before + (c.counts ? 2 : 0));
            }
            EXPECT_EQ(ref.GetObjectW(), c.object);
        }
        EXPECT_EQ(c.object->Count(), before);
    }
    EXPECT_EQ(other.destroyed, 2);  // each counted case ended with its last reference
}

// A move hands the count on with the links: the object is counted once
// however often its reference moves, and a reference moved over releases
// what it held.
TEST(VarObject, MovesCarryTheCount) {
    FakeContext ctx;
    FakeObject object;
    FakeObject next;
    Ze_VarObject ref;
    ref.Set(&ctx, nullptr, &object);
    Ze_VarObject moved(std::move(ref));
    EXPECT_EQ(object.Count(), 1);
    EXPECT_EQ(moved.GetLiveObject(), &object);
    EXPECT_EQ(ref.GetObjectW(), nullptr);  // NOLINT(bugprone-use-after-move): the source is left empty

    Ze_VarObject& alias = moved;
    moved = std::move(alias);
    EXPECT_EQ(object.Count(), 1);
    EXPECT_EQ(moved.GetLiveObject(), &object);

    Ze_VarObject other;
    other.Set(&ctx, nullptr, &next);
    moved = std::move(other);
    EXPECT_EQ(object.destroyed, 1);
    EXPECT_EQ(next.Count(), 1);
    EXPECT_EQ(moved.GetLiveObject(), &next);
    moved.Clear();
    EXPECT_EQ(next.destroyed, 1);
}

TEST(VarObject, NullObjectTakesTheComponent) {
    FakeContext ctx;
    FakeObject component;
    component.SetCount(1);
    Ze_VarObject ref;
    ref.Set(&ctx, &component, nullptr);
    EXPECT_EQ(ref.GetObjectW(), &component);
    EXPECT_EQ(component.Count(), 1);
    ref.Clear();
    EXPECT_EQ(component.Count(), 1);
    EXPECT_EQ(ref.GetObjectW(), nullptr);
    EXPECT_EQ(ref.GetContext(), nullptr);
    EXPECT_EQ(ref.GetComponent(), nullptr);
}

TEST(VarObject, ReassigningTheHeldObjectKeepsItAlive) {
    FakeContext ctx;
    FakeObject object;
    Ze_VarObject ref;
    ref.Set(&ctx, nullptr, &object);
    ASSERT_EQ(object.Count(), 1);
    ref.Set(&ctx, nullptr, &object);
    const Ze_VarObject& alias = ref;
    ref = alias;
    ref.Set(ref);
    ref.Set(&ref);
    EXPECT_EQ(object.Count(), 1);
    EXPECT_EQ(object.destroyed, 0);

    FakeObject next;
    ref.Set(&ctx, nullptr, &next);
    EXPECT_EQ(object.destroyed, 1);
    EXPECT_EQ(next.Count(), 1);
    ref.Set(static_cast<const Ze_VarObject*>(nullptr));
    EXPECT_EQ(next.destroyed, 1);
    EXPECT_EQ(ref.GetObjectW(), nullptr);
}

TEST(VarObject, ComponentFallsBackToTheSelfComponent) {
    FakeContext ctx;
    FakeObject self;
    ctx.self = &self;
    Ze_VarObject ref;
    EXPECT_EQ(ref.GetComponent(), nullptr);
    ref.SetContext(&ctx);
    EXPECT_EQ(ref.GetComponent(), &self);
    FakeObject component;
    ref.SetComponent(&component);
    EXPECT_EQ(ref.GetComponent(), &component);
}

TEST(VarObject, IsValidFollowsTheContextAndComponent) {
    FakeObject component;
    FakeObject object;
    Ze_VarObject ref;
    ref.Set(nullptr, nullptr, &object);
    EXPECT_EQ(ref.IsValid(), 1);  // no context

    auto ctx = std::make_unique<FakeContext>();
    ctx->alive = &component;
    ref.Set(ctx.get(), &component, &object);
    EXPECT_EQ(ref.IsValid(), 1);
    ctx->alive = nullptr;
    EXPECT_EQ(ref.IsValid(), 0);
    ctx->alive = &component;
    Ze_VarObjectCtx::UnRegisterContainer(ctx.get());
    EXPECT_EQ(ref.IsValid(), 0);  // even though the component would still answer
    Ze_VarObjectCtx::RegisterContainer(ctx.get());
    ref.SetComponent(nullptr);
    EXPECT_EQ(ref.IsValid(), 1);  // registered, no component
    ref.Clear();
}

// Storage that holds one T at a time, so the next T made in it takes the
// address of the one before: what an allocator reusing a freed block does.
template <class T>
class ReusedSlot {
public:
    ReusedSlot() = default;
    ReusedSlot(const ReusedSlot&) = delete;
    ReusedSlot& operator=(const ReusedSlot&) = delete;
    ~ReusedSlot() { End(); }

    template <class... Args>
    T* Make(Args&&... args) {
        End();
        m_live = ::new (static_cast<void*>(m_storage)) T(std::forward<Args>(args)...);
        return m_live;
    }
    void End() {
        if (m_live != nullptr)
            m_live->~T();
        m_live = nullptr;
    }

private:
    alignas(T) unsigned char m_storage[sizeof(T)];
    T* m_live = nullptr;
};

// A copied or assigned object is another object to references: links taken
// on the original never name the copy, and the end of one leaves the other.
TEST(VarObjectBase, CopiesAreOtherObjectsToReferences) {
    auto original = std::make_unique<FakeObject>();
    FakeObject assigned(u"other");
    Ze_VarObject toOriginal;
    toOriginal.Set(nullptr, original.get(), nullptr);
    Ze_VarObject toAssigned;
    toAssigned.Set(nullptr, &assigned, nullptr);
    FakeObject copy(*original);
    assigned = *original;
    Ze_VarObject toCopy;
    toCopy.Set(nullptr, &copy, nullptr);
    EXPECT_EQ(toCopy.Compare(&toOriginal), 1);

    original.reset();
    EXPECT_EQ(toOriginal.IsValid(), 0);
    EXPECT_EQ(toCopy.IsValid(), 1);
    EXPECT_EQ(toCopy.GetLiveObject(), &copy);
    EXPECT_EQ(toAssigned.IsValid(), 1);
    EXPECT_EQ(toAssigned.GetLiveObject(), &assigned);
}

// A new object made where a referenced one was never passes for it, on
// every way a reference is taken and every use that asks after it.
TEST(VarObject, ObjectMadeAtAFreedAddressIsNotTheOneReferenced) {
    FakeContext ctx;
    ReusedSlot<FakeObject> slot;
    FakeObject* old = slot.Make(u"b");
    old->SetCount(-1);  // owned by its form, as components are
    ctx.alive = old;
    Ze_VarObject ref;
    ref.Set(&ctx, old, nullptr);
    Ze_VarObject copy(ref);
    ASSERT_EQ(ref.IsValid(), 1);
    ASSERT_EQ(ref.GetLiveObject(), old);

    FakeObject* next = slot.Make(u"b");
    next->SetCount(-1);
    ASSERT_EQ(next, old);  // the same address, now another component
    ctx.alive = next;      // which its context knows as alive

    Ze_Variant& out = UntouchedValue();
    for (Ze_VarObject* r : {&ref, &copy}) {
        Ze_VarObject& held = *r;
        EXPECT_EQ(held.IsValid(), 0);
        EXPECT_EQ(held.GetLiveObject(), nullptr);
        EXPECT_EQ(held.GetProperty(nullptr, u"Text", nullptr, out).GetLastCode(), -1);
        EXPECT_EQ(held.SetProperty(nullptr, u"Text", nullptr, out).GetLastCode(), -1);
        EXPECT_EQ(held.CallMethod(nullptr, u"Go", nullptr, out).GetLastCode(), -1);
        EXPECT_EQ(held.GetItem(0, out).GetLastCode(), -1);
        EXPECT_TRUE(held.GetID().IsEmpty());
        EXPECT_EQ(held.GetDefaultProp(), nullptr);
        EXPECT_EQ(held.GetItemCount(), 0);
    }
    Ze_VarObject fresh;
    fresh.Set(&ctx, next, nullptr);
    EXPECT_EQ(fresh.IsValid(), 1);
    EXPECT_EQ(fresh.Compare(&ref), 1);  // a reference to the new one is another reference
}

// An object that is gone, with nothing made in its place, fails however it
// was taken: even where its context still counts the address, and without
// any context to ask.
TEST(VarObject, ObjectGoneWithNothingInItsPlaceFails) {
    FakeContext ctx;
    struct Case {
        const char* name;
        Ze_VarObjectCtx* ctx;
        bool asComponent;
    };
    const Case cases[] = {
        {"component of a context that still counts it", &ctx, true},
        {"component without context", nullptr, true},
        {"object without context or component", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReusedSlot<FakeObject> slot;
        FakeObject* gone = slot.Make(u"b");
        gone->SetCount(-1);
        ctx.alive = gone;
        Ze_VarObject ref;
        ref.Set(c.ctx, c.asComponent ? gone : nullptr, gone);
        ASSERT_EQ(ref.IsValid(), 1);
        slot.End();
        EXPECT_EQ(ref.IsValid(), 0);
        EXPECT_EQ(ref.GetLiveObject(), nullptr);
        Ze_Variant& out = UntouchedValue();
        EXPECT_EQ(ref.GetProperty(nullptr, u"Text", nullptr, out).GetLastCode(), -1);
        EXPECT_EQ(ref.CallMethod(nullptr, u"Go", nullptr, out).GetLastCode(), -1);
    }
}

// An object owned elsewhere (not counted) under a component that stays:
// once the object goes, the reference fails, though the component holds.
TEST(VarObject, UncountedObjectUnderALiveComponentGoesOnItsOwn) {
    FakeContext ctx;
    FakeObject component(u"grid");
    component.SetCount(-1);
    ctx.alive = &component;
    ReusedSlot<FakeObject> slot;
    FakeObject* part = slot.Make(u"part");
    part->SetCount(-1);
    Ze_VarObject ref;
    ref.Set(&ctx, &component, part);
    ASSERT_EQ(ref.IsValid(), 1);
    FakeObject* next = slot.Make(u"part");
    next->SetCount(-1);
    ASSERT_EQ(next, part);
    EXPECT_EQ(ref.IsValid(), 0);
    EXPECT_EQ(ref.GetLiveObject(), nullptr);
    Ze_Variant& out = UntouchedValue();
    EXPECT_EQ(ref.GetProperty(nullptr, u"Text", nullptr, out).GetLastCode(), -1);
    slot.End();
    EXPECT_EQ(ref.IsValid(), 0);
}

TEST(VarObject, SelfComponentMadeAtAFreedAddressIsNotTheOneReferenced) {
    FakeContext ctx;
    ReusedSlot<FakeObject> slot;
    ctx.self = slot.Make(u"form");
    Ze_VarObject ref;
    ref.Set(&ctx, nullptr, ctx.self);
    ASSERT_EQ(ref.IsValid(), 1);
    ctx.self = slot.Make(u"form");
    EXPECT_EQ(ref.IsValid(), 0);
    ref.Clear();
}

TEST(VarObject, ContextMadeAtAFreedAddressIsNotTheOneReferenced) {
    ReusedSlot<FakeContext> slot;
    FakeObject counted;
    FakeContext* old = slot.Make();
    const std::uint64_t oldIdentity = old->GetIdentity();
    Ze_VarObject ref;
    ref.Set(old, nullptr, &counted);  // counted, taken on the context
    ASSERT_EQ(ref.IsValid(), 1);
    FakeContext* next = slot.Make();
    ASSERT_EQ(next, old);
    ASSERT_EQ(Ze_VarObjectCtx::IsValid(next), 1);
    EXPECT_EQ(Ze_VarObjectCtx::IsValid(next, oldIdentity), 0);
    EXPECT_EQ(Ze_VarObjectCtx::IsValid(next, next->GetIdentity()), 1);
    EXPECT_EQ(ref.IsValid(), 0);
    ref.Clear();
    EXPECT_EQ(counted.destroyed, 1);
}

// What a reference was taken on may end before the reference does, in
// ways its counting does not foresee: a reference let go afterwards, or
// copied, touches neither the gone context nor the gone object.
TEST(VarObject, ReferencesOutlivingWhatTheyNameNeverTouchIt) {
    struct Case {
        const char* name;
        bool endContext;  // else the counted object is ended by its owner
        bool copyFirst;
    };
    const Case cases[] = {
        {"context freed, reference cleared", true, false},
        {"context freed, reference copied", true, true},
        {"counted object freed by its owner, reference cleared", false, false},
        {"counted object freed by its owner, reference copied", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto ctx = std::make_unique<FakeContext>();
        FakeObject keeper;  // stays, for the context case
        auto owned = std::make_unique<FakeObject>(u"owned");
        FakeObject* object = c.endContext ? &keeper : owned.get();
        Ze_VarObject ref;
        ref.Set(ctx.get(), nullptr, object);  // counted: not the self component
        ASSERT_EQ(object->Count(), 1);
        if (c.endContext)
            ctx.reset();
        else
            owned.reset();
        EXPECT_EQ(ref.IsValid(), 0);
        if (c.copyFirst) {
            const Ze_VarObject copy(ref);
            EXPECT_EQ(copy.IsValid(), 0);
            EXPECT_EQ(copy.GetLiveObject(), nullptr);
        }
        ref.Clear();
        if (c.endContext) {
            EXPECT_EQ(keeper.Count(), 0);  // the count is given back all the same
            EXPECT_EQ(keeper.destroyed, 1);
        }
    }
}

// An object that only its count ends is held by a counted reference
// without a life block of its own. Whatever the reference was taken on
// still decides, copies and moves count as before, and a reference that
// does not count learns of the object's end, even with another object
// made at its address.
TEST(VarObject, ObjectsEndedOnlyThroughTheirCount) {
    enum class End { Context, Component, LastCount };
    struct Case {
        const char* name;
        End end;
        bool moveFirst;
        bool ownComponentAfter;  // SetComponent on the object itself before the end
    };
    const Case cases[] = {
        {"context ends", End::Context, false, false},
        {"component ends", End::Component, false, false},
        {"last count goes", End::LastCount, false, false},
        {"moved, then the last count goes", End::LastCount, true, false},
        {"made its own component, then the context ends", End::Context, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto ctx = std::make_unique<FakeContext>();
        auto component = std::make_unique<FakeObject>(u"grid");
        component->SetCount(-1);
        ctx->alive = component.get();
        ReusedSlot<FakeObject> slot;
        FakeObject* view = slot.Make(u"view");
        view->EndOnlyThroughCount();

        Ze_VarObject counted;
        counted.Set(ctx.get(), component.get(), view);
        Ze_VarObject copy(counted);
        ASSERT_EQ(view->Count(), 2);
        Ze_VarObject uncounted;  // the object taken as its own component
        uncounted.Set(nullptr, view, nullptr);
        ASSERT_EQ(view->Count(), 2);
        ASSERT_EQ(counted.GetLiveObject(), view);
        ASSERT_EQ(uncounted.GetLiveObject(), view);
        if (c.moveFirst) {
            Ze_VarObject moved(std::move(copy));
            copy = std::move(moved);
            ASSERT_EQ(view->Count(), 2);
        }
        if (c.ownComponentAfter) {
            copy.SetComponent(view);
            ASSERT_EQ(copy.GetComponent(), view);
            ASSERT_EQ(view->Count(), 2);
        }

        switch (c.end) {
        case End::Context: ctx.reset(); break;
        case End::Component: component.reset(); break;
        case End::LastCount:
            counted.Clear();
            copy.Clear();
            break;
        }
        if (c.end != End::LastCount) {
            EXPECT_EQ(counted.IsValid(), 0);
            EXPECT_EQ(counted.GetLiveObject(), nullptr);
            EXPECT_EQ(copy.IsValid(), c.ownComponentAfter && c.end == End::Component ? 1 : 0);
            EXPECT_EQ(uncounted.GetLiveObject(), view);  // still counted, so still there
            counted.Clear();
            copy.Clear();  // gives the counts back all the same
        }
        ASSERT_EQ(view->Count(), 0);
        EXPECT_EQ(view->destroyed, 1);
        slot.End();
        EXPECT_EQ(uncounted.IsValid(), 0);
        FakeObject* next = slot.Make(u"view");
        next->EndOnlyThroughCount();
        ASSERT_EQ(next, view);
        EXPECT_EQ(uncounted.IsValid(), 0);
        EXPECT_EQ(uncounted.GetLiveObject(), nullptr);
        Ze_Variant& out = UntouchedValue();
        EXPECT_EQ(uncounted.GetProperty(nullptr, u"Value", nullptr, out).GetLastCode(), -1);
    }
}

// A counted reference to such an object and one that does not count name
// the same object while it lives.
TEST(VarObject, CountedAndUncountedReferencesToAnObjectEndedByItsCountCompare) {
    FakeContext ctx;
    FakeObject view(u"view");
    view.EndOnlyThroughCount();
    Ze_VarObject counted;
    counted.Set(&ctx, nullptr, &view);
    counted.SetContext(nullptr);  // keeps its count, now taken on nothing else
    ASSERT_EQ(view.Count(), 1);
    Ze_VarObject uncounted;
    uncounted.Set(nullptr, nullptr, &view);
    ASSERT_EQ(view.Count(), 1);
    EXPECT_EQ(counted.Compare(&uncounted), 0);
    EXPECT_EQ(uncounted.Compare(&counted), 0);
    FakeObject other(u"view");
    other.EndOnlyThroughCount();
    Ze_VarObject toOther;
    toOther.Set(&ctx, nullptr, &other);
    toOther.SetContext(nullptr);
    EXPECT_EQ(counted.Compare(&toOther), 1);
    counted.Clear();
    EXPECT_EQ(view.destroyed, 1);
}

TEST(VarObject, Compare) {
    FakeContext ctx1;
    FakeContext ctx2;
    FakeObject a(u"Grid1");
    FakeObject aUpper(u"GRID1");
    FakeObject b(u"Grid2");

    auto ref = [](Ze_VarObjectCtx* ctx, Ze_VarObjectBase* object) {
        Ze_VarObject r;
        r.Set(ctx, nullptr, object);
        return r;
    };
    const Ze_VarObject first = ref(&ctx1, &a);
    const Ze_VarObject same = ref(&ctx1, &a);
    const Ze_VarObject otherContext = ref(&ctx2, &a);
    const Ze_VarObject caseTwin = ref(&ctx1, &aUpper);
    const Ze_VarObject otherId = ref(&ctx1, &b);
    EXPECT_EQ(first.Compare(&same), 0);
    EXPECT_EQ(first.Compare(&otherContext), 1);
    EXPECT_EQ(first.Compare(&caseTwin), 1);
    EXPECT_EQ(first.Compare(&otherId), 1);
    EXPECT_EQ(first.Compare(nullptr), 1);

    // Taken on a as its own component is another reference than taken on a
    // with no component, and the same as another taken so.
    ctx1.alive = &a;
    Ze_VarObject asComponent;
    asComponent.Set(&ctx1, &a, nullptr);
    Ze_VarObject asComponentAgain;
    asComponentAgain.Set(&ctx1, &a, &a);
    EXPECT_EQ(asComponent.Compare(&asComponentAgain), 0);
    EXPECT_EQ(asComponent.Compare(&first), 1);
    EXPECT_EQ(first.Compare(&asComponent), 1);
}

TEST(VarObjectCtx, Registry) {
    FakeContext ctx;  // registers itself
    EXPECT_EQ(Ze_VarObjectCtx::IsValid(&ctx), 1);
    EXPECT_EQ(Ze_VarObjectCtx::RegisterContainer(&ctx), 0);
    EXPECT_EQ(Ze_VarObjectCtx::UnRegisterContainer(&ctx), 1);
    EXPECT_EQ(Ze_VarObjectCtx::UnRegisterContainer(&ctx), 0);
    EXPECT_EQ(Ze_VarObjectCtx::IsValid(&ctx), 0);
    EXPECT_EQ(Ze_VarObjectCtx::RegisterContainer(&ctx), 1);
    EXPECT_EQ(Ze_VarObjectCtx::IsValid(nullptr), 0);
    EXPECT_EQ(Ze_VarObjectCtx::RegisterContainer(nullptr), 0);
}

TEST(VarObjectCtx, RegistryAnswersWorkerThreadsWhileContextsComeAndGo) {
    FakeContext steady;
    std::atomic<bool> done{false};
    std::atomic<int> wrongAnswers{0};
    std::thread worker([&] {
        while (!done.load()) {
            if (Ze_VarObjectCtx::IsValid(&steady) != 1)
                ++wrongAnswers;
        }
    });
    for (int round = 0; round < 200; ++round) {
        std::vector<std::unique_ptr<FakeContext>> contexts;
        for (int i = 0; i < 20; ++i)
            contexts.push_back(std::make_unique<FakeContext>());
    }
    done = true;
    worker.join();
    EXPECT_EQ(wrongAnswers.load(), 0);
}

// References to objects made and ended on other threads are asked from
// this one: a steady object stays valid, a reference to a gone one fails.
TEST(VarObject, LiveObjectsAnswerWhileOtherThreadsMakeAndEndObjects) {
    FakeObject steady;
    Ze_VarObject steadyRef;
    steadyRef.Set(nullptr, &steady, nullptr);
    std::atomic<bool> done{false};
    std::vector<std::thread> makers;
    for (int t = 0; t < 2; ++t) {
        makers.emplace_back([&done] {
            while (!done.load()) {
                std::vector<std::unique_ptr<FakeObject>> objects;
                for (int i = 0; i < 20; ++i)
                    objects.push_back(std::make_unique<FakeObject>());
            }
        });
    }
    int wrongAnswers = 0;
    for (int round = 0; round < 2000; ++round) {
        Ze_VarObject goneRef;
        {
            FakeObject gone;
            goneRef.Set(nullptr, &gone, nullptr);
            if (goneRef.IsValid() != 1)
                ++wrongAnswers;
        }
        if (goneRef.IsValid() != 0 || steadyRef.IsValid() != 1)
            ++wrongAnswers;
    }
    done = true;
    for (std::thread& maker : makers)
        maker.join();
    EXPECT_EQ(wrongAnswers, 0);
}

// A reference copied to another thread asks there while the owning thread
// ends the object; the copy learns of the end and the last holder, on
// either thread, frees what the links share.
TEST(VarObject, CopiesOnAnotherThreadSeeTheOwnerEndTheObject) {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::pair<Ze_VarObject, int>> handed;  // a copy and its round
    int endedRounds = 0;
    bool done = false;
    int wrongAnswers = 0;
    std::thread asker([&] {
        for (;;) {
            std::unique_lock<std::mutex> held(lock);
            changed.wait(held, [&] { return done || !handed.empty(); });
            if (handed.empty())
                return;
            auto [copy, round] = std::move(handed.back());
            handed.pop_back();
            const bool ended = round < endedRounds;
            held.unlock();
            if (ended && copy.IsValid() != 0)
                ++wrongAnswers;
        }
    });
    constexpr int kRounds = 2000;
    for (int round = 0; round < kRounds; ++round) {
        {
            FakeObject component(u"c");
            component.SetCount(-1);
            Ze_VarObject ref;
            ref.Set(nullptr, &component, nullptr);
            {
                const std::lock_guard<std::mutex> held(lock);
                handed.emplace_back(ref, round);
                handed.emplace_back(ref, round);
            }
            changed.notify_one();
        }
        // The component has ended; copies still queued are asked after.
        const std::lock_guard<std::mutex> held(lock);
        endedRounds = round + 1;
    }
    {
        const std::lock_guard<std::mutex> held(lock);
        done = true;
    }
    changed.notify_one();
    asker.join();
    EXPECT_EQ(wrongAnswers, 0);
}

}  // namespace
