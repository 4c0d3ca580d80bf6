// Services: creation by library, locally and by the update route, lookup,
// sharing, freeing and the wrapper list.
#include <gtest/gtest.h>

#include <memory>

#include "framelib_test_support.h"
#include "ze_framecodes.h"
#include "ze_provider.h"
#include "ze_service.h"
#include "ze_text.h"

using namespace ze_frame_test;

namespace {

// Built during static initialisation, so FixtureFile has to work before the tests start.
const std::string kServiceFile = FixtureFile("FxServiceU.so");
const std::string kAdaptorFile = FixtureFile("FxAdaptU.so");

// A service made without a library; counts its destruction.
class LocalService : public Ze_Service {
public:
    // Holds a reference to the caller's counter, which must therefore outlive the service.
    explicit LocalService(int& destroyed) : m_destroyed(destroyed) {}
    ~LocalService() override { ++m_destroyed; }

private:
    int& m_destroyed;
};

// Makes "ScriptSvc" services itself and fails every other local creation.
class LocalProvider : public Ze_Provider {
public:
    // The services made below count into this member. It is gone by the time the base class
    // destructor runs, so a test has to free such services while the provider is still whole.
    int destroyed = 0;

    // The comparison ignores case, so "scriptsvc" matches as well. A refused name returns -1 and
    // leaves out as it was.
    Ze_Result CreateLocalService(const char16_t* secondName, const char16_t*, Ze_Service*& out) override {
        if (ze_stricmpW(secondName, u"ScriptSvc") != 0)
            return Ze_Result(-1);
        // Ownership leaves the unique_ptr here and passes to the wrapper that asked for the
        // service.
        out = std::make_unique<LocalService>(destroyed).release();
        return Ze_Result();
    }
};

// Asks for "FxService" without the trailing U, and the file loaded is FxServiceU.so. Services are
// static by default, which means FreeDynamicService leaves them in place.
Ze_Result LoadService(Ze_Provider& provider, const char16_t* key, Ze_SvcWrapper*& out, int isStatic = 1) {
    return provider.CreateFrameService(FixtureDir().c_str(), u"FxService", nullptr, u"TestService", 1000, key, out,
                                       isStatic);
}

TEST(ServiceCreation, LoadsTheLibraryInitialisesAndFreesThroughTheLibrary) {
    // The observer keeps its own hold on the library, so the counters inside it can still be read
    // after the provider has let go.
    FixtureObserver observer(u"FxServiceU", 1000);
    {
        Ze_Provider provider;
        Ze_SvcWrapper* wrapper = nullptr;
        const Ze_Result result = LoadService(provider, u"Orders", wrapper);
        ASSERT_EQ(result.GetLastCode(), 0);
        // A zero last code alone could hide earlier entries, so the count is checked too: success
        // leaves the result empty.
        EXPECT_EQ(result.Count(), 0);
        ASSERT_NE(wrapper, nullptr);
        ASSERT_EQ(wrapper->IsInited(), 1);
        EXPECT_EQ(Str(wrapper->GetModule().GetPath()), FixtureDir() + u"/FxServiceU.so");
        Ze_Service* service = wrapper->GetService();
        EXPECT_EQ(service->GetProvider(), &provider);
        EXPECT_EQ(Str(service->GetKey()), u"Orders");
        EXPECT_EQ(Str(service->GetTypeName()), u"TestService");
        EXPECT_EQ(observer.Counters().initService, 1);
        EXPECT_EQ(provider.GetFrameService(u"TESTSERVICE", u"orders"), wrapper);

        EXPECT_EQ(provider.FreeFrameService(u"testservice", u"ORDERS").GetLastCode(), 0);
        EXPECT_EQ(provider.GetServiceList().Count(), 0);
        EXPECT_EQ(observer.Counters().freeService, 1);
        // The library offers an export for freeing, so the service is destroyed by the code that
        // made it and not by a delete in the wrapper.
        EXPECT_EQ(observer.Counters().freedByExport, 1);
    }
    // The observer's hold is given up last. If the file were still loaded after this, a provider
    // or wrapper would have kept a reference it should have dropped.
    observer.Module().FreeFrameModule();
    EXPECT_FALSE(IsLoaded(kServiceFile));
}

// Each layer adds its own code on the way out, with the innermost cause first. A library that
// cannot be loaded gives five codes. One that loads but does not know the type gives four, without
// ZE_FRAME_LOADLIBRARY. A name with path parts fails just like a missing library.
TEST(ServiceCreation, FailuresCarryTheWholeChainAndLeaveNoEntry) {
    struct Case {
        const char16_t* dll;
        const char16_t* typeName;
        std::vector<int> codes;
    } cases[] = {
        {u"FxMissing",
         u"TestService",
         {ZE_FRAME_LOADLIBRARY, ZE_FRAME_CREATE_FAILED, ZE_FRAME_SVC_WRAPPER, ZE_FRAME_SVC_ENTRY, ZE_FRAME_SVC_CREATE}},
        {u"FxService",
         u"NotServed",
         {ZE_FRAME_CREATE_FAILED, ZE_FRAME_SVC_WRAPPER, ZE_FRAME_SVC_ENTRY, ZE_FRAME_SVC_CREATE}},
        {u"../fixtures/FxService",
         u"TestService",
         {ZE_FRAME_LOADLIBRARY, ZE_FRAME_CREATE_FAILED, ZE_FRAME_SVC_WRAPPER, ZE_FRAME_SVC_ENTRY, ZE_FRAME_SVC_CREATE}},
    };
    for (const Case& c : cases) {
        Ze_Provider provider;
        // An address that is not null and is never followed. It serves as a marker: starting from
        // null could not tell an output left alone from one set to null.
        Ze_SvcWrapper* untouched = reinterpret_cast<Ze_SvcWrapper*>(&provider);
        Ze_SvcWrapper* out = untouched;
        const Ze_Result result =
            provider.CreateFrameService(FixtureDir().c_str(), c.dll, nullptr, c.typeName, 1000, u"k", out, 1);
        EXPECT_EQ(Codes(result), c.codes);
        EXPECT_EQ(result.GetLastCode(), ZE_FRAME_SVC_CREATE);
        EXPECT_EQ(out, untouched);
        EXPECT_EQ(provider.GetServiceList().Count(), 0);
        // In the second case the library did load, so this shows it is released again as soon as
        // creation fails, while the provider is still alive. It relies on no other test in the
        // process keeping the file loaded.
        EXPECT_FALSE(IsLoaded(kServiceFile));
    }
}

TEST(ServiceCreation, LocalRouteUsesTheProvidersCreateLocalService) {
    LocalProvider provider;
    Ze_SvcWrapper* out = nullptr;
    // With a null directory and library name, creation goes through CreateLocalService, which is
    // handed the second name, "scriptsvc". The type name "Script" plays no part in that choice.
    const Ze_Result made = provider.CreateFrameService(nullptr, nullptr, u"scriptsvc", u"Script", 0, u"job", out, 0);
    ASSERT_EQ(made.GetLastCode(), 0);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(Str(out->GetService()->GetKey()), u"job");
    // No library stands behind a local service, so the wrapper's module has no handle and the
    // service is deleted directly.
    EXPECT_EQ(out->GetModule().GetHandle(), nullptr);

    Ze_SvcWrapper* failed = nullptr;
    const Ze_Result refused = provider.CreateFrameService(nullptr, nullptr, u"Other", u"Script", 0, u"x", failed, 0);
    // The local route adds no ZE_FRAME_CREATE_FAILED, so the chain starts at the wrapper. The -1
    // from CreateLocalService is not among the codes either.
    EXPECT_EQ(Codes(refused), (std::vector<int>{ZE_FRAME_SVC_WRAPPER, ZE_FRAME_SVC_ENTRY, ZE_FRAME_SVC_CREATE}));
    EXPECT_EQ(failed, nullptr);
    EXPECT_EQ(provider.GetServiceList().Count(), 1);

    // The service was made with the static flag 0, so this call frees it. It has to happen before
    // the provider goes out of scope, because the destructor of the service writes to the
    // provider's counter.
    provider.FreeDynamicService();
    EXPECT_EQ(provider.GetServiceList().Count(), 0);
    EXPECT_EQ(provider.destroyed, 1);
}

TEST(ServiceCreation, ALocalRouteThatMakesNothingFails) {
    Ze_Provider plain;
    Ze_SvcWrapper* out = nullptr;
    // The base class makes no service of its own, and coming back without one counts as a failure
    // with the same codes as a refusal.
    const Ze_Result result = plain.CreateFrameService(nullptr, nullptr, u"ScriptSvc", u"Script", 0, u"x", out, 0);
    EXPECT_EQ(Codes(result), (std::vector<int>{ZE_FRAME_SVC_WRAPPER, ZE_FRAME_SVC_ENTRY, ZE_FRAME_SVC_CREATE}));

    Ze_SvcWrapper wrapper;
    // The cast picks the pointer overload, since a bare nullptr could fit more than one. Called
    // directly, the wrapper reports just its own code. The entry and create codes seen above come
    // from the layers around it.
    EXPECT_EQ(
        Codes(wrapper.CreateSvc(nullptr, static_cast<const char16_t*>(nullptr), nullptr, nullptr, u"T", 0, u"k", 0)),
        std::vector<int>{ZE_FRAME_SVC_WRAPPER});
    EXPECT_EQ(wrapper.IsInited(), 0);
}

TEST(ServiceLookup, TypeAndKeyPickTheServiceIgnoringCaseAlongTheChain) {
    Ze_Provider parent;
    Ze_Provider child(nullptr, &parent);
    Ze_SvcWrapper* first = nullptr;
    Ze_SvcWrapper* second = nullptr;
    ASSERT_EQ(LoadService(parent, u"Alpha", first).GetLastCode(), 0);
    ASSERT_EQ(LoadService(parent, u"Beta", second).GetLastCode(), 0);

    // The child owns no services, so both lookups are answered by the parent. Type and key must
    // both match, and case does not matter.
    EXPECT_EQ(child.GetFrameService(u"testservice", u"BETA"), second);
    EXPECT_EQ(child.GetFrameService(u"TestService", u"alpha"), first);
    EXPECT_EQ(child.GetFrameService(u"TestService", u"gamma"), nullptr);

    const Ze_Result unknown = parent.FreeFrameService(u"TestService", u"Gamma");
    EXPECT_EQ(Codes(unknown), std::vector<int>{ZE_FRAME_SVC_NOT_FOUND});
    // The first argument of the entry is the key as the caller wrote it.
    EXPECT_EQ(Arg(unknown, 0, 0), u"Gamma");
    // Lookup follows the chain but freeing does not, so a child cannot free a service that its
    // parent owns.
    EXPECT_EQ(Codes(child.FreeFrameService(u"TestService", u"Alpha")), std::vector<int>{ZE_FRAME_SVC_NOT_FOUND});
    EXPECT_EQ(parent.GetServiceList().Count(), 2);

    EXPECT_EQ(parent.FreeFrameService(u"TESTSERVICE", u"alpha").GetLastCode(), 0);
    // Freeing one service leaves the pointers to the other wrappers valid, although the list has
    // become shorter.
    EXPECT_EQ(parent.GetFrameService(u"TestService", u"Beta"), second);
    EXPECT_EQ(parent.GetServiceList().Count(), 1);
}

// Static and dynamic services alternate, so each removal shifts an entry that must be kept. The
// dynamic ones at positions 1 and 3 go, and s1 and s2 end up at 0 and 1.
TEST(ServiceLookup, FreeDynamicServiceKeepsTheStaticOnesInOrder) {
    Ze_Provider provider;
    Ze_SvcWrapper* out = nullptr;
    LoadService(provider, u"s1", out, 1);
    LoadService(provider, u"d1", out, 0);
    LoadService(provider, u"s2", out, 1);
    LoadService(provider, u"d2", out, 0);
    EXPECT_EQ(provider.FreeDynamicService().GetLastCode(), 0);
    ASSERT_EQ(provider.GetServiceList().Count(), 2);
    EXPECT_EQ(Str(provider.GetServiceList().GetItem(0)->GetKey()), u"s1");
    EXPECT_EQ(Str(provider.GetServiceList().GetItem(1)->GetKey()), u"s2");
}

TEST(ServiceSharing, AServiceMadeThroughAnotherWrapperIsDeletedDirectly) {
    FixtureObserver observer(u"FxServiceU", 1000);
    Ze_Provider owner;
    Ze_SvcWrapper* original = nullptr;
    ASSERT_EQ(LoadService(owner, u"Orders", original).GetLastCode(), 0);
    {
        Ze_Provider borrower;
        Ze_SvcWrapper* shared = nullptr;
        // This form finds the matching service in the other provider and has it make a new one.
        // The borrower gets an object of its own, tied to itself as provider, but no hold on the
        // library.
        const Ze_Result result = borrower.CreateFrameService(&owner, nullptr, u"TestService", u"Orders", shared, 0);
        ASSERT_EQ(result.GetLastCode(), 0);
        ASSERT_NE(shared, nullptr);
        EXPECT_NE(shared->GetService(), original->GetService());
        // Since this wrapper has no module, the code of its service stays loaded only through
        // other holders. That is why the borrower lives in the inner scope and ends before the
        // owner does.
        EXPECT_EQ(shared->GetModule().GetHandle(), nullptr);
        EXPECT_EQ(shared->GetService()->GetProvider(), &borrower);

        const Ze_Result none = borrower.CreateFrameService(&owner, nullptr, u"TestService", u"Other", shared, 0);
        // When the other provider has no service with that type and key, the chain begins with
        // ZE_FRAME_SVC_NO_OTHER.
        EXPECT_EQ(Codes(none), (std::vector<int>{ZE_FRAME_SVC_NO_OTHER, ZE_FRAME_SVC_CREATE}));
    }
    // Destroyed once with no call of the free export means the wrapper deleted the borrowed
    // service itself. The original service was not touched.
    EXPECT_EQ(observer.Counters().destroyed, 1);
    EXPECT_EQ(observer.Counters().freedByExport, 0);
    EXPECT_EQ(original->IsInited(), 1);
}

TEST(ServiceFreeing, ALibraryWithoutFreeExportLeavesTheDeleteToTheWrapper) {
    FixtureObserver observer(u"FxAdaptU", 10000);
    {
        Ze_Provider provider;
        Ze_SvcWrapper* out = nullptr;
        ASSERT_EQ(
            provider.CreateFrameService(FixtureDir().c_str(), u"FxAdapt", nullptr, u"adaptdb", 10000, u"odbc", out, 1)
                .GetLastCode(),
            0);
        EXPECT_EQ(observer.Counters().created, 1);
    }
    // FreeService still runs exactly once before the object is deleted, so its clean-up does not
    // depend on the library having a free export.
    EXPECT_EQ(observer.Counters().freeService, 1);
    EXPECT_EQ(observer.Counters().destroyed, 1);
}

TEST(ServiceWrapper, HandlesPassToTheServiceAndNullIsIgnored) {
    Ze_SvcWrapper wrapper;
    // The wrapper takes the library name as given, so the trailing U has to be written out here,
    // unlike in CreateFrameService.
    ASSERT_EQ(wrapper
                  .CreateSvc(nullptr, Ze_WString(FixtureDir().c_str()), Ze_WString(u"FxServiceU"), Ze_WString(),
                             Ze_WString(u"TestService"), 1000, Ze_WString(u"k"), 1)
                  .GetLastCode(),
              0);
    int debug = 0;
    int log = 0;
    wrapper.SetDebug(&debug);
    wrapper.SetSvcLog(&log);
    // Null does not clear the handle. The earlier one stays in the wrapper and in the service.
    wrapper.SetDebug(nullptr);
    EXPECT_EQ(wrapper.GetDebug(), &debug);
    EXPECT_EQ(wrapper.GetService()->GetDebug(), &debug);
    EXPECT_EQ(wrapper.GetService()->GetSvcLog(), &log);

    // Creating again frees the held service first and keeps the new provider.
    Ze_Provider provider;
    ASSERT_EQ(wrapper.CreateSvc(&provider, FixtureDir().c_str(), u"FxServiceU", nullptr, u"TestService", 1000, u"k2", 0)
                  .GetLastCode(),
              0);
    EXPECT_EQ(wrapper.GetProvider(), &provider);
    EXPECT_EQ(Str(wrapper.GetService()->GetKey()), u"k2");
}

TEST(ServiceUpdateRoute, CreatesWithTheGivenNameOrReportsTheFailure) {
    Ze_Provider provider;
    Ze_SvcWrapper* out = nullptr;
    // This route also uses the library name exactly as given. The empty update location means no
    // download is tried.
    const Ze_Result made = provider.CreateFrameService2(FixtureDir().c_str(), u"FxServiceU", nullptr, u"TestService",
                                                        u"", 1000, u"k", out, 1);
    ASSERT_EQ(made.GetLastCode(), 0);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(Str(out->GetService()->GetKey()), u"k");

    // Starts from a valid pointer on purpose. This route sets the output to null on failure,
    // whereas CreateFrameService leaves it unchanged.
    Ze_SvcWrapper* failed = out;
    const Ze_Result missing = provider.CreateFrameService2(FixtureDir().c_str(), u"FxMissingU", nullptr, u"TestService",
                                                           u"", 1000, u"m", failed, 1);
    // Shorter than the chain of CreateFrameService: the wrapper and entry codes are missing. The
    // count below shows that the earlier service is kept and no entry is added for the failed one.
    EXPECT_EQ(Codes(missing), (std::vector<int>{ZE_FRAME_LOADLIBRARY, ZE_FRAME_CREATE_FAILED, ZE_FRAME_SVC_CREATE}));
    EXPECT_EQ(failed, nullptr);
    EXPECT_EQ(provider.GetServiceList().Count(), 1);

    // The string form initialises the service with its provider only.
    Ze_SvcWrapper wrapper;
    ASSERT_EQ(wrapper
                  .CreateSvc2(&provider, Ze_WString(FixtureDir().c_str()), Ze_WString(u"FxServiceU"), Ze_WString(),
                              Ze_WString(u"TestService"), Ze_WString(), 1000, Ze_WString(u"k"), 1)
                  .GetLastCode(),
              0);
    EXPECT_TRUE(wrapper.GetService()->GetKey().IsEmpty());
    EXPECT_EQ(wrapper.GetService()->GetProvider(), &provider);
}

// GetItem answers null for a bad index, while the index operator returns one shared object that
// holds no service. Code using the operator should check IsInited before relying on what it got.
TEST(ServiceList, IndexingOutsideGivesTheSharedEmptyWrapper) {
    Ze_SvcWrapperList list;
    EXPECT_EQ(list.FindService(u"a", u"b"), -1);
    EXPECT_EQ(list.GetItem(0), nullptr);
    EXPECT_EQ(list[5].IsInited(), 0);
    EXPECT_EQ(&list[5], &list[-1]);
}

}  // namespace
