// Building forms from documents: the start order and states, control ids,
// replies that are not forms, components that cannot be made, scripts that
// do not parse, where reports go when the form's OnError cannot take them,
// reports made before the form runs, and the close that the form may
// refuse.
#include "container_test_support.h"
#include "ze_adapter_codes.h"
#include "ze_component_codes.h"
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
        // Broken markup says where, beside the two messages.
        {"<Window><Form", {ze_ErrFormEmpty, ze_ErrFormUnreadable, ze_ErrWithCause}},
    };
    for (const Case& c : cases) {
        TestContainer fresh;
        fresh.Init(&application, Ze_WString());
        const Ze_Result result = fresh.Load(c.body);
        EXPECT_EQ(MessageCodes(result), c.codes) << c.body;
        ASSERT_EQ(fresh.errorCodes.size(), 1u) << c.body;
        EXPECT_EQ(fresh.errorCodes[0], c.codes) << c.body;
    }
    TestContainer broken;
    broken.Init(&application, Ze_WString());
    const Ze_Result where = broken.Load("<Window>\n  <Form a=\"1>\n");
    ASSERT_EQ(where.Count(), 3);
    EXPECT_EQ(std::u16string(where[2].args.GetItemNN(0)),
              u"XML syntax error at line 2, column 3: a tag is never closed (a missing \">\" or quote)");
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

bool HasCode(const std::vector<int>& codes, int code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// A further container of the application that loads the test component
// library on demand as the fixture's does.
void Prepare(TestContainer& fresh, Ze_PlatformGlobal& application) {
    fresh.Init(&application, Ze_WString());
    Ze_NamedStrList env = Attributes({{u"Version", u"1000"}});
    (void)fresh.InitContainer(Ze_WString(ZE_COMPONENT_FIXTURE_DIR), &env);
}

// What the debugger output receives while it lives (the output is on).
class DebugOutput {
public:
    DebugOutput() {
        ::setenv("ZE_DEBUG", "1", 1);
        ::testing::internal::CaptureStderr();
    }
    ~DebugOutput() {
        if (!m_taken)
            (void)Text();
    }
    DebugOutput(const DebugOutput&) = delete;
    DebugOutput& operator=(const DebugOutput&) = delete;
    std::string Text() {
        m_taken = true;
        std::string text = ::testing::internal::GetCapturedStderr();
        ::unsetenv("ZE_DEBUG");
        return text;
    }

private:
    bool m_taken = false;
};

std::string QuietReport(const char* source, int code) {
    return std::string("error report of ") + source + " not shown, code " + std::to_string(code) + ":\n";
}

// A form that cannot be built is not started; its report reaches the
// error box, since the form's OnError cannot run before the form does. A
// reply that is no form reaches it too when a form ran before it.
TEST_F(ContainerTest, FormsThatFailToBuildAreNotStartedAndReachTheErrorBox) {
    TestContainer fresh;
    Prepare(fresh, application);
    const Ze_Result result = fresh.Load(Form(kLogScript, kFormEvents, "<Fx Id=\"a\"/><Nope Id=\"x\"/>"));
    EXPECT_LT(result.GetLastCode(), 0);
    EXPECT_TRUE(HasCode(MessageCodes(result), ze_ErrTagNotRegistered))
        << ::testing::PrintToString(MessageCodes(result));
    EXPECT_NE(fresh.GetState(), ZE_CONTEXT_RUNNING);
    EXPECT_EQ(fresh.Global(u"log"), "");
    ASSERT_EQ(fresh.errorCodes.size(), 1u);
    EXPECT_TRUE(HasCode(fresh.errorCodes[0], ze_ErrTagNotRegistered));
    EXPECT_EQ(fresh.errorBoxes[0].substr(0, 10), "Aldervane:");

    TestContainer reloaded;
    Prepare(reloaded, application);
    ASSERT_EQ(reloaded.Load(Form(kLogScript, "Id=\"f\"")).GetLastCode(), 0);
    ASSERT_EQ(reloaded.GetState(), ZE_CONTEXT_RUNNING);
    EXPECT_LT(reloaded.Load("<Window><Form").GetLastCode(), 0);
    ASSERT_EQ(reloaded.errorCodes.size(), 1u);
    EXPECT_TRUE(HasCode(reloaded.errorCodes[0], ze_ErrFormUnreadable));
}

// A script that does not parse keeps the functions read before the error;
// the form starts, and the report (the syntax error, with the failed
// Script element in its text) reaches the form's OnError with the source
// "Aldervane". Without an OnError function it goes to the debugger output
// and no box is shown.
TEST_F(ContainerTest, ScriptsThatDoNotParseStartTheFormAndReachItsOnError) {
    std::string nested;
    for (int i = 0; i < 300; ++i)
        nested += "if (1) {\n";
    nested += std::string(300, '}') + "\n";
    const std::string kept =
        "var caught = '';\nvar caughtText = '';\n" + kLogScript +
        "function Caught(o, code, text, source) { caught = code + ' ' + source; caughtText = text; }\n";
    const struct {
        const char* name;
        std::string broken;
    } scripts[] = {
        {"syntax error", "function f( { \n"},
        {"nested too deep", "function g() {\n" + nested + "}\n"},
    };
    const std::string events =
        "Id=\"main\" OnInit=\"Init\" OnLoadCompleted=\"Loaded\" OnActivate=\"Active\" OnUnloadCompleted=\"Unload\"";
    for (const auto& script : scripts) {
        SCOPED_TRACE(script.name);
        for (const bool handled : {true, false}) {
            SCOPED_TRACE(handled ? "with OnError" : "without OnError");
            TestContainer fresh;
            Prepare(fresh, application);
            DebugOutput debug;
            const Ze_Result result = fresh.Load(
                Form(kept + script.broken, events + (handled ? " OnError=\"Caught\"" : ""), "<Fx Id=\"a\"/>"));
            const std::string written = debug.Text();
            EXPECT_EQ(result.GetFirstError(), ze_ErrScriptSyntax);
            EXPECT_TRUE(HasCode(MessageCodes(result), ze_ErrScriptElement));
            EXPECT_EQ(fresh.GetState(), ZE_CONTEXT_RUNNING);
            EXPECT_EQ(fresh.IsFormMade(), 1);
            EXPECT_EQ(fresh.GetComponents().Count(), 1);
            EXPECT_EQ(fresh.Global(u"log"), "init;loaded;active;");
            EXPECT_TRUE(fresh.errorBoxes.empty()) << ::testing::PrintToString(fresh.errorBoxes);
            if (handled) {
                EXPECT_EQ(fresh.Global(u"caught"), std::to_string(ze_ErrScriptSyntax) + " Aldervane");
                EXPECT_NE(fresh.Global(u"caughtText").find(std::to_string(ze_ErrScriptElement)), std::string::npos)
                    << fresh.Global(u"caughtText");
                EXPECT_EQ(written.find("error report of"), std::string::npos) << written;
            } else {
                EXPECT_EQ(fresh.Global(u"caught"), "");
                EXPECT_NE(written.find(QuietReport("Aldervane", ze_ErrScriptSyntax)), std::string::npos) << written;
                EXPECT_NE(written.find(std::to_string(ze_ErrScriptElement)), std::string::npos) << written;
            }
        }
    }
}

// A component bound to a missing dataset fails the form as the last
// component whether its library was loaded before or loaded for it.
TEST_F(ContainerTest, AFailedBindingFailsTheFormHoweverTheLibraryCameToBeLoaded) {
    const std::string bound = "<Fx Id=\"b\"><Binds><Bind Dataset=\"nope\" Columnid=\"c\" Prop=\"Text\"/></Binds></Fx>";
    for (const bool onDemand : {true, false}) {
        SCOPED_TRACE(onDemand ? "loaded on demand" : "loaded before");
        if (onDemand)
            GetPlatformGlobalMng()->FreeAllComponentDll();
        ASSERT_EQ(GetPlatformGlobalMng()->FindLibItem(u"FxComponent") >= 0, !onDemand);
        TestContainer fresh;
        Prepare(fresh, application);
        const Ze_Result result = fresh.Load(Form(kLogScript, kFormEvents, bound));
        EXPECT_LT(result.GetLastCode(), 0) << ::testing::PrintToString(MessageCodes(result));
        EXPECT_TRUE(HasCode(MessageCodes(result), ze_ErrNoDataset));
        EXPECT_EQ(fresh.GetComponents().Count(), 1);
        EXPECT_NE(fresh.GetState(), ZE_CONTEXT_RUNNING);
        // A component after it that is built starts the form, the
        // binding's messages kept.
        TestContainer later;
        Prepare(later, application);
        const Ze_Result started = later.Load(Form(kLogScript, kFormEvents, bound + "<Fx Id=\"c\"/>"));
        EXPECT_EQ(started.GetLastCode(), 0);
        EXPECT_TRUE(HasCode(MessageCodes(started), ze_ErrNoDataset));
        EXPECT_EQ(later.GetState(), ZE_CONTEXT_RUNNING);
    }
}

// Reports go to the form's OnError only while it runs and has the
// function. The others of a started form (no OnError function, or fired
// while the form starts) show nothing and go to the debugger output.
TEST_F(ContainerTest, ReportsTheFormCannotTakeGoToTheDebuggerOutput) {
    const std::string onError = "error " + std::to_string(ze_ErrEventFunction) + ";";
    struct Case {
        const char* name;
        std::string events;
        std::string log;
        bool written;
    };
    const std::vector<Case> cases = {
        {"OnError names a function", "OnError=\"Err\"", "init;" + onError, false},
        {"no OnError", "", "init;", true},
        {"OnError names no function", "OnError=\"Gone\"", "init;", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestContainer fresh;
        Prepare(fresh, application);
        ASSERT_EQ(
            fresh.Load(Form(kLogScript, "Id=\"f\" OnInit=\"Init\" " + c.events, "<Fx Id=\"a\" OnClick=\"NoSuch\"/>"))
                .GetLastCode(),
            0);
        DebugOutput debug;
        (void)fresh.FindComponent(u"a")->GetComponent()->FireEvent(ZE_EVENT_ONCLICK, nullptr, nullptr);
        const std::string written = debug.Text();
        EXPECT_EQ(fresh.Global(u"log"), c.log);
        EXPECT_TRUE(fresh.errorBoxes.empty()) << ::testing::PrintToString(fresh.errorBoxes);
        EXPECT_EQ(written.find(QuietReport("a", ze_ErrEventFunction)) != std::string::npos, c.written) << written;
    }

    // OnInit names a function the script lacks: the report comes while the
    // form starts, is kept, and the OnError function hears it once the form
    // runs; nothing is shown.
    TestContainer starting;
    Prepare(starting, application);
    DebugOutput debug;
    ASSERT_EQ(starting
                  .Load(Form(kLogScript, "Id=\"main\" OnInit=\"NoInit\" OnLoadCompleted=\"Loaded\" OnError=\"Err\"",
                             "<Fx Id=\"a\"/>"))
                  .GetLastCode(),
              0);
    const std::string written = debug.Text();
    EXPECT_EQ(starting.GetState(), ZE_CONTEXT_RUNNING);
    EXPECT_EQ(starting.Global(u"log"), "loaded;error " + std::to_string(ze_ErrEventFunction) + ";");
    EXPECT_TRUE(starting.errorBoxes.empty()) << ::testing::PrintToString(starting.errorBoxes);
    EXPECT_EQ(written.find(QuietReport("main", ze_ErrEventFunction)), std::string::npos) << written;
}

// A report made before the form runs waits for it: the form that starts
// hears it in OnError after OnActivate; a build that fails shows it in the
// error box before its own report; a context cleared first writes it to
// the debugger output. While the form runs it is delivered at once.
TEST_F(ContainerTest, ReportsMadeBeforeTheFormRunsWaitForItsStart) {
    const std::string kept = std::to_string(ze_ErrImageNotFound);
    struct Case {
        const char* name;
        std::string children;  // empty: the context is cleared instead
        std::string log;
        std::vector<std::string> boxes;
        bool written;
    };
    const std::vector<Case> cases = {
        {"the form starts", "<Fx Id=\"a\"/>", "init;loaded;active;error " + kept + ";", {}, false},
        {"the build fails", "<Fx Id=\"a\"/><Nope Id=\"x\"/>", "", {"early:" + kept + ":1", "Aldervane:"}, false},
        {"the context is cleared", "", "", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestContainer fresh;
        Prepare(fresh, application);
        DebugOutput debug;
        Ze_Result early;
        early.AddMsg(ze_ErrImageNotFound, u"pic");
        fresh.FireOnErrorWhenRunning(u"early", early);
        EXPECT_TRUE(fresh.errorBoxes.empty());
        if (c.children.empty())
            fresh.Clear();
        else
            (void)fresh.Load(Form(kLogScript, kFormEvents, c.children));
        const std::string written = debug.Text();
        EXPECT_EQ(fresh.Global(u"log"), c.log);
        ASSERT_EQ(fresh.errorBoxes.size(), c.boxes.size()) << ::testing::PrintToString(fresh.errorBoxes);
        for (std::size_t i = 0; i < c.boxes.size(); ++i)
            EXPECT_EQ(fresh.errorBoxes[i].substr(0, c.boxes[i].size()), c.boxes[i]);
        EXPECT_EQ(written.find(QuietReport("early", ze_ErrImageNotFound)) != std::string::npos, c.written) << written;
    }

    // While the form runs the report is delivered at once.
    ASSERT_EQ(container.Load(Form(kLogScript, kFormEvents, "<Fx Id=\"a\"/>")).GetLastCode(), 0);
    Ze_Result running;
    running.AddMsg(ze_ErrImageNotFound, u"pic");
    container.FireOnErrorWhenRunning(u"late", running);
    EXPECT_EQ(container.Global(u"log"), "init;loaded;active;error " + kept + ";");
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
