// TlsClient over OpenSSL 3. The socket is non-blocking; each step that
// wants to read or write waits for the socket with the net area's select,
// so every wait has its limit.
#include "osl/tls/tls_client.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "osl/kernel/debug_output.h"

namespace osl {

namespace {

struct ContextFree {
    void operator()(SSL_CTX* c) const { SSL_CTX_free(c); }
};
struct SslFree {
    void operator()(SSL* s) const { SSL_free(s); }
};

// Waits until s can be read (or written); false on time-out or failure.
bool WaitFor(SOCKET s, bool write, long long waitMs) {
    fd_set set;
    FdSetClear(&set);
    FdSetAdd(s, &set);
    timeval limit{static_cast<long>(waitMs / 1000), static_cast<long>((waitMs % 1000) * 1000)};
    const timeval* timeout = waitMs < 0 ? nullptr : &limit;
    return select(0, write ? nullptr : &set, write ? &set : nullptr, nullptr, timeout) > 0;
}

bool IsAddress(const char* name) {
    return inet_addr(name) != INADDR_NONE || std::strchr(name, ':') != nullptr;
}

// A context that verifies against the system store and ZE_TLS_CA_FILE.
SSL_CTX* MakeContext() {
    std::unique_ptr<SSL_CTX, ContextFree> context(SSL_CTX_new(TLS_client_method()));
    if (!context || SSL_CTX_set_min_proto_version(context.get(), TLS1_2_VERSION) != 1 ||
        SSL_CTX_set_default_verify_paths(context.get()) != 1)
        return nullptr;
    const char* caFile = std::getenv("ZE_TLS_CA_FILE");
    if (caFile != nullptr && caFile[0] != 0 && SSL_CTX_load_verify_locations(context.get(), caFile, nullptr) != 1)
        return nullptr;
    SSL_CTX_set_verify(context.get(), SSL_VERIFY_PEER, nullptr);
    // Many servers end a reply by closing without a closing alert; the
    // HTTP layer above checks that a body arrived whole.
    SSL_CTX_set_options(context.get(), SSL_OP_IGNORE_UNEXPECTED_EOF);
    return context.release();
}

// The server and the reason of a failed handshake, for the debugger output.
void ReportFailure(const char* serverName, int reason) {
    const std::string line = "tls: " + std::string(serverName) + ": " + TlsFailureText(reason) + "\n";
    std::u16string text;
    if (Utf8ToUtf16(line, text))
        OutputDebugStringW(text.c_str());
}

}  // namespace

std::string TlsFailureText(int error) {
    switch (error) {
    case 0: return {};
    case TLS_E_SETUP: return "the secure connection could not be set up (trust store or memory)";
    case TLS_E_HANDSHAKE: return "the server broke off or refused the secure handshake";
    case TLS_E_TIMEOUT: return "the secure handshake took longer than the wait allows";
    default: break;
    }
    if (error < 0)
        return "the secure connection failed";
    return std::string("the server's certificate is not trusted: ") + X509_verify_cert_error_string(error);
}

struct TlsClient::Session {
    SOCKET socket = INVALID_SOCKET;
    std::unique_ptr<SSL_CTX, ContextFree> context;
    std::unique_ptr<SSL, SslFree> ssl;

    // Drives one operation until it completes: its result (> 0), or 0 when
    // the peer closed, -1 on failure, TLS_E_TIMEOUT when a wait passed.
    template <class Step>
    int Drive(Step step, long long waitMs) {
        for (;;) {
            ERR_clear_error();
            const int result = step();
            if (result > 0)
                return result;
            switch (SSL_get_error(ssl.get(), result)) {
            case SSL_ERROR_WANT_READ:
                if (!WaitFor(socket, false, waitMs))
                    return TLS_E_TIMEOUT;
                break;
            case SSL_ERROR_WANT_WRITE:
                if (!WaitFor(socket, true, waitMs))
                    return TLS_E_TIMEOUT;
                break;
            case SSL_ERROR_ZERO_RETURN: return 0;
            default: return -1;
            }
        }
    }
};

TlsClient::TlsClient(std::unique_ptr<Session> session) : m_session(std::move(session)) {}

TlsClient::~TlsClient() {
    // A closing alert, sent without waiting for the peer's.
    SSL_shutdown(m_session->ssl.get());
}

std::unique_ptr<TlsClient> TlsClient::Connect(SOCKET s, const char* serverName, long long waitMs, int* error) {
    int ignored = 0;
    int& reason = error != nullptr ? *error : ignored;
    reason = TLS_E_SETUP;
    if (serverName == nullptr || serverName[0] == 0)
        return nullptr;
    auto session = std::make_unique<Session>();
    session->socket = s;
    session->context.reset(MakeContext());
    if (!session->context)
        return nullptr;
    session->ssl.reset(SSL_new(session->context.get()));
    SSL* ssl = session->ssl.get();
    u_long nonBlocking = 1;
    if (ssl == nullptr || ioctlsocket(s, FIONBIO, &nonBlocking) != 0 || SSL_set_fd(ssl, static_cast<int>(s)) != 1)
        return nullptr;
    const bool address = IsAddress(serverName);
    const bool named = address ? X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), serverName) == 1
                               : SSL_set_tlsext_host_name(ssl, serverName) == 1 && SSL_set1_host(ssl, serverName) == 1;
    if (!named)
        return nullptr;
    const int result = session->Drive([ssl] { return SSL_connect(ssl); }, waitMs);
    if (result <= 0) {
        const long verification = SSL_get_verify_result(ssl);
        reason = verification != X509_V_OK ? static_cast<int>(verification)
                 : result == TLS_E_TIMEOUT ? TLS_E_TIMEOUT
                                           : TLS_E_HANDSHAKE;
        ReportFailure(serverName, reason);
        return nullptr;
    }
    reason = 0;
    return std::make_unique<TlsClient>(std::move(session));
}

int TlsClient::Send(const char* data, int length, long long waitMs) {
    int sent = 0;
    while (sent < length) {
        const int n =
            m_session->Drive([&] { return SSL_write(m_session->ssl.get(), data + sent, length - sent); }, waitMs);
        if (n <= 0)
            return -1;
        sent += n;
    }
    return length;
}

int TlsClient::Receive(char* buffer, int length, long long waitMs) {
    if (length <= 0)
        return -1;
    const int n = m_session->Drive([&] { return SSL_read(m_session->ssl.get(), buffer, length); }, waitMs);
    return n >= 0 ? n : -1;
}

const char* TlsClient::Version() const {
    return SSL_get_version(m_session->ssl.get());
}

}  // namespace osl
