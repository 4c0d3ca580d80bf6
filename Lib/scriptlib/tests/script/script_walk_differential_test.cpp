// A differential table of script bodies: loops with break and continue,
// nested, recursive and re-entrant calls, locals shadowing globals, errors
// inside loops and functions, returns and stops through the run budget.
// Each row keeps what the engine gave when it was recorded: the result of
// run(), its value and type, the trace lines and every run-time error with
// its code and messages, in the order they reached the outside context.
// The statement walk may change inside; these outcomes may not. On a
// mismatch the actual outcome is printed as a table row.
#include <gtest/gtest.h>

#include <string>

#include "differential_text.h"
#include "expr/expr_runner.h"
#include "script_engine.h"
#include "script_host.h"

namespace {

using ze_differential::Narrow;
using ze_script_host::ToU16;

// Trace lines go to log as the trace context writes them; each run-time
// error is appended as "!code:arg,arg;code:arg\n".
class ReportingContext : public ze_script_host::TraceContext {
public:
    void OnRunTimeError(const Ze_Result& result) override {
        log += u'!';
        log += ze_differential::MessagesText(result);
        log += u'\n';
    }
};

struct WalkCase {
    const char16_t* text;
    // Result code of the last ExecFunc("run"), type and value of its return.
    int code;
    const char16_t* type;
    const char16_t* value;
    // The outside log of both runs: trace lines and reported errors.
    const char16_t* trace;
    // A statement budget for the run (0: none).
    long long steps = 0;
    // The longest value a join may build (0: no limit).
    int valueLimit = 0;
};

// clang-format off
const WalkCase kWalkCases[] = {
#include "script_walk_cases.inc"
};
// clang-format on

TEST(ScriptWalkDifferential, BodiesKeepTheirRecordedOutcomes) {
    for (const WalkCase& c : kWalkCases) {
        ReportingContext outside;
        Ze_Script script(&outside);
        Ze_WStrList syntax;
        int code = script.Parse(Ze_WString(c.text), nullptr, &syntax).GetLastCode();
        for (int k = 0; k < syntax.Count(); ++k)
            outside.log += u"syntax:" + ToU16(syntax.GetItemNN(k)) + u"\n";
        Ze_Variant ret;
        if (code == 0) {
            script.ExecGlobal();
            // Twice: the second call runs over the scopes the first kept.
            for (int pass = 0; pass < 2; ++pass) {
                if (c.steps > 0 || c.valueLimit > 0)
                    script.SetRunLimit(c.steps, 0, c.valueLimit);
                ret.Clear();
                outside.log += u"#\n";
                code = script.ExecFunc(Ze_WString(u"run"), nullptr, ret).GetLastCode();
            }
        }
        const std::u16string type = ret.GetTypeString();
        const std::u16string value = ToU16(ret.ToString());
        const bool same = code == c.code && type == c.type && value == c.value && outside.log == c.trace;
        EXPECT_TRUE(same) << "{u\"" << Narrow(c.text) << "\", " << code << ", u\"" << Narrow(type) << "\", u\""
                          << Narrow(value) << "\", u\"" << Narrow(outside.log) << "\""
                          << (c.steps > 0 || c.valueLimit > 0 ? ", " + std::to_string(c.steps) : std::string())
                          << (c.valueLimit > 0 ? ", " + std::to_string(c.valueLimit) : std::string()) << "},";
    }
}

// One script parsed, run, given more text or cleared and parsed again
// between runs: calls made earlier must reach the function the script has
// at the time of each run. Each step appends "run:type:value" to the log.
std::u16string Number(int value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

struct ReparseCase {
    const char16_t* steps[4];  // texts parsed in turn, each followed by two runs; "" clears
    const char16_t* trace;
};

const ReparseCase kReparseCases[] = {
    {{u"function f(a) { return 'one' + a; } function run() { var r = f(1); r = f(r); return r; }",
      u"function f(a, b) { return 'two' + a + b; }", u"",
      u"function f(a) { return 'three' + a; } function run() { var r = 0; r = f(2); return r; }"},
     u"parse:0\nrun:0:STRING:oneone1\nrun:0:STRING:oneone1\nparse:0\nrun:0:STRING:one\nrun:0:STRING:one\nclear\nparse:0\nrun:0:STRING:three2\nrun:0:STRING:three2\n"},
    {{u"function g() { return 1; } function run() { var r = 0; r = g(); return r; }", u"",
      u"function run() { var r = 5; r = g(); return r; }", u"function g() { return 7; }"},
     u"parse:0\nrun:0:INTEGER:1\nrun:0:INTEGER:1\nclear\nparse:0\nrun:0:null:\nrun:0:null:\nparse:0\nrun:0:INTEGER:7\nrun:0:INTEGER:7\n"},
    {{u"function run() { var r = 0; r = abs(-2); r = r + '/' + abs(-3); return r; }",
      u"function abs(v) { return 'mine' + v; }", u"",
      u"function abs(v) { return 'own'; } function run() { var r = abs(-4); return r; }"},
     u"parse:0\nrun:0:STRING:2/3\nrun:0:STRING:2/3\nparse:0\nrun:0:STRING:2/3\nrun:0:STRING:2/3\nclear\nparse:0\nrun:0:STRING:own\nrun:0:STRING:own\n"},
};

TEST(ScriptWalkDifferential, CallsFollowTheScriptsFunctionsAcrossParsesAndClears) {
    for (const ReparseCase& c : kReparseCases) {
        ReportingContext outside;
        Ze_Script script(&outside);
        for (const char16_t* text : c.steps) {
            if (text[0] == 0) {
                script.Clear();
                outside.log += u"clear\n";
                continue;
            }
            Ze_WStrList syntax;
            outside.log += u"parse:" + Number(script.Parse(Ze_WString(text), nullptr, &syntax).GetLastCode()) + u"\n";
            script.ExecGlobal();
            for (int pass = 0; pass < 2; ++pass) {
                Ze_Variant ret;
                const int code = script.ExecFunc(Ze_WString(u"run"), nullptr, ret).GetLastCode();
                outside.log +=
                    u"run:" + Number(code) + u":" + ret.GetTypeString() + u":" + ToU16(ret.ToString()) + u"\n";
            }
        }
        EXPECT_EQ(Narrow(outside.log), Narrow(c.trace));
    }
}

}  // namespace

namespace {

// A host's expression evaluated against the script before and after the
// script is cleared and parsed again reaches the new globals and functions.
// The memory of what the clear released goes to what is parsed next, so a
// resolution kept from before would reach other variables and functions.
TEST(ScriptWalkDifferential, HostExpressionsReachWhatTheScriptHoldsAfterAClear) {
    ReportingContext outside;
    Ze_Script script(&outside);
    ASSERT_EQ(
        script.Parse(Ze_WString(u"var g = 'a'; function f() { return 'old' + g; }"), nullptr, nullptr).GetLastCode(),
        0);
    script.ExecGlobal();
    Ze_Expr call(u"f() + g");
    Ze_Variant v;
    for (int pass = 0; pass < 2; ++pass) {
        Ze_ExprRunner::Exec(call, &script, v);
        EXPECT_EQ(ToU16(v.ToString()), u"oldaa");
    }
    script.Clear();
    ASSERT_EQ(
        script
            .Parse(
                Ze_WString(
                    u"var h = 'x'; var g = 'b'; function e() { return 'wrong'; } function f() { return 'new' + g; }"),
                nullptr, nullptr)
            .GetLastCode(),
        0);
    script.ExecGlobal();
    Ze_ExprRunner::Exec(call, &script, v);
    EXPECT_EQ(ToU16(v.ToString()), u"newbb");
}

}  // namespace
