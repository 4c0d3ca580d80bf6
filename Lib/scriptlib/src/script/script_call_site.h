// A statement's value that is a call of one of the script's own functions
// with arguments made of literals, names and value operators, such as
// "add(sum, i * 2 % 7)". The call site evaluates each argument as an
// expression of its own, hands the values straight to the callee's
// parameters and keeps the callee it found while the script's function list
// stays the same, instead of the evaluator building an argument list and
// resolving the call on every pass.
//
// What can be observed stays as the evaluator gives it for the whole text:
// the nesting admission happens first and names the whole text, the
// arguments are read left to right at the depth the evaluator reads them,
// a failing argument fails the statement before the callee runs, and the
// callee is the function the scope's script answers for the name (the
// scope asks its script before anyone else).
#pragma once

#include <memory>
#include <vector>

#include "script_bodyctx.h"
#include "script_operand.h"
#include "ze_expr.h"

class Ze_Script;
class Ze_ScriptFunc;

class Ze_ScriptCallSite {
public:
    // Arguments kept on the native stack; calls with more take the evaluator.
    static constexpr int kMaxArgs = 8;

    // The call site of an expression's text, or null when the text is not
    // such a call. A statement takes its call site before its expression
    // first runs, so that each argument resolves its names on the same pass
    // as the whole expression would and keeps them as long.
    static std::unique_ptr<Ze_ScriptCallSite> Build(const Ze_WString& text);

    // Runs the call in scope: false when the name is not a function of the
    // scope's script (the evaluator must run the expression then and from
    // then on), else
    // true with out and r as evaluating the expression gives them, failures
    // not yet reported.
    bool Run(Ze_ScriptBodyCtx* scope, const Ze_WString& text, Ze_Variant& out, Ze_Result& r);

private:
    // The function the scope's script has of the name; null when none.
    Ze_ScriptFunc* Callee(Ze_ScriptBodyCtx* scope);

    Ze_WString m_name;
    // An argument: its expression and what was learnt about it.
    struct Argument {
        explicit Argument(const Ze_WString& text) : expr(text) {}
        Ze_Expr expr;
        Ze_ScriptOperand operand;
    };
    std::vector<std::unique_ptr<Argument>> m_args;
    // The callee found last and what it was found in.
    Ze_Script* m_script = nullptr;
    unsigned m_version = 0;
    const void* m_listData = nullptr;
    Ze_ScriptFunc* m_function = nullptr;
};

// What a statement keeps about its value expression: the call site, looked
// for once before the expression first runs, and what was learnt about a
// lone literal or name. A copy starts afresh.
class Ze_ScriptValueSlot {
public:
    Ze_ScriptValueSlot() noexcept = default;
    Ze_ScriptValueSlot(const Ze_ScriptValueSlot&) noexcept {}
    Ze_ScriptValueSlot& operator=(const Ze_ScriptValueSlot&) noexcept {
        Reset();
        return *this;
    }
    void Reset() noexcept {
        site.reset();
        checked = false;
        operand.Reset();
    }

    std::unique_ptr<Ze_ScriptCallSite> site;
    bool checked = false;
    Ze_ScriptOperand operand;
};
