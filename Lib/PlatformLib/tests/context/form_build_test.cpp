// Building forms from documents: the start order and states, control ids,
// replies that are not forms, components that cannot be made, and the
// close that the form may refuse.
#include "container_test_support.h"
#include "ze_context_codes.h"

namespace {

const std::string kLogScript =
    "function Init(o) { log = log + 'init;'; }\n"
    "function Loaded(o) { log = log + 'loaded;'; }\n"
    "function Active(o) { log = log + 'active;'; }\n"
    "function Unload(o) { return answer; }\n"
    "function Err(o, code, text, source) { log = log + 'error ' + code + ';'; missing(); }\n";
const std::string kFormEvents =
    "Id=\"main\" OnInit=\"Init\" OnLoadCompleted=\"Loaded\" OnActivate=\"Active\" OnUnloadCompleted=\"Unload\" "
    "OnError=\"Err\"";

TEST_F(ContainerTest, FormWithScriptStartsInsideMakeForm) {
    ASSERT_TRUE(FixturePlugin::Get().Loaded());
    const Ze_Result result =
        container.Load(Form(kLogScript, kFormEvents, "<Fx Id=\"a\"/><Button Id=\"b\" Default=\"true\"/>"));
    EXPECT_EQ(result.GetLastCode(), 0) << ::testing::PrintToString(MessageCodes(result));
    EXPECT_EQ(container.GetState(), ZE_CONTEXT_RUNNING);
    EXPECT_EQ(container.Global(u"log"), "init;loaded;active;");
    EXPECT_EQ(container.states, (std::vector<int>{1, 3}));
    ASSERT_NE(container.GetForm(), nullptr);
    EXPECT_EQ(Utf8(container.GetForm()->GetID()), "main");
    ASSERT_EQ(container.GetComponents().Count(), 2);
    EXPECT_EQ(container.GetComponents().GetItem(0)->GetControlId(), 10);
    EXPECT_EQ(container.GetComponents().GetItem(1)->GetControlId(), 11);
    EXPECT_NE(container.FindComponent(u"B"), nullptr);
}

TEST_F(ContainerTest, RepliesThatAreNoFormsAreReported) {
    struct Case {
        std::string body;
        std::vector<int> codes;
    };
    const std::vector<Case> cases = {
        {"<?xml version=\"1.0\"?><Other/>", {ze_ErrNoWindowElement, ze_ErrFormUnreadable}},
        {"", {ze_ErrFormEmpty, ze_ErrFormUnreadable}},
        {"<Window><Form", {ze_ErrFormEmpty, ze_ErrFormUnreadable}},
    };
    for (const Case& c : cases) {
        TestContainer fresh;
        fresh.Init(&application, Ze_WString());
        const Ze_Result result = fresh.Load(c.body);
        EXPECT_EQ(MessageCodes(result), c.codes) << c.body;
        ASSERT_EQ(fresh.errorCodes.size(), 1u) << c.body;
        EXPECT_EQ(fresh.errorCodes[0], c.codes) << c.body;
    }
    TestContainer fresh;
    const Ze_Result gone = fresh.Go(nullptr, Ze_WString(), 0);
    EXPECT_EQ(MessageCodes(gone), (std::vector<int>{ze_ErrUrlNull, ze_ErrGoFailed}));
}

TEST_F(ContainerTest, UnregisteredTagAndRepeatedIdLeaveTheOthersBuilt) {
    const Ze_Result result = container.Load(
        Form(kLogScript, "Id=\"f\"", "<Fx Id=\"one\"/><Nope Id=\"x\"/><Fx Id=\"ONE\"/><Fx Id=\"two\"/>"));
    const std::vector<int> codes = MessageCodes(result);
    EXPECT_EQ(result.GetLastCode(), 0);
    EXPECT_NE(std::find(codes.begin(), codes.end(), ze_ErrTagNotRegistered), codes.end());
    EXPECT_NE(std::find(codes.begin(), codes.end(), ze_ErrFormBuild), codes.end());
    EXPECT_NE(std::find(codes.begin(), codes.end(), ze_ErrComponentIdUsed), codes.end());
    ASSERT_EQ(container.GetComponents().Count(), 2);
    EXPECT_EQ(Utf8(container.GetComponents().GetItem(1)->GetID()), "two");
    EXPECT_EQ(container.GetState(), ZE_CONTEXT_RUNNING);
}

TEST_F(ContainerTest, UnloadAnswerDecidesTheClose) {
    const std::vector<std::pair<std::string, bool>> answers = {{"'false'", false}, {"''", true},     {"'TRUE'", true},
                                                               {"'1'", true},      {"'tRuE'", true}, {"'no'", false}};
    for (const auto& [answer, closes] : answers) {
        TestContainer fresh;
        fresh.Init(&application, Ze_WString());
        ASSERT_EQ(fresh.Load(Form("var answer = " + answer + ";\n" + kLogScript, kFormEvents)).GetLastCode(), 0);
        ASSERT_EQ(fresh.GetState(), ZE_CONTEXT_RUNNING);
        const Ze_Result result = fresh.EndScriptServcie();
        EXPECT_EQ(result.GetLastCode() == -1, !closes) << answer;
        EXPECT_EQ(fresh.GetState(), closes ? ZE_CONTEXT_CLOSING : ZE_CONTEXT_RUNNING) << answer;
    }
}

TEST_F(ContainerTest, ScriptSyntaxErrorIsReportedWithTheLineText) {
    const Ze_Result result = container.Load(Form("function f( { \n", "Id=\"f\""));
    const std::vector<int> codes = MessageCodes(result);
    ASSERT_NE(std::find(codes.begin(), codes.end(), ze_ErrScriptSyntax), codes.end());
    for (int i = 0; i < result.Count(); ++i) {
        if (result[i].code == ze_ErrScriptSyntax) {
            EXPECT_FALSE(result[i].args.GetItemNN(0).IsEmpty());
        }
    }
}

TEST_F(ContainerTest, MissingHandlerIsReportedOnceAndErrorsInOnErrorAreDropped) {
    ASSERT_EQ(container.Load(Form(kLogScript, kFormEvents, "<Fx Id=\"a\" OnClick=\"NoSuch\"/>")).GetLastCode(), 0);
    Ze_Component* a = container.FindComponent(u"a")->GetComponent();
    const Ze_Result fired = a->FireEvent(ZE_EVENT_ONCLICK, nullptr, nullptr);
    EXPECT_EQ(fired.GetLastCode(), 0);
    // Err ran once with the code; its own missing() call was not reported.
    EXPECT_EQ(container.Global(u"log"), "init;loaded;active;error " + std::to_string(ze_ErrEventFunction) + ";");
    EXPECT_TRUE(container.errorBoxes.empty());
}

TEST_F(ContainerTest, EarlyStatesRunOnlyEventZero) {
    ASSERT_EQ(container
                  .Load(Form(kLogScript + "function Click(o) { log = log + 'click;'; }", "Id=\"f\"",
                             "<Fx Id=\"a\" OnClick=\"Click\"/>"))
                  .GetLastCode(),
              0);
    Ze_Component* a = container.FindComponent(u"a")->GetComponent();
    for (int state : {ZE_CONTEXT_CLEARED, ZE_CONTEXT_INITIALISING, ZE_CONTEXT_LOADING, ZE_CONTEXT_CLOSING}) {
        container.SetState(state);
        (void)a->FireEvent(ZE_EVENT_ONCLICK, nullptr, nullptr);
    }
    EXPECT_EQ(container.Global(u"log"), "");
    container.SetState(ZE_CONTEXT_RUNNING);
    (void)a->FireEvent(ZE_EVENT_ONCLICK, nullptr, nullptr);
    EXPECT_EQ(container.Global(u"log"), "click;");
}

TEST_F(ContainerTest, DestroyingAnUnknownIdKeepsTheOthers) {
    ASSERT_EQ(container.Load(Form(kLogScript, "Id=\"f\"", "<Button Id=\"ok\"/>")).GetLastCode(), 0);
    EXPECT_EQ(MessageCodes(container.DestroyComponent(u"no")),
              (std::vector<int>{static_cast<int>(0x83b01010), static_cast<int>(0x83b01022)}));
    EXPECT_EQ(container.GetComponents().Count(), 1);
    EXPECT_EQ(container.DestroyComponent(u"OK").GetLastCode(), 0);
    EXPECT_EQ(container.GetComponents().Count(), 0);
    EXPECT_EQ(container.FireDefaultButton(nullptr).GetLastCode(), -1);
}

}  // namespace
