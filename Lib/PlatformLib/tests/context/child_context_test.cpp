// Hosted child contexts: the start order of a parent and its child, events
// the child's script lacks handed to the parent, the window context, and
// the owned context list and stack.
#include <cstdlib>
#include <memory>
#include <vector>

#include "container_test_support.h"
#include "ze_context_codes.h"
#include "ze_form.h"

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

// Sub-forms nest as deep as the setting allows (16 levels unless set): a
// deeper one is neither read nor built, the refusal names its form, and
// the forms holding it start without it.
TEST_F(ContainerTest, SubFormsNestNoDeeperThanTheSetting) {
    ASSERT_EQ(unsetenv("ZE_SUBFORM_DEPTH"), 0);
    EXPECT_EQ(Ze_Context::SubFormDepthLimit(), 16);
    ASSERT_EQ(setenv("ZE_SUBFORM_DEPTH", "2", 1), 0);
    EXPECT_EQ(Ze_Context::SubFormDepthLimit(), 2);
    TestContainer parent;
    parent.Init(&application, Ze_WString());
    (void)parent.Load("");
    std::vector<Ze_Context*> levels{&parent};
    std::vector<std::unique_ptr<Ze_Form>> forms;
    for (const char16_t* id : {u"d1", u"d2", u"d3"}) {
        Ze_Context* child = levels.back()->CreateChildContext(levels.back(), id, nullptr);
        ASSERT_NE(child, nullptr);
        forms.push_back(std::make_unique<Ze_Form>());
        (void)forms.back()->InitObject(child);
        (void)forms.back()->SetID(id);
        child->Set_Form(forms.back().get());
        levels.push_back(child);
    }
    EXPECT_EQ(parent.GetSubFormDepth(), 0);
    EXPECT_EQ(levels[3]->GetSubFormDepth(), 3);

    const std::string form = Form("var g = 1;\n", "Id=\"s\"");
    const Ze_Result refused = static_cast<TestContainer*>(levels[3])->Load(form);
    EXPECT_EQ(MessageCodes(refused), std::vector<int>{ze_ErrFormBuild});
    ASSERT_EQ(refused.Count(), 1);
    EXPECT_EQ(Utf8(refused[0].args[0]), "sub-forms nest deeper than 2 levels: file://test/form.xml");
    EXPECT_EQ(levels[3]->IsFormMade(), 0);
    EXPECT_EQ(static_cast<TestContainer*>(levels[3])->Global(u"g"), "");
    // Inline contents at that depth are refused alike, naming the host.
    Ze_DOMElemList none;
    const Ze_Result inlineRefused = levels[3]->MakeForm(none);
    ASSERT_EQ(inlineRefused.Count(), 1);
    EXPECT_EQ(Utf8(inlineRefused[0].args[0]), "sub-forms nest deeper than 2 levels: d3");

    for (int level = 2; level >= 1; --level)
        EXPECT_EQ(static_cast<TestContainer*>(levels[level])->Load(form).GetLastCode(), 0) << level;
    ASSERT_EQ(
        parent.Load(Form("function Loaded(o) { log = log + 'loaded;'; }\n", "Id=\"p\" OnLoadCompleted=\"Loaded\""))
            .GetLastCode(),
        0);
    EXPECT_EQ(parent.GetState(), ZE_CONTEXT_RUNNING);
    EXPECT_EQ(parent.Global(u"log"), "loaded;");
    EXPECT_EQ(levels[2]->GetState(), ZE_CONTEXT_RUNNING);
    ASSERT_EQ(unsetenv("ZE_SUBFORM_DEPTH"), 0);

    for (auto& each : forms)
        (void)each->FreeObject();
    EXPECT_EQ(parent.DestroyChildContext(levels[1]), 1);
}

// A popup is a level below the form that opened it: a chain of popups and
// the sub-forms inside them stops at the same bound, with the same report.
TEST_F(ContainerTest, PopupsCountAsLevelsOfNesting) {
    ASSERT_EQ(setenv("ZE_SUBFORM_DEPTH", "2", 1), 0);
    TestContainer opener;
    opener.Init(&application, Ze_WString());
    (void)opener.Load("");
    TestContainer popup;
    popup.Init(&application, Ze_WString());
    popup.SetParentCtx(&opener);
    Ze_Context* inner = popup.CreateChildContext(&popup, u"d1", nullptr);
    ASSERT_NE(inner, nullptr);
    Ze_Form innerForm;
    (void)innerForm.InitObject(inner);
    (void)innerForm.SetID(u"d1");
    inner->Set_Form(&innerForm);
    TestContainer again;
    again.Init(&application, Ze_WString());
    again.SetParentCtx(inner);
    EXPECT_EQ(popup.GetSubFormDepth(), 1);
    EXPECT_EQ(inner->GetSubFormDepth(), 2);
    EXPECT_EQ(again.GetSubFormDepth(), 3);

    const std::string form = Form("var g = 1;\n", "Id=\"s\"");
    const Ze_Result refused = again.Load(form);
    ASSERT_EQ(refused.Count(), 1);
    EXPECT_EQ(Utf8(refused[0].args[0]), "sub-forms nest deeper than 2 levels: file://test/form.xml");
    EXPECT_EQ(again.IsFormMade(), 0);
    EXPECT_EQ(static_cast<TestContainer*>(inner)->Load(form).GetLastCode(), 0);
    ASSERT_EQ(unsetenv("ZE_SUBFORM_DEPTH"), 0);

    again.SetParentCtx(nullptr);
    (void)innerForm.FreeObject();
    EXPECT_EQ(popup.DestroyChildContext(inner), 1);
}

// What the user typed is written before any unload handler runs: the
// components of the form and of the sub-forms inside it commit first.
TEST_F(ContainerTest, TypedInputIsCommittedBeforeTheUnloadHandlersRun) {
    ASSERT_EQ(container
                  .Load(Form("function Unload(o) { log = log + 'unload:' + e1.DatasetLog; }\n",
                             "Id=\"p\" OnUnloadCompleted=\"Unload\"",
                             "<Fx Id=\"e1\"/><Div Id=\"d1\"><Contents><Fx Id=\"c1\"/></Contents></Div>"))
                  .GetLastCode(),
              0);
    ASSERT_EQ(container.GetState(), ZE_CONTEXT_RUNNING);
    EXPECT_EQ(container.EndScriptServcie().GetLastCode(), 0);
    EXPECT_EQ(container.Global(u"log"), "unload:commit;");
    Ze_Context* subForm = container.GetChildren().GetSafeItem(0);
    ASSERT_NE(subForm, nullptr);
    Ze_Variant subFormLog;
    EXPECT_EQ(subForm->Action(Ze_WString(u"c1"), Ze_WString(u"DatasetLog"), 1, nullptr, &subFormLog, 0).GetLastCode(),
              0);
    EXPECT_EQ(Utf8(subFormLog.ToString()), "commit;");
    // The sub-form host gives its child back while the container is whole.
    (void)container.FreeContainer();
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
