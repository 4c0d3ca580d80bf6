// Expressions that cached what a script's names stand for (a function, a
// global variable) while the script is cleared and loaded again: the next
// evaluation must give what a fresh expression gives, never use what the
// script freed, both in the script itself and in a context that has it.
#include <gtest/gtest.h>

#include <string>

#include "expr_test_support.h"
#include "script_engine.h"

namespace {

std::u16string Outcome(Ze_Expr& expr, Ze_ExprContext& ctx) {
    Ze_Variant out;
    const int code = Ze_ExprRunner::Exec(expr, &ctx, out).GetLastCode();
    return ToU16(Ze_Variant(code).ToString()) + u" " + ToU16(out.ToString());
}

void Load(Ze_Script& script, const char16_t* text) {
    ASSERT_EQ(0, script.Parse(Ze_WString(text), nullptr, nullptr).GetLastCode());
    ASSERT_EQ(0, script.ExecGlobal().GetLastCode());
}

// In the script itself.
TEST(ExprScriptCache, AScriptClearedAndLoadedAgainIsAskedAfresh) {
    const char16_t* texts[] = {u"f() + 1", u"g + 1"};
    for (const char16_t* text : texts) {
        Ze_Script script;
        Load(script, u"var g = 7; function f() { return 1; }");
        Ze_Expr kept(text);
        Outcome(kept, script);
        Outcome(kept, script);
        script.Clear();
        // Other names first, so that what was freed is taken by them.
        Load(script, u"var k = 3; var g = 70; function h() { return 9; } function f() { return 5; }");
        Ze_Expr fresh(text);
        EXPECT_EQ(Outcome(fresh, script), Outcome(kept, script));
    }
}

// In a context that has the script, the way a form's context has its
// form's script.
TEST(ExprScriptCache, AContextsScriptClearedAndLoadedAgainIsAskedAfresh) {
    Ze_Script script;
    Load(script, u"function f() { return 1; }");
    Ze_ExprContext ctx(nullptr, &script, nullptr, nullptr, nullptr);
    Ze_Expr kept(u"f() + 1");
    Outcome(kept, ctx);
    Outcome(kept, ctx);
    script.Clear();
    Load(script, u"function h() { return 9; } function f() { return 5; }");
    Ze_Expr fresh(u"f() + 1");
    EXPECT_EQ(Outcome(fresh, ctx), Outcome(kept, ctx));
}

}  // namespace
