// Ze_HttpRecv: the status line and header block of a response, and the
// response's clearing and merging. A Set-Cookie header gives its first
// pair only to the cookies: its attributes (path, expires, ...) are no
// cookies; it is kept whole besides, for a jar that reads them.
#include "parsing/head_text.h"
#include "ze_httpdata.h"

// Reads a response head into a Ze_HttpRecv and clears, copies or merges whole responses.
// ParseHeader splits the head, has ParseHttpStr take the return code from the status line, then
// sorts the header lines into cookies and headers. The status line is handled even while the head
// is incomplete; the headers wait for the empty line.
void Ze_HttpRecv::Clear() {
    Ze_HttpData::Clear();
    m_setCookies.clear();
    m_statusLine.Empty();
}

long Ze_HttpRecv::ParseHeader(const char* text, long length) {
    // A null text means the head is read from the contents already held.
    if (text == nullptr) {
        text = m_contents;
        length = m_contents.GetLength();
    }
    const ze_http::HeadParts parts = ze_http::SplitHead(text, length);
    if (!parts.firstLine.IsEmpty()) {
        m_statusLine = parts.firstLine;
        ParseHttpStr(m_statusLine);
    }
    if (!parts.complete)
        return parts.length;
    m_headerText = parts.block;
    ze_http::ForEachHeaderLine(parts.block, [this](const Ze_WString& name, const Ze_WString& value) {
        if (name.CompareNoCase(u"Set-Cookie") == 0) {
            m_setCookies.push_back(value);
            const int semicolon = value.Find(u';');
            // "SID=1; path=/" adds only SID=1, while m_setCookies holds the whole value.
            AddCookieStr(semicolon < 0 ? value : value.Left(semicolon), u";");
        } else if (name.CompareNoCase(u"Cookie") == 0) {
            AddCookieStr(value, u";");
        } else {
            m_headers.AddStr(name, value, ZE_NAMEDSTR_KEEP);
            // Content-Type stays in the header list and is copied to its own field too.
            if (name.CompareNoCase(u"Content-Type") == 0)
                m_contentsType = value;
        }
    });
    return parts.length;
}

long Ze_HttpRecv::ParseHttpStr(const char16_t* line) {
    const Ze_WString text = line == nullptr ? m_statusLine : Ze_WString(line);
    // A line that does not start with HTTP gives 0 and leaves the return code as it was.
    if (text.Left(4).CompareNoCase(u"HTTP") != 0)
        return 0;
    const int blank = text.Find(u' ');
    if (blank < 1)
        return -1;
    Ze_WString rest = text.Mid(blank + 1);
    rest.TrimLeft();
    const int end = rest.Find(u' ');
    // "HTTP/1.1 404 Not Found" leaves "404 Not Found" in rest; the blank at 3 cuts it to "404".
    m_returnCode = (end < 0 ? rest : rest.Left(end)).ToInteger();
    return 0;
}

int Ze_HttpRecv::IsStatusLine(const char16_t* line) {
    const Ze_WString text(line);
    auto digit = [&text](int i) {
        return text[i] >= u'0' && text[i] <= u'9';
    };
    // "HTTP/" digit "." digit " " three digits, then the end or a blank.
    if (text.Left(5).Compare(u"HTTP/") != 0 || !digit(5) || text[6] != u'.' || !digit(7) || text[8] != u' ')
        return 0;
    if (!digit(9) || !digit(10) || !digit(11))
        return 0;
    // "HTTP/1.1 200" is exactly 12 characters, so a fourth digit at index 12 is refused.
    return text.GetLength() == 12 || text[12] == u' ' ? 1 : 0;
}

long Ze_HttpRecv::GetRecvContentsLength() const {
    const Ze_WString& value = GetHeaderValue(u"Content-Length");
    // The announced length wins over the bytes held, so the two can differ while a body is still
    // arriving.
    return value.IsEmpty() ? GetContentsLength() : value.ToInteger();
}

void Ze_HttpRecv::Set(const Ze_HttpRecv& other) {
    // Clear() below would empty the source if a response were set from itself.
    if (&other == this)
        return;
    Clear();
    Ze_HttpData::Set(other);
    m_setCookies = other.m_setCookies;
    m_returnCode = other.m_returnCode;
    m_statusLine = other.m_statusLine;
}

void Ze_HttpRecv::Append(const Ze_HttpRecv& other) {
    if (&other == this)
        return;
    Ze_HttpData::Append(other);
    m_setCookies.insert(m_setCookies.end(), other.m_setCookies.begin(), other.m_setCookies.end());
    // Return code and status line move together, and only into a response that has no status line
    // yet.
    if (m_statusLine.IsEmpty()) {
        m_returnCode = other.m_returnCode;
        m_statusLine = other.m_statusLine;
    }
}
