// Expressions evaluated outside any event (a property, a colour, a cell):
// they run as an entry into the form's script, so what they end is
// withdrawn at once and freed only from the loop, never under the caller
// that evaluated them.
#include "container_test_support.h"
#include "osl/ui/window.h"

namespace {

class ExpressionEntryTest : public ContainerTest {
protected:
    void SetUp() override {
        ContainerTest::SetUp();
        // The thread's message queue, which the program's loop has.
        RunLoopOnce();
        ASSERT_EQ(container
                      .Load(Form("function EndA() { Destroy(\"a\"); return 1; }\n"
                                 "function EndDiv() { Destroy(\"d1\"); return 2; }\n",
                                 "Id=\"f\"", "<Fx Id=\"a\"/><Div Id=\"d1\"><Contents><Fx Id=\"c1\"/></Contents></Div>"))
                      .GetLastCode(),
                  0);
        ASSERT_EQ(container.GetState(), ZE_CONTEXT_RUNNING);
    }
};

TEST_F(ExpressionEntryTest, WhatAnExpressionEndsIsWithdrawnNowAndFreedFromTheLoop) {
    Ze_ComponentWrapper* wrapper = container.FindComponent(u"a");
    ASSERT_NE(wrapper, nullptr);
    Ze_Component* component = wrapper->GetComponent();
    ASSERT_NE(component, nullptr);
    Ze_Variant value;
    ASSERT_EQ(container.Evaluate(Ze_WString(u"EndA()"), value).GetLastCode(), 0);
    EXPECT_EQ(value.ToInteger(), 1);
    EXPECT_EQ(container.FindComponent(u"a"), nullptr);
    // The caller may still stand on the component: it is withdrawn, not freed.
    EXPECT_TRUE(component->IsWithdrawn());

    ASSERT_EQ(container.GetChildren().Count(), 1);
    ASSERT_EQ(container.Evaluate(Ze_WString(u"EndDiv()"), value).GetLastCode(), 0);
    EXPECT_EQ(value.ToInteger(), 2);
    EXPECT_EQ(container.FindComponent(u"d1"), nullptr);
    EXPECT_EQ(container.GetChildren().Count(), 1);
    RunLoopOnce();
    EXPECT_EQ(container.GetChildren().Count(), 0);
}

}  // namespace
