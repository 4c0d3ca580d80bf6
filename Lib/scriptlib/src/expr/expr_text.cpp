// Ze_Expr: text, parse state and the parse entry points.
#include "ze_expr.h"

#include "expr_entry_stack.h"
#include "expr_plain.h"

// Keeps an expression's text together with what a parse leaves behind: the result, the error, the
// operations and the plain form. Both Parse overloads end in ParseStored, which drops the old
// operations, trims the text and builds new ones. SetExpr stores a text after clearing everything
// else, and copy construction takes the text alone, so after either a parse must follow before
// there are operations to run.
Ze_Expr::Ze_Expr() = default;

Ze_Expr::Ze_Expr(const char16_t* text) : m_text(text) {}

Ze_Expr::Ze_Expr(const Ze_WString& text) : m_text(text) {}

Ze_Expr::Ze_Expr(const Ze_Expr& other) : m_text(other.m_text) {}

Ze_Expr::~Ze_Expr() {
    Clear();
}

void Ze_Expr::ResetParse() {
    m_parsed = 0;
    m_parseResult.Clear();
    m_arrayLiteral = 0;
    m_errorCode = 0;
    m_errorMessage.Empty();
}

void Ze_Expr::Clear() {
    ResetParse();
    m_plain.reset();
    m_ops.ReleaseAll();
    m_opRecords.clear();
    m_text.Empty();
}

void Ze_Expr::SetExpr(const Ze_WString& text) {
    Clear();
    m_text = text;
}

void Ze_Expr::SetExpr(const char16_t* text) {
    Clear();
    m_text.Set(text, -1);
}

Ze_Expr& Ze_Expr::operator=(const Ze_Expr& other) {
    if (this != &other) {
        m_text = other.m_text;
        ResetParse();
    }
    return *this;
}

Ze_Result Ze_Expr::Parse(const Ze_WString& text) {
    m_text = text;
    return ParseStored();
}

Ze_Result Ze_Expr::Parse(const char16_t* text) {
    // A null or empty text keeps the stored one, which is then parsed again.
    if (text != nullptr && text[0] != 0)
        m_text.Set(text, -1);
    return ParseStored();
}

Ze_Result Ze_Expr::ParseStored() {
    if (m_text.IsEmpty()) {
        m_parsed = 1;
        m_parseResult.Clear();
        return m_parseResult;
    }
    m_plain.reset();
    m_ops.ReleaseAll();
    m_opRecords.clear();
    m_errorMessage.Empty();
    m_arrayLiteral = 0;
    m_text.Trim();
    if (m_text.IsEmpty())
        m_parseResult.Clear();  // an all-blank text has no operations
    else
        m_parseResult.Set(ParseExpr(m_text, m_text.GetLength()));
    m_parsed = 1;
    for (int i = 0; i < m_ops.Count(); ++i)
        m_opRecords.push_back(m_ops.GetItem(i));
    if (m_parseResult.GetLastCode() == 0 && !m_arrayLiteral && !m_opRecords.empty())
        m_plain = Ze_ExprPlainForm::Build(m_opRecords);
    // The brackets come off only after ParseExpr has read the text with them: "[1,2]" is stored as
    // "1,2".
    if (m_arrayLiteral)
        m_text = m_text.Mid(1, m_text.GetLength() - 2);
    return m_parseResult;
}

void Ze_Expr::SetError(const char16_t* message) {
    m_errorMessage.Set(message, -1);
}
