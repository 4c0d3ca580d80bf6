// The expression parser: one pass over the tokens that emits operation
// records in source order, with grouping markers that carry precedence.
#include "ze_expr.h"
#include "ze_text.h"

namespace {

using namespace ze_expr;

// Where the grouping scan looks back from: the index of the opening bracket
// that matches the closing one at i, or -1.
int MatchingOpen(const Ze_ExprOpList& ops, int i) {
    // Only brackets of the closing one's own kind are counted. For "((a))" the records are 0 and 1
    // open, 2 the name, 3 and 4 close: from i = 4 the depth goes 1, 2, then 1 at record 1 and 0 at
    // record 0, which is returned.
    const unsigned short close = ops[i].opcode;
    const unsigned short open = close == ZE_EXPR_CLOSE_INDEX ? ZE_EXPR_INDEX : ZE_EXPR_PAREN;
    int depth = 0;
    for (int k = i; k >= 0; --k) {
        const unsigned short code = ops[k].opcode;
        if (code == close)
            ++depth;
        else if (code == open && --depth == 0)
            return k;
    }
    return -1;
}

// Pending operators of equal or higher precedence than q before position end.
short GroupCount(const Ze_ExprOpList& ops, int end, int q) {
    // Walks back from the record before end. An earlier group marker, a comma or an end record
    // stops the walk, as nothing beyond it is pending for this operator. A bracketed part is
    // jumped over whole, since its own closing bracket reduces it.
    short counter = 0;
    for (int k = end - 1; k >= 0; --k) {
        const unsigned short code = ops[k].opcode;
        if (code == ZE_EXPR_GROUP || code == ZE_EXPR_COMMA || code == ZE_EXPR_END)
            break;
        if (code == ZE_EXPR_CLOSE_INDEX || code == ZE_EXPR_CLOSE_PAREN) {
            k = MatchingOpen(ops, k);
            if (k < 0)
                break;
            continue;  // the record before the opening bracket comes next
        }
        if (!ZeExprIsOperator(code))
            continue;
        const int p = ZeExprOpPrecedence(code);
        if (p < q)
            break;
        // An operator of equal precedence is counted and ends the walk: whatever bound as tightly
        // before it was grouped when it was emitted. In "a - b - c" the second minus counts the
        // first one and stops with 1.
        ++counter;
        if (p == q)
            break;
    }
    return counter;
}

// What one token becomes.
struct Emit {
    // Filled in for refused tokens too, because ParseExpr chooses the form of the message by it;
    // only a silent error leaves it 0.
    unsigned short code = 0;
    const char* error = nullptr;  // a syntax error with this message
    bool silentError = false;     // a syntax error without message
};

// The token is not terminated at len, so the lengths are compared as well: "AND" matches "and",
// but "order" does not match "or".
bool WordIs(const char16_t* token, int len, const char16_t* word) {
    return ze_strlenW(word) == len && ze_strnicmpW(token, word, len) == 0;
}

Emit Classify(const char16_t* token, int len, unsigned short prev) {
    const bool prevOperator = ZeExprIsOperator(prev);
    // Plus and minus are refused only after codes with these high bytes, not after every operator
    // as "*" is, so a sign can follow the others or open the text.
    const bool prevArithmetic = (prev >> 8) == 0x33 || (prev >> 8) == 0x34;
    // Decides between the two forms of "++" and "--": in "a++" prev is the name, giving the
    // postfix code; in "++a" prev is 0 and in "a*++b" it is the multiplication, giving the prefix
    // code.
    const bool postfixPlace = prev != 0 && !prevOperator;
    const char16_t c = token[0];
    const char16_t n = len > 1 ? token[1] : 0;
    auto op = [&](unsigned short code, bool refused, const char* message) {
        Emit e;
        e.code = code;
        if (refused)
            e.error = message;
        return e;
    };
    switch (c) {
    case u'*': return op(ZE_EXPR_MUL, prevOperator, "Invalid Operator *");
    case u'/': return op(ZE_EXPR_DIV, prevOperator, "Invalid Operator /");
    case u'%': return op(ZE_EXPR_MOD, prevOperator, "Invalid Operator %");
    case u'+':
        if (n == u'+')
            return op(postfixPlace ? ZE_EXPR_POSTINC : ZE_EXPR_PREINC, false, nullptr);
        return op(ZE_EXPR_ADD, prevArithmetic, "Invalid Operator +");
    case u'-':
        if (n == u'-')
            return op(postfixPlace ? ZE_EXPR_POSTDEC : ZE_EXPR_PREDEC, false, nullptr);
        return op(ZE_EXPR_SUB, prevArithmetic, "Invalid Operator -");
    case u'<':
        if (n == u'>')
            return op(ZE_EXPR_NE, prevOperator, "Invalid Operator <>");
        return op(n == u'=' ? ZE_EXPR_LE : ZE_EXPR_LT, prevOperator, "Invalid Operator <");
    case u'>':
        if (n == u'=')
            return op(ZE_EXPR_GE, prevOperator, "Invalid Operator >=");
        return op(ZE_EXPR_GT, prevOperator, "Invalid Operator >");
    case u'=': return op(ZE_EXPR_EQ, prevOperator, "Invalid Operator =");
    case u'!':
        if (n == u'=')
            return op(ZE_EXPR_NE, prevOperator, "Invalid Operator !=");
        return op(ZE_EXPR_NOT, prevOperator, "Invalid Operator !");
    case u'&':
        if (n == u'&')
            return op(ZE_EXPR_AND, prevOperator, "Invalid Operator &&");
        return op(ZE_EXPR_AMP, prevOperator, "Invalid Operator &");
    case u'|': return op(ZE_EXPR_OR, prevOperator, n == u'|' ? "Invalid Operator ||" : "Invalid Operator |");
    case u'(':
        // A call or method name must be followed by its bracket, so those two operands are let
        // through; after another operand, as in "5 (2)", the bracket is refused.
        return op(ZE_EXPR_PAREN, ZeExprIsOperand(prev) && prev != ZE_EXPR_CALL && prev != ZE_EXPR_METHOD,
                  "Invalid token '(' : ");
    case u'[': return op(ZE_EXPR_INDEX, prevOperator, "Invalid token '[' : ");
    case u']': return op(ZE_EXPR_CLOSE_INDEX, prevOperator, "Invalid token ']' : ");
    // A closing bracket right after the opening one is accepted, which lets an empty argument list
    // such as "f()" through.
    case u')': return op(ZE_EXPR_CLOSE_PAREN, prev != ZE_EXPR_PAREN && prevOperator, "Invalid token )");
    case u',': return op(ZE_EXPR_COMMA, false, nullptr);
    default: break;
    }
    // Words are tried from the most specific to the least: the operators and constants come before
    // ChkName, so that they are not taken for names.
    if (WordIs(token, len, u"and"))
        return op(ZE_EXPR_AND, false, nullptr);
    if (WordIs(token, len, u"or"))
        return op(ZE_EXPR_OR, false, nullptr);
    if (IsConstant(token, len))
        return op(ZE_EXPR_CONSTANT, false, nullptr);
    if (c == u'"' || c == u'\'')
        return op(ZE_EXPR_STRING, false, nullptr);
    if (int kind = ChkNumber(token, len); kind != 0)
        return op(kind == 2 ? ZE_EXPR_DECIMAL : ZE_EXPR_INTEGER, false, nullptr);
    // Looks at the text just past the token to tell a call from a plain name. The name record
    // comes first and the bracket follows as a record of its own.
    if (ChkName(token, len))
        return op(GetTokenType(token + len) == 3 ? ZE_EXPR_CALL : ZE_EXPR_NAME, false, nullptr);
    Emit e;
    e.silentError = true;
    return e;
}

// Syntax error texts of unterminated literals.
const char* UnclosedQuoteText(int code) {
    return code == kUnclosedSingleQuote ? "Not Found Matching Quotation ''" : "Not Found Matching Quotation '\"'";
}

}  // namespace

Ze_Result Ze_Expr::ParseExpr(const char16_t* text, int len) {
    // Text wholly within square brackets is only flagged as an array literal; no operation records
    // are written for it. The test is on the very first and last characters.
    if (len >= 1 && text[0] == u'[' && text[len - 1] == u']') {
        m_arrayLiteral = 1;
        return Ze_Result();
    }
    // New records go after those already in the list. The record at index fresh is kept in
    // existence throughout, so that finish can turn it into the end record.
    int fresh = m_ops.Count();
    if (m_ops.GetSafeItem(fresh) == nullptr)
        return Ze_Result(-1);
    auto finish = [&]() {
        Ze_ExprOp* end = m_ops.GetSafeItem(fresh);
        end->opcode = ZE_EXPR_END;
        end->count = 0;
        return Ze_Result();
    };
    auto emit = [&](unsigned short code) -> Ze_ExprOp* {
        Ze_ExprOp* record = m_ops.GetSafeItem(fresh);
        record->opcode = code;
        record->count = 0;
        ++fresh;
        // The list grows while record is still to be filled in by the caller, so growing must not
        // move existing records.
        m_ops.GetSafeItem(fresh);  // the next fresh record
        return record;
    };
    auto fail = [&](const char* message) {
        if (message != nullptr)
            m_errorMessage.Set(message, -1, 0);
        return Ze_Result(-1);
    };

    unsigned short prev = 0;
    int depth = 0;
    int pos = 0;
    while (pos < len) {
        int start = 0;
        int length = 0;
        const int end = FindToken(text + pos, len - pos, start, length);
        if (end < 1) {
            // FindToken reports an unterminated literal through a negative length, which also
            // becomes the result code; with any other length, an end below 1 means no token is
            // left.
            if (length < 0) {
                // An unterminated literal is an error, not the end of the text.
                m_errorMessage.Set(UnclosedQuoteText(length), -1, 0);
                return Ze_Result(length);
            }
            return finish();
        }
        // Taken before pos moves on, as start counts from the old position.
        const char16_t* token = text + pos + start;
        pos += end;
        Emit e = Classify(token, length, prev);
        if (e.silentError)
            return fail(nullptr);
        if (e.error != nullptr) {
            if (e.code == ZE_EXPR_CLOSE_PAREN) {
                m_errorMessage.Set(e.error, -1, 0);
                m_errorMessage += Ze_WString(token, length);
                return Ze_Result(-1);
            }
            return fail(e.error);
        }
        if (e.code == ZE_EXPR_PAREN || e.code == ZE_EXPR_INDEX) {
            // Both bracket kinds share one depth. It is raised before the test, so exactly
            // kMaxNesting levels are accepted.
            if (++depth > kMaxNesting)
                return fail("Too deep nesting");
        } else if (e.code == ZE_EXPR_CLOSE_PAREN || e.code == ZE_EXPR_CLOSE_INDEX) {
            --depth;
        }
        // The dot gets no record: the token after it is consumed here too and becomes one member
        // or method record holding its name. No group marker is written, so member access does not
        // reduce pending operators.
        if (token[0] == u'.') {
            int memberStart = 0;
            int memberLength = 0;
            const int memberEnd = FindToken(text + pos, len - pos, memberStart, memberLength);
            if (memberEnd < 1)
                return fail(nullptr);
            const char16_t* member = text + pos + memberStart;
            pos += memberEnd;
            Ze_ExprOp* record = emit(GetTokenType(member + memberLength) == 3 ? ZE_EXPR_METHOD : ZE_EXPR_MEMBER);
            record->text.Set(member, memberLength);
            prev = record->opcode;
            continue;
        }
        // The marker must precede the operator, so that the evaluator reduces the pending ones
        // before pushing the new one. "a*b+c" becomes name, multiply, name, group with count 1,
        // add, name, end. Opening brackets reduce nothing and get no marker.
        if (ZeExprIsOperator(e.code) && e.code != ZE_EXPR_PAREN && e.code != ZE_EXPR_INDEX) {
            if (short count = GroupCount(m_ops, fresh, ZeExprOpPrecedence(e.code)); count > 0)
                emit(ZE_EXPR_GROUP)->count = count;
        }
        Ze_ExprOp* record = emit(e.code);
        switch (e.code) {
        case ZE_EXPR_CONSTANT:
        case ZE_EXPR_NAME:
        case ZE_EXPR_CALL: record->text.Set(token, length); break;
        case ZE_EXPR_STRING:
            record->text.Set(token, length);
            // The stored token still has its quotes, so this has to follow Set.
            record->text.TrimBrace(ZE_TRIM_DECODE_ESCAPES);
            break;
        case ZE_EXPR_INTEGER: record->number.integer = Ze_WString(token, length).ToInteger(); break;
        case ZE_EXPR_DECIMAL: record->number.decimal = Ze_WString(token, length).ToDouble(); break;
        default: break;
        }
        // Holds the token's own code, not that of a group marker written before it, so Classify
        // judges the next token by what stands in the source.
        prev = e.code;
    }
    return finish();
}
