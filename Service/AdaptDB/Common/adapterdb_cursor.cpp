// The statement base: parsing once, duplicate names, and the substituted
// text. Substitution writes standard SQL literals (doubled quotes), so a
// value never ends its quotes early.
#include "ze_adapterdbcursor.h"

#include <string>

#include "ze_adaptdb_codes.h"
#include "ze_sqlscan.h"
#include "ze_text.h"

namespace {

Ze_WString ToWString(const std::u16string& s) {
    return s.empty() ? Ze_WString() : Ze_WString(s.data(), static_cast<int>(s.size()));
}

std::u16string_view View(const Ze_WString& s) {
    const char16_t* data = s;
    // A null pointer from the conversion becomes an empty view, so callers need no check of their
    // own.
    return data ? std::u16string_view(data, static_cast<std::size_t>(s.GetLength())) : std::u16string_view();
}

// Folds only A to Z; any other letter, accented ones included, must match exactly.
char16_t Lower(char16_t c) noexcept {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

std::size_t FindNoCase(std::u16string_view text, std::u16string_view what, std::size_t from) {
    // An empty search text counts as not found; a match of length zero would keep ReplaceNoCase
    // from advancing.
    if (what.empty() || text.size() < what.size())
        return std::u16string_view::npos;
    for (std::size_t at = from; at + what.size() <= text.size(); ++at) {
        std::size_t i = 0;
        while (i < what.size() && Lower(text[at + i]) == Lower(what[i]))
            ++i;
        if (i == what.size())
            return at;
    }
    return std::u16string_view::npos;
}

// Copies the stretches between markers and resumes after each marker in the source, so an inserted
// literal is not searched again in this call. With marker "?id?" and literal "7", "a=?id? or
// b=?ID?" matches at 2, goes on from 6 and ends as "a=7 or b=7".
std::u16string ReplaceNoCase(std::u16string_view text, std::u16string_view marker, std::u16string_view literal) {
    std::u16string out;
    std::size_t from = 0;
    for (std::size_t at = FindNoCase(text, marker, 0); at != std::u16string_view::npos;
         at = FindNoCase(text, marker, from)) {
        out.append(text.substr(from, at - from));
        out.append(literal);
        from = at + marker.size();
    }
    out.append(text.substr(from));
    return out;
}

}  // namespace

bool ZeSqlLiteral(const Ze_Variant& value, Ze_WString& out) {
    switch (value.vt) {
    case ZE_VT_EMPTY:
    case ZE_VT_NULL: out = u"NULL"; return true;
    case ZE_VT_INTEGER:
    case ZE_VT_DECIMAL:
    case ZE_VT_CURRENCY: out = value.ToString(); return true;
    case ZE_VT_DATE:
    case ZE_VT_STRING: {
        std::u16string quoted(1, u'\'');
        for (const char16_t c : View(value.ToString())) {
            quoted.push_back(c);
            // Doubling keeps an inner quote part of the value: O'Neil becomes 'O''Neil'.
            if (c == u'\'')
                quoted.push_back(c);
        }
        quoted.push_back(u'\'');
        out = ToWString(quoted);
        return true;
    }
    // out stays as it was; SubstituteParameters turns the false into ze_AdbBadParamType.
    default: return false;
    }
}

Ze_Result Ze_AdapterDBCursor::ParseStatement(const Ze_WString& text, int bindMethod, int /*strip*/) {
    // A second call ignores both its text and its bind method; ResetStatement must come first to
    // take another statement.
    if (m_parsed)
        return Ze_Result(m_paramNames.Count());
    if (text.IsEmpty())
        return Ze_Result();
    const Ze_SqlScan scan = ZeScanStatement(View(text), bindMethod);
    m_sourceText = text;
    m_parsedText = ToWString(scan.text);
    for (const std::u16string& name : scan.params)
        m_paramNames.Add(ToWString(name));
    for (const std::u16string& name : scan.intos)
        m_intoNames.Add(ToWString(name));
    m_returnsRows = scan.returnsRows ? 1 : 0;
    m_parsed = 1;
    return Ze_Result();
}

// The cursor keeps its name, so a lookup by name still finds it. The lists have to be emptied
// because ParseStatement appends to them.
void Ze_AdapterDBCursor::ResetStatement() {
    m_sourceText.Empty();
    m_parsedText.Empty();
    m_substitutedText.Empty();
    m_paramNames.Clear();
    m_intoNames.Clear();
    m_parsed = 0;
    m_executed = 0;
    m_returnsRows = 0;
    m_columnCount = 0;
}

// Lowers GetParamCount, yet substitution still reaches repeated markers, since ReplaceNoCase
// replaces all occurrences of a name.
int Ze_AdapterDBCursor::RemoveDuplicateParams() {
    return m_paramNames.RemoveDupList();
}

Ze_Result Ze_AdapterDBCursor::SubstituteParameters(const Ze_Provider* provider, const Ze_VariableListChain* chain,
                                                   const Ze_Dataset* input, int row, int useOriginal) {
    Ze_Result result;
    if (!m_parsed)
        return Ze_Result(-1);
    Ze_ParamSources sources;
    sources.provider = provider;
    sources.chain = chain;
    sources.input = input;
    sources.row = row;
    sources.useOriginal = useOriginal;
    sources.chainFirst = false;
    sources.physicalRows = true;
    // Works on a copy and stores it only after the last parameter, so a failure midway leaves the
    // previous substituted text in place.
    std::u16string text(View(m_parsedText));
    for (int i = 0; i < m_paramNames.Count(); ++i) {
        const Ze_WString& name = m_paramNames[i];
        const Ze_Variant* value = ZeFindParamValue(name, sources);
        if (value == nullptr)
            return result.AddMsg(ze_AdbNoParamValue, name);
        Ze_WString literal;
        if (!ZeSqlLiteral(*value, literal))
            return result.AddMsg(ze_AdbBadParamType, name);
        // The closing question mark is part of the marker, so "?id?" does not match the start of
        // "?id2?".
        std::u16string marker(1, u'?');
        marker.append(View(name));
        marker.push_back(u'?');
        text = ReplaceNoCase(text, marker, View(literal));
    }
    m_substitutedText = ToWString(text);
    return result;
}
