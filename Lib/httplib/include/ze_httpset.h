// Ze_HttpSet: one HTTP exchange over one connection. It holds a request and
// a response, sends the request, reads the status line and headers through
// a buffer kept with the connection, then reads the body in steps.
//
// Results are small integers: 0 success, -1 a request that cannot be made
// (method, host, port, version, or a CR, LF or NUL inside a line), -2 a
// connection failure (connect, send, receive, time-out, a peer that breaks
// the protocol or a limit); HttpRead gives 1 while more body may follow.
// Every read is bounded: by the per-receive wait, by one deadline over the
// whole exchange, and by caps on the head, lines, chunks and the body.
#pragma once

#include <chrono>
#include <memory>

#include "ze_httpargs.h"
#include "ze_httpdata.h"

class Ze_ProxyHandler;

// Told of progress: kind 0 connected, 3 sending (done = total = request
// bytes), 2 around receives, 1 on a connection failure.
class Ze_HttpProgress {
public:
    virtual ~Ze_HttpProgress() = default;
    virtual void OnProgress(int kind, int done, int total) = 0;
};

// Bounds of one exchange. Waits in milliseconds; 0 means none for the
// deadline. receiveWaitMs below 0 takes the timeout argument of the call
// (seconds; 0 there waits until the deadline).
struct Ze_HttpLimits {
    long long deadlineMs = 10 * 60 * 1000;
    long long receiveWaitMs = -1;
    long headBytes = 64 * 1024;
    long lineBytes = 8 * 1024;
    long long chunkBytes = 64LL * 1024 * 1024;
    long long bodyBytes = 256LL * 1024 * 1024;
    long frameBytes = 0xA00000;
    // The slowest a reply may come: past rateGraceMs after the exchange
    // started, its bytes so far must average minBytesPerSecond, or the
    // exchange fails as a connection failure (0: no floor).
    long long minBytesPerSecond = 0;
    long long rateGraceMs = 0;
    // A body past bodyBytes is cut there: its first bodyBytes bytes (after
    // decoding) end the reply as if it were whole, the rest is not read and
    // the connection is closed.
    // Otherwise such a reply fails as BodyTooLarge.
    bool cutBody = false;
};

// Why the last exchange failed with -2: a reply over one of the caps has
// its own reason, and so has a reply cut short (the peer closed before the
// body's announced end: its length, its last chunk, the end of its
// compressed stream); every other failure (connect, send, receive,
// time-out, a peer that breaks the protocol) is Connection.
enum class Ze_HttpFailure { None, Connection, HeadTooLarge, BodyTooLarge, ExpandedTooLarge, CutShort };

namespace ze_http {
class Connection;
class BodyReader;
class WaitBudget;
}  // namespace ze_http

class Ze_HttpSet {
public:
    explicit Ze_HttpSet(unsigned int codePage = 0);
    // A copy starts without a connection and takes every other field.
    Ze_HttpSet(const Ze_HttpSet& other);
    Ze_HttpSet& operator=(const Ze_HttpSet& other);
    virtual ~Ze_HttpSet();

    int HttpOpen(const char16_t* method, int timeout, const char16_t* authMethod, const char16_t* ignored, int makeBody,
                 int retries);
    int HttpRead(int timeout);
    // Open, read until the end, close: 0 for a complete exchange.
    int HttpCall(const char16_t* method, int timeout, const char16_t* authMethod, const char16_t* ignored, int makeBody,
                 int retries);
    // The same over TLS, whatever the request's scheme says.
    int HttpCallSSL(const char16_t* method, int timeout, const char16_t* authMethod, const char16_t* ignored,
                    int makeBody, int retries);
    // The gateway relay: one request over a connection attached from
    // elsewhere, led by a 20-digit prefix (target host length, request
    // length in bytes, target port: 5, 10 and 5 digits) and the target
    // host. The reply is read to its end; the connection stays open after
    // a reply that ended at its own framing with no byte past it, and is
    // closed after any other (cut at its cap, read until the peer closed,
    // followed by more bytes) and after a failure (-2). -1 as for HttpOpen.
    int HttpCallGateway(const char16_t* method, int timeout, const char16_t* authMethod, const char16_t* ignored,
                        int makeBody);
    // A connection made elsewhere becomes the exchange's (its own closes).
    void AttachSocket(unsigned int handle);
    // The exchange gives its connection up unclosed; ze_SocketNone when it
    // has none.
    unsigned int DetachSocket();
    int HttpCallFILE(const char16_t* method, int timeout, const char16_t* authMethod, const char16_t* ignored,
                     int makeBody, int retries);
    // Closes the connection; for the exchange's own thread.
    void CloseConnect();
    // Callable from any thread: shuts the connection down so that the
    // worker's pending wait ends with -2; the worker still closes it.
    void Stop();

    void Clear();
    int ClearRequest();

    void SetLimits(const Ze_HttpLimits& limits) { m_limits = limits; }
    const Ze_HttpLimits& GetLimits() const { return m_limits; }
    void SetProgress(Ze_HttpProgress* observer) { m_progress = observer; }
    // Bytes received over the exchange's connections so far, every call
    // and every byte of head and body (a refused or cut reply's too).
    unsigned long long ReceivedBytes() const;
    // Why the last open or read failed with -2; None after one that did
    // not fail.
    Ze_HttpFailure GetFailure() const { return m_failure; }
    // After a failed https connection: why the TLS handshake failed (a
    // certificate verification code, or osl's TLS_E_ codes); else 0.
    int GetTlsError() const;
    // The same in words ("the server's certificate is not trusted: ..."),
    // empty when the last connection had no TLS failure.
    Ze_WString GetTlsFailureText() const;

    void SetProxyHandler(Ze_ProxyHandler* handler);
    Ze_ProxyHandler* GetProxyHandler() const { return m_proxyHandler; }
    void SetProxyInfo(const Ze_WString& host, int port, const Ze_WString& auth);
    void GetProxyInfo(Ze_WString& host, int* port, Ze_WString& auth) const;

    const Ze_WString& GetID() const { return m_id; }
    void SetID(const Ze_WString& id) { m_id = id; }
    int SetHash(const char16_t* text);
    const Ze_WString& GetHash(int rebuild);
    const Ze_WString& GetMethod() const { return m_method; }
    void SetMethod(const Ze_WString& method);
    const Ze_WString& GetUserExpr() const { return m_userExpr; }
    void SetUserExpr(const Ze_WString& text) { m_userExpr = text; }
    const Ze_WString& GetPassExpr() const { return m_passExpr; }
    void SetPassExpr(const Ze_WString& text) { m_passExpr = text; }
    unsigned int GetCodePage() const { return m_codePage; }
    const Ze_WString& GetSrcCharSet() const { return m_srcCharSet; }
    void SetSrcCharSet(const Ze_WString& name);
    const Ze_WString& GetInternetProtocol() const { return m_request.GetInternetProtocol(); }
    void SetInternetProtocol(const Ze_WString& scheme) { m_request.SetInternetProtocol(scheme); }
    int GetWebPort() const { return m_request.GetWebPort(); }
    int SetWebPort(int port) { return m_request.SetWebPort(port); }

    // Connection identity, compared by Ze_HttpSetList::FindItem.
    unsigned short GetIdentityPort() const { return m_identityPort; }
    unsigned short GetIdentityWord() const { return m_identityWord; }
    unsigned int GetIdentityAddress() const { return m_identityAddress; }
    unsigned int GetIdentityState() const { return m_identityState; }

    // Parse raw messages held in the request and response contents.
    long ParseHeader();
    long ParseResponseHeader();

    Ze_HttpSend& Request() { return m_request; }
    const Ze_HttpSend& Request() const { return m_request; }
    Ze_HttpRecv& Response() { return m_response; }
    const Ze_HttpRecv& Response() const { return m_response; }
    Ze_HttpArgsList& ArgsList(int i) { return m_argLists[i & 3]; }

    // Entry points of a cookie store that keeps nothing.
    static int SetCookie(const Ze_WString& url, const Ze_WString& text) { return (void)url, (void)text, 0; }
    static int AddCookie(const Ze_WString& url, const Ze_WString& text) { return (void)url, (void)text, 0; }
    static int GetCookie(const Ze_WString& url, Ze_WString& text) { return (void)url, (void)text, 0; }
    static int GetCookieParse(const Ze_WString& url, Ze_NamedStrList& list) { return (void)url, (void)list, 1; }

    void Set(const Ze_HttpSet& other);
    void Append(const Ze_HttpSet& other);

private:
    int Open(const char16_t* method, int timeout, const char16_t* authMethod, int makeBody, int retries, bool secure);
    int Call(const char16_t* method, int timeout, const char16_t* authMethod, int makeBody, int retries, bool secure);
    // The request line, header block and (for POST) body as sent: 0, or -1
    // when the request cannot be made.
    int BuildMessage(const Ze_WString& verb, const char16_t* authMethod, int makeBody, Ze_Buffer& bytes);
    void StartDeadline();
    // The waits of a step of the exchange: per receive, the deadline and
    // the rate floor.
    ze_http::WaitBudget Budget(int timeout) const;
    int ReadHead(int timeout);
    long long ReceiveWaitMs(int timeout) const;
    int Fail(Ze_HttpFailure why = Ze_HttpFailure::Connection);
    void Report(int kind, long long done, long long total);
    void CopyFields(const Ze_HttpSet& other);

    Ze_WString m_id;
    Ze_WString m_hash;
    Ze_WString m_method;
    Ze_HttpProgress* m_progress = nullptr;
    std::unique_ptr<ze_http::Connection> m_connection;
    std::unique_ptr<ze_http::BodyReader> m_body;
    unsigned short m_identityPort = 80;
    unsigned short m_identityWord = 0;
    unsigned int m_identityAddress = 0xFFFFFFFFu;
    unsigned int m_identityState = 0;
    int m_methodSet = 0;
    unsigned int m_codePage = 0;
    Ze_WString m_srcCharSet;
    Ze_WString m_userExpr;
    Ze_WString m_passExpr;
    Ze_HttpSend m_request;
    Ze_HttpRecv m_response;
    Ze_HttpArgsList m_argLists[4];
    Ze_WString m_proxyHost;
    int m_proxyPort = 0;
    Ze_WString m_proxyAuth;
    Ze_ProxyHandler* m_proxyHandler = nullptr;
    Ze_HttpLimits m_limits;
    Ze_HttpFailure m_failure = Ze_HttpFailure::None;
    std::chrono::steady_clock::time_point m_deadline = std::chrono::steady_clock::time_point::max();
    std::chrono::steady_clock::time_point m_start;
    unsigned long long m_receivedAtStart = 0;
};
