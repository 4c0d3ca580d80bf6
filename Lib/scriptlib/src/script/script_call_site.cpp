// Call sites of statements: recognising a call of the script's own function
// with plain arguments, and running it without the evaluator's argument list.
#include "script_call_site.h"

#include <array>
#include <cstring>
#include <span>

#include "expr/eval_nesting.h"
#include "script_engine.h"
#include "ze_text.h"

namespace {

// Whether a parsed expression only reads literals and names through value
// operators: nothing in it calls, indexes, writes or reaches a member, so
// evaluating it on its own does what evaluating it inside a call does.
bool IsValueOnly(const Ze_Expr& expr) {
    if (!expr.IsParsed() || expr.IsArrayLiteral())
        return false;
    const Ze_ExprOpList& ops = expr.GetOpList();
    if (ops.Count() == 0)
        return false;
    for (int i = 0; i < ops.Count(); ++i) {
        const Ze_ExprOp* op = ops.GetItem(i);
        if (op == nullptr || !ZeExprIsValueCode(op->opcode))
            return false;
    }
    return true;
}

bool SameOp(const Ze_ExprOp& a, const Ze_ExprOp& b) {
    if (a.opcode != b.opcode || a.count != b.count || ze_strcmpW(a.text, b.text) != 0)
        return false;
    if (a.opcode == ZE_EXPR_INTEGER)
        return a.number.integer == b.number.integer;
    if (a.opcode == ZE_EXPR_DECIMAL)
        return std::memcmp(&a.number.decimal, &b.number.decimal, sizeof(double)) == 0;
    return true;
}

// Walks the operations of the whole call: the name, "(", each argument's
// operations but its end, separated by ",", then ")" and the end.
class CallShape {
public:
    explicit CallShape(const Ze_ExprOpList& ops) : m_ops(ops) {}

    bool Next(unsigned short code) {
        const Ze_ExprOp* op = m_ops.GetItem(m_at++);
        return op != nullptr && op->opcode == code;
    }
    bool Holds(const Ze_Expr& arg) {
        const Ze_ExprOpList& own = arg.GetOpList();
        for (int i = 0; i + 1 < own.Count(); ++i) {
            const Ze_ExprOp* mine = m_ops.GetItem(m_at++);
            const Ze_ExprOp* theirs = own.GetItem(i);
            if (mine == nullptr || theirs == nullptr || !SameOp(*mine, *theirs))
                return false;
        }
        return true;
    }
    bool AtEnd() const { return m_at == m_ops.Count(); }

private:
    const Ze_ExprOpList& m_ops;
    int m_at = 0;
};

// The pieces of text between the call's brackets, split at its own commas
// (tokens as the expression reader finds them, so that quoted commas and
// bracketed ones stay inside their piece). False when the text is not a
// name followed by one bracketed list that ends the text.
bool SplitCall(const Ze_WString& text, Ze_WString& name, std::vector<Ze_WString>& pieces) {
    const char16_t* p = text;
    const int len = text.GetLength();
    int pos = 0, start = 0, length = 0;
    auto next = [&]() {
        const int end = ze_expr::FindToken(p + pos, len - pos, start, length);
        if (end < 1)
            return false;
        start += pos;
        pos = start + length;
        return true;
    };
    if (!next() || ze_expr::ChkName(p + start, length) != 1)
        return false;
    name = Ze_WString(p + start, length);
    if (!next() || length != 1 || p[start] != u'(')
        return false;
    int depth = 1;
    int pieceStart = pos;
    while (depth > 0) {
        if (!next())
            return false;
        if (length != 1)
            continue;
        const char16_t c = p[start];
        if (c == u'(' || c == u'[') {
            ++depth;
        } else if (c == u')' || c == u']') {
            --depth;
        } else if (c == u',' && depth == 1) {
            pieces.push_back(text.Mid(pieceStart, start - pieceStart));
            pieceStart = pos;
        }
    }
    const Ze_WString last = text.Mid(pieceStart, start - pieceStart);
    if (!pieces.empty() || ze_findskipW(last, last.GetLength()) < last.GetLength())
        pieces.push_back(last);
    return !next();
}

}  // namespace

std::unique_ptr<Ze_ScriptCallSite> Ze_ScriptCallSite::Build(const Ze_WString& text) {
    Ze_WString name;
    std::vector<Ze_WString> pieces;
    if (!SplitCall(text, name, pieces) || static_cast<int>(pieces.size()) > kMaxArgs)
        return nullptr;
    // A copy of the statement's expression is parsed here, so that the
    // statement's own reports its syntax as before when it runs.
    Ze_Expr expr(text);
    if (expr.Parse(static_cast<const char16_t*>(nullptr)).GetLastCode() != 0 || expr.IsArrayLiteral())
        return nullptr;
    auto site = std::make_unique<Ze_ScriptCallSite>();
    site->m_name = name;
    CallShape shape(expr.GetOpList());
    if (!shape.Next(ZE_EXPR_CALL) || !shape.Next(ZE_EXPR_PAREN))
        return nullptr;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        auto arg = std::make_unique<Argument>(pieces[k]);
        if (arg->expr.Parse(static_cast<const char16_t*>(nullptr)).GetLastCode() != 0 || !IsValueOnly(arg->expr))
            return nullptr;
        if (k > 0 && !shape.Next(ZE_EXPR_COMMA))
            return nullptr;
        if (!shape.Holds(arg->expr))
            return nullptr;
        site->m_args.push_back(std::move(arg));
    }
    if (!shape.Next(ZE_EXPR_CLOSE_PAREN) || !shape.Next(ZE_EXPR_END) || !shape.AtEnd())
        return nullptr;
    // The evaluator's own record of the call names the same function.
    const Ze_ExprOp* call = expr.GetOpList().GetItem(0);
    if (call == nullptr || ze_strcmpW(call->text, name) != 0)
        return nullptr;
    return site;
}

Ze_ScriptFunc* Ze_ScriptCallSite::Callee(Ze_ScriptBodyCtx* scope) {
    Ze_Script* script = scope->GetScript();
    if (script == nullptr)
        return nullptr;
    if (script == m_script && script->GetFunctionsVersion() == m_version &&
        script->GetFuncList().GetStorage() == m_listData)
        return m_function;
    m_function = script->GetFunc(m_name);
    m_script = script;
    m_version = script->GetFunctionsVersion();
    m_listData = script->GetFuncList().GetStorage();
    return m_function;
}

bool Ze_ScriptCallSite::Run(Ze_ScriptBodyCtx* scope, const Ze_WString& text, Ze_Variant& out, Ze_Result& r) {
    Ze_ScriptFunc* function = Callee(scope);
    if (function == nullptr)
        return false;
    // The evaluator admits the whole text before it reads an argument; the
    // arguments are then read at that same depth (those the evaluator runs
    // admit themselves there again).
    {
        const Ze_EvalNesting whole(Ze_EvalNesting::Kind::Evaluation);
        if (Ze_Result admitted = whole.Admit(scope, text); admitted.GetLastCode() != 0) {
            r.Set(admitted);
            return true;
        }
    }
    std::array<Ze_Variant, kMaxArgs> values;
    const std::size_t count = m_args.size();
    for (std::size_t k = 0; k < count; ++k) {
        Argument& arg = *m_args[k];
        if (Ze_Result read = arg.operand.Eval(arg.expr, scope, values[k], false); read.GetLastCode() != 0) {
            r.Set(read);
            return true;
        }
    }
    // An argument that went too deep leaves the thread unwinding, which
    // fails this admission as it fails the evaluator's next step.
    const Ze_EvalNesting whole(Ze_EvalNesting::Kind::Evaluation);
    if (Ze_Result admitted = whole.Admit(scope, text); admitted.GetLastCode() != 0) {
        r.Set(admitted);
        return true;
    }
    if (Ze_Result called = function->ExecFuncWith(std::span<Ze_Variant>(values.data(), count), out);
        called.GetLastCode() != 0 || called.GetMessageList() != nullptr)
        r.Set(called);
    return true;
}
