// Ends asked for while no script of the form runs (component code, a task
// of the loop): the component, sub-form or dataset is withdrawn at once,
// out of every look-up, and freed only from the loop, as under script; the
// whole form going frees at once whatever is still kept.
#include "container_test_support.h"
#include "osl/ui/window.h"
#include "ze_datasetcomp.h"

namespace {

class EndsWithoutFrameTest : public ContainerTest {
protected:
    void SetUp() override {
        ContainerTest::SetUp();
        // The thread's message queue, which the program's loop has.
        RunLoopOnce();
        ASSERT_EQ(container
                      .Load(Form("", "Id=\"f\"",
                                 "<Datasets><Dataset Id=\"ds\"><Contents><colinfo id=\"x\" size=\"4\" "
                                 "type=\"STRING\"/><record><x>a</x></record></Contents></Dataset></Datasets>"
                                 "<Fx Id=\"a\"/><Div Id=\"d1\"><Contents><Fx Id=\"c1\"/></Contents></Div>"))
                      .GetLastCode(),
                  0);
        ASSERT_EQ(container.GetState(), ZE_CONTEXT_RUNNING);
        ASSERT_FALSE(container.HasFramesOnStack());
    }
    // The form is freed, as the program frees it, before the container's
    // own parts go.
    void TearDown() override { (void)container.FreeContainer(); }

    Ze_Component* Component(const char16_t* id) {
        Ze_ComponentWrapper* wrapper = container.FindComponent(id);
        return wrapper != nullptr ? wrapper->GetComponent() : nullptr;
    }
};

TEST_F(EndsWithoutFrameTest, ComponentIsWithdrawnNowAndFreedFromTheLoop) {
    Ze_Component* old = Component(u"a");
    ASSERT_NE(old, nullptr);
    ASSERT_EQ(container.DestroyComponent(u"a").GetLastCode(), 0);
    EXPECT_EQ(container.FindComponent(u"a"), nullptr);
    // The caller may still stand on it: withdrawn, not freed.
    EXPECT_TRUE(old->IsWithdrawn());
    RunLoopOnce();
    EXPECT_EQ(container.FindComponent(u"a"), nullptr);
}

TEST_F(EndsWithoutFrameTest, NameMadeAnewFindsTheNewComponentOnly) {
    Ze_Component* old = Component(u"a");
    ASSERT_NE(old, nullptr);
    ASSERT_EQ(container.DestroyComponent(u"a").GetLastCode(), 0);
    ASSERT_EQ(container.CreateComponent(u"Fx", u"a", u"Left=\"1\"").GetLastCode(), 0);
    Ze_Component* made = Component(u"a");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, old);
    EXPECT_FALSE(made->IsWithdrawn());
    EXPECT_TRUE(old->IsWithdrawn());
    RunLoopOnce();
    EXPECT_EQ(Component(u"a"), made);
    EXPECT_FALSE(made->IsWithdrawn());
}

TEST_F(EndsWithoutFrameTest, DatasetIsWithdrawnNowAndFreedFromTheLoop) {
    Ze_DatasetComp* old = container.GetDatasetComp(Ze_WString(u"ds"));
    ASSERT_NE(old, nullptr);
    ASSERT_EQ(container.DeleteDataset(u"ds").GetLastCode(), 0);
    EXPECT_EQ(container.GetDatasetComp(Ze_WString(u"ds")), nullptr);
    EXPECT_TRUE(old->IsWithdrawn());
    RunLoopOnce();
    EXPECT_EQ(container.GetDatasetComp(Ze_WString(u"ds")), nullptr);
}

// A cleared form keeps its components and datasets for the loop: a
// component freed after its datasets would read them as it goes.
TEST_F(EndsWithoutFrameTest, ClearedFormKeepsItsPartsForTheLoop) {
    Ze_Component* host = Component(u"d1");
    Ze_DatasetComp* dataset = container.GetDatasetComp(Ze_WString(u"ds"));
    ASSERT_NE(host, nullptr);
    ASSERT_NE(dataset, nullptr);
    container.Clear();
    EXPECT_TRUE(host->IsWithdrawn());
    EXPECT_TRUE(dataset->IsWithdrawn());
    EXPECT_EQ(container.FindComponent(u"d1"), nullptr);
    EXPECT_EQ(container.GetDatasetComp(Ze_WString(u"ds")), nullptr);
    RunLoopOnce();
}

// The form freed with ends still kept frees them with it (the sanitizer
// build reports a leak otherwise), as does its clearing.
TEST_F(EndsWithoutFrameTest, FormFreedWithEndsKeptFreesThem) {
    ASSERT_EQ(container.DestroyComponent(u"a").GetLastCode(), 0);
    ASSERT_EQ(container.DestroyComponent(u"d1").GetLastCode(), 0);
    ASSERT_EQ(container.DeleteDataset(u"ds").GetLastCode(), 0);
    (void)container.FreeContainer();
    EXPECT_EQ(container.GetChildren().Count(), 0);
}

// A sub-form's host and then one of the sub-form's components end, and
// both wait for the loop: the host's free ends the sub-form first, which
// frees its component with it rather than leave it to reach a freed
// context.
TEST_F(EndsWithoutFrameTest, SubFormFreedBeforeItsEndedComponentFreesItFirst) {
    ASSERT_EQ(container.GetChildren().Count(), 1);
    Ze_Context* child = container.GetChildren().GetSafeItem(0);
    Ze_ComponentWrapper* wrapper = child->FindComponent(u"c1");
    ASSERT_NE(wrapper, nullptr);
    // Withdrawn, the component keeps its window until it is freed.
    const auto window = static_cast<osl::HWND>(const_cast<void*>(wrapper->GetHandle()));
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(container.DestroyComponent(u"d1").GetLastCode(), 0);
    ASSERT_EQ(child->DestroyComponent(u"c1").GetLastCode(), 0);
    ASSERT_NE(osl::IsWindow(window), 0);
    RunLoopOnce();
    EXPECT_EQ(container.GetChildren().Count(), 0);
    EXPECT_EQ(osl::IsWindow(window), 0);
}

}  // namespace
