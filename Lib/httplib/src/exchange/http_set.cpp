// Ze_HttpSet: sending a request and reading its reply's head and body over
// the exchange's connection, within the exchange's limits.
#include "ze_httpset.h"

#include <cstdio>

#include "exchange/body_reader.h"
#include "exchange/connection.h"
#include "osl/tls/tls_client.h"
#include "ze_codepage.h"
#include "ze_httpsetlist.h"

using ze_http::BodyReader;
using ze_http::Connection;
using ze_http::WaitBudget;

namespace {

// Carries a request and its reply over m_connection. Open builds the message, starts the deadline,
// connects and sends; ReadHead gathers the head into m_response and plans m_body; HttpRead then
// takes one body step per call, 1 meaning more may follow and 0 the end. HttpOpen leaves those
// reads to its caller, Call loops through them and closes, and HttpCallGateway loops over an
// attached socket. A result of -1 means the request was refused before anything was sent, -2 that
// the exchange failed.
bool IsGetOrPost(const Ze_WString& method) {
    return method.CompareNoCase(u"GET") == 0 || method.CompareNoCase(u"POST") == 0;
}

// Looks at the first byte alone, so a CR followed by other text passes here but fails IsEmptyLine;
// ReadHead refuses a line on which the two differ.
bool StartsLineEnd(const Ze_Buffer& line) {
    return line.GetLength() > 0 && (line[0] == '\r' || line[0] == '\n');
}

// The empty line that ends a head: CR LF, or a bare LF.
bool IsEmptyLine(const Ze_Buffer& line) {
    const long n = line.GetLength();
    return (n == 1 && line[0] == '\n') || (n == 2 && line[0] == '\r' && line[1] == '\n');
}

Ze_WString WithoutLineEnd(const Ze_Buffer& line) {
    long n = line.GetLength();
    while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r'))
        --n;
    return Ze_WString(static_cast<const char*>(line), static_cast<int>(n), 0);
}

}  // namespace

Ze_HttpSet::Ze_HttpSet(unsigned int codePage)
    : m_connection(std::make_unique<Connection>()), m_codePage(codePage == 0 ? ZeGetLocaleCP() : codePage) {}

Ze_HttpSet::Ze_HttpSet(const Ze_HttpSet& other) : m_connection(std::make_unique<Connection>()) {
    CopyFields(other);
}

Ze_HttpSet& Ze_HttpSet::operator=(const Ze_HttpSet& other) {
    if (&other != this)
        CopyFields(other);
    return *this;
}

Ze_HttpSet::~Ze_HttpSet() = default;

// Copies settings, request and response, but not the connection, the body reader, the deadline or
// the failure: the copy has a connection of its own and cannot go on with a reply the other object
// is reading.
void Ze_HttpSet::CopyFields(const Ze_HttpSet& other) {
    m_id = other.m_id;
    m_hash = other.m_hash;
    m_method = other.m_method;
    m_progress = other.m_progress;
    m_identityPort = other.m_identityPort;
    m_identityWord = other.m_identityWord;
    m_identityAddress = other.m_identityAddress;
    m_identityState = other.m_identityState;
    m_methodSet = other.m_methodSet;
    m_codePage = other.m_codePage;
    m_srcCharSet = other.m_srcCharSet;
    m_userExpr = other.m_userExpr;
    m_passExpr = other.m_passExpr;
    m_request = other.m_request;
    m_response = other.m_response;
    for (int i = 0; i < 4; ++i)
        m_argLists[i] = other.m_argLists[i];
    m_proxyHost = other.m_proxyHost;
    m_proxyPort = other.m_proxyPort;
    m_proxyAuth = other.m_proxyAuth;
    m_proxyHandler = other.m_proxyHandler;
    m_limits = other.m_limits;
}

// ---- the exchange

void Ze_HttpSet::Report(int kind, long long done, long long total) {
    if (m_progress != nullptr)
        m_progress->OnProgress(kind, static_cast<int>(done), static_cast<int>(total));
}

// Ends an exchange that has got past connecting. With m_body gone, a later HttpRead returns -2
// until a new head has been read.
int Ze_HttpSet::Fail(Ze_HttpFailure why) {
    m_failure = why;
    Report(1, 0, 0);
    m_connection->Close();
    m_body.reset();
    // Nothing of a torn reply is handed on.
    m_response.ClearContents();
    return -2;
}

// A configured wait of 0 or more wins over the caller's timeout. Otherwise the timeout counts in
// seconds, so 30 gives 30000, and 0 or less gives -1, which waits without limit.
long long Ze_HttpSet::ReceiveWaitMs(int timeout) const {
    if (m_limits.receiveWaitMs >= 0)
        return m_limits.receiveWaitMs;
    return timeout > 0 ? static_cast<long long>(timeout) * 1000 : -1;
}

int Ze_HttpSet::HttpOpen(const char16_t* method, int timeout, const char16_t* authMethod, const char16_t* ignored,
                         int makeBody, int retries) {
    (void)ignored;
    return Open(method, timeout, authMethod, makeBody, retries, m_request.IsSecure());
}

int Ze_HttpSet::Open(const char16_t* method, int timeout, const char16_t* authMethod, int makeBody, int retries,
                     bool secure) {
    // Comes before the checks below, so even a call refused with -1 leaves no earlier connection
    // open.
    CloseConnect();
    m_body.reset();
    m_failure = Ze_HttpFailure::None;
    const Ze_WString verb = method == nullptr || method[0] == 0 ? m_method : Ze_WString(method);
    if (!IsGetOrPost(verb))
        return -1;
    // A secure exchange always goes direct: no proxy ever sees it in clear.
    if (!secure && m_proxyHandler != nullptr) {
        Ze_WString proxy;
        if (m_proxyHandler->GetProxyInfo(m_request.GetUrlStr(1), proxy) == 1)
            m_request.SetProxyInfo(m_proxyHandler->GetProxyHost(), m_proxyHandler->GetProxyPort(),
                                   m_proxyHandler->GetProxyAuth());
    }
    if (secure)
        m_request.SetProxyInfo(Ze_WString(), 0, Ze_WString());
    const Ze_WString host = m_request.GetHost();
    const int port = m_request.GetWebPort();
    Ze_Buffer bytes;
    // Built before connecting, so that a request that cannot be built costs no connection.
    if (BuildMessage(verb, authMethod, makeBody, bytes) != 0)
        return -1;

    // Must come before Budget, which copies the start and the deadline set here. The time for
    // look-up, connect and handshake counts against the deadline too.
    StartDeadline();
    const WaitBudget wait = Budget(timeout);
    // The timeout is also handed on as the socket's linger, in seconds.
    if (m_connection->Open(host, port, retries, timeout, secure, wait) != 0) {
        m_failure = Ze_HttpFailure::Connection;
        Report(1, 0, 0);
        return -2;
    }
    Report(0, 0, 0);
    Report(3, bytes.GetLength(), bytes.GetLength());
    if (m_connection->Send(bytes.GetPtr(0), bytes.GetLength(), wait) != 0)
        return Fail();
    return ReadHead(timeout);
}

int Ze_HttpSet::BuildMessage(const Ze_WString& verb, const char16_t* authMethod, int makeBody, Ze_Buffer& bytes) {
    if (m_request.GetHost().IsEmpty() || m_request.GetWebPort() < 0)
        return -1;
    const bool post = verb.CompareNoCase(u"POST") == 0;
    if (post && makeBody == 1)
        m_request.CreatePostContents();
    const Ze_WString head = m_request.GetHttpStr(verb) + m_request.GetHeaderStr(verb, authMethod);
    // A line break inside a part of the request would end its header line early and turn the rest
    // into a line of its own.
    if (m_request.GetProtocol().IsEmpty() || m_request.HasLineBreaks())
        return -1;
    // The head is converted to m_codePage, while a POST body follows as the bytes it already is.
    bytes.AppendStr(head, head.GetLength(), m_codePage);
    if (post)
        bytes.Append(m_request.GetContents().GetPtr(0), m_request.GetContentsLength());
    return 0;
}

void Ze_HttpSet::StartDeadline() {
    m_start = std::chrono::steady_clock::now();
    // Received counts over the connection's whole life, so the count at the start is kept to tell
    // this exchange's bytes from earlier ones: 50000 at the start and 53000 now make 3000.
    m_receivedAtStart = m_connection->Received();
    // A limit of 0 or less means no deadline, expressed as the latest time there is.
    m_deadline = m_limits.deadlineMs > 0 ? m_start + std::chrono::milliseconds(m_limits.deadlineMs)
                                         : std::chrono::steady_clock::time_point::max();
}

// ReadHead and each HttpRead build a budget anew, but from the same start and deadline, so more
// calls do not buy more time.
WaitBudget Ze_HttpSet::Budget(int timeout) const {
    return WaitBudget(ReceiveWaitMs(timeout), m_deadline,
                      ze_http::RateFloor{m_start, m_receivedAtStart, m_limits.minBytesPerSecond, m_limits.rateGraceMs});
}

unsigned long long Ze_HttpSet::ReceivedBytes() const {
    return m_connection->Received();
}

int Ze_HttpSet::ReadHead(int timeout) {
    const WaitBudget wait = Budget(timeout);
    long headBytes = 0;
    bool statusLineNext = true;
    for (;;) {
        // A fresh buffer for each line, since ReadLine appends to what it is given.
        Ze_Buffer line;
        Report(2, 0, -1);
        const long n = m_connection->ReadLine(line, m_limits.lineBytes, wait);
        Report(2, n > 0 ? n : 0, -1);
        // Not reset after an interim reply, so a run of 1xx heads together stays within headBytes.
        // A negative n does no harm, as the next test returns.
        headBytes += n;
        // A close, failure or time-out before the head's empty line, an
        // over-long line or head, or a first line that is no status line.
        if (n <= 0)
            return Fail();
        if (headBytes > m_limits.headBytes)
            return Fail(Ze_HttpFailure::HeadTooLarge);
        if (statusLineNext && !Ze_HttpRecv::IsStatusLine(WithoutLineEnd(line)))
            return Fail();
        statusLineNext = false;
        m_response.AddContents(line);
        if (!StartsLineEnd(line))
            continue;
        // A line that starts as the empty line and goes on is no head's
        // end: what followed would be taken for the body.
        if (!IsEmptyLine(line))
            return Fail();
        m_response.CutContents(m_response.ParseHeader(nullptr, 0));
        const int code = m_response.GetReturnCode();
        // An interim reply such as 100 is dropped whole and the loop waits for another status
        // line; with 100 followed by 200, the caller sees the 200 alone.
        if (code >= 100 && code < 200) {
            m_response.Clear();
            statusLineNext = true;
            continue;
        }
        // A 304 may announce the length of a body it does not send; without this flag the reader
        // would wait for bytes that never come.
        const bool bodyless = code == 204 || code == 304;
        bool bodyTooLarge = false;
        // Reads nothing yet: body bytes that arrived with the head stay in the connection's buffer
        // for the first HttpRead.
        if (!BodyReader::Plan(m_response, m_limits, bodyless, m_body, bodyTooLarge))
            return Fail(bodyTooLarge ? Ze_HttpFailure::BodyTooLarge : Ze_HttpFailure::Connection);
        return 0;
    }
}

int Ze_HttpSet::HttpRead(int timeout) {
    if (m_body == nullptr)
        return -2;
    // Calls after the end keep returning 0 and leave the connection untouched.
    if (m_body->Done())
        return 0;
    const WaitBudget wait = Budget(timeout);
    // The body is decoded straight behind the contents read so far, which
    // this call holds alone meanwhile: no piece of it is copied again.
    Ze_Buffer contents = m_response.GetContents();
    m_response.ClearContents();
    // Captures nothing, so that it converts to the plain function pointer Read takes; the object
    // travels as the context argument.
    auto progress = [](void* self, long long done, long long total) {
        static_cast<Ze_HttpSet*>(self)->Report(2, done, total);
    };
    const int result = m_body->Read(*m_connection, contents, wait, progress, this);
    if (result < 0)
        return Fail(m_body->Failure());
    // The rest of a cut body is still on its way: no later read of this
    // connection may take it for a reply of its own.
    if (result == 0 && m_body->Cut())
        CloseConnect();
    // Put back after each good step, so the caller can look at the contents so far between calls.
    // A failed step returns earlier and leaves the response empty.
    m_response.SetContents(contents);
    return result;
}

int Ze_HttpSet::Call(const char16_t* method, int timeout, const char16_t* authMethod, int makeBody, int retries,
                     bool secure) {
    int result = Open(method, timeout, authMethod, makeBody, retries, secure);
    if (result == 0) {
        do {
            result = HttpRead(timeout);
        } while (result > 0);
    }
    // Closes whatever the result; the response stays readable, and closing again after Fail does
    // no harm.
    CloseConnect();
    return result;
}

int Ze_HttpSet::HttpCall(const char16_t* method, int timeout, const char16_t* authMethod, const char16_t* ignored,
                         int makeBody, int retries) {
    (void)ignored;
    return Call(method, timeout, authMethod, makeBody, retries, m_request.IsSecure());
}

int Ze_HttpSet::HttpCallSSL(const char16_t* method, int timeout, const char16_t* authMethod, const char16_t* ignored,
                            int makeBody, int retries) {
    (void)ignored;
    if (!m_request.IsSecure()) {
        // The URL's default port follows the scheme.
        const bool defaultPort = m_request.GetUrlPort() == 80;
        m_request.SetInternetProtocol(u"https");
        if (defaultPort)
            m_request.SetWebPort(443);
    }
    return Call(method, timeout, authMethod, makeBody, retries, true);
}

// The prefix counts bytes as they are sent, so that a host or request
// text with characters beyond ASCII still gives the gateway the right
// length.
int Ze_HttpSet::HttpCallGateway(const char16_t* method, int timeout, const char16_t* authMethod,
                                const char16_t* ignored, int makeBody) {
    (void)ignored;
    // Works over the socket AttachSocket handed in and opens none itself: without one, Send fails
    // and the result is -2.
    m_body.reset();
    const Ze_WString verb = method == nullptr || method[0] == 0 ? m_method : Ze_WString(method);
    if (!IsGetOrPost(verb))
        return -1;
    if (!m_proxyHost.IsEmpty())
        m_request.SetProxyInfo(m_proxyHost, m_proxyPort, m_proxyAuth);
    Ze_Buffer request;
    if (BuildMessage(verb, authMethod, makeBody, request) != 0)
        return -1;
    const Ze_WString host = m_request.GetHost();
    Ze_Buffer hostBytes;
    hostBytes.AppendStr(host, host.GetLength(), 0);
    char prefix[32];
    // Zero-padded widths of 5, 10 and 5 make 20 digits: a host of 11 bytes, a request of 345 bytes
    // and port 80 give 00011000000034500080. The host's bytes follow, then the request.
    std::snprintf(prefix, sizeof prefix, "%05ld%010ld%05d", hostBytes.GetLength(), request.GetLength(),
                  m_request.GetWebPort());
    Ze_Buffer bytes;
    bytes.AppendStr(prefix);
    bytes.Append(hostBytes.GetPtr(0), hostBytes.GetLength());
    bytes.Append(request.GetPtr(0), request.GetLength());

    StartDeadline();
    const WaitBudget wait = Budget(timeout);
    Report(3, bytes.GetLength(), bytes.GetLength());
    if (m_connection->Send(bytes.GetPtr(0), bytes.GetLength(), wait) != 0)
        return Fail();
    if (ReadHead(timeout) != 0)
        return -2;
    int result = 0;
    do {
        result = HttpRead(timeout);
    } while (result > 0);
    // The connection serves the next request only when the reply ended at
    // its own framing with no byte past it; otherwise its next bytes would
    // not be the next reply's.
    if (result == 0 && (!m_body->EndedAtItsFraming() || m_connection->HasMoreBytes()))
        CloseConnect();
    return result;
}

void Ze_HttpSet::AttachSocket(unsigned int handle) {
    // The old reader belongs to the reply of the earlier connection and must not go on reading
    // from the new one.
    m_body.reset();
    m_connection->Attach(handle);
}

// The caller owns the returned handle and has to close it. After a gateway call that closed the
// connection there is none left to return.
unsigned int Ze_HttpSet::DetachSocket() {
    return m_connection->Detach();
}

int Ze_HttpSet::HttpCallFILE(const char16_t*, int, const char16_t*, const char16_t*, int, int) {
    return 0;
}

// The response and the body reader stay, so HttpRead still answers 0 after a body that was cut and
// closed.
void Ze_HttpSet::CloseConnect() {
    m_connection->Close();
}

int Ze_HttpSet::GetTlsError() const {
    return m_connection->TlsError();
}

Ze_WString Ze_HttpSet::GetTlsFailureText() const {
    const std::string text = osl::TlsFailureText(GetTlsError());
    // The text is read as UTF-8, which is code page 65001.
    return Ze_WString(text.c_str(), static_cast<int>(text.size()), 65001);
}

// Clears nothing itself: the exchange's thread finds its receive or send failing and tidies up
// there. New connections are refused until Connection::Reset.
void Ze_HttpSet::Stop() {
    m_connection->Shutdown();
}
