// Posts that wait for running script: a host rewritten by its own
// sub-form's script swaps only after that script has returned, even when
// the script shows a message box whose loop dispatches messages. Every way
// into a context's script counts, and only script of the context a post
// waits for (or of the contexts inside it) holds the post.
#include <functional>

#include "container_test_support.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/window.h"

namespace {

constexpr osl::UINT kSwapMessage = 0x0400 + 77;

// Its Alert stands for a message box: while it shows, the probe looks at
// the running script of the context watched and asks for the swap there,
// as a rewritten host does.
class AlertProbe : public TestContainer {
public:
    void Alert(const Ze_WString&) override {
        Ze_Context& context = watched != nullptr ? *watched : *this;
        runningDuringAlert = context.IsRunningEvent();
        context.PostWhenIdle(window, kSwapMessage);
        context.PostWhenIdle(window, kSwapMessage);
        postedDuringAlert = TakeSwaps();
    }
    int TakeSwaps() {
        int count = 0;
        osl::MSG message{};
        while (osl::PeekMessage(&message, window, kSwapMessage, kSwapMessage, osl::PM_REMOVE) != 0)
            ++count;
        return count;
    }

    osl::HWND window = nullptr;
    Ze_Context* watched = nullptr;
    bool runningDuringAlert = false;
    int postedDuringAlert = -1;
};

class IdlePostTest : public ContainerTest {
protected:
    void SetUp() override {
        ContainerTest::SetUp();
        osl::WNDCLASS existing{};
        if (!osl::GetClassInfo(nullptr, u"IdleProbeWindow", &existing)) {
            osl::WNDCLASS wc{};
            wc.lpfnWndProc = &osl::DefWindowProc;
            wc.lpszClassName = u"IdleProbeWindow";
            osl::RegisterClass(&wc);
        }
        probe.window = osl::CreateWindowEx(0, u"IdleProbeWindow", u"", osl::WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                           nullptr, nullptr);
        probe.Init(&application, Ze_WString());
    }
    void TearDown() override { osl::DestroyWindow(probe.window); }

    static void Fire(Ze_Context& context, const char16_t* function) {
        ZE_SENDMSG message;
        message.eventId = ZE_EVENT_ONCLICK;
        message.functionName = function;
        (void)context.FireEvent(&message);
    }

    AlertProbe probe;
};

// Each way into the script: the form's start code, an event, a transaction
// callback. The script shows a box and then writes log.
struct ScriptEntryCase {
    const char* name;
    const char* script;
    std::function<void(AlertProbe&)> enter;
};

TEST_F(IdlePostTest, APostAskedForWhileScriptRunsWaitsUntilTheScriptHasReturned) {
    const ScriptEntryCase cases[] = {
        {"start code",
         "function Mark() { log = 'returned'; return 1; }\nvar shown = Alert('shown');\nvar marked = Mark();\n",
         [](AlertProbe&) {
         }},
        {"event", "function Rewrite(o) { Alert('shown'); log = 'returned'; }\n",
         [](AlertProbe& probe) {
             Fire(probe, u"Rewrite");
         }},
        {"transaction callback", "function Done(svc, code, msg) { Alert('shown'); log = 'returned'; }\n",
         [](AlertProbe& probe) {
             (void)probe.Call_CallBack(u"Done", u"svc1", 0, u"");
         }},
    };
    for (const ScriptEntryCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        AlertProbe form;
        form.window = probe.window;
        form.Init(&application, Ze_WString());
        const Ze_Result loaded = form.Load(Form(entry.script, "Id=\"f\""));
        ASSERT_EQ(loaded.GetLastCode(), 0) << ::testing::PrintToString(MessageCodes(loaded));
        entry.enter(form);

        EXPECT_TRUE(form.runningDuringAlert);
        EXPECT_EQ(form.postedDuringAlert, 0);  // nothing reaches the box's loop
        EXPECT_EQ(form.Global(u"log"), "returned");
        EXPECT_FALSE(form.IsRunningEvent());
        EXPECT_EQ(form.TakeSwaps(), 1);  // one post for both requests, once idle
    }
}

TEST_F(IdlePostTest, APostAskedForWhenNoScriptRunsGoesAtOnce) {
    probe.PostWhenIdle(probe.window, kSwapMessage);
    EXPECT_EQ(probe.TakeSwaps(), 1);
}

// A sub-form's context: script of the enclosing form does not hold its
// posts; an event of the sub-form does, also when the function it names
// lives in the enclosing form's script.
TEST_F(IdlePostTest, APostOfASubFormWaitsOnlyForScriptOfTheSubForm) {
    ASSERT_EQ(probe.Load(Form("function Go(o) { Alert('shown'); log = 'returned'; }\n", "Id=\"f\"")).GetLastCode(), 0);
    Ze_Context* subForm = probe.CreateChildContext(&probe, u"d", nullptr);
    ASSERT_NE(subForm, nullptr);
    subForm->SetState(ZE_CONTEXT_RUNNING);
    probe.watched = subForm;

    Fire(probe, u"Go");
    EXPECT_FALSE(probe.runningDuringAlert);
    EXPECT_EQ(probe.postedDuringAlert, 2);  // each request goes to the box's loop at once

    Fire(*subForm, u"Go");
    EXPECT_TRUE(probe.runningDuringAlert);
    EXPECT_EQ(probe.postedDuringAlert, 0);
    EXPECT_FALSE(subForm->IsRunningEvent());
    EXPECT_EQ(probe.TakeSwaps(), 1);
}

}  // namespace