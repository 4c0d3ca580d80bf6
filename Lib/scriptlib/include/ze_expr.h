// Ze_Expr: one expression of the expression language. The text is set once
// and evaluated many times; the first evaluation parses it into a flat list
// of operations, later ones reuse the list and the name resolutions cached
// in it while the same context evaluates it.
#pragma once

#include <memory>
#include <vector>

#include "ze_exprop.h"
#include "ze_result.h"
#include "ze_string.h"
#include "ze_variant.h"

class Ze_Context;
class Ze_ExprContext;
class Ze_ExprEntryKeeper;
class Ze_ExprPlainForm;
class Ze_ExprStackObj;

// What a direct run of an expression asks for. An expression can call a
// form's functions, which may end the component or the form that asked for
// it; so outside the script library only a form's context makes the pass,
// in its one entry that counts the run as a frame of the form. The library's
// own runs, and its test programs, go through Ze_ExprRunner
// (expr/expr_runner.h among the library's internal headers).
class Ze_ExprPass {
    constexpr Ze_ExprPass() noexcept = default;
    friend class Ze_Context;
    friend class Ze_ExprRunner;
};

// Work done on the entry an evaluation ends with while the entry still
// lives on the evaluator's stack (Ze_Expr::ExecExprWith).
class Ze_ExprEntryUser {
public:
    virtual Ze_Result Use(Ze_ExprStackObj& entry) = 0;

protected:
    ~Ze_ExprEntryUser() = default;
};

class Ze_Expr {
public:
    Ze_Expr();
    explicit Ze_Expr(const char16_t* text);
    explicit Ze_Expr(const Ze_WString& text);
    // Takes the other's text only; the copy starts unparsed.
    Ze_Expr(const Ze_Expr& other);
    ~Ze_Expr();

    // Forgets the text, the parse and the operations; keeps the context serial.
    void Clear();
    void SetExpr(const Ze_WString& text);
    void SetExpr(const char16_t* text);
    Ze_Expr& operator=(const Ze_Expr& other);
    Ze_Expr& operator=(const Ze_WString& text) {
        SetExpr(text);
        return *this;
    }

    [[nodiscard]] Ze_Result Parse(const Ze_WString& text);
    // Null or empty keeps the stored text.
    [[nodiscard]] Ze_Result Parse(const char16_t* text);

    void SetError(const char16_t* message);
    // Null when there is no error message.
    const char16_t* GetErrorMessage() const { return m_errorMessage; }
    int GetErrorCode() const { return m_errorCode; }
    const Ze_WString& GetExpr() const noexcept { return m_text; }
    const Ze_ExprOpList& GetOpList() const noexcept { return m_ops; }
    int IsParsed() const noexcept { return m_parsed; }
    int IsArrayLiteral() const noexcept { return m_arrayLiteral; }

    // Evaluates against ctx into out (cleared on failure).
    Ze_Result ExecExpr(Ze_ExprPass pass, Ze_ExprContext* ctx, Ze_Variant& out);
    // Evaluates into an unread entry (operator 0x7999) that can be written.
    Ze_Result ExecExprObj(Ze_ExprPass pass, Ze_ExprContext* ctx, Ze_ExprStackObj& result);
    // Evaluates as ExecExprObj and hands the entry to user in place of a
    // copy; user is not called when the evaluation fails. Returns the
    // failure, else what user returns.
    Ze_Result ExecExprWith(Ze_ExprPass pass, Ze_ExprContext* ctx, Ze_ExprEntryUser& user);

protected:
    // Appends the operations of a trimmed text; success or -1.
    [[nodiscard]] Ze_Result ParseExpr(const char16_t* text, int len);

private:
    [[nodiscard]] Ze_Result ParseStored();
    // Parses on first use and drops the caches another context wrote;
    // cachesApply tells whether ctx wrote them.
    Ze_Result Prepare(Ze_ExprContext* ctx, bool& cachesApply);
    // depth counts array literals nested in array literals.
    Ze_Result ExecNested(Ze_ExprContext* ctx, Ze_ExprStackObj& result, int depth);
    Ze_Result ExecPrepared(Ze_ExprContext* ctx, Ze_ExprStackObj& result, int depth, bool cachesApply);
    // Runs the operations and hands the result entry to user; the caches of
    // the first cached operations were written by this evaluation already.
    Ze_Result RunOps(Ze_ExprContext* ctx, bool cachesApply, Ze_ExprEntryUser& user, int cached = 0);
    // Runs the operations unless there are none or they form an array
    // literal, which evaluate into an entry of their own first.
    Ze_Result UsePrepared(Ze_ExprContext* ctx, bool cachesApply, Ze_ExprEntryUser& user, int cached = 0);
    Ze_Result ExecArrayLiteral(Ze_ExprContext* ctx, Ze_ExprStackObj& result, int depth);
    void ResetParse();

    Ze_ExprOpList m_ops;
    // The records of m_ops in order, taken once per parse for the evaluator.
    std::vector<Ze_ExprOp*> m_opRecords;
    int m_parsed = 0;
    Ze_Result m_parseResult;
    int m_arrayLiteral = 0;
    Ze_WString m_text;
    Ze_WString m_errorMessage;
    int m_errorCode = 0;
    int m_contextSerial = -1;
    // The evaluator's entries, kept for the next evaluation.
    std::unique_ptr<Ze_ExprEntryKeeper> m_keptEntries;
    // The operations in plain form, made with each parse when they allow it.
    std::unique_ptr<Ze_ExprPlainForm> m_plain;
};
