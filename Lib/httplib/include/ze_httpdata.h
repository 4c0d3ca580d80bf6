// The HTTP message model: Ze_HttpData (headers, cookies, body), the request
// Ze_HttpSend that builds the text of a request, and the response
// Ze_HttpRecv that parses a status line and header block.
//
// Texts are UTF-16; lists are named-string lists (insertion order, look-ups
// by name ignoring case, duplicates allowed); the body is bytes. The
// request's builders keep what they built in a field of their own so that a
// caller can read it back; a flag argument of 1 rebuilds, 0 reuses a kept
// non-empty text.
#pragma once

#include <vector>

#include "ze_buffer.h"
#include "ze_namedstr.h"
#include "ze_string.h"

class Ze_HttpData {
public:
    Ze_HttpData() = default;
    Ze_HttpData(const Ze_HttpData&) = default;
    Ze_HttpData& operator=(const Ze_HttpData&) = default;
    virtual ~Ze_HttpData() = default;

    // ---- headers
    void ClearHeader();
    int GetHeaderCount() const;
    const Ze_WString& GetHeaderID(int i) const;
    const Ze_WString& GetHeaderValue(int i) const;
    const Ze_WString& GetHeaderValue(const char16_t* name) const;
    // Appends; -1 for an empty name. Returns the index.
    int AddHeader(const Ze_WString& name, const Ze_WString& value);
    // Removes the first match (or the index); -1 when there is none.
    int DelHeader(const char16_t* name);
    int DelHeader(int i);
    const Ze_NamedStrList& GetHeaderList() const { return m_headers; }

    // ---- cookies
    void ClearCookie();
    int GetCookieCount() const;
    const Ze_WString& GetCookieID(int i) const;
    const Ze_WString& GetCookieValue(int i) const;
    const Ze_WString& GetCookieValue(const char16_t* name) const;
    int AddCookie(const Ze_WString& name, const Ze_WString& value);
    int DelCookie(const char16_t* name);
    int DelCookie(int i);
    const Ze_NamedStrList& GetCookieList() const { return m_cookies; }
    int AppendCookie(const Ze_NamedStrList& list);
    // The cookies of a "name=value; name=value" text split at any of the
    // delimiter characters (backslashes kept); the cookie count.
    long AddCookieStr(const char16_t* text, const char16_t* delimiters);
    // Each cookie's name, "=" and value joined by "; ".
    const Ze_WString& GetCookieStr(int rebuild);

    // ---- body
    void ClearContents();
    const Ze_WString& GetContentsType() const { return m_contentsType; }
    void SetContentsType(const Ze_WString& type) { m_contentsType = type; }
    long GetContentsLength() const { return m_contents.GetLength(); }
    const Ze_Buffer& GetContents() const { return m_contents; }
    void SetContents(const unsigned char* bytes, long length);
    void SetContents(const Ze_Buffer& buffer);
    void AddContents(const unsigned char* bytes, long length);
    void AddContents(const Ze_Buffer& buffer);
    // Drops the first n bytes.
    void CutContents(long n);
    // Only shortens.
    void SetContentsLength(long n);

    const Ze_WString& GetHeaderStr() const { return m_headerText; }

    void Clear();
    void Set(const Ze_HttpData& other);
    void Append(const Ze_HttpData& other);

protected:
    Ze_NamedStrList m_headers;
    Ze_NamedStrList m_cookies;
    Ze_WString m_contentsType;
    Ze_Buffer m_contents;
    Ze_WString m_headerText;
    Ze_WString m_cookieText;
};

class Ze_HttpSend : public Ze_HttpData {
public:
    Ze_HttpSend() = default;

    void Clear();
    // Standard request headers in a fixed order; scheme http, port 80,
    // version HTTP/1.1, BASIC authorisation.
    void SetDefault();
    void SetAgent(const Ze_WString& agent);
    const Ze_WString& GetAgent() const { return GetHeaderValue(u"User-Agent"); }
    void SetDefaultHeaderFlag(int flag);
    int GetDefaultHeaderFlag() const { return m_defaultHeaderFlag; }

    // ---- URL parts
    // 0 done, 1 host without path, -1 nothing usable. An address with
    // "scheme://" is -1 when it reads more than one way (a user name before
    // the host, a second port, an IPv6 literal, ...: see
    // osl/net/web_address.h), and its path and query are percent-encoded.
    int ParseUrl(const char16_t* text);
    // The request line carries the path and query of the address
    // ParseUrl last read as they were read, whatever arguments are added
    // later: what was checked is what is sent.
    void SendTargetAsRead() { m_targetAsRead = true; }
    // "host" or "host:port"; length < 0 means the whole text.
    void SetHost(const char16_t* text, int length);
    const Ze_WString& GetUrlHost() const { return m_host; }
    // The proxy host when one is set, else the URL's host.
    const Ze_WString& GetHost() const;
    const Ze_WString& GetPath() const { return m_path; }
    void SetPath(const Ze_WString& path);
    // Takes only a port above 0; returns the port in force.
    int SetWebPort(int port);
    // The proxy port when one is set, else the URL's port.
    int GetWebPort() const;
    int GetUrlPort() const { return m_port; }
    const Ze_WString& GetProtocol() const { return m_version; }
    void SetProtocol(const Ze_WString& version) { m_version = version; }
    const Ze_WString& GetInternetProtocol() const { return m_scheme; }
    void SetInternetProtocol(const Ze_WString& scheme) { m_scheme = scheme; }
    bool IsSecure() const;

    // ---- authorisation
    const Ze_WString& GetAuthMethod() const { return m_authMethod; }
    void SetAuthMethod(const Ze_WString& method) { m_authMethod = method; }
    const Ze_WString& GetAuth() const { return m_auth; }
    void SetAuth(const Ze_WString& text) { m_auth = text; }
    void SetAuth(const Ze_WString& user, const Ze_WString& password);
    const Ze_WString& GetAuthStr(int rebuild);
    // An Authorization value as received ("BASIC xxx" or "DIGEST xxx").
    void SetAuthStr(const char16_t* text);

    // ---- proxy
    void SetProxyInfo(const Ze_WString& host, int port, const Ze_WString& auth);
    void GetProxyInfo(Ze_WString& host, int* port, Ze_WString& auth) const;

    // ---- query arguments
    void ClearArg();
    int GetArgCount() const;
    const Ze_WString& GetArgName(int i) const;
    int GetArgIndex(const char16_t* name) const;
    const Ze_WString& GetArgValue(int i) const;
    const Ze_WString& GetArgValue(const char16_t* name) const;
    int AddArg(const Ze_WString& name, const Ze_WString& value);
    int InsertArg(int i, const Ze_WString& name, const Ze_WString& value);
    int DelArg(const char16_t* name);
    int DelArg(int i);
    const Ze_NamedStrList& GetArgList() const { return m_args; }
    // Appends the pairs of a query text; names and values are URL-decoded
    // once. Returns the argument count.
    int AddArgStr(const char16_t* query);
    const Ze_WString& GetArgStr(int rebuild);

    // ---- form data
    void ClearData();
    int GetDataCount() const;
    const Ze_WString& GetDataName(int i) const;
    int GetDataIndex(const char16_t* name) const;
    const Ze_WString& GetDataValue(int i) const;
    const Ze_WString& GetDataValue(const char16_t* name) const;
    int AddData(const Ze_WString& name, const Ze_WString& value);
    int InsertData(int i, const Ze_WString& name, const Ze_WString& value);
    int DelData(const char16_t* name);
    int DelData(int i);
    const Ze_NamedStrList& GetDataList() const { return m_data; }
    // The pairs of an 8-bit form body; returns the data count.
    int AddDataStr(const Ze_Buffer& body);
    const Ze_WString& GetDataStr(int rebuild);
    // The data text as an urlencoded body; returns the body length.
    long CreatePostContents();

    // ---- built texts
    const Ze_WString& GetUrlStr(int rebuild);
    const Ze_WString& GetHostStr(int rebuild);
    // The request line of GET or POST ending in CR LF.
    const Ze_WString& GetHttpStr(const char16_t* method);
    // The header block ending in an empty line.
    const Ze_WString& GetHeaderStr(const char16_t* method, const char16_t* authMethod);
    using Ze_HttpData::GetHeaderStr;
    // 1 when a header, cookie, argument, host, path or credential holds a
    // CR, LF or NUL that would let it break out of its line.
    int HasLineBreaks() const;

    // ---- parsing a received request
    long ParseHeader(const char* text, long length);
    long ParseHttpStr(const char16_t* line);
    const Ze_WString& GetRequestLine() const { return m_requestLine; }

    void Set(const Ze_HttpSend& other);
    void Append(const Ze_HttpSend& other);

private:
    // ParseUrl's reading of an address with "scheme://"; afterSlashes is
    // where the host starts.
    int ParseAddress(const Ze_WString& url, int afterSlashes);
    const Ze_WString& BuildPairText(const Ze_NamedStrList& pairs, Ze_WString& kept, int rebuild, bool eightBit);

    Ze_WString m_version;
    Ze_WString m_scheme = u"http";
    Ze_WString m_host;
    Ze_WString m_path;
    int m_port = 80;
    Ze_WString m_authMethod;
    Ze_WString m_auth;
    Ze_NamedStrList m_args;
    Ze_NamedStrList m_data;
    Ze_WString m_requestLine;
    Ze_WString m_urlText;
    Ze_WString m_hostText;
    Ze_WString m_authText;
    Ze_WString m_argText;
    Ze_WString m_dataText;
    Ze_WString m_proxyHost;
    int m_proxyPort = 0;
    Ze_WString m_proxyAuth;
    int m_urlEncode = 1;
    int m_defaultHeaderFlag = 1;
    Ze_WString m_readTarget;
    bool m_targetAsRead = false;
};

class Ze_HttpRecv : public Ze_HttpData {
public:
    Ze_HttpRecv() = default;

    // Empties the message and the status line; the return code stays.
    void Clear();
    // Parses a status line and header block of length bytes (null text: the
    // message's own contents). Returns the bytes they take: just past the
    // empty line, or just past the status line while no empty line came.
    long ParseHeader(const char* text, long length);
    // The code of an "HTTP" status line: 0, or -1 when it has no blank.
    long ParseHttpStr(const char16_t* line);
    // 1 when line is a status line "HTTP/<digits>.<digits> <3 digits>...".
    static int IsStatusLine(const char16_t* line);
    int GetReturnCode() const { return m_returnCode; }
    const Ze_WString& GetHttpStr() const { return m_statusLine; }
    // The Content-Length value when present and non-empty, else the count
    // of contents received.
    long GetRecvContentsLength() const;
    // Each Set-Cookie header whole, its attributes too, in the order sent.
    const std::vector<Ze_WString>& GetSetCookies() const { return m_setCookies; }

    void Set(const Ze_HttpRecv& other);
    void Append(const Ze_HttpRecv& other);

private:
    std::vector<Ze_WString> m_setCookies;
    Ze_WString m_statusLine;
    int m_returnCode = 200;
};
