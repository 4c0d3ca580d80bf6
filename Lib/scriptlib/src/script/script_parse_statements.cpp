// ParseBody: the statements of a function body, a block or a branch.
#include "script_engine.h"
#include "script_ops.h"
#include "script_parse_text.h"
#include "ze_exprop.h"

using namespace ze_script;
using namespace ze_script_parse;

namespace {

// Turns the text of a body into nodes appended to ops, one statement per round, chosen by the
// statement's first word. Loops and switches have their header and inner text cut out and passed
// to ParseFor, ParseWhile or ParseSwitch, while if chains and bare blocks call ParseBody again
// directly. BodyWalk carries the text, the line counter and the error reporting for one such walk.
// Offsets returned by the scanners are relative to where each scan began, so they are added to a
// base before pos moves. DepthGuard bounds the recursion.
bool IsExpr(const Ze_WString& s) {
    return ze_expr::IsValidExpr(s, s.GetLength()) == 0;
}

// Walks one body; each Parse* member handles the statement at `at` and
// moves `pos` behind it, or fails the body with -1.
class BodyWalk {
public:
    // Keeps a pointer into text and a reference to funcName, so both must outlive the walk.
    BodyWalk(const Ze_WString& text, int line, const Ze_WString& funcName, Ze_WStrList* errors)
        : t(text), len(text.GetLength()), lines(t, line), name(funcName), errors(errors) {}

    void Report(int code, const char16_t* token, int at) { SetSyntexError(errors, code, name, token, lines.At(at)); }
    // A failed nested scan: errPos relative to base when it was set.
    Ze_Result ScanFailed(int code, const char16_t* token, int base, int errPos, int fallback) {
        // A negative errPos means the scan gave no position, and the fallback offset supplies the
        // line instead. This is why errPos is set to -1 before each scan.
        Report(code, token, errPos >= 0 ? base + errPos : fallback);
        return Ze_Result(-1);
    }
    int Line(int at) { return lines.At(at); }

    // Must stay declared ahead of lines: members are initialized in declaration order, and lines
    // is built from t.
    const char16_t* t;
    int len;
    LineCounter lines;
    const Ze_WString& name;
    Ze_WStrList* errors;
};

}  // namespace

Ze_Result Ze_ScriptFunc::ParseBody(Ze_ScriptOpList& ops, Ze_ScriptBodyCtx* scope, const Ze_WString& text, int line,
                                   Ze_WStrList* errors) {
    // Counts this body on entry and gives it back on every return path, so m_parseDepth is the
    // number of bodies currently open.
    DepthGuard guard(m_parseDepth);
    BodyWalk walk(text, line, m_name, errors);
    const char16_t* t = walk.t;
    const int len = walk.len;
    if (guard.TooDeep()) {
        walk.Report(kTooDeep, nullptr, 0);
        return Ze_Result(-1);
    }
    Ze_Result result;
    int pos = 0;
    while (pos < len) {
        int errPos = -1;
        const int tok = FindNextToken(t + pos, len - pos, errPos);
        if (tok < 0)
            return walk.ScanFailed(tok, nullptr, pos, errPos, pos);
        const int at = pos + tok;
        // Nothing but skipped text is left, which is a normal end of the body.
        if (at >= len)
            break;
        const int w = ze_expr::FindWordEnd(t + at, len - at);
        const char16_t* s = t + at;
        // Word takes at least one unit, so an error report has a token to show even where w is 0.
        const Ze_WString keyword = Word(t, at, w);

        if (IsKeyword(s, w, "var")) {
            const int from = at + 3;
            errPos = -1;
            const int end = FindLineEnd(t + from, len - from, errPos);
            if (end < 0)
                return walk.ScanFailed(end, keyword, from, errPos, from);
            Ze_WStrList pieces;
            // end lies one past the terminator, hence the -1. In "var a=1, b;" from is 3 and end
            // is 8, so the 7 units between give "a=1, b".
            const Ze_WString declarations = Piece(t, from, end - 1);
            const int count = SplitLine(declarations, declarations.GetLength(), pieces);
            if (count < 0)
                return walk.ScanFailed(count, keyword, from, -1, from);
            // Each declared name gets its own node, and errors in any of them carry the line on
            // which the text behind var begins.
            for (int i = 0; i < count; ++i) {
                result = ParseVar(ops.AddOp(ZE_SOP_VAR), pieces[i], walk.Line(from), errors);
                if (result.GetLastCode() < 0)
                    return Ze_Result(-1);
            }
            pos = from + end;
        } else if (IsKeyword(s, w, "for") || IsKeyword(s, w, "while") || IsKeyword(s, w, "switch")) {
            // The three keywords differ in length (3, 5 and 6), so w alone tells them apart;
            // another keyword in this branch would need a different test.
            const short code = w == 3 ? ZE_SOP_FOR : w == 5 ? ZE_SOP_WHILE : ZE_SOP_SWITCH;
            const int from = at + w;
            int start = 0, inner = 0;
            errPos = -1;
            const int close = FindLineBlock(t + from, len - from, start, inner, errPos);
            if (close < 0)
                return walk.ScanFailed(close, keyword, from, errPos, at);
            // Header and line are taken now because the FindBlock call below reuses start and
            // inner for the body.
            const Ze_WString header = Piece(t, from + start, inner);
            const int headerLine = walk.Line(from + start);
            const int bodyFrom = from + close;
            errPos = -1;
            const int bodyEnd = FindBlock(t + bodyFrom, len - bodyFrom, start, inner, errPos);
            if (bodyEnd < 0)
                return walk.ScanFailed(bodyEnd, keyword, bodyFrom, errPos, at);
            // The body is copied uncut, not through Piece: removing comments or leading blanks
            // here would shift the line numbers counted inside it.
            const Ze_WString body(t + bodyFrom + start, inner);
            const int bodyLine = walk.Line(bodyFrom + start);
            // The node joins ops before its header is checked, so it remains there if the header
            // or body fails.
            Ze_ScriptOp* node = ops.AddOp(code);
            if (code == ZE_SOP_FOR)
                result = ParseFor(node, scope, header, headerLine, body, bodyLine, errors);
            else if (code == ZE_SOP_WHILE)
                result = ParseWhile(node, scope, header, headerLine, body, bodyLine, errors);
            else
                result = ParseSwitch(node, scope, header, headerLine, body, bodyLine, errors);
            // A failed loop or switch does not stop the walk. The extent of the statement is
            // known, so parsing resumes behind it and can report later errors too.
            pos = bodyFrom + bodyEnd;
        } else if (IsKeyword(s, w, "break") || IsKeyword(s, w, "continue") || IsKeyword(s, w, "return")) {
            const int from = at + w;
            errPos = -1;
            const int end = FindLineEnd(t + from, len - from, errPos);
            if (end < 0)
                return walk.ScanFailed(end, keyword, from, errPos, from);
            const Ze_WString rest = Piece(t, from, end - 1);
            result = Ze_Result();
            // Of break, continue and return only return has 6 letters. Its node is added in any
            // case, and a plain "return;" leaves the value unset.
            if (w == 6) {
                Ze_ScriptOp* node = ops.AddOp(ZE_SOP_RETURN);
                if (!rest.IsEmpty()) {
                    if (!IsExpr(rest)) {
                        walk.Report(kInvalidExpr, rest, from);
                        result = Ze_Result(-1);
                    } else if (node != nullptr) {
                        node->GetSet()->value.SetExpr(rest);
                    }
                }
            } else {
                // break and continue take no operand, so any text left before the terminator is an
                // error, though the walk goes on.
                if (!rest.IsEmpty()) {
                    walk.Report(kInvalidKeyword, keyword, from);
                    result = Ze_Result(-1);
                }
                ops.AddOp(w == 5 ? ZE_SOP_BREAK : ZE_SOP_CONTINUE);
            }
            pos = from + end;
        } else if (IsKeyword(s, w, "if")) {
            // One node holds the whole if / else if / else chain, with one item per branch in
            // source order.
            Ze_ScriptOp* node = ops.AddOp(ZE_SOP_IF);
            if (node == nullptr)
                return Ze_Result(-1);
            int p = at + 2;
            int kind = ZE_SITEM_CONDITIONAL;
            // Each round parses a condition and its body, then looks for an else. p is the working
            // position, and pos moves only when the chain is complete.
            for (;;) {
                Ze_WString condition;
                int start = 0, inner = 0;
                if (kind == ZE_SITEM_CONDITIONAL) {
                    errPos = -1;
                    const int close = FindLineBlock(t + p, len - p, start, inner, errPos);
                    if (close < 0)
                        return walk.ScanFailed(close, u"if", p, errPos, p);
                    condition = Piece(t, p + start, inner);
                    if (condition.IsEmpty()) {
                        walk.Report(kNullExpr, u"if", p + start);
                    } else if (!IsExpr(condition)) {
                        walk.Report(kInvalidExpr, condition, p + start);
                        return Ze_Result(-1);
                    }
                    // p now stands behind the condition's brackets, and start and inner are
                    // refilled relative to it for the body.
                    p += close;
                }
                errPos = -1;
                const int bodyEnd = FindBlock(t + p, len - p, start, inner, errPos);
                if (bodyEnd < 0)
                    return walk.ScanFailed(bodyEnd, kind == ZE_SITEM_CONDITIONAL ? u"if" : u"else", p, errPos, p);
                Ze_ScriptOpItem* item = node->GetIf()->items.AddItem(kind);
                if (item == nullptr)
                    return Ze_Result(-1);
                if (kind == ZE_SITEM_CONDITIONAL)
                    item->condition.SetExpr(condition);
                // Every branch has its own scope under the enclosing one, so branches are siblings
                // and not nested in each other.
                item->scope.SetParentCtx(scope);
                item->scope.SetScript(GetScript());
                const Ze_WString body(t + p + start, inner);
                result = ParseBody(item->statements, &item->scope, body, walk.Line(p + start), errors);
                // Unlike a failed loop body, a failed branch ends this walk as well.
                if (result.GetLastCode() < 0)
                    return result;
                p += bodyEnd;
                errPos = -1;
                // Only a look ahead: without an else p stays put, and the main loop finds the same
                // token again as the next statement.
                const int next = FindNextToken(t + p, len - p, errPos);
                if (next < 0)
                    return walk.ScanFailed(next, nullptr, p, errPos, p);
                const int elseAt = p + next;
                if (elseAt >= len || !IsKeyword(t + elseAt, ze_expr::FindWordEnd(t + elseAt, len - elseAt), "else"))
                    break;
                const int after = elseAt + 4;
                errPos = -1;
                // The word behind else decides between another condition and the final branch; an
                // else with nothing behind it is reported at the else.
                const int follow = FindNextToken(t + after, len - after, errPos);
                if (follow < 0)
                    return walk.ScanFailed(follow, nullptr, after, errPos, after);
                if (after + follow >= len) {
                    walk.Report(kUnexpectedEnd, u"else", elseAt);
                    return Ze_Result(-1);
                }
                const int followAt = after + follow;
                // The whole word is compared, so "else iffy();" is a plain else. A real "else if"
                // goes round again and adds to the same node, and a long chain therefore costs no
                // parse depth.
                if (IsKeyword(t + followAt, ze_expr::FindWordEnd(t + followAt, len - followAt), "if")) {
                    kind = ZE_SITEM_CONDITIONAL;
                    p = followAt + 2;
                } else {
                    kind = ZE_SITEM_OTHERWISE;
                    p = after;
                }
                if (kind == ZE_SITEM_OTHERWISE) {
                    // The else body is the last branch.
                    errPos = -1;
                    const int elseEnd = FindBlock(t + p, len - p, start, inner, errPos);
                    if (elseEnd < 0)
                        return walk.ScanFailed(elseEnd, u"else", p, errPos, p);
                    Ze_ScriptOpItem* last = node->GetIf()->items.AddItem(ZE_SITEM_OTHERWISE);
                    if (last == nullptr)
                        return Ze_Result(-1);
                    last->scope.SetParentCtx(scope);
                    last->scope.SetScript(GetScript());
                    const Ze_WString elseBody(t + p + start, inner);
                    result = ParseBody(last->statements, &last->scope, elseBody, walk.Line(p + start), errors);
                    if (result.GetLastCode() < 0)
                        return result;
                    p += elseEnd;
                    break;
                }
            }
            pos = p;
        } else if (w == 1 && s[0] == u'{') {
            int start = 0, inner = 0;
            errPos = -1;
            // The scan starts on the brace itself, so start and end are relative to at.
            const int end = FindBlock(s, len - at, start, inner, errPos);
            if (end < 0)
                return walk.ScanFailed(end, keyword, at, errPos, at);
            Ze_ScriptOp* node = ops.AddOp(ZE_SOP_BLOCK);
            if (node == nullptr)
                return Ze_Result(-1);
            const Ze_WString body(s + start, inner);
            // A bare block gets its own statement list but shares the enclosing scope, where loops
            // and branches link a new one.
            result = ParseBody(*node->GetBlock(), scope, body, walk.Line(at + start), errors);
            pos = at + end;
        } else if (IsKeyword(s, w, "else")) {
            // An else without its if. A label word here (outside a switch, or
            // in a letter case the switch does not take as a label) starts an
            // ordinary statement.
            walk.Report(kInvalidKeyword, keyword, at);
            return Ze_Result(-1);
        } else {
            errPos = -1;
            const int end = FindLineEnd(s, len - at, errPos);
            if (end < 0)
                return walk.ScanFailed(end, keyword, at, errPos, at);
            const Ze_WString statement = Piece(t, at, end - 1);
            // ParseLine relies on the node starting as ZE_SOP_SET and changes the opcode for other
            // statements. A lone ";" arrives as empty text and is accepted.
            result = ParseLine(ops.AddOp(ZE_SOP_SET), statement, walk.Line(at), errors);
            if (result.GetLastCode() < 0)
                return Ze_Result(-1);
            pos = at + end;
        }
    }
    // A body without statements never sets result and returns it as constructed, the same value
    // the other parse methods return for success.
    return result;
}
