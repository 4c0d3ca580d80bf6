// Differential tables: expressions and scripts with the results, codes,
// messages and side effects the evaluator gave when they were recorded.
// The evaluator's inside may change; these outcomes may not. Each
// expression runs three times - fresh, in a second context (caches
// dropped) and again in that context (caches applied) - and must give the
// recorded outcome each time. On a mismatch the actual outcome is printed
// as a table row.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "differential_text.h"
#include "expr_test_support.h"
#include "script_engine.h"

namespace {

using ze_differential::Narrow;

// A context whose function note(v) appends v to a log and returns it, so
// the order in which operands are read shows.
class NotingContext : public ze_script_host::FunctionContext {
public:
    template <class... ContextArgs>
    explicit NotingContext(ContextArgs&&... contextArgs)
        : FunctionContext(u"note", std::forward<ContextArgs>(contextArgs)...) {}

    Ze_Result CallFunction(const Ze_VariantList* args, Ze_Variant& ret) override {
        if (args != nullptr && args->Count() > 0) {
            ret.Set(args->GetItemNN(0));
            log += ToU16(ret.ToString());
        }
        log += u'/';
        return Ze_Result();
    }
    void OnRunTimeError(const Ze_Result&) override { ++errors; }

    std::u16string log;
    int errors = 0;
};

std::u16string Widen(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

// Variables of each kind, a three-row dataset on its second row and the
// noting context over both. Reset puts the variables back as they started.
class World {
public:
    World() : ctx(nullptr, nullptr, &ds, &vars, nullptr) {
        FillDataset(ds, {u"pen", u"", u"ink"});
        for (const char16_t* name : kNames)
            vars.AddVariable(name, Ze_Variant());
        Reset();
    }
    void Reset() {
        Ze_VariantList items;
        items.Add(Ze_Variant(10));
        items.Add(Ze_Variant(u"twenty"));
        const Ze_Variant initial[] = {Ze_Variant(u"abc"), Ze_Variant(2), Ze_Variant(2.5), Ze_Variant(),
                                      Ze_Variant(items)};
        for (std::size_t k = 0; k < std::size(kNames); ++k)
            vars.GetSafeItem(vars.FindId(kNames[k]))->SetVar(initial[k]);
        ctx.SetRowIdx(1);
        ctx.log.clear();
        ctx.errors = 0;
    }

    Ze_Dataset ds;
    Ze_VariableList vars{1};
    NotingContext ctx;

private:
    static constexpr const char16_t* kNames[] = {u"s", u"x", u"d", u"e", u"list"};
};

struct ExprCase {
    const char16_t* text;
    int code;
    const char16_t* type;
    const char16_t* value;
    // Messages, operands noted in order, x afterwards and the count of
    // run-time errors reported, each after a '|'.
    const char16_t* trace;
    // 0: every run gives the outcome above. Else the text does not parse:
    // the first run reports the syntax error, later ones fail with this
    // code and report nothing.
    int repeatCode = 0;
};

struct Outcome {
    int code = 0;
    std::u16string type, value, trace;
};

Outcome Evaluate(Ze_Expr& expr, World& w) {
    Outcome o;
    Ze_Variant out;
    const Ze_Result r = Ze_ExprRunner::Exec(expr, &w.ctx, out);
    o.code = r.GetLastCode();
    o.type = out.GetTypeString();
    o.value = ToU16(out.ToString());
    o.trace = ze_differential::MessagesText(r) + u"|" + w.ctx.log + u"|x=" + ToU16(w.vars.Var(u"x").ToString()) +
              u"|errors=" + Widen(std::to_string(w.ctx.errors));
    return o;
}

std::string Row(const char16_t* text, const Outcome& o) {
    return "{u\"" + Narrow(text) + "\", " + std::to_string(o.code) + ", u\"" + Narrow(o.type) + "\", u\"" +
           Narrow(o.value) + "\", u\"" + Narrow(o.trace) + "\"},";
}

void Expect(const ExprCase& want, const char* pass, const Outcome& got) {
    const bool same =
        want.code == got.code && want.type == got.type && want.value == got.value && want.trace == got.trace;
    EXPECT_TRUE(same) << pass << ": " << Row(want.text, got);
}

void ExpectRepeat(const ExprCase& want, const char* pass, const Outcome& got) {
    if (want.repeatCode == 0)
        return Expect(want, pass, got);
    const ExprCase failure{want.text, want.repeatCode, u"null", u"", u"||x=2|errors=0"};
    Expect(failure, pass, got);
}

// clang-format off
const ExprCase kExprCases[] = {
#include "expr_differential_cases.inc"
};
// clang-format on

TEST(ExprDifferential, ExpressionsKeepTheirRecordedOutcomes) {
    for (const ExprCase& c : kExprCases) {
        Ze_Expr expr(c.text);
        {
            World fresh;
            Expect(c, "fresh", Evaluate(expr, fresh));
        }
        World second;
        ExpectRepeat(c, "other context", Evaluate(expr, second));
        second.Reset();
        ExpectRepeat(c, "cached", Evaluate(expr, second));
    }
}

struct ScriptCase {
    const char16_t* text;
    int code;
    const char16_t* type;
    const char16_t* value;
    // Trace lines, then "|" and the run-time error codes.
    const char16_t* trace;
};

// clang-format off
const ScriptCase kScriptCases[] = {
#include "script_differential_cases.inc"
};
// clang-format on

TEST(ScriptDifferential, ScriptsKeepTheirRecordedOutcomes) {
    for (const ScriptCase& c : kScriptCases) {
        ze_script_host::TraceContext outside;
        Ze_Script script(&outside);
        Ze_WStrList syntax;
        int code = script.Parse(Ze_WString(c.text), nullptr, &syntax).GetLastCode();
        Ze_Variant ret;
        if (code == 0) {
            script.ExecGlobal();
            // Twice: the second call runs over whatever the first kept.
            for (int pass = 0; pass < 2 && code == 0; ++pass) {
                ret.Clear();
                code = script.ExecFunc(Ze_WString(u"run"), nullptr, ret).GetLastCode();
            }
        }
        std::u16string trace = outside.log + u"|";
        for (int e : outside.errors)
            trace += Widen(std::to_string(e)) + u",";
        for (int k = 0; k < syntax.Count(); ++k)
            trace += u"syntax:" + ToU16(syntax.GetItemNN(k)) + u",";
        const std::u16string type = ret.GetTypeString();
        const std::u16string value = ToU16(ret.ToString());
        const bool same = code == c.code && type == c.type && value == c.value && trace == c.trace;
        EXPECT_TRUE(same) << Row(c.text, {code, type, value, trace});
    }
}

}  // namespace
