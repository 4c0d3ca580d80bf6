// Workers and their wrappers: creation through the fixture plug-in, job
// operations, forwarding and the wrapper list.
#include <gtest/gtest.h>

#include "framelib_test_support.h"
#include "ze_framecodes.h"
#include "ze_workwrapper.h"

using namespace ze_frame_test;

namespace {

const std::string kWorkerFile = FixtureFile("FxWorkerU.so");

// A worker built in this program, counting its set-up and tear-down.
class CountingWorker : public Ze_Worker {
public:
    int inits = 0;
    int frees = 0;

    using Ze_Worker::Ze_Worker;
    // Tear-down is called here and not left to the base class, because once this destructor has
    // finished a virtual call to FreeWorker would no longer reach this override.
    ~CountingWorker() override { FreeObject(); }
    Ze_Result Run(const char16_t*, const char16_t*) override { return Ze_Result(); }
    void Stop(int) override {}

protected:
    Ze_Result InitWorker() override {
        ++inits;
        // An arbitrary non-zero code that lets the test see that InitObject passes on the result
        // of InitWorker.
        return Ze_Result(7);
    }
    Ze_Result FreeWorker() override {
        ++frees;
        // A failure that FreeObject is expected to swallow: the test below gets 0 from it.
        return Ze_Result(-1);
    }
};

TEST(Worker, SetUpStoresTypeAndPathThenRunsInitWorker) {
    CountingWorker worker;
    // The type is -1 until the worker has been set up.
    EXPECT_EQ(worker.GetType(), -1);
    EXPECT_EQ(worker.InitObject(3, u"/srv/jobs").GetLastCode(), 7);
    EXPECT_EQ(worker.GetType(), 3);
    EXPECT_EQ(Str(worker.GetServicePath()), u"/srv/jobs");
    // The second form stores the update location as well. Setting up again without freeing first
    // is accepted and runs InitWorker once more, hence the two inits.
    EXPECT_EQ(worker.InitObject2(4, Ze_WString(u"/p"), Ze_WString(u"/updates")).GetLastCode(), 7);
    EXPECT_EQ(Str(worker.GetSecond()), u"/updates");
    EXPECT_EQ(worker.inits, 2);

    worker.SetVarStr(u"v", u"1");
    // Besides running FreeWorker, this drops the worker's variables, so "v" can no longer be read.
    EXPECT_EQ(worker.FreeObject().GetLastCode(), 0);
    EXPECT_EQ(worker.frees, 1);
    EXPECT_EQ(worker.GetVar(u"v"), nullptr);
}

TEST(Worker, InitJobTakesTheJobNameWhateverTheFirstText) {
    CountingWorker worker;
    // The cast gives both list entries the type const char16_t*. With a bare nullptr the compiler
    // could not work out one type for the list.
    for (const char16_t* first : {u"anything", static_cast<const char16_t*>(nullptr)}) {
        EXPECT_EQ(worker.InitJob(first, u"Orders").GetLastCode(), 0);
        EXPECT_EQ(Str(worker.GetJobName()), u"Orders");
        EXPECT_EQ(worker.GetJobArg(), 0);
        EXPECT_TRUE(worker.GetJobText().IsEmpty());
    }
    worker.InitJob2(nullptr, u"Lines", u"detail", 12);
    EXPECT_EQ(Str(worker.GetJobName()), u"Lines");
    EXPECT_EQ(Str(worker.GetJobText()), u"detail");
    EXPECT_EQ(worker.GetJobArg(), 12);
}

// One service is made static and one dynamic, so the test can tell what belongs to a job from what
// belongs to the worker.
TEST(Worker, EndJobDropsTheJobsDataAndDynamicServicesOnly) {
    CountingWorker worker;
    Ze_SvcWrapper* out = nullptr;
    ASSERT_EQ(
        worker.CreateFrameService(FixtureDir().c_str(), u"FxService", nullptr, u"TestService", 1000, u"static", out, 1)
            .GetLastCode(),
        0);
    ASSERT_EQ(
        worker.CreateFrameService(FixtureDir().c_str(), u"FxService", nullptr, u"TestService", 1000, u"job", out, 0)
            .GetLastCode(),
        0);
    worker.SetVarStr(u"in", u"1");
    const Ze_Dataset empty;
    worker.AddDataset(u"input", &empty);
    worker.AddOutVarName(u"out");
    worker.AddOutDataName(u"result");

    EXPECT_EQ(worker.EndJob().GetLastCode(), 0);
    EXPECT_EQ(worker.GetVarList()->Count(), 0);
    EXPECT_EQ(worker.GetDatasetList()->Count(), 0);
    EXPECT_NE(worker.GetFrameService(u"TestService", u"static"), nullptr);
    EXPECT_EQ(worker.GetFrameService(u"TestService", u"job"), nullptr);
    // The names handed out survive the end of the job. A caller that reuses the worker has to
    // clear them itself or they pile up from job to job.
    EXPECT_EQ(worker.GetOutVarNameList()->Count(), 1);
    EXPECT_EQ(worker.GetOutDataNameList()->Count(), 1);
}

TEST(Worker, AChildWorkerSharesItsParentsEnvironment) {
    Ze_EnvProvider env;
    CountingWorker parent(&env, nullptr);
    CountingWorker child;
    // Passing just the parent is enough: the child takes over the parent's environment and reads
    // variables through the parent from then on.
    child.InitChain(&parent);
    EXPECT_EQ(child.GetEnvProvider(), &env);
    EXPECT_EQ(child.GetParent(), &parent);
    parent.SetVarStr(u"shared", u"yes");
    EXPECT_EQ(Str(child.GetVar(u"shared")->ToString()), u"yes");
}

TEST(WorkWrapper, MakesTheWorkerThroughTheTwoNameExportsAndHandsItBack) {
    FixtureObserver observer(u"FxWorkerU", 1000);
    // The library is loaded by the observer first, which keeps it in memory so that the counters
    // can be read after the wrapper has freed the worker.
    ASSERT_EQ(observer.LoadCode(), 0);
    Ze_EnvProvider env;
    CountingWorker parent(&env, nullptr);
    Ze_VariableList envs;
    envs.AddStr(Ze_WString(u"Driver"), u"odbc", -1);
    {
        Ze_WorkWrapper wrapper;
        const Ze_Result made =
            wrapper.CreateWorker(5, FixtureDir().c_str(), u"FxWorkerU", u"TestWorker", 1000, &parent, &envs);
        ASSERT_EQ(made.GetLastCode(), 0);
        ASSERT_EQ(wrapper.IsInited(), 1);
        EXPECT_EQ(std::u16string(observer.Counters().lastSecondName), u"TestWorker");
        EXPECT_EQ(observer.Counters().initService, 1);
        Ze_Worker* worker = wrapper.GetWorker();
        EXPECT_EQ(worker->GetType(), 5);
        EXPECT_EQ(Str(worker->GetServicePath()), FixtureDir());
        EXPECT_EQ(worker->GetEnvProvider(), &env);
        // The variables given at creation are loaded into the environment shared with the parent,
        // not into a copy, so the parent and its other children see them too.
        EXPECT_EQ(Str(env.GetEnv(u"driver")->ToString()), u"odbc");

        EXPECT_EQ(wrapper.InitJob(nullptr, u"Orders").GetLastCode(), 0);
        EXPECT_EQ(wrapper.Run(Ze_WString(u"go"), Ze_WString()).GetLastCode(), 0);
        // The fixture worker stores the first text it is run with in "ran". Reading it back
        // through the wrapper shows that the call and the lookup both reach the same worker.
        EXPECT_EQ(Str(wrapper.GetVar(u"ran")->ToString()), u"go");
        EXPECT_EQ(wrapper.SetVarStr(u"x", u"1"), 1);
        const Ze_Dataset empty;
        EXPECT_NE(wrapper.AddNewDataset(u"Input", &empty), nullptr);

        // Freeing by hand also clears the wrapper's name. The counters are checked inside the
        // scope, so they reflect this call and not the wrapper's destructor.
        EXPECT_EQ(wrapper.FreeWorker().GetLastCode(), 0);
        EXPECT_EQ(wrapper.IsInited(), 0);
        EXPECT_TRUE(wrapper.GetName().IsEmpty());
        EXPECT_EQ(observer.Counters().freeService, 1);
        EXPECT_EQ(observer.Counters().freedByExport, 1);
        EXPECT_EQ(observer.Counters().destroyed, 1);
    }
    // Drops the last expected hold on the library. A file still loaded after this means the
    // wrapper did not release its module.
    observer.Module().FreeFrameModule();
    EXPECT_FALSE(IsLoaded(kWorkerFile));
}

TEST(WorkWrapper, WithoutAFreeExportTheWrapperDeletesTheWorker) {
    FixtureObserver observer(u"FxAdaptU", 10000);
    {
        Ze_WorkWrapper wrapper;
        ASSERT_EQ(wrapper.CreateWorker(0, FixtureDir().c_str(), u"FxAdaptU", u"TestWorker", 10000, nullptr, nullptr)
                      .GetLastCode(),
                  0);
    }
    // The wrapper's destructor frees the worker here. FreeService runs once, and then the wrapper
    // deletes the object because this library has no export for it.
    EXPECT_EQ(observer.Counters().freeService, 1);
    EXPECT_EQ(observer.Counters().destroyed, 1);
}

TEST(WorkWrapper, TheHandleFormGivesTheWorkerAnEnvironmentOfItsOwn) {
    Ze_WorkWrapper wrapper;
    int config = 0;
    int debug = 0;
    int error = 0;
    ASSERT_EQ(wrapper
                  .CreateWorker(1, FixtureDir().c_str(), u"FxWorkerU", u"TestWorker", 1000, nullptr, &config, &debug,
                                &error, nullptr)
                  .GetLastCode(),
              0);
    Ze_Worker* worker = wrapper.GetWorker();
    ASSERT_NE(worker->GetEnvProvider(), nullptr);
    EXPECT_EQ(worker->GetConfig(), &config);
    EXPECT_EQ(worker->GetDebug(), &debug);
    EXPECT_EQ(worker->GetError(), &error);
    EXPECT_EQ(worker->GetSvcLog(), nullptr);
}

TEST(WorkWrapper, FailedCreationsReportTheirCodes) {
    Ze_WorkWrapper wrapper;
    // A missing library gives two codes, the load error and then the creation error. A library
    // that loads but does not know the worker name gives the second one alone.
    EXPECT_EQ(
        Codes(wrapper.CreateWorker(0, FixtureDir().c_str(), u"FxMissingU", u"TestWorker", 1000, nullptr, nullptr)),
        (std::vector<int>{ZE_FRAME_LOADLIBRARY, ZE_FRAME_CREATE_FAILED}));
    EXPECT_EQ(
        Codes(wrapper.CreateWorker(0, FixtureDir().c_str(), u"FxWorkerU", u"NoSuchWorker", 1000, nullptr, nullptr)),
        std::vector<int>{ZE_FRAME_CREATE_FAILED});
    // The update form reports a missing library with ZE_FRAME_CREATE_FAILED alone, without the
    // load error in front, so the two forms cannot be told apart by that first code.
    EXPECT_EQ(Codes(wrapper.CreateWorker2(0, FixtureDir().c_str(), u"FxMissingU", u"TestWorker", u"", 1000, nullptr,
                                          nullptr)),
              std::vector<int>{ZE_FRAME_CREATE_FAILED});
    EXPECT_EQ(wrapper.IsInited(), 0);

    // The same wrapper is used again after three failures, which shows that a failed creation
    // leaves it ready for another try. The update location is passed on to the worker.
    ASSERT_EQ(
        wrapper.CreateWorker2(2, FixtureDir().c_str(), u"FxWorkerU", u"TestWorker", u"/updates", 1000, nullptr, nullptr)
            .GetLastCode(),
        0);
    EXPECT_EQ(Str(wrapper.GetWorker()->GetSecond()), u"/updates");
}

TEST(WorkWrapper, WithoutAWorkerEveryOperationAnswersItsEmptyValue) {
    Ze_WorkWrapper wrapper;
    // Job operations report the missing worker as an error code, while the calls below answer with
    // a plain empty value: -1 for writes, null for lookups and 0 for loads and saves.
    for (const Ze_Result& result : {wrapper.Run(u"a", u"b"), wrapper.InitJob(u"a", u"b"),
                                    wrapper.InitJob2(u"a", u"b", u"c", 1), wrapper.EndJob()}) {
        EXPECT_EQ(Codes(result), std::vector<int>{ZE_FRAME_NO_WORKER});
    }
    Ze_Buffer buffer;
    long length = 0;
    EXPECT_EQ(wrapper.SetVar(u"x", Ze_Variant(1)), -1);
    EXPECT_EQ(wrapper.SetEnvStr(u"x", u"1"), -1);
    EXPECT_EQ(wrapper.DeleteDataset(u"x"), -1);
    EXPECT_EQ(wrapper.GetVar(u"x"), nullptr);
    EXPECT_EQ(wrapper.GetEnv(u"x"), nullptr);
    EXPECT_EQ(wrapper.GetDataset(u"x"), nullptr);
    EXPECT_EQ(wrapper.AddNewDataset(u"x", nullptr), nullptr);
    EXPECT_EQ(wrapper.LoadDataset(buffer, 0), 0);
    EXPECT_EQ(wrapper.SaveDataset(0L, buffer, length, 0), 0);
    // Stopping, chaining and freeing without a worker do nothing and are not errors, so clean-up
    // code can call them without checking first.
    wrapper.Stop(1);
    EXPECT_EQ(wrapper.InitChain(nullptr).GetLastCode(), 0);
    EXPECT_EQ(wrapper.FreeWorker().GetLastCode(), 0);
}

TEST(WorkWrapperList, FindsByNameIgnoringCase) {
    Ze_WorkWrapperList list;
    EXPECT_EQ(list.FindService(u"Alpha", nullptr), -1);
    for (const char16_t* name : {u"Alpha", u"beta"}) {
        // Add is given no wrapper and still yields a usable entry, which is fetched by the index
        // it returned.
        const int index = list.Add(nullptr);
        Ze_WorkWrapper* wrapper = list.GetSafeItem(index);
        ASSERT_NE(wrapper, nullptr);
        // A failed creation still names the wrapper.
        EXPECT_NE(
            wrapper->CreateWorker(0, FixtureDir().c_str(), u"FxMissingU", name, 1000, nullptr, nullptr).GetLastCode(),
            0);
    }
    // The second argument has no effect on the search: null and "ignored" both work, and the name
    // alone decides. "beta" was added second, so it is at index 1.
    EXPECT_EQ(list.FindService(u"BETA", nullptr), 1);
    EXPECT_EQ(list.FindService(u"alpha", u"ignored"), 0);
    // An index past the end gives a wrapper without a worker instead of failing.
    EXPECT_EQ(list[9].IsInited(), 0);
}

}  // namespace
