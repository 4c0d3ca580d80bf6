// An assignment of the form "s = s + piece", where piece is a lone text
// literal or a lone variable name, appends the piece to the variable's text
// where it lies instead of building a new text and moving it in. What the
// statement learns comes from the evaluator's own run of the value: the
// variable its first name resolved to (the assignment's target itself) and
// what the piece stands for, used only while the same context (its serial)
// runs the statement again, as the evaluator uses its caches.
//
// The text is appended only where joining the two values would give a text
// of both (two texts, the piece not empty, within the script's value
// limit); anything else runs through the evaluator, which gives its own
// value or failure. A text shared with another holder is copied first by
// the string itself, so the other holder keeps what it had.
#pragma once

#include "script_bodyctx.h"
#include "ze_expr.h"
#include "ze_variable.h"

class Ze_ScriptAppend {
public:
    Ze_ScriptAppend() noexcept = default;
    // A copy learns afresh.
    Ze_ScriptAppend(const Ze_ScriptAppend&) noexcept {}
    Ze_ScriptAppend& operator=(const Ze_ScriptAppend&) noexcept {
        Reset();
        return *this;
    }
    void Reset() noexcept;

    // Learns from a clean evaluator run of value in ctx whose assignment
    // target resolved to target.
    void Learn(const Ze_Expr& value, const Ze_ExprContext* ctx, const Ze_Variable* target);

    // Appends the piece to target's text when what was learnt holds in
    // scope: true with r as the value's evaluation would give it (a nesting
    // failure included, the text then untouched); false when the evaluator
    // must run the statement's value.
    bool Run(const Ze_Expr& value, Ze_ScriptBodyCtx* scope, Ze_Variable& target, Ze_Result& r) const;

private:
    // The piece's value in place; null when it cannot be read here.
    const Ze_Variant* Piece(const Ze_ExprContext* ctx) const;

    enum class Kind : unsigned char { Unknown, Literal, Variable, None };
    Kind m_kind = Kind::Unknown;
    int m_serial = -1;
    const Ze_Variable* m_target = nullptr;
    const Ze_Variable* m_pieceVariable = nullptr;
    Ze_Variant m_pieceLiteral;
};
