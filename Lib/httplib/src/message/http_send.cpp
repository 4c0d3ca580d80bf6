// Ze_HttpSend: the request's fields, its default headers, its argument and
// data lists, authorisation and proxy settings, and merging.
#include <utility>

#include "message/pair_list.h"
#include "ze_httpdata.h"

using namespace ze_http;

namespace {

// The agent text of a request whose owner names none.
constexpr const char16_t* kDefaultAgent = u"Aldervane-HttpLib/1.0";

}  // namespace

// URL encoding and the default header flag go back to 1, not 0. The port keeps its value. The
// base's Clear at the end takes care of headers, cookies, the body and their built texts.
void Ze_HttpSend::Clear() {
    m_args.Clear();
    m_data.Clear();
    m_host.Empty();
    m_path.Empty();
    m_authMethod.Empty();
    m_auth.Empty();
    m_version.Empty();
    m_scheme.Empty();
    m_requestLine.Empty();
    m_urlText.Empty();
    m_hostText.Empty();
    m_authText.Empty();
    m_argText.Empty();
    m_dataText.Empty();
    m_proxyHost.Empty();
    m_proxyPort = 0;
    m_proxyAuth.Empty();
    m_urlEncode = 1;
    m_defaultHeaderFlag = 1;
    m_readTarget.Empty();
    m_targetAsRead = false;
    Ze_HttpData::Clear();
}

// Call this before adding headers, cookies, arguments or data, because it empties all four lists.
// Host, path, credentials and body are left alone.
void Ze_HttpSend::SetDefault() {
    m_headers.Clear();
    m_args.Clear();
    m_cookies.Clear();
    m_data.Clear();
    m_scheme = u"http";
    m_port = 80;
    m_version = u"HTTP/1.1";
    m_authMethod = u"BASIC";
    m_urlEncode = 1;
    AddHeader(u"ACCEPT", u"*/*");
    AddHeader(u"User-Agent", kDefaultAgent);
    AddHeader(u"Cache-Control", u"no-cache");
    // HTTP/1.1 keeps connections open by default; this asks the server to close after its
    // response.
    AddHeader(u"Connection", u"close");
    // This lets the server compress the body, so whoever reads the response must be able to decode
    // both forms.
    AddHeader(u"Accept-Encoding", u"gzip, deflate");
}

// The old header goes first, so the result does not depend on how AddHeader treats a name that is
// already there.
void Ze_HttpSend::SetAgent(const Ze_WString& agent) {
    DelHeader(u"User-Agent");
    AddHeader(u"User-Agent", agent);
}

// The named headers are deleted whatever the flag's value, including ones the caller set. Add your
// own values for them after this call, not before.
void Ze_HttpSend::SetDefaultHeaderFlag(int flag) {
    m_defaultHeaderFlag = flag;
    for (const char16_t* name :
         {u"ACCEPT", u"User-Agent", u"Cache-Control", u"Connection", u"Accept-Encoding", u"Content-Type"})
        DelHeader(name);
}

// Keeps the path either empty or starting with a slash: index.htm becomes /index.htm. The test for
// empty comes first, so the first character is read only when there is one.
void Ze_HttpSend::SetPath(const Ze_WString& path) {
    if (path.IsEmpty())
        m_path.Empty();
    else if (path[0] == u'/')
        m_path = path;
    else
        m_path = u"/" + path;
}

// A port of 0 or less changes nothing, which makes the call a way to read the request's own port.
// GetWebPort may differ, as it prefers the proxy's.
int Ze_HttpSend::SetWebPort(int port) {
    if (port > 0)
        m_port = port;
    return m_port;
}

// Gives the port to connect to: with port 80 and a proxy port of 8080 it returns 8080.
int Ze_HttpSend::GetWebPort() const {
    return m_proxyPort != 0 ? m_proxyPort : m_port;
}

// Host and port are switched to the proxy independently, so a proxy host with port 0 is paired
// with the request's own port.
const Ze_WString& Ze_HttpSend::GetHost() const {
    return m_proxyHost.IsEmpty() ? m_host : m_proxyHost;
}

bool Ze_HttpSend::IsSecure() const {
    return m_scheme.CompareNoCase(u"https") == 0;
}

// An empty user removes the credentials, and the password is then ignored. The text built by
// GetAuthStr is not touched, so ask for it with rebuild 1 after a change.
void Ze_HttpSend::SetAuth(const Ze_WString& user, const Ze_WString& password) {
    if (user.IsEmpty())
        m_auth.Empty();
    else
        m_auth = user + u":" + password;
}

// Returns the kept text unless rebuild is 1 or nothing is kept. Outside the DIGEST case, an
// Authorization header already in the list leaves the text empty, so the request does not get a
// second one from here.
const Ze_WString& Ze_HttpSend::GetAuthStr(int rebuild) {
    if (rebuild != 1 && !m_authText.IsEmpty())
        return m_authText;
    // Emptied before the tests, so that a rebuild without credentials returns an empty text and
    // not the previous one.
    m_authText.Empty();
    if (m_auth.IsEmpty())
        return m_authText;
    if (m_authMethod.CompareNoCase(u"DIGEST") == 0)
        m_authText = u"DIGEST " + Base64Of(m_auth);
    else if (m_headers.FindId(u"Authorization") < 0)
        m_authText = u"BASIC " + Base64Of(m_auth);
    return m_authText;
}

void Ze_HttpSend::SetProxyInfo(const Ze_WString& host, int port, const Ze_WString& auth) {
    m_proxyHost = host;
    m_proxyPort = port;
    m_proxyAuth = auth;
}

// The port pointer may be null when the caller does not need the port.
void Ze_HttpSend::GetProxyInfo(Ze_WString& host, int* port, Ze_WString& auth) const {
    host = m_proxyHost;
    if (port != nullptr)
        *port = m_proxyPort;
    auth = m_proxyAuth;
}

// ---- argument and data lists

void Ze_HttpSend::ClearArg() {
    m_args.Clear();
}
int Ze_HttpSend::GetArgCount() const {
    return m_args.Count();
}
const Ze_WString& Ze_HttpSend::GetArgName(int i) const {
    return m_args.Id(i);
}
// A negative result means that the name is absent.
int Ze_HttpSend::GetArgIndex(const char16_t* name) const {
    return m_args.FindId(name);
}
const Ze_WString& Ze_HttpSend::GetArgValue(int i) const {
    return m_args.Str(i);
}
const Ze_WString& Ze_HttpSend::GetArgValue(const char16_t* name) const {
    return PairValue(m_args, name);
}
// Arguments, data, headers and cookies all add through AddPair, so a repeated name is treated
// alike in all four. A change to that helper reaches every one of them.
int Ze_HttpSend::AddArg(const Ze_WString& name, const Ze_WString& value) {
    return AddPair(m_args, name, value);
}
int Ze_HttpSend::InsertArg(int i, const Ze_WString& name, const Ze_WString& value) {
    return InsertPair(m_args, i, name, value);
}
int Ze_HttpSend::DelArg(const char16_t* name) {
    return DeletePair(m_args, name);
}
int Ze_HttpSend::DelArg(int i) {
    return DeletePair(m_args, i);
}

void Ze_HttpSend::ClearData() {
    m_data.Clear();
}
int Ze_HttpSend::GetDataCount() const {
    return m_data.Count();
}
const Ze_WString& Ze_HttpSend::GetDataName(int i) const {
    return m_data.Id(i);
}
int Ze_HttpSend::GetDataIndex(const char16_t* name) const {
    return m_data.FindId(name);
}
const Ze_WString& Ze_HttpSend::GetDataValue(int i) const {
    return m_data.Str(i);
}
const Ze_WString& Ze_HttpSend::GetDataValue(const char16_t* name) const {
    return PairValue(m_data, name);
}
int Ze_HttpSend::AddData(const Ze_WString& name, const Ze_WString& value) {
    return AddPair(m_data, name, value);
}
int Ze_HttpSend::InsertData(int i, const Ze_WString& name, const Ze_WString& value) {
    return InsertPair(m_data, i, name, value);
}
int Ze_HttpSend::DelData(const char16_t* name) {
    return DeletePair(m_data, name);
}
int Ze_HttpSend::DelData(int i) {
    return DeletePair(m_data, i);
}

// A line break ends a header line in HTTP, so a value containing one would spill into further
// lines of the message. Any new text that goes into the message head has to be added to this test.
int Ze_HttpSend::HasLineBreaks() const {
    const bool broken = HasLineBreak(m_headers) || HasLineBreak(m_cookies) || HasLineBreak(m_args) ||
                        HasLineBreak(m_host) || HasLineBreak(m_path) || HasLineBreak(m_version) ||
                        HasLineBreak(m_auth) || HasLineBreak(m_proxyHost) || HasLineBreak(m_proxyAuth) ||
                        HasLineBreak(m_contentsType);
    return broken ? 1 : 0;
}

// ---- merging

void Ze_HttpSend::Set(const Ze_HttpSend& other) {
    // Without this test, setting a request to itself would clear the source before it is copied.
    if (&other == this)
        return;
    Clear();
    Ze_HttpData::Set(other);
    m_version = other.m_version;
    m_host = other.m_host;
    m_path = other.m_path;
    m_port = other.m_port;
    m_auth = other.m_auth;
    m_scheme = other.m_scheme;
    m_requestLine = other.m_requestLine;
    m_urlText = other.m_urlText;
    m_hostText = other.m_hostText;
    m_authText = other.m_authText;
    m_argText = other.m_argText;
    m_dataText = other.m_dataText;
    // These two belong to the base but are copied here, and after the base's Set, which leaves
    // them empty.
    m_headerText = other.m_headerText;
    m_cookieText = other.m_cookieText;
    m_proxyHost = other.m_proxyHost;
    m_proxyPort = other.m_proxyPort;
    m_proxyAuth = other.m_proxyAuth;
    m_readTarget = other.m_readTarget;
    m_targetAsRead = other.m_targetAsRead;
    // Append adds to what is there, so this gives an exact copy only because Clear emptied the
    // lists above.
    m_args.Append(&other.m_args);
    m_data.Append(&other.m_data);
}

namespace {

void TakeIfEmpty(Ze_WString& mine, const Ze_WString& theirs) {
    if (mine.IsEmpty())
        mine = theirs;
}

// A pair of other is appended unless its name is present and its value empty.
void AppendPairs(Ze_NamedStrList& into, const Ze_NamedStrList& from) {
    for (int i = 0; i < from.Count(); ++i) {
        // A pair without a name is dropped.
        if (from.Id(i).IsEmpty())
            continue;
        // With a=1 already present, an incoming a=2 is added but an empty a is not. An empty b is
        // added if there is no b yet, so a bare name is not lost.
        if (into.FindId(from.Id(i)) < 0 || !from.Str(i).IsEmpty())
            into.AddStr(from.Id(i), from.Str(i), ZE_NAMEDSTR_KEEP);
    }
}

}  // namespace

// Fills gaps and keeps what is here: version, scheme, host, path, port and credentials are not
// taken from the other request. The body is the exception, since the base's Append replaces it
// whenever the other has one.
void Ze_HttpSend::Append(const Ze_HttpSend& other) {
    if (&other == this)
        return;
    Ze_HttpData::Append(other);
    // Each built text is judged on its own, so the result can hold some texts from this request
    // and some from the other.
    for (auto [mine, theirs] : {std::pair{&m_requestLine, &other.m_requestLine},
                                {&m_urlText, &other.m_urlText},
                                {&m_hostText, &other.m_hostText},
                                {&m_authText, &other.m_authText},
                                {&m_argText, &other.m_argText},
                                {&m_dataText, &other.m_dataText}})
        TakeIfEmpty(*mine, *theirs);
    // The host decides for all three proxy fields, so a port or credentials are never combined
    // with another proxy's host.
    if (m_proxyHost.IsEmpty()) {
        m_proxyHost = other.m_proxyHost;
        m_proxyPort = other.m_proxyPort;
        m_proxyAuth = other.m_proxyAuth;
    }
    AppendPairs(m_args, other.m_args);
    AppendPairs(m_data, other.m_data);
}
