// Ze_HttpSend read from a received request: the request line, the header
// block (host, authorisation and cookies go to their own fields) and
// authorisation values.
#include "parsing/head_text.h"
#include "ze_httpdata.h"

// Fills a Ze_HttpSend from the head of a received request. ParseHeader splits the head, has
// ParseHttpStr read method, target and version from the first line, then sends each header line to
// the field it belongs to. The request line comes first, so a HOST header replaces a host named in
// the target.
long Ze_HttpSend::ParseHeader(const char* text, long length) {
    // A null text means the head is read from the contents already held.
    if (text == nullptr) {
        text = m_contents;
        length = m_contents.GetLength();
    }
    const ze_http::HeadParts parts = ze_http::SplitHead(text, length);
    if (!parts.firstLine.IsEmpty()) {
        m_requestLine = parts.firstLine;
        ParseHttpStr(m_requestLine);
    }
    // The request line has been taken by now, but no header is read until the empty line has
    // arrived.
    if (!parts.complete)
        return parts.length;
    m_headerText = parts.block;
    ze_http::ForEachHeaderLine(parts.block, [this](const Ze_WString& name, const Ze_WString& value) {
        if (name.CompareNoCase(u"HOST") == 0)
            SetHost(value, -1);
        else if (name.CompareNoCase(u"Authorization") == 0)
            SetAuthStr(value);
        else if (name.CompareNoCase(u"Cookie") == 0 || name.CompareNoCase(u"Set-Cookie") == 0)
            AddCookieStr(value, u";");
        else
            m_headers.AddStr(name, value, ZE_NAMEDSTR_KEEP);
    });
    return parts.length;
}

long Ze_HttpSend::ParseHttpStr(const char16_t* line) {
    const Ze_WString text = line == nullptr ? m_requestLine : Ze_WString(line);
    const int blank = text.Find(u' ');
    if (blank < 1)
        return -1;
    const Ze_WString method = text.Left(blank);
    // Other methods give 0 as well, with target and version left unread.
    if (method.CompareNoCase(u"GET") != 0 && method.CompareNoCase(u"POST") != 0)
        return 0;
    Ze_WString rest = text.Mid(blank + 1);
    rest.TrimLeft();
    const int end = rest.Find(u' ');
    ParseUrl(end < 0 ? rest : rest.Left(end));
    if (end >= 0)
        m_version = rest.Mid(end + 1);
    return 0;
}

void Ze_HttpSend::SetAuthStr(const char16_t* text) {
    const Ze_WString value(text);
    // Emptied first, so a short value or an unknown scheme leaves no earlier credentials behind.
    m_auth.Empty();
    m_authText = value;
    if (value.GetLength() <= 7)
        return;
    if (value.Left(5).CompareNoCase(u"BASIC") == 0) {
        m_authMethod = u"BASIC";
        // Position 6 is just past "BASIC "; for DIGEST below it is 7.
        const Ze_AString encoded(value.Mid(6), -1, 0);
        const Ze_Buffer decoded = encoded.DecodeBase64();
        m_auth = Ze_WString(static_cast<const char*>(decoded), static_cast<int>(decoded.GetLength()), 0);
    } else if (value.Left(6).CompareNoCase(u"DIGEST") == 0) {
        m_authMethod = u"DIGEST";
        m_auth = value.Mid(7);
    }
}
