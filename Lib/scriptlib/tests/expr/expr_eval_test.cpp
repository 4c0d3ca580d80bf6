// Evaluating expressions against contexts: operators and precedence,
// strings and members, calls without short-circuit, errors reported once,
// assignment targets and the resolution caches.
#include <gtest/gtest.h>

#include "expr_test_support.h"

namespace {

// The four variables reach the context through a pointer to vars, so whatever an expression
// assigns can be read back from vars. GoogleTest builds a new fixture for each TEST_F, so a test
// that changes x, s or list does not disturb the others.
class ExprEval : public ::testing::Test {
protected:
    ExprEval() : ctx(nullptr, nullptr, nullptr, &vars, nullptr) {
        vars.AddVariable(u"s", Ze_Variant(u"abc"));
        vars.AddVariable(u"x", Ze_Variant(2));
        vars.AddVariable(u"y", Ze_Variant(1));
        Ze_VariantList items;
        items.Add(Ze_Variant(10));
        items.Add(Ze_Variant(u"twenty"));
        vars.AddVariable(u"list", Ze_Variant(items));
    }

    // Declared before ctx, which is handed its address: members are built in this order and
    // destroyed in reverse, so the list outlives the context that points to it.
    Ze_VariableList vars{1};
    RecordingContext ctx;
};

TEST_F(ExprEval, ArithmeticFollowsPrecedenceAndAssociativity) {
    struct Case {
        const char16_t* text;
        const char16_t* type;
        // Division gives DECIMAL even when it comes out even, and one such operand makes the whole
        // sum DECIMAL: 2 + 12 - 3 is 11 as DECIMAL. A single = inside an expression compares, so
        // !(x = 2) is 0. With x at 2, x & 5 gives 5, where a bitwise and would give 0. Blank texts
        // succeed with a null value.
        const char16_t* value;
    } cases[] = {
        {u"1+2*3", u"INTEGER", u"7"},
        {u"(1 + 2) * 3", u"INTEGER", u"9"},
        {u"10-4-3", u"INTEGER", u"3"},
        {u"2 * 3 + 4", u"INTEGER", u"10"},
        {u"8/2/2", u"DECIMAL", u"2"},
        {u"2 + 3 * 4 - 6 / 2", u"DECIMAL", u"11"},
        {u"x > 1 and y < 2", u"INTEGER", u"1"},
        {u"x > 1 && y > 2 || 1 == 1", u"INTEGER", u"1"},
        {u"!0", u"INTEGER", u"1"},
        {u"!(x = 2)", u"INTEGER", u"0"},
        {u"-5 + 1", u"INTEGER", u"-4"},
        {u"x != 2", u"INTEGER", u"0"},
        {u"x <> 3", u"INTEGER", u"1"},
        {u"7 % 4", u"INTEGER", u"3"},
        {u"'a' + 'b' + 1", u"STRING", u"ab1"},
        {u"x & 5", u"INTEGER", u"5"},
        {u"", u"null", u""},
        {u"  ", u"null", u""},
    };
    for (const auto& c : cases) {
        Evaluated e = Eval(c.text, &ctx);
        EXPECT_EQ(e.code, 0) << std::u16string(c.text).size();
        // Narrowing one char16_t at a time keeps the text readable only because the table is plain
        // ASCII.
        EXPECT_EQ(e.Type(), c.type) << std::string(c.text, c.text + std::u16string(c.text).size());
        EXPECT_EQ(e.Text(), c.value) << std::string(c.text, c.text + std::u16string(c.text).size());
    }
}

TEST_F(ExprEval, DeepNestingWithinTheLimitEvaluates) {
    // Forty levels still evaluate, while the parser tests see 200 refused. Inside the brackets 1 +
    // 2 * (2 - 1) is 3, doubled to 6.
    std::u16string text(40, u'(');
    text += u"1 + x * (2 - y)";
    text += std::u16string(40, u')');
    text += u" * 2";
    Evaluated e = Eval(text.c_str(), &ctx);
    EXPECT_EQ(e.code, 0);
    EXPECT_EQ(e.Text(), u"6");
}

TEST_F(ExprEval, StringsIndexesAndMembers) {
    // Indexes count from zero, and a member without arguments may be written with or without its
    // parentheses.
    EXPECT_EQ(Eval(u"s[1]", &ctx).Text(), u"b");
    EXPECT_EQ(Eval(u"s.length", &ctx).Text(), u"3");
    EXPECT_EQ(Eval(u"s.length()", &ctx).Text(), u"3");
    EXPECT_EQ(Eval(u"s.left(2) + s.toUpper", &ctx).Text(), u"abABC");
    EXPECT_EQ(Eval(u"list[1]", &ctx).Text(), u"twenty");
    EXPECT_EQ(Eval(u"list.length + 1", &ctx).Text(), u"3");
    EXPECT_EQ(Eval(u"'xyz'[2]", &ctx).Text(), u"z");
}

TEST_F(ExprEval, ArrayLiteralEvaluatesEachItem) {
    // The comma inside the quotes must not split the item, so three items come out and not four.
    // The last one is computed: 2 + 1 is 3.
    Evaluated e = Eval(u"[1, \"a,b\", x + 1]", &ctx);
    ASSERT_EQ(e.code, 0);
    ASSERT_EQ(e.value.vt, ZE_VT_ARRAY);
    // The reference points into e.value, so e has to stay alive while items is read.
    const Ze_VariantList& items = *e.value.GetConstArray();
    ASSERT_EQ(items.Count(), 3);
    EXPECT_EQ(ToU16(items.GetItemNN(1).ToString()), u"a,b");
    EXPECT_EQ(items.GetItemNN(2).ToInteger(), 3);
}

TEST_F(ExprEval, NeverShortCircuits) {
    struct Case {
        const char16_t* text;
        // How often hit runs, whether or not its result is used. The decode row calls it three
        // times and yields 4, because the first argument equals the 1 in front of hit(4).
        int hits;
        int value;
    } cases[] = {
        {u"0 && hit(1)", 1, 0},
        {u"1 || hit(0)", 1, 1},
        {u"iif(1, hit(2), hit(3))", 2, 2},
        {u"decode(1, 1, hit(4), 2, hit(5), hit(6))", 3, 4},
    };
    for (const auto& c : cases) {
        // The context counts on across evaluations, so each row starts again from zero.
        ctx.hits = 0;
        Evaluated e = Eval(c.text, &ctx);
        EXPECT_EQ(e.code, 0);
        EXPECT_EQ(ctx.hits, c.hits);
        EXPECT_EQ(e.value.ToInteger(), c.value);
    }
}

TEST_F(ExprEval, CallArguments) {
    EXPECT_EQ(Eval(u"hit()", &ctx).value.vt, ZE_VT_EMPTY);
    // An argument left out before the comma still takes its place as an empty value; the 1 does
    // not move up.
    EXPECT_EQ(Eval(u"hit(, 1)", &ctx).value.vt, ZE_VT_EMPTY);
    EXPECT_EQ(Eval(u"length(hit(s), 9)", &ctx).Text(), u"3");
    // The start position counts from zero: mid takes "cde" from position 2, and left keeps "cd".
    EXPECT_EQ(Eval(u"left(mid('abcdef', 2, 3), 2)", &ctx).Text(), u"cd");
}

TEST_F(ExprEval, FailuresCarryTheirCodes) {
    Evaluated unknownName = Eval(u"nosuch + 1", &ctx);
    EXPECT_EQ(unknownName.code, ZE_MSG_CANNOT_READ);
    EXPECT_EQ(unknownName.value.vt, ZE_VT_EMPTY);
    EXPECT_EQ(Eval(u"nosuch", &ctx).code, ZE_MSG_CANNOT_READ);
    // An unknown function fails with a plain -1, unlike an unknown name, which has a message code
    // of its own.
    EXPECT_EQ(Eval(u"nosuchfunc(1)", &ctx).code, -1);
    EXPECT_EQ(Eval(u"s.nosuchfunc", &ctx).code, -1);

    Ze_Expr expr(u"nosuch");
    Ze_Variant out;
    Ze_Result r = Ze_ExprRunner::Exec(expr, &ctx, out);
    // Stops the test here if there is no message, since the next line reads the first one.
    ASSERT_EQ(r.Count(), 1);
    EXPECT_EQ(ToU16(r[0].args.GetItemNN(0)), u"nosuch");
}

TEST_F(ExprEval, SyntaxErrorIsReportedOnce) {
    Ze_Expr expr(u"a + * b");
    // Starts with a value so that the check for empty below proves the failed run cleared it.
    Ze_Variant out(5);
    Ze_Result first = Ze_ExprRunner::Exec(expr, &ctx, out);
    EXPECT_EQ(first.GetLastCode(), ZE_MSG_EXPR_SYNTAX);
    ASSERT_EQ(first.Count(), 1);
    EXPECT_EQ(ToU16(first[0].args.GetItemNN(0)), u"Invalid Operator *");
    EXPECT_EQ(ToU16(first[0].args.GetItemNN(1)), u"a + * b");
    EXPECT_EQ(out.vt, ZE_VT_EMPTY);
    // The same object runs again: it still fails, but with -1, no message and no further call to
    // the context's error handler.
    Ze_Result second = Ze_ExprRunner::Exec(expr, &ctx, out);
    EXPECT_EQ(second.GetLastCode(), -1);
    EXPECT_EQ(second.Count(), 0);
    EXPECT_EQ(ctx.errors.size(), 1u);

    // A different expression object reports its own error, which brings the count to two.
    Ze_Expr quote(u"1 + 'abc");
    EXPECT_EQ(Ze_ExprRunner::Exec(quote, &ctx, out).GetLastCode(), ZE_MSG_EXPR_SYNTAX);
    EXPECT_EQ(ctx.errors.size(), 2u);
}

TEST_F(ExprEval, AssignmentTargets) {
    Ze_ExprStackObj target;
    Ze_Expr literal(u"5");
    ASSERT_EQ(Ze_ExprRunner::ExecObj(literal, &ctx, target).GetLastCode(), 0);
    // Resolving a literal succeeds; only writing to it fails.
    EXPECT_EQ(target.SetObjValue(Ze_Variant(1)).GetLastCode(), -1);

    Ze_Expr fresh(u"created");
    ASSERT_EQ(Ze_ExprRunner::ExecObj(fresh, &ctx, target).GetLastCode(), 0);
    // A name not found resolves to an automatic variable, and after the write it is in vars.
    EXPECT_EQ(target.GetKind(), ZE_OBJ_AUTOVAR);
    EXPECT_EQ(target.SetObjValue(Ze_Variant(7)).GetLastCode(), 0);
    EXPECT_EQ(vars.Var(u"created").ToInteger(), 7);

    Ze_Expr element(u"s[1]");
    ASSERT_EQ(Ze_ExprRunner::ExecObj(element, &ctx, target).GetLastCode(), 0);
    EXPECT_EQ(target.SetObjValue(Ze_Variant(u"x")).GetLastCode(), 0);
    EXPECT_EQ(ToU16(vars.Var(u"s").ToString()), u"axc");
    // Writing past the end of a string reports success and leaves the text as it was, unlike a
    // list, which grows.
    Ze_Expr beyond(u"s[5]");
    ASSERT_EQ(Ze_ExprRunner::ExecObj(beyond, &ctx, target).GetLastCode(), 0);
    EXPECT_EQ(target.SetObjValue(Ze_Variant(u"q")).GetLastCode(), 0);
    EXPECT_EQ(ToU16(vars.Var(u"s").ToString()), u"axc");

    // The list holds two items, so writing index 3 extends it to four, with index 2 filled in
    // between.
    Ze_Expr grow(u"list[3]");
    ASSERT_EQ(Ze_ExprRunner::ExecObj(grow, &ctx, target).GetLastCode(), 0);
    EXPECT_EQ(target.SetObjValue(Ze_Variant(4)).GetLastCode(), 0);
    EXPECT_EQ(vars.Var(u"list").GetConstArray()->Count(), 4);
}

TEST_F(ExprEval, IncrementsWriteBackAndYieldTheRightValue) {
    // These lines build on each other: x++ yields the old 2 and leaves 3, ++x yields 4, and --x
    // goes back to 3 before 10 is added.
    EXPECT_EQ(Eval(u"x++", &ctx).value.ToInteger(), 2);
    EXPECT_EQ(vars.Var(u"x").ToInteger(), 3);
    EXPECT_EQ(Eval(u"++x", &ctx).value.ToInteger(), 4);
    EXPECT_EQ(Eval(u"--x + 10", &ctx).value.ToInteger(), 13);
    EXPECT_EQ(vars.Var(u"x").ToInteger(), 3);
}

TEST(ExprCache, AppliedOnlyForTheContextThatWroteIt) {
    Ze_VariableList varsA(1);
    Ze_VariableList varsB(1);
    varsA.AddVariable(u"v", Ze_Variant(1));
    varsB.AddVariable(u"v", Ze_Variant(2));
    CountingContext a(nullptr, nullptr, nullptr, &varsA, nullptr);
    CountingContext b(nullptr, nullptr, nullptr, &varsB, nullptr);
    // Two reads of v make a mix-up show: context a must give 11 and context b 22.
    Ze_Expr expr(u"v * 10 + v");
    Ze_Variant out;
    Ze_ExprRunner::Exec(expr, &a, out);
    EXPECT_EQ(out.ToInteger(), 11);
    Ze_ExprRunner::Exec(expr, &b, out);
    EXPECT_EQ(out.ToInteger(), 22);
    // Taken after b's first run, which had to look the name up; the repeat may add nothing to it.
    const int afterFirst = b.lookups;
    Ze_ExprRunner::Exec(expr, &b, out);
    EXPECT_EQ(out.ToInteger(), 22);
    EXPECT_EQ(b.lookups, afterFirst);  // resolved from the cache
    // Back in a, the cache written for b must not be applied, or this would give 22.
    Ze_ExprRunner::Exec(expr, &a, out);
    EXPECT_EQ(out.ToInteger(), 11);

    // A copy of a context counts as the same context.
    CountingContext copy(a);
    EXPECT_EQ(copy.GetSerial(), a.GetSerial());
}

TEST(ExprCache, UnknownNamesAreResolvedEachTime) {
    Ze_VariableList vars(1);
    CountingContext ctx(nullptr, nullptr, nullptr, &vars, nullptr);
    Ze_Expr expr(u"late");
    Ze_Variant out;
    EXPECT_EQ(Ze_ExprRunner::Exec(expr, &ctx, out).GetLastCode(), ZE_MSG_CANNOT_READ);
    // The failed lookup must not be remembered, or the same expression object would go on missing
    // the variable added here.
    vars.AddVariable(u"late", Ze_Variant(9));
    EXPECT_EQ(Ze_ExprRunner::Exec(expr, &ctx, out).GetLastCode(), 0);
    EXPECT_EQ(out.ToInteger(), 9);
}

}  // namespace
