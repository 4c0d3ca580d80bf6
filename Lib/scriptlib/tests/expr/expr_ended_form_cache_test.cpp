// Expressions that reached another form by name (a popup by its form id)
// while that form ends and is freed, without anything renewing the names
// of the form that runs them: the next evaluation at the same call site
// gives what a fresh expression gives (another form of that name, or none)
// and never touches the form that ended.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>

#include "expr_test_support.h"

namespace {

// A form reached by name: registered while it lives, with a variable x,
// a function Close (answered by the context, as a form's window functions
// are) and a script-less method Twice that both answer with x.
class ReachedForm : public Ze_ExprContext {
public:
    explicit ReachedForm(int x) : Ze_ExprContext(nullptr, nullptr, nullptr, &m_variables) {
        (void)m_variables.AddVariable(u"x", Ze_Variant(x));
        Ze_VarObjectCtx::RegisterContainer(this);
    }
    ~ReachedForm() override { Ze_VarObjectCtx::UnRegisterContainer(this); }

    int GetMethodType(const Ze_WString& name, Ze_ExprObjInfo& info) override {
        if (name.CompareNoCase(u"Close") == 0)
            return ZE_OBJ_API;
        return Ze_ExprContext::GetMethodType(name, info);
    }
    Ze_Result GetExtFuncValue(const Ze_WString& name, const Ze_VariantList* args, Ze_Variant& ret,
                              Ze_ExprContext* caller) override {
        if (name.CompareNoCase(u"Close") != 0)
            return Ze_ExprContext::GetExtFuncValue(name, args, ret, caller);
        ret.Set(m_variables.GetItem(u"x")->Var());
        return Ze_Result();
    }

private:
    Ze_VariableList m_variables;
};

// The form that runs the expressions: "pop" names the form it holds now.
class OpenerForm : public Ze_ExprContext {
public:
    int GetVarType(const Ze_WString& name, Ze_ExprObjInfo& info) override {
        if (popup != nullptr && name.CompareNoCase(u"pop") == 0) {
            info.SetComposit(popup);
            return ZE_OBJ_COMPOSITE;
        }
        return Ze_ExprContext::GetVarType(name, info);
    }
    ReachedForm* popup = nullptr;
};

std::u16string Outcome(Ze_Expr& expr, Ze_ExprContext& ctx) {
    Ze_Variant out;
    const int code = Ze_ExprRunner::Exec(expr, &ctx, out).GetLastCode();
    return ToU16(Ze_Variant(code).ToString()) + u" " + ToU16(out.ToString());
}

TEST(ExprEndedFormCache, ACallSiteFollowsTheFormOfThatNameNow) {
    const char16_t* texts[] = {u"pop.Close()", u"pop.x", u"pop.x + 1", u"pop.Close() + pop.x"};
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        const char16_t* text = texts[i];
        SCOPED_TRACE(testing::Message() << "case " << i);
        OpenerForm opener;
        auto first = std::make_unique<ReachedForm>(1);
        opener.popup = first.get();
        Ze_Expr kept(text);
        const std::u16string before = Outcome(kept, opener);
        EXPECT_EQ(Outcome(kept, opener), before);

        first.reset();
        auto second = std::make_unique<ReachedForm>(20);
        opener.popup = second.get();
        Ze_Expr fresh(text);
        const std::u16string now = Outcome(fresh, opener);
        EXPECT_NE(now, before);
        EXPECT_EQ(Outcome(kept, opener), now);

        second.reset();
        opener.popup = nullptr;
        Ze_Expr none(text);
        EXPECT_EQ(Outcome(kept, opener), Outcome(none, opener));
    }
}

}  // namespace
