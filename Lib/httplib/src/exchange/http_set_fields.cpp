// Ze_HttpSet: resetting, the exchange's own settings, its hash, parsing of
// held raw messages, and merging.
#include "exchange/connection.h"
#include "ze_codepage.h"
#include "ze_httpset.h"
#include "ze_httpsetlist.h"

// Resets, copies and merges one HTTP exchange, which holds a request, a response, four argument
// lists, proxy settings and a connection, and derives a hash from the request. Raw bytes held as a
// message's contents go through ParseHeader, which cuts off the header and leaves the body. Set
// starts from this Clear and then copies, while Append merges into what is there. An identity
// address of 0xFFFFFFFF counts as unset, and both fill it only in that state. Clear drops the
// proxy handler without deleting it and keeps the source character set and its code page.
void Ze_HttpSet::Clear() {
    m_identityPort = 80;
    m_identityWord = 0;
    m_identityAddress = 0xFFFFFFFFu;
    m_identityState = 0;
    m_methodSet = 0;
    m_method.Empty();
    m_request.Clear();
    m_response.Clear();
    m_id.Empty();
    m_hash.Empty();
    m_userExpr.Empty();
    m_passExpr.Empty();
    for (Ze_HttpArgsList& list : m_argLists)
        list.Clear();
    m_proxyHost.Empty();
    m_proxyPort = 0;
    m_proxyAuth.Empty();
    m_proxyHandler = nullptr;
    m_connection->Reset();
}

// Host, path, method and the headers of both messages stay, so the exchange still points at the
// same target afterwards.
int Ze_HttpSet::ClearRequest() {
    m_request.ClearArg();
    m_request.ClearData();
    m_request.ClearCookie();
    m_request.ClearContents();
    m_response.ClearCookie();
    m_response.ClearContents();
    return 0;
}

// The handler is asked once, here, and is dropped unless it answers 1. The raw pointer is kept, so
// the handler has to live as long as it is set.
void Ze_HttpSet::SetProxyHandler(Ze_ProxyHandler* handler) {
    m_proxyHandler = handler != nullptr && handler->IsUseProxy() == 1 ? handler : nullptr;
}

void Ze_HttpSet::SetProxyInfo(const Ze_WString& host, int port, const Ze_WString& auth) {
    m_proxyHost = host;
    m_proxyPort = port;
    m_proxyAuth = auth;
}

void Ze_HttpSet::GetProxyInfo(Ze_WString& host, int* port, Ze_WString& auth) const {
    host = m_proxyHost;
    if (port != nullptr)
        *port = m_proxyPort;
    auth = m_proxyAuth;
}

// The flag marks a method chosen by the caller, which Append then leaves alone. ParseHeader
// changes the method without setting it.
void Ze_HttpSet::SetMethod(const Ze_WString& method) {
    m_method = method;
    m_methodSet = 1;
}

void Ze_HttpSet::SetSrcCharSet(const Ze_WString& name) {
    m_srcCharSet = name;
    m_codePage = ze_activecodepage(ze_findcodepageW(name));
}

int Ze_HttpSet::SetHash(const char16_t* text) {
    if (text == nullptr) {
        m_hash.Empty();
        return 0;
    }
    m_hash = text;
    return 1;
}

// A stored hash is returned as it is, even if the request has changed since; a nonzero rebuild
// forces a new one. Arguments a and b with data c end the text in ?a&b&?c&, so requests that
// differ only in values share a hash.
const Ze_WString& Ze_HttpSet::GetHash(int rebuild) {
    if (rebuild == 0 && !m_hash.IsEmpty())
        return m_hash;
    Ze_WString text = m_request.GetHostStr(1) + u"/" + m_request.GetPath() + u"?";
    for (int i = 0; i < m_request.GetArgCount(); ++i)
        text += m_request.GetArgName(i) + u"&";
    text += u"?";
    for (int i = 0; i < m_request.GetDataCount(); ++i)
        text += m_request.GetDataName(i) + u"&";
    const Ze_AString bytes(text, text.GetLength(), 0);
    // 15 bytes are five groups of three, so the Base64 text is 20 characters with no padding.
    unsigned char block[15];
    for (unsigned char& b : block)
        b = 0xFF;
    // Bytes 0, 15 and 30 all fold into slot 0. With fewer than 15 bytes of text the remaining
    // slots stay 0xFF.
    for (int i = 0; i < bytes.GetLength(); ++i)
        block[i % 15] ^= static_cast<unsigned char>(bytes[i]);
    for (unsigned char& b : block) {
        if (b == 0)
            b = 0xFF;
    }
    const Ze_AString encoded = Ze_Buffer(block, sizeof block).EncodeBase64();
    m_hash = Ze_WString(static_cast<const char*>(encoded), encoded.GetLength(), 0);
    return m_hash;
}

long Ze_HttpSet::ParseHeader() {
    if (m_request.GetContentsLength() > 0) {
        // The parse result is the number of bytes to cut, so the contents hold just the body when
        // a POST adds them as data below. CutContents ignores a result of 0 or less.
        m_request.CutContents(m_request.ParseHeader(nullptr, 0));
        const Ze_WString& line = m_request.GetRequestLine();
        if (line.Left(3).Compare(u"GET") == 0) {
            m_method = u"GET";
        } else if (line.Left(4).Compare(u"POST") == 0) {
            m_method = u"POST";
            if (m_request.GetContentsLength() > 0)
                m_request.AddDataStr(m_request.GetContents());
        }
    }
    return ParseResponseHeader();
}

// Returns 0 when nothing is held. A result of 0 or less from the parser is passed on and leaves
// the held bytes in place.
long Ze_HttpSet::ParseResponseHeader() {
    if (m_response.GetContentsLength() == 0)
        return 0;
    const long length = m_response.ParseHeader(nullptr, 0);
    if (length > 0)
        m_response.CutContents(length);
    return length;
}

void Ze_HttpSet::Set(const Ze_HttpSet& other) {
    if (&other == this)
        return;
    // The argument lists are merged further down, so old records would survive without this. It
    // also resets this exchange's own connection; the other's is not taken over.
    Clear();
    m_id = other.m_id;
    m_method = other.m_method;
    m_methodSet = other.m_methodSet;
    m_hash = other.m_hash;
    m_identityPort = other.m_identityPort;
    m_identityWord = other.m_identityWord;
    m_identityState = other.m_identityState;
    if (m_identityAddress == 0xFFFFFFFFu)
        m_identityAddress = other.m_identityAddress;
    m_codePage = other.m_codePage;
    m_srcCharSet = other.m_srcCharSet;
    m_userExpr = other.m_userExpr;
    m_passExpr = other.m_passExpr;
    m_proxyHost = other.m_proxyHost;
    m_proxyPort = other.m_proxyPort;
    m_proxyAuth = other.m_proxyAuth;
    for (int i = 0; i < 4; ++i)
        m_argLists[i].Append(other.m_argLists[i]);
    m_request.Set(other.m_request);
    m_response.Set(other.m_response);
}

void Ze_HttpSet::Append(const Ze_HttpSet& other) {
    if (&other == this)
        return;
    if (m_methodSet == 0 && other.m_methodSet == 1)
        m_method = other.m_method;
    if (m_identityAddress == 0xFFFFFFFFu)
        m_identityAddress = other.m_identityAddress;
    m_identityState = other.m_identityState;
    // User and password expressions are taken as a pair, so one exchange's user never ends up with
    // another's password.
    if (!other.m_userExpr.IsEmpty() && !other.m_passExpr.IsEmpty()) {
        m_userExpr = other.m_userExpr;
        m_passExpr = other.m_passExpr;
    }
    for (int i = 0; i < 4; ++i)
        m_argLists[i].Append(other.m_argLists[i]);
    m_request.Append(other.m_request);
    m_response.Append(other.m_response);
}
