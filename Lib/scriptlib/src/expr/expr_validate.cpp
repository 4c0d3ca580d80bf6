// The stand-alone syntax check of expression texts.
#include "ze_exprop.h"
#include "ze_text.h"

namespace {

// Checks the order of an expression's tokens without evaluating anything or looking up a name.
// IsValidExpr cuts the text with FindToken and passes each token to one Checker, which remembers
// what the last token was and which brackets are open. Step returns a nonzero code for a token
// that cannot stand there, and the first such code ends the check. Finish then refuses a text that
// stops too early, such as "a +" or "f(a".
enum class State { Start, AfterOperator, AfterDot, AfterName, AfterLiteral };
enum class Bracket { Call, Group, Index };

bool IsOperatorChar(char16_t c) {
    switch (c) {
    case u'*':
    case u'/':
    case u'%':
    case u'<':
    case u'>':
    case u'=':
    case u'!':
    case u'&':
    case u'|': return true;
    default: return false;
    }
}

bool IsWordNoCase(const char16_t* token, int len, const char16_t* word) {
    return ze_strlenW(word) == len && ze_strnicmpW(token, word, len) == 0;
}

class Checker {
public:
    // 0 to go on, else the code.
    int Step(const char16_t* token, int len);
    int Finish() const {
        return m_depth > 0 || m_state == State::AfterOperator || m_state == State::AfterDot ? -0x2030 : 0;
    }

private:
    bool Push(Bracket b) {
        // The limit keeps m_stack within its bounds; Step turns the refusal into kTooDeep.
        if (m_depth >= ze_expr::kMaxNesting)
            return false;
        m_stack[m_depth++] = b;
        return true;
    }
    bool Top(Bracket b) const { return m_depth > 0 && m_stack[m_depth - 1] == b; }

    State m_state = State::Start;
    Bracket m_stack[ze_expr::kMaxNesting];
    int m_depth = 0;
};

int Checker::Step(const char16_t* token, int len) {
    const char16_t c = token[0];
    const bool operatorLike = m_state == State::AfterOperator || m_state == State::AfterDot;
    if (IsOperatorChar(c) || IsWordNoCase(token, len, u"and") || IsWordNoCase(token, len, u"or")) {
        if (operatorLike)
            return -0x3010;
        m_state = State::AfterOperator;
    } else if ((c == u'+' || c == u'-') && len == 1) {
        // Unlike the operators above, a sign may follow an operator, so "a * -b" passes.
        if (m_state == State::AfterDot)
            return -0x3010;
        m_state = State::AfterOperator;
    } else if (c == u'+' || c == u'-') {
        // "++" and "--" leave the state alone.
    } else if (c == u'(') {
        if (m_state == State::AfterLiteral || m_state == State::AfterDot)
            return -0x3020;
        // The kind is kept because it matters later: only a call may hold commas, and the closing
        // bracket acts on it.
        if (!Push(m_state == State::AfterName ? Bracket::Call : Bracket::Group))
            return ze_expr::kTooDeep;
        m_state = State::Start;
    } else if (c == u'[') {
        if (!Push(Bracket::Index))
            return ze_expr::kTooDeep;
        if (m_state != State::AfterLiteral && m_state != State::AfterName)
            return -0x3040;
        m_state = State::Start;
    } else if (c == u')') {
        if (m_depth == 0 || Top(Bracket::Index) || operatorLike)
            return -0x3030;
        const Bracket popped = m_stack[--m_depth];
        // A call's result can be used like a name, so "f(a).b" passes; after a group the state is
        // Start, and "(a).b" gives -0x3060.
        m_state = popped == Bracket::Call ? State::AfterName : State::Start;
    } else if (c == u']') {
        // State Start right after "[" means an empty index, so "a[]" is refused.
        if (!Top(Bracket::Index) || m_state == State::Start || operatorLike)
            return -0x3050;
        --m_depth;
        m_state = State::AfterName;
    } else if (c == u',') {
        // Only the innermost bracket counts: "f(a, b)" passes, "(a, b)" and "f(a[1, 2])" do not.
        if (!Top(Bracket::Call))
            return -0x3060;
        m_state = State::Start;
    } else if (c == u'.' && len == 1) {
        if (m_state != State::AfterName)
            return -0x3060;
        m_state = State::AfterDot;
    } else if (c == u'"' || c == u'\'' || ze_expr::ChkNumber(token, len) != 0) {
        m_state = State::AfterLiteral;
    } else {
        if (ze_expr::ChkName(token, len) == 0)
            return -0x2010;
        m_state = State::AfterName;
    }
    return 0;
}

}  // namespace

namespace ze_expr {

int IsValidExpr(const char16_t* text, int len) {
    if (text == nullptr || len < 1)
        return 0;
    if (text[0] == u'[' && text[len - 1] == u']')
        return 0;  // array literal
    Checker checker;
    int pos = 0;
    for (;;) {
        int start = 0;
        int length = 0;
        const int end = FindToken(text + pos, len - pos, start, length);
        // No token was found: a negative length is the code of an unclosed quote, otherwise the
        // text has ended.
        if (end < 1)
            return length < 0 ? length : checker.Finish();
        if (int code = checker.Step(text + pos + start, length); code != 0)
            return code;
        // end counts from pos, not from text: "a + b" moves pos to 1, 3 and 5.
        pos += end;
    }
}

}  // namespace ze_expr
