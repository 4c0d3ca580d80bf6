// Syntax-error lines of the script parser and their message texts.
#include "script_util.h"

namespace ze_script {

namespace {

// Maps the parser's syntax codes to message texts and builds the error lines that callers collect
// in a string list. SetSyntexError formats one line and appends it, looking up the text through
// GetSyntexText, and GetSyntexError later joins the collected lines into one string.
struct SyntexText {
    int code;
    const char* text;
};

constexpr SyntexText kSyntexTexts[] = {
    {kNoCommentEnd, "Not Found Matching Comment '*/'"},
    {kNoLineEnd, "Not Found Line End ';'"},
    {kNoLabelMark, "Not Found Lavel Mark ':'"},
    {kAtVarDecl, "at Variable Declaration"},
    {kNoBlockStart, "Not Found Block Start '{'"},
    {kNoBraceEnd, "Not Found Matching Brace '}'"},
    {kNoParenStart, "Not Found Block Start '('"},
    {kNoParenEnd, "Not Found Matching Brace ')'"},
    {kNoIndexStart, "Not Found Start '['"},
    {kNoIndexEnd, "Not Found Matching Braket ']'"},
    {kNoDoubleQuoteEnd, "Not Found Matching Quotation '\"'"},
    {kNoSingleQuoteEnd, "Not Found Matching Quotation ''"},
    {kAtPragma, "at Pragma"},
    {kInvalidVarDecl, "Invalid Variable Declaration"},
    {kInvalidFuncDecl, "Invalid Function Declaration"},
    {kInvalidPragma, "Invalid Pragma"},
    {kInvalidArgument, "Invalid Argument"},
    {kInvalidExpr, "Invalid Expression"},
    {kInvalidKeyword, "Invalid Keyword"},
    {kInvalidName, "Invalid ID or Name"},
    {kNullExpr, "Invalid Null Expr"},
    {kUnexpectedEnd, "Unexpected End of Block"},
    {kTooDeep, "Nesting Too Deep"},
};

}  // namespace

// Searches by value, so the order of the table does not matter. A code added to the header needs
// an entry here to get a text.
const char* GetSyntexText(int code) {
    for (const SyntexText& entry : kSyntexTexts)
        if (entry.code == code)
            return entry.text;
    return nullptr;
}

Ze_WString GetSyntexError(const Ze_WStrList* errors) {
    Ze_WString joined;
    if (errors == nullptr)
        return joined;
    for (int i = 0; i < errors->Count(); ++i) {
        if (i > 0)
            joined += u"\r\n";
        joined += (*errors)[i];
    }
    return joined;
}

void SetSyntexError(Ze_WStrList* errors, int code, const char16_t* funcName, const char16_t* token, int line) {
    if (errors == nullptr)
        return;
    Ze_WString text("SYNTEX Error (line ", -1, 0);
    text += Ze_WString::FromInteger(line);
    text += u") : ";
    if (token != nullptr) {
        text += token;
        text += u" : ";
    }
    if (funcName != nullptr) {
        text += u"in Function (";
        text += funcName;
        text += u") : ";
    }
    if (const char* message = GetSyntexText(code))
        text += Ze_WString(message, -1, 0);
    errors->Add(text);
}

}  // namespace ze_script
