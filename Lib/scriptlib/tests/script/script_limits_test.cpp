// Scripts against the engine's limits and its reports: a syntax error is
// reported once, evaluations nested through eval, calls and callbacks stop
// at one depth limit (on any thread), declared arrays and joined texts that
// cannot be made fail with the out-of-memory error, and a run budget ends
// endless loops.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "script_engine.h"
#include "script_host.h"
#include "ze_exprobjinfo.h"

namespace {

using ze_script_host::ToU16;
using ze_script_host::TraceContext;

constexpr int kScriptFailed = static_cast<int>(0x83B03016);
constexpr int kNoMemory = static_cast<int>(0x81000112);

// Parses text into a script over a recording outside context, runs its
// globals and then main when there is one.
struct ScriptRunner {
    explicit ScriptRunner(const char16_t* text) {
        Ze_WStrList errors;
        parsed = script.Parse(Ze_WString(text), nullptr, &errors).GetLastCode() == 0 && errors.Count() == 0;
    }
    void Run() {
        script.ExecGlobal();
        if (script.GetFunc(Ze_WString(u"main")) != nullptr)
            script.ExecFunc(Ze_WString(u"main"), nullptr, ret);
    }

    TraceContext outside;
    Ze_Script script{&outside};
    Ze_Variant ret;
    bool parsed = false;
};

TEST(ScriptReports, ASyntaxErrorIsReportedOnce) {
    const char16_t* texts[] = {
        u"var b = 2; var x = 3 * -b; function main() { trace(\"x=\" + x); }",
        u"function main() { var b = 2; var x = 3 * -b; trace(\"x=\" + x); }",
        u"var r = eval(\"1 +* 2\");",
        u"function main() { var r = eval(\"1 +* 2\"); trace(r); }",
    };
    for (const char16_t* text : texts) {
        ScriptRunner run(text);
        ASSERT_TRUE(run.parsed);
        run.Run();
        EXPECT_EQ(run.outside.errors, std::vector<int>{ZE_MSG_EXPR_SYNTAX}) << ToU16(Ze_WString(text)).size();
    }
}

// Nested evaluations of every kind end in one call-depth error and leave the
// thread able to run the next script.
TEST(ScriptLimits, NestedEvaluationsStopAtOneLimit) {
    const char16_t* texts[] = {
        u"function main() { var s = \"eval(s)\"; trace(eval(s)); }",
        u"var s = \"eval(s)\"; var r = eval(s);",
        u"function f() { return eval(\"f()\"); } function main() { trace(f()); trace(\"after\"); }",
        u"function main() { var a = \"[eval(a)]\"; trace(eval(a)); }",
        u"function down(n) { down(n + 1); down(n + 1); } function main() { down(0); }",
    };
    for (const char16_t* text : texts) {
        ScriptRunner run(text);
        ASSERT_TRUE(run.parsed);
        run.Run();
        EXPECT_EQ(run.outside.errors, std::vector<int>{kScriptFailed}) << ToU16(Ze_WString(text)).size();
    }
}

TEST(ScriptLimits, TheDepthLimitHoldsOnAnotherThread) {
    std::vector<int> errors;
    std::thread worker([&errors] {
        ScriptRunner run(u"function main() { var s = \"1 + eval(s)\"; trace(eval(s)); }");
        run.Run();
        errors = run.outside.errors;
    });
    worker.join();
    EXPECT_EQ(errors, std::vector<int>{kScriptFailed});
}

// A callback of the outside context that runs a script function again.
class CallbackContext : public TraceContext {
public:
    int GetMethodType(const Ze_WString& name, Ze_ExprObjInfo& info) override {
        if (name.CompareNoCase(u"again") == 0)
            return ZE_OBJ_API;
        return TraceContext::GetMethodType(name, info);
    }
    Ze_Result GetExtFuncValue(const Ze_WString& name, const Ze_VariantList* args, Ze_Variant& ret,
                              Ze_ExprContext* caller) override {
        if (name.CompareNoCase(u"again") != 0)
            return TraceContext::GetExtFuncValue(name, args, ret, caller);
        return script->ExecFunc(Ze_WString(u"main"), nullptr, ret);
    }
    Ze_Script* script = nullptr;
};

TEST(ScriptLimits, CallbacksCountTowardTheLimit) {
    CallbackContext outside;
    Ze_Script script(&outside);
    outside.script = &script;
    ASSERT_EQ(
        script.Parse(Ze_WString(u"var n = 0; function main() { n += 1; again(); }"), nullptr, nullptr).GetLastCode(),
        0);
    script.ExecGlobal();
    Ze_Variant ret;
    script.ExecFunc(Ze_WString(u"main"), nullptr, ret);
    EXPECT_EQ(outside.errors, std::vector<int>{kScriptFailed});
    Ze_Variant n;
    script.GetVarValue(Ze_WString(u"n"), n);
    EXPECT_GT(n.ToInteger(), 1);
    EXPECT_LE(n.ToInteger(), Ze_Script::kMaxCallDepth);
}

TEST(ScriptLimits, AnArrayBeyondTheCapFailsWithoutAllocating) {
    ScriptRunner run(u"var a[2147483647]; var b[3]; function main() { var c[1048577]; trace(length(b), type(c)); }");
    ASSERT_TRUE(run.parsed);
    run.Run();
    EXPECT_EQ(run.outside.errors, std::vector<int>{kNoMemory});  // the global initialiser is not reported
    EXPECT_EQ(run.outside.log, u"3 null\n");
    Ze_Variant a;
    run.script.GetVarValue(Ze_WString(u"a"), a);
    EXPECT_EQ(a.vt, ZE_VT_EMPTY);
}

// A text so long that the string class cannot grow it further: joining it
// fails with the out-of-memory error instead of keeping the shorter text.
// The text (1 GB) is made once, outside the script, so that only the joins
// that fail (which allocate nothing) run on it.
TEST(ScriptLimits, ATextThatCannotGrowFailsTheJoin) {
    ScriptRunner run(
        u"var s; function main() {"
        u" var t = s + s; trace(type(t), length(t));"
        u" s += s; trace(length(s)); }");
    ASSERT_TRUE(run.parsed);
    run.script.ExecGlobal();
    Ze_VariableList big(1);
    big.AddVariable(u"s", Ze_Variant(Ze_WString(u'x', 1 << 29)));
    ASSERT_EQ(run.script.AddVariable(big, 1), 1);
    run.script.ExecFunc(Ze_WString(u"main"), nullptr, run.ret);
    EXPECT_EQ(run.outside.errors, (std::vector<int>{kNoMemory, kNoMemory}));
    EXPECT_EQ(run.outside.log, u"null 0\n536870912\n");
}

TEST(ScriptLimits, TheRunBudgetEndsEndlessLoops) {
    const char16_t* texts[] = {
        u"function main() { while (1) { } }",
        u"function main() { for (;1;) { x = 1; } trace('not reached'); }",
        u"function spin() { while (1) { } } function main() { spin(); spin(); trace('not reached'); }",
    };
    for (const char16_t* text : texts) {
        ScriptRunner run(text);
        ASSERT_TRUE(run.parsed);
        run.script.SetRunLimit(1000, 0);
        run.Run();
        EXPECT_EQ(run.outside.errors, std::vector<int>{kScriptFailed}) << ToU16(Ze_WString(text)).size();
        EXPECT_EQ(run.outside.log, u"");
        // A new budget lets the script run again.
        run.script.SetRunLimit(1000, 0);
        run.script.ExecFunc(Ze_WString(u"main"), nullptr, run.ret);
        EXPECT_EQ(run.outside.errors.size(), 2u);
    }
}

}  // namespace

namespace {

TEST(ScriptLimits, TheRunBudgetBoundsJoinedValues) {
    ScriptRunner run(
        u"function main() { var s = 'ab'; var a = [1, 2]; var n = 0;"
        u" while (n < 20) { s = s + s; a += a; n += 1; }"
        u" trace(length(s), length(a)); }");
    ASSERT_TRUE(run.parsed);
    run.script.SetRunLimit(0, 0, 100);
    run.Run();
    // s fails once and is empty from then on; a stays at its last length.
    EXPECT_EQ(run.outside.log, u"0 64\n");
    EXPECT_EQ(run.outside.errors.size(), 1u + (20 - 5));
}

}  // namespace
