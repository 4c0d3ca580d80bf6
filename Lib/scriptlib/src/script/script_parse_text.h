// Small text helpers shared by the parts of the script parser.
#pragma once

#include "script_util.h"
#include "ze_string.h"

namespace ze_script_parse {

// The units [start, start + count) of text, comment-stripped and trimmed.
inline Ze_WString Piece(const char16_t* text, int start, int count) {
    Ze_WString piece(text + start, count);
    ze_script::RemoveComment(piece);
    piece.Trim();
    return piece;
}

inline Ze_WString Word(const char16_t* text, int start, int count) {
    return Ze_WString(text + start, count > 0 ? count : 1);
}

// Line of position pos in a text whose first unit is on line first.
inline int LineAt(const char16_t* text, int pos, int first) {
    return first + ze_script::CountCRLF(text, pos);
}

// Lines of positions that come in increasing order (as a parse walks its
// text), counted once; an earlier position is counted from the start.
class LineCounter {
public:
    LineCounter(const char16_t* text, int firstLine) : m_text(text), m_line(firstLine), m_first(firstLine) {}
    int At(int pos) {
        if (pos < m_pos)
            return LineAt(m_text, pos, m_first);
        // A position never falls between the CR and LF of one break, so
        // counting in pieces gives the same number.
        m_line += ze_script::CountCRLF(m_text + m_pos, pos - m_pos);
        m_pos = pos;
        return m_line;
    }

private:
    const char16_t* m_text;
    int m_pos = 0;
    int m_line;
    int m_first;
};

// Keeps the count of bodies under way within bounds for one ParseBody.
class DepthGuard {
public:
    explicit DepthGuard(int& depth) : m_depth(depth) { ++m_depth; }
    ~DepthGuard() { --m_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    bool TooDeep() const { return m_depth > ze_script::kMaxStatementDepth; }

private:
    int& m_depth;
};

// 0 when the declaration was taken into node, else a syntax code.
// inBody: a misplaced bracket is an invalid declaration.
int ParseDeclaration(class Ze_ScriptOp* node, const Ze_WString& piece, bool inBody);

}  // namespace ze_script_parse
