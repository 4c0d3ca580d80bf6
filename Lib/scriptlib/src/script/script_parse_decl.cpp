// Declarations of variables and arrays: "name", "name = expression" and
// "name[size]".
#include "script_ops.h"
#include "script_parse_text.h"
#include "ze_exprop.h"

namespace ze_script_parse {

namespace {

// Sorts one declaration into a variable with a value, an array or a bare name, and fills the node
// to match. It reports nothing itself: the code returned is for the caller, such as ParseVar, to
// report. The node is written only after its parts pass their checks.
bool IsName(const Ze_WString& s) {
    return ze_expr::ChkName(s, s.GetLength()) == 1;
}
bool IsExpr(const Ze_WString& s) {
    return ze_expr::IsValidExpr(s, s.GetLength()) == 0;
}

Ze_WString Trimmed(const Ze_WString& s) {
    Ze_WString t(s);
    t.Trim();
    return t;
}

}  // namespace

int ParseDeclaration(Ze_ScriptOp* node, const Ze_WString& piece, bool inBody) {
    Ze_ScriptOpVar* var = node != nullptr ? node->GetVar() : nullptr;
    if (var == nullptr)
        return -1;
    // Assignment is tested before brackets, so "a = b[1]" is a variable with the value "b[1]", not
    // an array.
    const int eq = ze_script::FindSetOP(piece, piece.GetLength());
    if (eq < 0)
        return inBody ? ze_script::kInvalidVarDecl : eq;
    if (eq > 0) {
        const Ze_WString name = Trimmed(piece.Left(eq));
        const Ze_WString init = Trimmed(piece.Mid(eq + 1));
        if (!IsName(name))
            return ze_script::kInvalidVarDecl;
        if (!IsExpr(init))
            return ze_script::kInvalidExpr;
        var->name = name;
        var->expression.SetExpr(init);
        return 0;
    }
    const int open = piece.Find(u'[');
    if (open > 0) {
        const Ze_WString name = Trimmed(piece.Left(open));
        const int close = piece.Find(u']', open + 1);
        // For "buf[10]" open is 3 and close is 6, so the size is the 2 units from 4.
        const Ze_WString size = Trimmed(close < 0 ? piece.Mid(open + 1) : piece.Mid(open + 1, close - open - 1));
        if (!IsName(name))
            return ze_script::kInvalidVarDecl;
        if (!IsExpr(size))
            return ze_script::kInvalidExpr;
        node->ChangeOpCode(ZE_SOP_ARRAY);
        var->name = name;
        // An array keeps its size in the field that holds a variable's initial value; the opcode
        // tells them apart.
        var->expression.SetExpr(size);
        return 0;
    }
    if (!IsName(piece))
        return ze_script::kInvalidVarDecl;
    var->name = piece;
    return 0;
}

}  // namespace ze_script_parse
