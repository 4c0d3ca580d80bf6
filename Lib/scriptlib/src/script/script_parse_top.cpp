// The top level of a script text: #include lines, global var declarations
// and function definitions.
#include "script_engine.h"
#include "script_ops.h"
#include "script_parse_text.h"
#include "ze_exprop.h"

using namespace ze_script;
using namespace ze_script_parse;

// Reads the top level of a script and stores what it declares in the script object. ParseScript
// walks the text from token to token and branches on the word found: an #include line goes to
// AddInclude, a var statement to AddVariable, and a function is cut into name, parameters and body
// and added to m_functions. The first error ends the walk, and variables and functions added
// before it stay in place. Include names are only gathered on the way; Parse hands them to the
// loader after the whole text has parsed without error.
Ze_Result Ze_Script::Parse(const Ze_WString& text, Ze_ScriptLoadHandler* loader, Ze_WStrList* errors) {
    // A text already held stays the source, so a further Parse on the same script adds
    // declarations without replacing m_source.
    if (m_source.IsEmpty())
        m_source = text;
    Ze_WStrList includes;
    const char16_t* units = text;
    Ze_Result result = ParseScript(includes, units != nullptr ? units : u"", errors);
    if (result.GetLastCode() == 0 && loader != nullptr && includes.Count() > 0)
        result = loader->LoadExternalScript(this, includes);
    return result;
}

int Ze_Script::AddInclude(Ze_WStrList& includes, const Ze_WString& line) {
    const int len = line.GetLength();
    if (len == 0)
        return -1;
    const int w = ze_expr::FindWordEnd(line, len);
    if (!IsKeyword(line, w, "include"))
        return -1;
    Ze_WString name = line.Mid(w);
    name.Trim();
    name.TrimBrace(ZE_TRIM_DECODE_ESCAPES);
    return includes.Add(name);
}

// Splits at top-level commas, so "a = f(1, 2), b" gives two pieces and two nodes. Each node is
// added before its piece is parsed, so after a failure the nodes up to and including the failing
// one remain in m_initialisers.
int Ze_Script::AddVariable(const Ze_WString& declarations) {
    Ze_WStrList pieces;
    const int count = SplitLine(declarations, declarations.GetLength(), pieces);
    if (count < 0)
        return count;
    for (int i = 0; i < count; ++i) {
        Ze_ScriptOp* node = m_initialisers.AddOp(ZE_SOP_VAR);
        if (node == nullptr)
            return -1;
        if (const int code = ParseDeclaration(node, pieces[i], false); code != 0)
            return code;
    }
    return count;
}

Ze_Result Ze_Script::ParseScript(Ze_WStrList& includes, const char16_t* text, Ze_WStrList* errors) {
    const int len = int(std::char_traits<char16_t>::length(text));
    LineCounter lines(text, 0);
    auto fail = [&](int code, const char16_t* func, const Ze_WString* token, int at) {
        SetSyntexError(errors, code, func, token != nullptr ? static_cast<const char16_t*>(*token) : nullptr,
                       lines.At(at));
        return Ze_Result(-1);
    };
    int pos = 0;
    while (pos < len) {
        int errPos = -1;
        const int tok = FindNextToken(text + pos, len - pos, errPos);
        if (tok < 0)
            return fail(tok, nullptr, nullptr, pos + errPos);
        pos += tok;
        // Only spaces and comments were left, which is a normal end of the script.
        if (pos >= len)
            break;
        const int w = ze_expr::FindWordEnd(text + pos, len - pos);
        const char16_t* at = text + pos;
        if (w == 1 && at[0] == u'#') {
            const int n = FindCRLF(at + 1, len - pos - 1);
            if (AddInclude(includes, Piece(text, pos + 1, n)) < 0)
                return fail(kAtPragma, nullptr, nullptr, pos);
            // n includes the line break, so the walk goes on at the start of the next line.
            pos += 1 + n;
        } else if (IsKeyword(at, w, "var")) {
            const int from = pos + 3;
            errPos = -1;
            const int end = FindLineEnd(text + from, len - from, errPos);
            if (end < 0)
                return fail(kNoLineEnd, nullptr, nullptr, from);
            // end lies behind the ';'. For "var a = 1;" from is 3 and end is 7, so the piece holds
            // the 6 units " a = 1".
            const Ze_WString declarations = Piece(text, from, end - 1);
            if (const int code = AddVariable(declarations); code < 0)
                return fail(code, nullptr, &declarations, from);
            pos = from + end;
        } else if (IsKeyword(at, w, "function")) {
            const int keywordAt = pos;
            int from = pos + 8;
            errPos = -1;
            const int nameTok = FindNextToken(text + from, len - from, errPos);
            if (nameTok < 0)
                return fail(nameTok, nullptr, nullptr, from + errPos);
            from += nameTok;
            const int nameLen = from < len ? ze_expr::FindWordEnd(text + from, len - from) : 0;
            if (nameLen < 1 || text[from] == u'#' || text[from] == u'{') {
                const Ze_WString keyword(u"function");
                return fail(kInvalidKeyword, nullptr, &keyword, from);
            }
            const Ze_WString name(text + from, nameLen);
            if (ze_expr::ChkName(name, nameLen) != 1)
                return fail(kInvalidName, name, nullptr, from);
            from += nameLen;
            int start = 0, inner = 0;
            errPos = -1;
            const int close = FindLineBlock(text + from, len - from, start, inner, errPos);
            if (close < 0)
                return fail(close, name, nullptr, errPos >= 0 ? from + errPos : from);
            // start is relative to the present from, so the parameters are cut out before from
            // moves behind the ')'. The body scan then reuses start and inner.
            const Ze_WString params = Piece(text, from + start, inner);
            from += close;
            errPos = -1;
            const int bodyEnd = FindBraceBlock(text + from, len - from, start, inner, errPos);
            if (bodyEnd < 0)
                return fail(bodyEnd, name, nullptr, errPos >= 0 ? from + errPos : from);
            const Ze_WString body(text + from + start, inner);
            Ze_ScriptFunc prototype(this, name);
            Ze_ScriptFunc* function = m_functions.GetSafeItem(m_functions.Add(prototype));
            ++m_functionsVersion;
            if (function != nullptr) {
                // Fetched in its own statement so that the keyword's line is looked up before the
                // body's; two arguments of one call would have no fixed order.
                const int protoLine = lines.At(keywordAt);
                function->SetInfo(params, body, protoLine, lines.At(from + start), errors);
            }
            pos = from + bodyEnd;
        } else {
            const Ze_WString word = Word(text, pos, w);
            return fail(kInvalidKeyword, nullptr, &word, pos);
        }
    }
    return Ze_Result();
}
