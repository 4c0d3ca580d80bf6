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
                if (c.steps > 0)
                    script.SetRunLimit(c.steps, 0);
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
                          << (c.steps > 0 ? ", " + std::to_string(c.steps) : std::string()) << "},";
    }
}

}  // namespace
