// The evaluator's entries are kept by the expression between evaluations:
// an expression evaluated again from inside its own evaluation, and an
// evaluation that failed half way, leave every other evaluation unaffected.
#include <gtest/gtest.h>

#include "expr_test_support.h"
#include "ze_exprobjinfo.h"

namespace {

// again() evaluates the expression once more with n lowered by one (0 when
// n is 0 already) and puts n back afterwards.
class ReentrantContext : public ze_script_host::FunctionContext {
public:
    ReentrantContext(Ze_VariableList* vars, Ze_Expr& expr)
        : FunctionContext(u"again", nullptr, nullptr, nullptr, vars, nullptr), m_expr(expr) {}

    Ze_Result CallFunction(const Ze_VariantList*, Ze_Variant& ret) override {
        Ze_Variable* n = GetVariableList()->GetSafeItem(u"n");
        const int value = n->Var().ToInteger();
        if (value == 0) {
            ret.Set(0);
            return Ze_Result();
        }
        n->SetVar(Ze_Variant(value - 1));
        Ze_Result r = Ze_ExprRunner::Exec(m_expr, this, ret);
        n->SetVar(Ze_Variant(value));
        return r;
    }

private:
    Ze_Expr& m_expr;
};

TEST(ExprEntries, AnExpressionEvaluatedInsideItselfKeepsEachLevelApart) {
    Ze_VariableList vars(1);
    vars.AddVariable(u"n", Ze_Variant(3));
    // f(n) = n * 10 + f(n - 1) + n, f(0) = 0: 66 for n = 3.
    Ze_Expr expr(u"n * (10) + again() + n");
    ReentrantContext ctx(&vars, expr);
    for (int run = 0; run < 2; ++run) {  // the second run applies the caches
        Ze_Variant out;
        ASSERT_EQ(Ze_ExprRunner::Exec(expr, &ctx, out).GetLastCode(), 0) << run;
        EXPECT_EQ(out.ToInteger(), 66) << run;
    }
}

TEST(ExprEntries, AFailedEvaluationLeavesNothingForTheNext) {
    Ze_VariableList vars(1);
    RecordingContext ctx(nullptr, nullptr, nullptr, &vars, nullptr);
    Ze_Expr call(u"hit(1, (2), later)");
    Ze_ExprStackObj result;
    // The call's entry holds two arguments when reading the third fails.
    EXPECT_EQ(Ze_ExprRunner::ExecObj(call, &ctx, result).GetLastCode(), ZE_MSG_CANNOT_READ);
    vars.AddVariable(u"later", Ze_Variant(3));
    ASSERT_EQ(Ze_ExprRunner::ExecObj(call, &ctx, result).GetLastCode(), 0);
    EXPECT_EQ(result.args.Count(), 3);
    EXPECT_EQ(result.args.GetItemNN(2).ToInteger(), 3);
    Ze_Variant out;
    ASSERT_EQ(Ze_ExprRunner::Exec(call, &ctx, out).GetLastCode(), 0);
    EXPECT_EQ(out.ToInteger(), 1);
    EXPECT_EQ(ctx.hits, 1);
}

}  // namespace
