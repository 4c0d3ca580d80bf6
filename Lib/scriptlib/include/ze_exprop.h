// Expression tokens: the operation codes that the parser emits and the
// evaluator executes, the operation record and its pooled list, and the
// text-inspection helpers of ze_expr.
//
// An operation code is 16 bits; its high nibble is the class (0x1 operand,
// 0x3 operator or opening bracket with the precedence in the low nibble,
// 0x4 postfix operator, 0x7 structure).
#pragma once

#include <memory>

#include "ze_objlist.h"
#include "ze_string.h"
#include "ze_variant.h"

class Ze_ExprObjInfo;
class Ze_ExprContext;

enum Ze_ExprOpCode : unsigned short {
    ZE_EXPR_CONSTANT = 0x1010,  // true, false, null, nil
    ZE_EXPR_STRING = 0x1020,    // quoted literal (decoded)
    ZE_EXPR_INTEGER = 0x1030,   // digits
    ZE_EXPR_DECIMAL = 0x1031,   // digits with one "."
    ZE_EXPR_NAME = 0x1040,      // a name
    ZE_EXPR_CALL = 0x1110,      // a name followed by "("
    ZE_EXPR_MEMBER = 0x1339,    // "." name
    ZE_EXPR_METHOD = 0x1349,    // "." name followed by "("
    ZE_EXPR_PAREN = 0x3010,     // "("
    ZE_EXPR_INDEX = 0x3020,     // "["
    ZE_EXPR_ARGLIST = 0x3030,   // "(" after a callable entry (evaluator only)
    ZE_EXPR_OR = 0x3111,
    ZE_EXPR_AND = 0x3122,
    ZE_EXPR_NOT = 0x3138,
    ZE_EXPR_EQ = 0x3214,
    ZE_EXPR_GT = 0x3224,
    ZE_EXPR_GE = 0x3234,
    ZE_EXPR_LT = 0x3244,
    ZE_EXPR_LE = 0x3254,
    ZE_EXPR_NE = 0x3264,
    ZE_EXPR_ADD = 0x3316,
    ZE_EXPR_SUB = 0x3326,
    ZE_EXPR_AMP = 0x3336,
    ZE_EXPR_MUL = 0x3347,
    ZE_EXPR_DIV = 0x3357,
    ZE_EXPR_MOD = 0x3367,
    ZE_EXPR_PREINC = 0x3418,
    ZE_EXPR_PREDEC = 0x3428,
    ZE_EXPR_POSTINC = 0x4011,
    ZE_EXPR_POSTDEC = 0x4012,
    ZE_EXPR_GROUP = 0x7000,  // apply up to count pending operators
    ZE_EXPR_CLOSE_PAREN = 0x7100,
    ZE_EXPR_CLOSE_INDEX = 0x7200,
    ZE_EXPR_COMMA = 0x7300,
    ZE_EXPR_END = 0x7999,
};

inline constexpr int ZeExprOpClass(unsigned short code) noexcept {
    return code >> 12;
}
inline constexpr int ZeExprOpPrecedence(unsigned short code) noexcept {
    return code & 0xF;
}
inline constexpr bool ZeExprIsOperator(unsigned short code) noexcept {
    return ZeExprOpClass(code) == 0x3;
}

// Operations that only read literals and names through value operators:
// literals, names, the value operators, round brackets, grouping markers and
// the end (no call, index, increment or member access).
inline constexpr bool ZeExprIsValueCode(unsigned short code) noexcept {
    switch (code) {
    case ZE_EXPR_CONSTANT:
    case ZE_EXPR_STRING:
    case ZE_EXPR_INTEGER:
    case ZE_EXPR_DECIMAL:
    case ZE_EXPR_NAME:
    case ZE_EXPR_GROUP:
    case ZE_EXPR_CLOSE_PAREN:
    case ZE_EXPR_END: return true;
    case ZE_EXPR_INDEX:
    case ZE_EXPR_ARGLIST:
    case ZE_EXPR_PREINC:
    case ZE_EXPR_PREDEC: return false;
    default: return ZeExprIsOperator(code);
    }
}
inline constexpr bool ZeExprIsOperand(unsigned short code) noexcept {
    return ZeExprOpClass(code) == 0x1;
}

// One operation of a parsed expression.
class Ze_ExprOp {
public:
    Ze_ExprOp() noexcept;
    Ze_ExprOp(const Ze_ExprOp& other);
    Ze_ExprOp& operator=(const Ze_ExprOp& other);
    ~Ze_ExprOp();

    // Copies code, count and text, and the number of a numeric literal;
    // never the cache or the skip.
    void Set(const Ze_ExprOp& other);
    // The resolution cache, empty when it is taken up; owned.
    Ze_ExprObjInfo* GetCache();
    // The same, but a cache set aside comes back as it was set aside, for
    // a caller that writes it over itself (often with the same).
    Ze_ExprObjInfo* TakeUpCache();
    // Drops the cache and the skip; the record's memory stays for the next
    // cache.
    void DropCache();
    // The same as far as anyone can see, but the names and plain values the
    // cache held stay in the record's memory (Ze_ExprObjInfo::SetAside), so
    // that the next cache written there re-uses them.
    void SetCacheAside();
    // Null while no cache is held.
    Ze_ExprObjInfo* PeekCache() const noexcept { return m_cacheHeld ? m_cache.get() : nullptr; }

    static void InitWithMemory(Ze_ExprOp* p);
    static void FreeWithMemory(Ze_ExprOp* p);

    unsigned short opcode = 0;
    short count = 0;
    Ze_WString text;
    union {
        int integer;
        double decimal;
    } number{0};
    short skip = 0;

private:
    std::unique_ptr<Ze_ExprObjInfo> m_cache;
    bool m_cacheHeld = false;
};

class Ze_ExprOpHandler : public Ze_ListObjHandler {
public:
    Ze_ExprOpHandler();
    void* _InitItem(void* memory) override;
    void _FreeItem(void* element) override;
    void _AssignItem(void* dst, const void* src) override;
    // Identity only: 0 for the same record (or both null).
    int _CompareItem(const void* element, const void* key) override;
};

class Ze_ExprOpList : public Ze_ObjList {
public:
    Ze_ExprOpList() noexcept;
    Ze_ExprOpList(const Ze_ExprOpList& other) noexcept;
    Ze_ExprOpList& operator=(const Ze_ExprOpList& other);
    ~Ze_ExprOpList();

    // Null outside the list.
    Ze_ExprOp* GetItem(int i) const { return static_cast<Ze_ExprOp*>(Ze_ObjList::GetItem(i)); }
    // The record at i, the list growing with empty records as needed.
    Ze_ExprOp* GetSafeItem(int i) { return static_cast<Ze_ExprOp*>(Ze_ObjList::GetSafeItem(i, 1)); }
    // A shared empty record outside the list; never null.
    const Ze_ExprOp& operator[](int i) const;
    // Releases every record (with its cache).
    void ReleaseAll() { ReleaseList(); }

    static Ze_ExprOpHandler _ZeExprOpHandler;
};

// Pure inspection of UTF-16 expression text; len counts characters and a 0
// character ends a text before len.
namespace ze_expr {

// Unterminated quoted literals.
inline constexpr int kUnclosedSingleQuote = -0x1480;
inline constexpr int kUnclosedDoubleQuote = -0x1470;

// The next token: start and length receive its place; returns start + length,
// or a value below 1 when there is none (an unterminated literal included).
int FindToken(const char16_t* text, int len, int& start, int& length);
int FindWordEnd(const char16_t* text, int len);
// Offset behind the quote closing the literal text[0] opens, or a negative code.
int FindQuotEnd(const char16_t* text, int len, char16_t quote);
// 1 integer, 2 decimal, 0 not a number.
int ChkNumber(const char16_t* text, int len);
// 1 for a valid name.
int ChkName(const char16_t* text, int len);
// Kind of the next significant character: -1 none, 1 operator, 2 "[",
// 3 "(", 4 ".", 9 ")" or "]", 0 anything else.
int GetTokenType(const char16_t* text);
// 1 when the len characters are true, false, null or nil (any case).
int IsConstant(const char16_t* text, int len);
// true -> INTEGER 1, false -> INTEGER 0, null/nil -> empty; 1 on a match.
int GetConstant(const Ze_WString& word, Ze_Variant& value);
// -1 for an empty name, 1 without a context, else the context's answer.
int GetExprVarType(Ze_ExprContext* ctx, const Ze_WString& name, Ze_ExprObjInfo& info);
// 0 when well formed, else a negative syntax code.
int IsValidExpr(const char16_t* text, int len);

// Deepest bracket nesting IsValidExpr and the parser accept.
inline constexpr int kMaxNesting = 64;
// Code for nesting deeper than kMaxNesting.
inline constexpr int kTooDeep = -0x2040;

}  // namespace ze_expr
