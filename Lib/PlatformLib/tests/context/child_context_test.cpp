// Hosted child contexts: the start order of a parent and its child, events
// the child's script lacks handed to the parent, the window context, and
// the owned context list and stack.
#include "container_test_support.h"
#include "ze_context_codes.h"

namespace {

TEST_F(ContainerTest, ChildStartsBetweenParentGlobalsAndParentLoad) {
    // A fresh parent whose start the child holds back.
    TestContainer parent;
    parent.Init(&application, Ze_WString());
    // A parent whose form has not arrived yet cannot start.
    (void)parent.Load("");
    Ze_Context* child = parent.CreateChildContext(&parent, u"div", nullptr);
    ASSERT_NE(child, nullptr);
    Ze_Form childForm;
    (void)childForm.InitObject(child);
    (void)childForm.SetID(u"div");
    child->Set_Form(&childForm);
    static_cast<TestContainer*>(child)->Load(
        Form("function Loaded(o) { log = log + 'child-loaded;'; }\n", "Id=\"c\" OnLoadCompleted=\"Loaded\""));
    // The child has its data but waits for the parent.
    EXPECT_EQ(child->GetState(), ZE_CONTEXT_LOADING);
    ASSERT_EQ(parent
                  .Load(Form("function Note(t) { log = log + t; return 0; }\nvar g = Note('parent-global;');\n"
                             "function Loaded(o) { log = log + 'parent-loaded;'; }\n"
                             "function Shared(o) { log = log + 'parent-shared;'; }\n",
                             "Id=\"p\" OnLoadCompleted=\"Loaded\""))
                  .GetLastCode(),
              0);
    EXPECT_EQ(child->GetState(), ZE_CONTEXT_RUNNING);
    EXPECT_EQ(parent.GetState(), ZE_CONTEXT_RUNNING);
    EXPECT_EQ(parent.Global(u"log"), "parent-global;parent-loaded;");
    EXPECT_EQ(static_cast<TestContainer*>(child)->Global(u"log"), "child-loaded;");
    EXPECT_EQ(child->GetWindowContext(), &parent);

    // An event whose function only the parent has runs there.
    ZE_SENDMSG message;
    message.eventId = ZE_EVENT_ONCLICK;
    message.functionName = u"Shared";
    EXPECT_EQ(child->FireEvent(&message).GetLastCode(), 0);
    EXPECT_EQ(parent.Global(u"log"), "parent-global;parent-loaded;parent-shared;");

    (void)childForm.FreeObject();
    EXPECT_EQ(parent.DestroyChildContext(child), 1);
    EXPECT_EQ(parent.GetChildren().Count(), 0);
    EXPECT_EQ(parent.DestroyChildContext(nullptr), 1);
}

// A form's close, once the form agreed, ends the sub-forms inside it,
// innermost first, each once; their handlers still run in the closing
// form's script. A refused close leaves them running.
TEST_F(ContainerTest, AnAgreedCloseEndsTheSubFormsInsideInnermostFirst) {
    for (const bool agrees : {false, true}) {
        TestContainer parent;
        parent.Init(&application, Ze_WString());
        (void)parent.Load("");
        Ze_Context* child = parent.CreateChildContext(&parent, u"div", nullptr);
        ASSERT_NE(child, nullptr);
        Ze_Context* grandchild = child->CreateChildContext(child, u"inner", nullptr);
        ASSERT_NE(grandchild, nullptr);
        Ze_Form childForm;
        Ze_Form grandchildForm;
        const std::pair<Ze_Context*, Ze_Form*> hosted[] = {{child, &childForm}, {grandchild, &grandchildForm}};
        for (const auto& [context, form] : hosted) {
            (void)form->InitObject(context);
            (void)form->SetID(context == child ? u"div" : u"inner");
            context->Set_Form(form);
        }
        static_cast<TestContainer*>(grandchild)->Load(Form("", "Id=\"g\" OnUnloadCompleted=\"InnerGone\""));
        static_cast<TestContainer*>(child)->Load(Form("", "Id=\"c\" OnUnloadCompleted=\"DivGone\""));
        ASSERT_EQ(parent
                      .Load(Form(std::string("var answer = '") + (agrees ? "" : "false") +
                                     "';\nfunction Unload(o) { log = log + 'form;'; return answer; }\n"
                                     "function DivGone(o) { log = log + 'div;'; return 'false'; }\n"
                                     "function InnerGone(o) { log = log + 'inner;'; return 'false'; }\n",
                                 "Id=\"p\" OnUnloadCompleted=\"Unload\""))
                      .GetLastCode(),
                  0);
        ASSERT_EQ(grandchild->GetState(), ZE_CONTEXT_RUNNING);

        EXPECT_EQ(parent.EndScriptServcie().GetLastCode() == -1, !agrees);
        EXPECT_EQ(parent.Global(u"log"), agrees ? "form;inner;div;" : "form;");
        const int childState = agrees ? ZE_CONTEXT_CLOSING : ZE_CONTEXT_RUNNING;
        EXPECT_EQ(child->GetState(), childState);
        EXPECT_EQ(grandchild->GetState(), childState);
        // Each hears its end once: a second end tells none of them again.
        (void)parent.EndScriptServcie();
        EXPECT_EQ(parent.Global(u"log"), agrees ? "form;inner;div;" : "form;form;");

        (void)grandchildForm.FreeObject();
        (void)childForm.FreeObject();
        EXPECT_EQ(parent.DestroyChildContext(child), 1);
    }
}

TEST(ContextHolders, ListAndStackOwnTheirContexts) {
    Ze_ContextList list;
    auto first = std::make_unique<TestContainer>();
    Ze_Context* kept = first.get();
    list.Add(std::move(first));
    list.Add(std::make_unique<TestContainer>());
    TestContainer stranger;
    EXPECT_EQ(list.Delete(&stranger), 0);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Delete(kept), 1);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetItem(5), nullptr);

    Ze_ContextStack stack;
    EXPECT_EQ(stack.Pop(), nullptr);
    auto top = std::make_unique<TestContainer>();
    Ze_Context* pushed = top.get();
    EXPECT_EQ(stack.Push(std::make_unique<TestContainer>()), 0);
    EXPECT_EQ(stack.Push(std::move(top)), 1);
    EXPECT_EQ(stack.Pop().get(), pushed);
    // What is left in the list and the stack goes with them.
}

}  // namespace
