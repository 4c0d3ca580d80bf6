// Building the text of a request: argument and data texts, the URL and
// host texts, the request line and the header block. Every line ends in
// CR LF; ports 80 (http) and 443 (https) are never written.
#include <string>

#include "message/pair_list.h"
#include "ze_httpdata.h"

using namespace ze_http;

namespace {

// Builds the texts of an outgoing request from the fields of Ze_HttpSend. The pair, host and URL
// getters keep their result in a member and return a reference to it, building it anew only when
// it is empty or rebuild is 1. The request line and header block ask for their parts with rebuild
// 1, so they show the fields as they stand at the call. CreatePostContents has to run before
// GetHeaderStr when the data list is the body, because the header block states the content type
// and length.
bool IsGet(const char16_t* method) {
    return Ze_WString(method).CompareNoCase(u"GET") == 0;
}

bool IsGetOrPost(const char16_t* method) {
    const Ze_WString m(method);
    return m.CompareNoCase(u"GET") == 0 || m.CompareNoCase(u"POST") == 0;
}

// Escapes the bytes of the code page form, so the escapes of a non-ASCII character depend on that
// code page.
Ze_WString EncodeEightBit(const Ze_WString& text) {
    const Ze_AString encoded = Ze_AString(text, text.GetLength(), 0).EncodeUrl();
    return Ze_WString(static_cast<const char*>(encoded), encoded.GetLength(), 0);
}

void AddLine(Ze_WString& block, const char16_t* name, const Ze_WString& value) {
    block += name;
    block += u": ";
    block += value;
    block += u"\r\n";
}

}  // namespace

const Ze_WString& Ze_HttpSend::BuildPairText(const Ze_NamedStrList& pairs, Ze_WString& kept, int rebuild,
                                             bool eightBit) {
    // An empty kept text counts as not built yet; otherwise a changed list shows only after a call
    // with rebuild 1.
    if (rebuild != 1 && !kept.IsEmpty())
        return kept;
    Ze_WString text;
    for (int i = 0; i < pairs.Count(); ++i) {
        if (i > 0)
            text += u"&";
        const Ze_WString& name = pairs.Id(i);
        const Ze_WString& value = pairs.Str(i);
        // Without encoding, a '&' or '=' inside a name or value goes out as it is and reads as a
        // separator.
        if (m_urlEncode == 1) {
            text += eightBit ? EncodeEightBit(name) : name.EncodeUrl();
            text += u"=";
            text += eightBit ? EncodeEightBit(value) : value.EncodeUrl();
        } else {
            text += name;
            text += u"=";
            text += value;
        }
    }
    kept = text;
    return kept;
}

const Ze_WString& Ze_HttpSend::GetArgStr(int rebuild) {
    return BuildPairText(m_args, m_argText, rebuild, false);
}

const Ze_WString& Ze_HttpSend::GetDataStr(int rebuild) {
    return BuildPairText(m_data, m_dataText, rebuild, true);
}

long Ze_HttpSend::CreatePostContents() {
    m_contentsType = u"application/x-www-form-urlencoded";
    // Rebuilt so that data added since the last call is in the body.
    const Ze_WString& text = GetDataStr(1);
    // The content length counts these 8-bit bytes, not the wide characters of the text.
    const Ze_AString bytes(text, text.GetLength(), 0);
    SetContents(reinterpret_cast<const unsigned char*>(static_cast<const char*>(bytes)), bytes.GetLength());
    return GetContentsLength();
}

const Ze_WString& Ze_HttpSend::GetHostStr(int rebuild) {
    if (rebuild != 1 && !m_hostText.IsEmpty())
        return m_hostText;
    Ze_WString text = m_host;
    // The default depends on the scheme: a secure request on port 80 gets ":80", one on port 443
    // gets no port.
    if (m_port != (IsSecure() ? 443 : 80)) {
        text += u":";
        text += m_port;
    }
    m_hostText = text;
    return m_hostText;
}

const Ze_WString& Ze_HttpSend::GetUrlStr(int rebuild) {
    if (rebuild != 1 && !m_urlText.IsEmpty())
        return m_urlText;
    Ze_WString text = IsSecure() ? u"https://" : u"http://";
    text += GetHostStr(1);
    text += m_path;
    if (m_args.Count() > 0) {
        text += u"?";
        text += GetArgStr(1);
    }
    m_urlText = text;
    return m_urlText;
}

const Ze_WString& Ze_HttpSend::GetHttpStr(const char16_t* method) {
    // For other methods the last stored line comes back unchanged.
    if (!IsGetOrPost(method))
        return m_requestLine;
    Ze_WString line = IsGet(method) ? u"GET " : u"POST ";
    if (!m_proxyHost.IsEmpty()) {
        line += m_scheme;
        line += u"://";
        line += GetHostStr(1);
    }
    // The target as read stands for path and query together, so m_path and m_args are not
    // consulted in this branch.
    if (m_targetAsRead && !m_readTarget.IsEmpty()) {
        line += m_readTarget;
    } else {
        line += m_path.IsEmpty() ? Ze_WString(u"/") : m_path;
        const Ze_WString& args = GetArgStr(1);
        if (!args.IsEmpty()) {
            line += u"?";
            line += args;
        }
    }
    line += u" ";
    line += m_version.IsEmpty() ? Ze_WString(u"HTTP/1.1") : m_version;
    line += u"\r\n";
    m_requestLine = line;
    return m_requestLine;
}

const Ze_WString& Ze_HttpSend::GetHeaderStr(const char16_t* method, const char16_t* authMethod) {
    // The given method is stored and stays in force for later calls that pass none.
    if (authMethod != nullptr && authMethod[0] != 0)
        m_authMethod = authMethod;
    Ze_WString block;
    // A HOST header set by the caller takes the place of the derived one; Cookie, Content-Type and
    // Authorization below follow the same rule.
    if (!m_host.IsEmpty() && m_headers.FindId(u"HOST") < 0)
        AddLine(block, u"HOST", GetHostStr(1));
    for (int i = 0; i < m_headers.Count(); ++i)
        AddLine(block, m_headers.Id(i), m_headers.Str(i));
    if (m_cookies.Count() > 0 && m_headers.FindId(u"Cookie") < 0)
        AddLine(block, u"Cookie", GetCookieStr(1));
    if (!IsGet(method)) {
        if (m_headers.FindId(u"Content-Type") < 0)
            AddLine(block, u"Content-Type", m_contentsType);
        // Written for every method but GET, also when the length is 0.
        block += u"Content-Length: ";
        block += Ze_WString(std::to_string(GetContentsLength()).c_str(), -1, 0);
        block += u"\r\n";
    }
    if (!m_auth.IsEmpty() && m_headers.FindId(u"Authorization") < 0) {
        // SetAuthStr keeps a DIGEST value as read but a BASIC one decoded, so only BASIC is
        // encoded again. Any other method name is sent as BASIC.
        if (m_authMethod.CompareNoCase(u"DIGEST") == 0)
            AddLine(block, u"Authorization", u"DIGEST " + m_auth);
        else
            AddLine(block, u"Authorization", u"BASIC " + Base64Of(m_auth));
    }
    if (!m_proxyAuth.IsEmpty())
        AddLine(block, u"Proxy-Authorization", u"BASIC " + Base64Of(m_proxyAuth));
    if (!m_proxyHost.IsEmpty())
        AddLine(block, u"Proxy-Connection", u"close");
    // The empty line that ends the header block; the body follows it directly.
    block += u"\r\n";
    m_headerText = block;
    return m_headerText;
}
