// Clearing a form while its downloads run: the requests of the context and
// of its hosted children are stopped and their workers waited for, so that
// no reply reaches a loader that clearing freed, and a download that would
// never end no longer holds the program.
#include <fstream>

#include "container_test_support.h"
#include "request/request_test_support.h"

namespace {

class ContextClearTest : public ::testing::Test {
protected:
    ContextClearTest() {
        loop.Connect(manager, dataGroups);
        std::ofstream(loop.Canned() / "lib.js") << "var fromLib = 'lib';\n";
        form.Init(&application, Ze_WString());
    }
    ~ContextClearTest() override {
        manager.Clear();
        manager.Init(Ze_CacheInitInfo());
    }

    // A form whose script waits for the includes.
    static std::string WithIncludes(const std::string& includes) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?><Window><Script><![CDATA[" + includes +
               "function f() {}\n]]></Script><Form Id=\"f\"/></Window>";
    }
    // Every request still listed is stopped.
    bool AllStopped() const {
        for (int i = 0; i < manager.GetRequests().Count(); ++i) {
            if (manager.GetRequests().GetItem(i)->IsStopped() == 0)
                return false;
        }
        return true;
    }

    LoopAdapterSetup loop{"zeclear", ZE_ADAPTER_FIXTURE_DIR, {{u"UseCache", u"0"}}};
    Ze_CacheMng& manager = *GetPlatformGlobalMng()->GetCacheMng();
    Ze_AppGroupList dataGroups;
    Ze_PlatformGlobal application;
    HandOffOps<TestContainer> form{manager};
};

// One include never answers until stopped, the other answers at once but
// is not delivered before the form is cleared.
TEST_F(ContextClearTest, ClearStopsTheIncludesAndNoReplyReachesAFreedLoader) {
    ASSERT_EQ(form.Load(WithIncludes("#include \"loop://block/never.js\"\n#include \"loop://lib.js\"\n")).GetLastCode(),
              0);
    ASSERT_EQ(form.GetScriptLoaders().Count(), 2);
    ASSERT_EQ(manager.GetRequests().Count(), 2);
    form.Clear();
    EXPECT_EQ(form.GetScriptLoaders().Count(), 0);
    EXPECT_TRUE(AllStopped());
    // Whatever was on its way arrives: nothing is delivered.
    form.PumpBriefly();
    EXPECT_TRUE(AllStopped());
    EXPECT_EQ(form.Global(u"fromLib"), "");
    EXPECT_EQ(form.busyCount, 0);
    EXPECT_TRUE(form.errorBoxes.empty());
}

TEST_F(ContextClearTest, ClearStopsTheRequestsOfHostedChildren) {
    Ze_Context* child = form.CreateChildContext(&form, u"div", nullptr);
    ASSERT_NE(child, nullptr);
    Ze_Form childForm;
    (void)childForm.InitObject(child);
    (void)childForm.SetID(u"div");
    child->Set_Form(&childForm);
    ASSERT_EQ(
        static_cast<TestContainer*>(child)->Load(WithIncludes("#include \"loop://block/child.js\"\n")).GetLastCode(),
        0);
    ASSERT_EQ(manager.GetRequests().Count(), 1);
    form.Clear();
    EXPECT_TRUE(AllStopped());
    form.PumpBriefly();
    child->Clear();
    (void)childForm.FreeObject();
    EXPECT_EQ(form.DestroyChildContext(child), 1);
}

}  // namespace
