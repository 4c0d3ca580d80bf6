// Running scripts: globals, functions, control flow, scopes and run-time
// errors.
#include "script_engine.h"

#include <gtest/gtest.h>

#include "script/script_util.h"
#include "script_host.h"

using ze_script_host::ToU16;
using ze_script_host::TraceContext;

namespace {

// Runs small scripts through the engine and checks their return values, globals, trace output and
// reported errors. Load parses a text and runs its globals, Call then runs one function by name,
// and Global reads a variable back. The script and its outside context last for the whole test, so
// globals and recorded errors carry over from one Call to the next. A run-time error lands in
// outside.errors while ExecFunc still gives 0, so Call can expect 0 even when statements fail.
class ScriptRun : public ::testing::Test {
protected:
    // A failing ASSERT returns from Load alone, not from the calling test, which then goes on with
    // globals that never ran.
    void Load(const char16_t* text) {
        Ze_WStrList errors;
        ASSERT_EQ(script.Parse(Ze_WString(text), nullptr, &errors).GetLastCode(), 0);
        ASSERT_EQ(errors.Count(), 0) << ToU16(ze_script::GetSyntexError(&errors)).size();
        script.ExecGlobal();
    }
    Ze_Variant Call(const char16_t* name, std::initializer_list<Ze_Variant> args = {}) {
        Ze_VariantList list;
        for (const Ze_Variant& a : args)
            list.Add(a);
        Ze_Variant ret;
        EXPECT_EQ(script.ExecFunc(Ze_WString(name), &list, ret).GetLastCode(), 0);
        return ret;
    }
    Ze_Variant Global(const char16_t* name) {
        Ze_Variant v;
        script.GetVarValue(Ze_WString(name), v);
        return v;
    }

    // Declared before script, which takes its address: members are destroyed in reverse order, so
    // the context outlives the script.
    TraceContext outside;
    Ze_Script script{&outside};
};

TEST_F(ScriptRun, LoopsLeaveTheirCounters) {
    Load(
        u"var n = 0;\n"
        u"function f() { for (var i = 0; i < 3; i += 1) { } return i; }\n"
        u"function g() { for (;;) { n = 1; } return n; }\n"
        u"function h() { var a = 2, b = 0; while (a) { a -= 1; var c = 0; while (1) { c += 1; if (c == 3) break; } b += c; } return b; }\n");
    EXPECT_EQ(Call(u"f").ToInteger(), 3);
    // An empty condition counts as false here, so the body of for (;;) never runs and n keeps 0.
    EXPECT_EQ(Call(u"g").ToInteger(), 0);
    // Both outer passes restart c at 0 and break leaves just the inner loop, so b becomes 3, then
    // 6.
    EXPECT_EQ(Call(u"h").ToInteger(), 6);
}

TEST_F(ScriptRun, SwitchFallsThroughUntilBreak) {
    Load(
        u"function s(v) { var r = ''; switch (v) {\n"
        u"  case 1: r = r + 'a';\n"
        u"  case 2: r = r + 'b'; break;\n"
        u"  default: r = r + 'd';\n"
        u"  case 3: r = r + 'c';\n"
        u"} return r; }");
    // Labels are tried in text order and default is taken when reached, so 3 enters at default
    // before its own case is seen and gives dc, as 9 does.
    struct Case {
        int value;
        const char16_t* result;
    } cases[] = {{1, u"ab"}, {2, u"b"}, {3, u"dc"}, {9, u"dc"}};
    for (const Case& c : cases)
        EXPECT_EQ(ToU16(Call(u"s", {Ze_Variant(c.value)}).ToString()), std::u16string(c.result)) << c.value;
}

TEST_F(ScriptRun, IfChainsContinueAndReturn) {
    Load(
        u"function k(x) { if (x < 0) return 'neg'; else if (x == 0) return 'zero'; else { return 'pos'; } }\n"
        u"function odd() { var s = 0; for (var i = 0; i < 6; i += 1) { if (i % 2 == 0) continue; s += i; } return s; }\n"
        u"function bare() { return; }");
    EXPECT_EQ(ToU16(Call(u"k", {Ze_Variant(-2)}).ToString()), u"neg");
    EXPECT_EQ(ToU16(Call(u"k", {Ze_Variant(0)}).ToString()), u"zero");
    EXPECT_EQ(ToU16(Call(u"k", {Ze_Variant(5)}).ToString()), u"pos");
    // This is 1 + 3 + 5. After continue the step still has to run, or i would stay at 0 and the
    // loop would not end.
    EXPECT_EQ(Call(u"odd").ToInteger(), 9);
    EXPECT_EQ(Call(u"bare").vt, 0);
}

TEST_F(ScriptRun, ArraysAndArguments) {
    Load(
        u"var a[3]; var z[0];\n"
        u"function n(p, q) { return q; }");
    const Ze_Variant a = Global(u"a");
    ASSERT_NE(a.GetConstArray(), nullptr);
    EXPECT_EQ(a.GetConstArray()->Count(), 3);
    EXPECT_EQ(Global(u"z").vt, 0);
    // A parameter without an argument is empty, and the surplus third argument below is ignored.
    EXPECT_EQ(Call(u"n", {Ze_Variant(1)}).vt, 0);
    EXPECT_EQ(Call(u"n", {Ze_Variant(1), Ze_Variant(2), Ze_Variant(3)}).ToInteger(), 2);
}

TEST_F(ScriptRun, RecursionKeepsEachCallsLocals) {
    Load(
        u"function f(n) { if (n > 0) { f(n - 1); } return n; }\n"
        u"function fact(n) { if (n <= 1) return 1; var m = n; return m * fact(n - 1); }\n"
        u"function fib(n) { if (n < 2) { var r = n; return r; } var a = fib(n - 1); var b = fib(n - 2); return a + b; }");
    EXPECT_EQ(Call(u"f", {Ze_Variant(3)}).ToInteger(), 3);
    EXPECT_EQ(Call(u"fact", {Ze_Variant(5)}).ToInteger(), 120);
    EXPECT_EQ(Call(u"fib", {Ze_Variant(10)}).ToInteger(), 55);
}

TEST_F(ScriptRun, TheRightOperandIsReadBeforeTheLeftOneRuns) {
    Load(
        u"var x = 1;\n"
        u"function bump() { x = 10; return 0; }\n"
        u"function rightFirst() { x = 1; return bump() + x; }\n"
        u"function leftAfter() { x = 1; return x + bump(); }");
    // The right operand x is read as 1 before bump sets it to 10, giving 0 + 1. In leftAfter bump
    // is the right operand, so it runs first and x is read as 10.
    EXPECT_EQ(Call(u"rightFirst").ToInteger(), 1);
    EXPECT_EQ(Call(u"leftAfter").ToInteger(), 10);
}

TEST_F(ScriptRun, ParametersAreFoundAfterLocalsSortedBeforeThem) {
    // The first call adds a and r around b; later calls still bind b.
    Load(u"function f(b) { var r = b * 10; var a = 1; return r + a; }");
    EXPECT_EQ(Call(u"f", {Ze_Variant(1)}).ToInteger(), 11);
    EXPECT_EQ(Call(u"f", {Ze_Variant(2)}).ToInteger(), 21);
    EXPECT_EQ(Call(u"f", {Ze_Variant(3)}).ToInteger(), 31);
}

TEST_F(ScriptRun, RunawayRecursionFailsCleanly) {
    Load(
        u"var calls = 0;\n"
        u"function down() { calls += 1; down(); down(); }");
    Call(u"down");
    // Reaching the limit ends the whole chain. If an unwinding frame went on to its second down(),
    // calls would pass the limit.
    EXPECT_EQ(Global(u"calls").ToInteger(), Ze_Script::kMaxCallDepth);
    ASSERT_EQ(outside.errors.size(), 1u);
    // The next call starts afresh.
    Call(u"down");
    EXPECT_EQ(Global(u"calls").ToInteger(), 2 * Ze_Script::kMaxCallDepth);
}

TEST_F(ScriptRun, EveryFailingStatementIsReported) {
    Load(
        u"function e() { x = nosuch + 1; y = 1; z = nosuch2 + 1; w = 2; }\n"
        u"function ok() { v = 1; }");
    Call(u"e");
    // A failed statement does not end the function: z is still tried after x has failed, which
    // gives the second error.
    EXPECT_EQ(outside.errors.size(), 2u);
    outside.errors.clear();
    Call(u"ok");
    EXPECT_TRUE(outside.errors.empty());
}

TEST_F(ScriptRun, AssignmentToUnknownNameStaysInItsScope) {
    Load(u"function s() { if (1) { fresh = 5; trace(fresh); } return fresh; }");
    Call(u"s");
    EXPECT_EQ(outside.log, u"5\n");
    EXPECT_EQ(outside.errors.size(), 1u);  // reading fresh outside the branch
}

TEST_F(ScriptRun, GlobalsRunOnceAndAgainAfterClear) {
    Load(u"var g = 1; function inc() { g += 1; }");
    Call(u"inc");
    // Globals that have run are not run again before a Clear, otherwise g would fall from 2 back
    // to 1.
    script.ExecGlobal();
    EXPECT_EQ(Global(u"g").ToInteger(), 2);
    script.Clear();
    ASSERT_EQ(script.Parse(Ze_WString(u"var g = 7;"), nullptr, nullptr).GetLastCode(), 0);
    script.ExecGlobal();
    EXPECT_EQ(Global(u"g").ToInteger(), 7);
    Ze_Variant ret;
    EXPECT_EQ(script.ExecFunc(Ze_WString(u"inc"), nullptr, ret).GetLastCode(), -1);
}

TEST(ScriptGlobals, ParentScriptRunsFirst) {
    TraceContext top;
    Ze_Script parentScript(&top);
    ASSERT_EQ(parentScript.Parse(Ze_WString(u"var a = trace('A');"), nullptr, nullptr).GetLastCode(), 0);
    Ze_ExprContext parentForm(&top, &parentScript);
    Ze_ExprContext childForm(&parentForm);
    Ze_Script child(&childForm);
    ASSERT_EQ(child.Parse(Ze_WString(u"var b = trace('B');"), nullptr, nullptr).GetLastCode(), 0);
    // The child reaches parentScript through childForm and parentForm and runs its globals first.
    // That marks it executed, so its own ExecGlobal below adds no second A.
    child.ExecGlobal();
    EXPECT_EQ(top.log, u"A\nB\n");
    EXPECT_EQ(parentScript.IsExecuted(), 1);
    parentScript.ExecGlobal();
    EXPECT_EQ(top.log, u"A\nB\n");
}

}  // namespace
