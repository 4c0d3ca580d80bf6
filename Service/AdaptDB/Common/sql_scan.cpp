// The statement scan: one pass over the text in four states (plain text,
// quoted text, line comment, block comment). "into" and "from" count only
// as whole words, so a column such as "printout" stays intact.
#include "ze_sqlscan.h"

#include "ze_adaptdb_codes.h"

namespace {

// Run hands the unit at m_at to the handler of the current state, and each handler moves m_at
// forward or changes the mode, which brings the loop to its end. Handlers append to one result,
// and Write holds text back while an into list is open. Whether the text begins with "select" is
// settled before the scan, because only then does "into" open a list.
char16_t Lower(char16_t c) noexcept {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool StartsWithNoCase(std::u16string_view text, std::size_t at, std::u16string_view word) noexcept {
    // Needs at <= text.size(), since the unsigned subtraction would wrap otherwise. The word must
    // be given in lower case, as only the text is folded.
    if (text.size() - at < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (Lower(text[at + i]) != word[i])
            return false;
    return true;
}

bool IsWordAt(std::u16string_view text, std::size_t at, std::u16string_view word) noexcept {
    if (!StartsWithNoCase(text, at, word))
        return false;
    const bool openBefore = at == 0 || !ZeSqlIsNameChar(text[at - 1]);
    const std::size_t end = at + word.size();
    const bool openAfter = end >= text.size() || !ZeSqlIsNameChar(text[end]);
    return openBefore && openAfter;
}

bool IsSpace(char16_t c) noexcept {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

bool BeginsWithSelect(std::u16string_view text) noexcept {
    std::size_t at = 0;
    while (at < text.size() && IsSpace(text[at]))
        ++at;
    return StartsWithNoCase(text, at, u"select");
}

class Scanner {
public:
    Scanner(std::u16string_view text, int bindMethod) : m_in(text), m_bindMethod(bindMethod) {
        m_out.returnsRows = BeginsWithSelect(text);
        // With ze_AdbBindReplace a marker is one unit longer than its source, ":id" to "?id?", so
        // the spare 16 units put off a regrowth.
        m_out.text.reserve(text.size() + 16);
    }

    Ze_SqlScan Run() {
        while (m_at < m_in.size()) {
            switch (m_state) {
            case State::Plain: Plain(); break;
            case State::Quote: Quote(); break;
            case State::LineComment: LineComment(); break;
            case State::BlockComment: BlockComment(); break;
            }
        }
        // Moves the result out, so a Scanner serves one run.
        return std::move(m_out);
    }

private:
    enum class State { Plain, Quote, LineComment, BlockComment };

    void Write(char16_t c) {
        if (!m_inInto)
            m_out.text.push_back(c);
    }

    bool PairAt(char16_t a, char16_t b) const noexcept {
        // Reads m_at unchecked, so callers must stay inside the text; only the second unit is
        // tested against the end.
        return m_in[m_at] == a && m_at + 1 < m_in.size() && m_in[m_at + 1] == b;
    }

    void Plain() {
        const char16_t c = m_in[m_at];
        if (c == u':') {
            Parameter();
        } else if (PairAt(u'-', u'-')) {
            m_state = State::LineComment;
            m_at += 2;
        } else if (PairAt(u'/', u'*')) {
            m_state = State::BlockComment;
            m_at += 2;
        } else if (c == u'\'') {
            m_state = State::Quote;
            Write(c);
            // "insert into" keeps its words because returnsRows is false there.
            ++m_at;
        } else if (m_out.returnsRows && !m_inInto && IsWordAt(m_in, m_at, u"into")) {
            m_inInto = true;
            m_at += 4;
        } else if (m_inInto && IsWordAt(m_in, m_at, u"from")) {
            // m_at stays put, so the next pass writes "from" itself. "select a into :x from t"
            // gives "select a from t": the blank before "into" was already written, and all from
            // "into" up to "from" is dropped.
            m_inInto = false;
        } else {
            Write(c);
            ++m_at;
        }
    }

    void Parameter() {
        // Stepping over the colon first guarantees progress even when no name follows, as in "::".
        const std::size_t start = ++m_at;
        while (m_at < m_in.size() && m_at - start < ze_SqlMaxNameLength && ZeSqlIsNameChar(m_in[m_at]))
            ++m_at;
        std::u16string name(m_in.substr(start, m_at - start));
        // An into name leaves no marker in the text, so markers and params stay equal in number
        // and order.
        if (m_inInto) {
            m_out.intos.push_back(std::move(name));
            return;
        }
        m_out.text.push_back(u'?');
        if (m_bindMethod == ze_AdbBindReplace) {
            m_out.text += name;
            m_out.text.push_back(u'?');
        }
        // The move comes last because the replace marker above still needs the name.
        m_out.params.push_back(std::move(name));
    }

    void Quote() {
        const char16_t c = m_in[m_at++];
        Write(c);
        // A doubled quote needs no case of its own: in 'it''s' the second quote ends the text and
        // the third opens it again, with both written.
        if (c == u'\'')
            m_state = State::Plain;
    }

    void LineComment() {
        const char16_t c = m_in[m_at++];
        if (c == u'\r' || c == u'\n') {
            // The line break is kept so that the words on both sides stay apart; of "\r\n" the
            // "\r" ends the comment and the "\n" is copied as plain text.
            Write(c);
            m_state = State::Plain;
        }
    }

    void BlockComment() {
        if (PairAt(u'*', u'/')) {
            m_at += 2;
            m_state = State::Plain;
        } else {
            ++m_at;
        }
    }

    std::u16string_view m_in;
    int m_bindMethod;
    std::size_t m_at = 0;
    State m_state = State::Plain;
    bool m_inInto = false;
    Ze_SqlScan m_out;
};

}  // namespace

bool ZeSqlIsNameChar(char16_t c) noexcept {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

Ze_SqlScan ZeScanStatement(std::u16string_view text, int bindMethod) {
    return Scanner(text, bindMethod).Run();
}
