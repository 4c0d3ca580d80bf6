// Function prototypes and bodies: statements into statement nodes.
#include "script_engine.h"
#include "script_ops.h"
#include "script_parse_text.h"
#include "ze_exprop.h"

using namespace ze_script;
using namespace ze_script_parse;

namespace {

// Builds the node tree of one script function from its parameter text and body text. SetInfo,
// SetProto and SetBody are the ways in: ParseProto fills m_params, and ParseBody walks the
// statements and hands them back to ParseVar, ParseLine, ParseFor, ParseWhile and ParseSwitch. The
// last three call ParseBody again for their inner text, so nesting in the script becomes recursion
// here. Syntax errors go to errors with the function name and a script line, and the caller sees a
// Ze_Result of -1. Nodes added before a failure stay in their lists.
bool IsExpr(const Ze_WString& s) {
    return ze_expr::IsValidExpr(s, s.GetLength()) == 0;
}

}  // namespace

// Neither list is cleared here, unlike in SetProto and SetBody, so nodes are appended behind
// whatever the object already holds.
void Ze_ScriptFunc::SetInfo(const Ze_WString& params, const Ze_WString& body, int protoLine, int bodyLine,
                            Ze_WStrList* errors) {
    // A function that does not parse keeps what did: its syntax errors are in
    // errors, and the script goes on with its other functions.
    static_cast<void>(ParseProto(params, protoLine, errors));
    static_cast<void>(ParseBody(m_statements, &m_scope, body, bodyLine, errors));
}

Ze_Result Ze_ScriptFunc::SetProto(const Ze_WString& params, int line, Ze_WStrList* errors) {
    // Clearing first makes the call a replacement; after a bad name the list holds just the new
    // parameters that stood before it.
    m_params.Clear();
    return ParseProto(params, line, errors);
}

Ze_Result Ze_ScriptFunc::SetBody(const Ze_WString& body, int line, Ze_WStrList* errors) {
    m_statements.Clear();
    return ParseBody(m_statements, &m_scope, body, line, errors);
}

Ze_Result Ze_ScriptFunc::ParseProto(const Ze_WString& params, int line, Ze_WStrList* errors) {
    Ze_WStrList pieces;
    // Empty text skips Parse and means no parameters, where an empty piece would be refused below
    // as a name.
    const int count = params.IsEmpty()
                          ? 0
                          : pieces.Parse(params, u",", ZE_PARSE_NO_ESCAPE, ZE_PARSE_EACH_DELIM, ZE_PARSE_NO_QUOTES,
                                         ZE_PARSE_KEEP_QUOTES, ZE_PARSE_DROP_DELIM, ZE_PARSE_NO_BRACKETS);
    for (int i = 0; i < count; ++i) {
        Ze_WString name = pieces[i];
        name.Trim();
        // The first bad name ends the parse, so one call reports at most one parameter error.
        if (name.IsEmpty() || ze_expr::ChkName(name, name.GetLength()) != 1) {
            SetSyntexError(errors, kInvalidArgument, m_name, nullptr, line);
            return Ze_Result(-1);
        }
        if (Ze_ScriptOp* node = m_params.AddOp(ZE_SOP_VAR))
            node->GetVar()->name = name;
    }
    return Ze_Result();
}

Ze_Result Ze_ScriptFunc::ParseVar(Ze_ScriptOp* node, const Ze_WString& text, int line, Ze_WStrList* errors) {
    // ParseDeclaration may turn the node into ZE_SOP_ARRAY, so callers must not count on it still
    // being ZE_SOP_VAR afterwards.
    const int code = ParseDeclaration(node, text, true);
    if (code == 0)
        return Ze_Result();
    SetSyntexError(errors, code, m_name, code == kInvalidExpr ? static_cast<const char16_t*>(text) : nullptr, line);
    return Ze_Result(-1);
}

// Expects a node fresh from AddOp(ZE_SOP_SET): the opcode doubles as the sign below that a
// compound operator was found. The text becomes an assignment, a compound assignment or a bare
// expression.
Ze_Result Ze_ScriptFunc::ParseLine(Ze_ScriptOp* node, const Ze_WString& text, int line, Ze_WStrList* errors) {
    Ze_ScriptOpSet* set = node != nullptr ? node->GetSet() : nullptr;
    if (set == nullptr)
        return Ze_Result(-1);
    // An empty statement is valid and leaves the node as a ZE_SOP_SET with neither target nor
    // value set.
    if (text.IsEmpty())
        return Ze_Result();
    auto invalid = [&]() {
        SetSyntexError(errors, kInvalidExpr, m_name, text, line);
        return Ze_Result(-1);
    };
    // A positive result is the index of the '=' sign, 0 means there is no assignment to split, and
    // a negative one is a failed scan.
    const int eq = FindSetOP(text, text.GetLength());
    if (eq < 0)
        return invalid();
    if (eq == 0) {
        if (!IsExpr(text))
            return invalid();
        node->ChangeOpCode(ZE_SOP_EXPR);
        set->value.SetExpr(text);
        return Ze_Result();
    }
    int targetEnd = eq;
    // The unit before '=' decides the operator; eq is above 0 here, so the index is in range. For
    // "x += 2" eq is 3 and text[2] is '+', which gives ZE_SOP_ADDSET.
    switch (text[eq - 1]) {
    case u'+': node->ChangeOpCode(ZE_SOP_ADDSET); break;
    case u'-': node->ChangeOpCode(ZE_SOP_SUBSET); break;
    case u'*': node->ChangeOpCode(ZE_SOP_MULSET); break;
    case u'/': node->ChangeOpCode(ZE_SOP_DIVSET); break;
    case u'%': node->ChangeOpCode(ZE_SOP_MODSET); break;
    default: break;
    }
    // A changed opcode means the operator unit must be cut from the target as well: in "x += 2"
    // targetEnd drops from 3 to 2, leaving "x" and "2" after trimming.
    if (node->GetOpCode() != ZE_SOP_SET)
        --targetEnd;
    Ze_WString target = text.Left(targetEnd);
    Ze_WString value = text.Mid(eq + 1);
    target.Trim();
    value.Trim();
    // Both sides are checked before either is stored, so a failed assignment never leaves a node
    // with one expression set.
    if (!IsExpr(target) || !IsExpr(value))
        return invalid();
    set->target.SetExpr(target);
    set->value.SetExpr(value);
    return Ze_Result();
}

// Cuts the header into its three parts, fills init, condition and step in that order, and parses
// the body last. The first failure returns at once and leaves the parts already filled in the
// node.
Ze_Result Ze_ScriptFunc::ParseFor(Ze_ScriptOp* node, Ze_ScriptBodyCtx* scope, const Ze_WString& header, int headerLine,
                                  const Ze_WString& body, int bodyLine, Ze_WStrList* errors) {
    Ze_ScriptOpFor* loop = node != nullptr ? node->GetFor() : nullptr;
    if (loop == nullptr)
        return Ze_Result(-1);
    auto fail = [&](int code, const char16_t* token) {
        SetSyntexError(errors, code, m_name, token, headerLine);
        return Ze_Result(-1);
    };
    if (header.IsEmpty())
        return fail(kNullExpr, u"for");
    const char16_t* h = header;
    const int len = header.GetLength();
    int errPos = -1;
    // FindLineEnd returns the offset just behind the terminator. For "i=0;i<3;i+=1" initEnd is 4
    // and condEnd, counted from there, is also 4.
    const int initEnd = FindLineEnd(h, len, errPos);
    if (initEnd < 0)
        return fail(kNoLineEnd, u"for");
    const int condEnd = FindLineEnd(h + initEnd, len - initEnd, errPos);
    if (condEnd < 0)
        return fail(kNoLineEnd, u"for");
    // The -1 drops each terminator: the example gives "i=0" (3 units from 0), "i<3" (3 units from
    // 4) and the rest from 8, "i+=1".
    Ze_WString init(h, initEnd - 1), condition(h + initEnd, condEnd - 1), step(h + initEnd + condEnd);
    init.Trim();
    condition.Trim();
    step.Trim();

    // The length test comes first so that init[3] exists and something follows the blank. The
    // blank keeps a name such as "variable" from being read as the keyword.
    const bool declares = init.GetLength() > 4 && IsKeyword(init, 3, "var") && IsScriptSpace(init[3]);
    Ze_WStrList pieces;
    const Ze_WString initList = declares ? init.Mid(4) : init;
    if (SplitLine(initList, initList.GetLength(), pieces) < 0)
        return fail(kInvalidExpr, header);
    // Each piece gets its own node in loop->init, so one header can declare or set several
    // variables.
    for (int i = 0; i < pieces.Count(); ++i) {
        Ze_ScriptOp* op = loop->init.AddOp(declares ? ZE_SOP_VAR : ZE_SOP_SET);
        Ze_Result r =
            declares ? ParseVar(op, pieces[i], headerLine, errors) : ParseLine(op, pieces[i], headerLine, errors);
        if (r.GetLastCode() < 0)
            return r;
    }
    // An empty condition is accepted here, while ParseWhile reports one as an error.
    if (!condition.IsEmpty() && !IsExpr(condition))
        return fail(kInvalidExpr, condition);
    loop->condition.SetExpr(condition);
    Ze_WStrList steps;
    if (SplitLine(step, step.GetLength(), steps) < 0)
        return fail(kInvalidExpr, step);
    // Steps go through ParseLine alone, so they can be assignments or expressions but not
    // declarations.
    for (int i = 0; i < steps.Count(); ++i) {
        Ze_Result r = ParseLine(loop->step.AddOp(ZE_SOP_SET), steps[i], headerLine, errors);
        if (r.GetLastCode() < 0)
            return r;
    }
    // The scope is linked before the body is parsed because ParseBody hands it on as the parent of
    // the scopes nested inside.
    loop->scope.SetParentCtx(scope);
    loop->scope.SetScript(GetScript());
    return ParseBody(loop->body, &loop->scope, body, bodyLine, errors);
}

Ze_Result Ze_ScriptFunc::ParseWhile(Ze_ScriptOp* node, Ze_ScriptBodyCtx* scope, const Ze_WString& header,
                                    int headerLine, const Ze_WString& body, int bodyLine, Ze_WStrList* errors) {
    Ze_ScriptOpWhile* loop = node != nullptr ? node->GetWhile() : nullptr;
    if (loop == nullptr)
        return Ze_Result(-1);
    // ParseBody passes the header stripped of comments and trimmed, so a header of blanks or
    // comments alone also ends up here.
    if (header.IsEmpty()) {
        SetSyntexError(errors, kNullExpr, m_name, u"while", headerLine);
        return Ze_Result(-1);
    }
    if (!IsExpr(header)) {
        SetSyntexError(errors, kInvalidExpr, m_name, header, headerLine);
        return Ze_Result(-1);
    }
    loop->condition.SetExpr(header);
    loop->scope.SetParentCtx(scope);
    loop->scope.SetScript(GetScript());
    return ParseBody(loop->body, &loop->scope, body, bodyLine, errors);
}

// Walks the body label by label. Each round reads one case or default, adds an item for it, parses
// the statements up to the next label and moves pos there.
Ze_Result Ze_ScriptFunc::ParseSwitch(Ze_ScriptOp* node, Ze_ScriptBodyCtx* scope, const Ze_WString& header,
                                     int headerLine, const Ze_WString& body, int bodyLine, Ze_WStrList* errors) {
    Ze_ScriptOpSwitch* choice = node != nullptr ? node->GetSwitch() : nullptr;
    if (choice == nullptr)
        return Ze_Result(-1);
    if (header.IsEmpty()) {
        SetSyntexError(errors, kNullExpr, m_name, u"switch", headerLine);
        return Ze_Result(-1);
    }
    if (!IsExpr(header)) {
        SetSyntexError(errors, kInvalidExpr, m_name, header, headerLine);
        return Ze_Result(-1);
    }
    choice->value.SetExpr(header);
    const char16_t* t = body;
    const int len = body.GetLength();
    // Counts over the uncut body, so any offset into t can be turned into a script line.
    LineCounter lines(t, bodyLine);
    auto fail = [&](int code, const char16_t* token, int at) {
        SetSyntexError(errors, code, m_name, token, lines.At(at));
        return Ze_Result(-1);
    };
    bool afterDefault = false;
    int pos = 0;
    while (pos < len) {
        int errPos = -1;
        const int tok = FindNextToken(t + pos, len - pos, errPos);
        if (tok < 0)
            return fail(kInvalidKeyword, u"switch", pos + errPos);
        // Token offsets are relative to pos; reaching len means no further label follows and the
        // switch is complete.
        const int at = pos + tok;
        if (at >= len)
            break;
        const int w = ze_expr::FindWordEnd(t + at, len - at);
        const bool isCase = IsKeyword(t + at, w, "case");
        const bool isDefault = IsKeyword(t + at, w, "default");
        // Only labels may stand at this level, and a default directly behind another default is
        // refused.
        if ((!isCase && !isDefault) || (isDefault && afterDefault))
            return fail(kInvalidKeyword, u"switch", at);
        const int labelAt = at + w;
        errPos = -1;
        // The offset is that of the colon itself, counted from labelAt. In "case 1: a();" labelAt
        // is 4 and colon is 2, so the label is "1" and its statements start at 7.
        const int colon = FindColonEnd(t + labelAt, len - labelAt, errPos);
        if (colon < 0)
            return fail(colon == -1 ? kNoLabelMark : colon, nullptr, errPos >= 0 ? labelAt + errPos : at);
        const Ze_WString label = Piece(t, labelAt, colon);
        if (isCase && label.IsEmpty())
            return fail(kNullExpr, u"case", at);
        // A case needs a valid expression, while nothing but blanks or comments may stand between
        // default and its colon.
        if ((isCase && !IsExpr(label)) || (isDefault && !label.IsEmpty()))
            return fail(kInvalidExpr, label, at);
        const int from = labelAt + colon + 1;
        errPos = -1;
        const int extent = FindCaseToken(t + from, len - from, errPos);
        if (extent < 0)
            return fail(extent, nullptr, errPos >= 0 ? from + errPos : from);
        // The item is added even when no statements follow, so "case 1: case 2:" gives two items.
        Ze_ScriptOpItem* item = choice->items.AddItem(isDefault ? ZE_SITEM_OTHERWISE : ZE_SITEM_CONDITIONAL);
        if (item == nullptr)
            return Ze_Result(-1);
        if (isCase)
            item->condition.SetExpr(label);
        // Leading blanks are skipped by hand to learn where the statements really start; trimming
        // alone would lose the line breaks and report errors on the label's line.
        int first = from;
        while (first < from + extent && IsScriptSpace(t[first]))
            ++first;
        Ze_WString statements(t + first, from + extent - first);
        statements.Trim();
        if (!statements.IsEmpty()) {
            item->scope.SetParentCtx(scope);
            item->scope.SetScript(GetScript());
            Ze_Result r = ParseBody(item->statements, &item->scope, statements, lines.At(first), errors);
            if (r.GetLastCode() < 0)
                return r;
        }
        afterDefault = isDefault;
        pos = from + extent;
    }
    return Ze_Result();
}
