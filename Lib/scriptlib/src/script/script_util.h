// Scanning of script text and the syntax-error lines of the script parser.
//
// The parser does not tokenize a script: it walks the text with these
// functions, which find the next token, the end of a statement, the matching
// bracket of a block or the extent of a compound statement, skipping comments
// and string literals. Positions and lengths count UTF-16 units; a 0 unit
// ends a text before len. errPos receives a position relative to the text
// when a scan fails on an unterminated comment, literal or bracket, and is
// otherwise left alone.
#pragma once

#include "ze_string.h"
#include "ze_strlist.h"

namespace ze_script {

// Syntax error codes.
inline constexpr int kNoCommentEnd = -0x1100;
inline constexpr int kNoLineEnd = -0x1210;
inline constexpr int kNoLabelMark = -0x1220;
inline constexpr int kAtVarDecl = -0x1300;
inline constexpr int kNoBlockStart = -0x1410;
inline constexpr int kNoBraceEnd = -0x1420;
inline constexpr int kNoParenStart = -0x1430;
inline constexpr int kNoParenEnd = -0x1440;
inline constexpr int kNoIndexStart = -0x1450;
inline constexpr int kNoIndexEnd = -0x1460;
inline constexpr int kNoDoubleQuoteEnd = -0x1470;
inline constexpr int kNoSingleQuoteEnd = -0x1480;
inline constexpr int kAtPragma = -0x1600;
inline constexpr int kInvalidVarDecl = -0x1710;
inline constexpr int kInvalidFuncDecl = -0x1720;
inline constexpr int kInvalidPragma = -0x1730;
inline constexpr int kInvalidArgument = -0x1740;
inline constexpr int kInvalidExpr = -0x1750;
inline constexpr int kInvalidKeyword = -0x2000;
inline constexpr int kInvalidName = -0x2010;
inline constexpr int kNullExpr = -0x2020;
inline constexpr int kUnexpectedEnd = -0x2030;
// Statements nested deeper than kMaxStatementDepth.
inline constexpr int kTooDeep = -0x2040;

// Deepest nesting of statements (blocks, bodies, else-if chains) that the
// scanner and the parser follow; deeper text is refused with kTooDeep so that
// hostile input cannot exhaust the stack.
inline constexpr int kMaxStatementDepth = 200;

// ---- error lines

// The error lines joined with CR LF between them; empty for null or none.
Ze_WString GetSyntexError(const Ze_WStrList* errors);
// Appends "SYNTEX Error (line N) : [token : ][in Function (name) : ]text".
// Nothing happens when errors is null; funcName and token may be null.
void SetSyntexError(Ze_WStrList* errors, int code, const char16_t* funcName, const char16_t* token, int line);
// The message text of a syntax code; null for a code without one.
const char* GetSyntexText(int code);

// ---- scanning

int CountCRLF(const char16_t* text, int count);
int FindCRLF(const char16_t* text, int len);
int FindCommentEnd(const char16_t* text, int len);
int FindBraceEnd(const char16_t* text, int len, char16_t close, int& errPos);
int FindNextToken(const char16_t* text, int len, int& errPos);
int FindLineEnd(const char16_t* text, int len, int& errPos);
int FindColonEnd(const char16_t* text, int len, int& errPos);
int FindSetOP(const char16_t* text, int len);
// Pieces between top-level commas, trimmed, appended as UTF-16 text.
int SplitLine(const char16_t* text, int len, Ze_WStrList& list);
int FindLineBlock(const char16_t* text, int len, int& start, int& innerLen, int& errPos);
int FindBraceBlock(const char16_t* text, int len, int& start, int& innerLen, int& errPos);
int FindBlock(const char16_t* text, int len, int& start, int& innerLen, int& errPos);
int FindForBlock(const char16_t* text, int len, int& errPos);
int FindWhileBlock(const char16_t* text, int len, int& errPos);
int FindSwitchBlock(const char16_t* text, int len, int& errPos);
int FindIfBlock(const char16_t* text, int len, int& errPos);
int FindCaseToken(const char16_t* text, int len, int& errPos);
void RemoveComment(Ze_WString& text);

// True for space, TAB, CR and LF.
inline bool IsScriptSpace(char16_t c) noexcept {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}
// The word at text has exactly the keyword's length and equals it ignoring
// ASCII case.
bool IsKeyword(const char16_t* text, int len, const char* keyword);

}  // namespace ze_script
