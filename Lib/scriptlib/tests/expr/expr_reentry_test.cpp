// The evaluator's entries are kept by the expression between evaluations:
// an expression evaluated again from inside its own evaluation, and an
// evaluation that failed half way, leave every other evaluation unaffected;
// an expression freed while it is evaluated takes nothing with it and
// leaves nothing behind.
#include <gtest/gtest.h>

#include <memory>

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

// end() answers 2 until armed; armed, it frees the expression that called
// it once it has been entered `depth` times, as a function that ends the
// component or script holding the expression does, and stops the
// evaluation; below that depth it evaluates the expression again.
class EndingContext : public ze_script_host::FunctionContext {
public:
    EndingContext(Ze_VariableList* vars, std::unique_ptr<Ze_Expr>& held, int depth)
        : FunctionContext(u"end", nullptr, nullptr, nullptr, vars, nullptr), m_held(held), m_depth(depth) {}

    void Arm() noexcept { m_armed = true; }

    Ze_Result CallFunction(const Ze_VariantList*, Ze_Variant& ret) override {
        if (!m_armed) {
            ret.Set(2);
            return Ze_Result();
        }
        if (++m_entered < m_depth)
            return Ze_ExprRunner::Exec(*m_held, this, ret);
        m_held.reset();
        return Ze_Result(-1);
    }

private:
    std::unique_ptr<Ze_Expr>& m_held;
    const int m_depth;
    int m_entered = 0;
    bool m_armed = false;
};

// Under the sanitizers a lease that wrote its stack back into the freed
// expression, or lost it, fails the program.
TEST(ExprEntries, AnExpressionFreedWhileEvaluatedLeavesNothingBehind) {
    struct Case {
        const char* what;
        int earlierRuns;  // evaluations that leave a kept stack first
        int depth;        // evaluations out when the expression goes
    };
    for (const Case c : {Case{"first evaluation", 0, 1}, Case{"with a kept stack", 1, 1}, Case{"inside itself", 0, 2},
                         Case{"inside itself, kept", 2, 3}}) {
        Ze_VariableList vars(1);
        auto held = std::make_unique<Ze_Expr>(u"1 + (end())");
        EndingContext ctx(&vars, held, c.depth);
        for (int run = 0; run < c.earlierRuns; ++run) {
            Ze_Variant out;
            ASSERT_EQ(Ze_ExprRunner::Exec(*held, &ctx, out).GetLastCode(), 0) << c.what;
            EXPECT_EQ(out.ToInteger(), 3) << c.what;
        }
        ctx.Arm();
        Ze_ExprStackObj result;
        EXPECT_NE(Ze_ExprRunner::ExecObj(*held, &ctx, result).GetLastCode(), 0) << c.what;
        EXPECT_EQ(held, nullptr) << c.what;
    }
}

}  // namespace
