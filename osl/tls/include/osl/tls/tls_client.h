// The platform's secure sockets for "https": a TLS client session over a
// connected stream socket of the net area.
//
// Always verified: TLS 1.2 or later, the server's chain checked against the
// system's trust store plus the certificates of the file that ZE_TLS_CA_FILE
// names (when set), and the certificate's name checked against the host
// name (or IP address) asked for. There is no way to turn verification off
// and no fallback to plaintext. The server name also goes out as SNI when
// it is a name rather than an address.
//
// Every wait is bounded by the waitMs argument (< 0: without limit), so a
// silent or slow peer ends a call with a failure rather than holding it.
// The socket is switched to non-blocking use; closing it stays with its
// owner, after the session is gone.
#pragma once

#include <memory>
#include <string>

#include "osl/net/winsock.h"

namespace osl {

// Failures of TlsClient::Connect besides the certificate checks, whose
// results are the verification codes of the library (positive numbers).
inline constexpr int TLS_E_SETUP = -1;      // the session could not be made (trust store, memory)
inline constexpr int TLS_E_HANDSHAKE = -2;  // the peer broke or refused the handshake
inline constexpr int TLS_E_TIMEOUT = -3;    // a wait passed its limit

// What a failure of TlsClient::Connect means, in words: for a certificate
// verification code, that the server's certificate is not trusted and the
// library's reason; for the TLS_E_ codes, their meaning. Empty for 0.
std::string TlsFailureText(int error);

class TlsClient {
public:
    // Completes the handshake for serverName over s. Null on failure, with
    // the reason in *error when error is not null; the debugger output
    // names the server and the reason in words.
    static std::unique_ptr<TlsClient> Connect(SOCKET s, const char* serverName, long long waitMs, int* error);
    ~TlsClient();
    TlsClient(const TlsClient&) = delete;
    TlsClient& operator=(const TlsClient&) = delete;

    // Sends all length bytes: length, or -1.
    int Send(const char* data, int length, long long waitMs);
    // Bytes received (above 0), 0 when the peer has closed, -1 on failure
    // or when the wait passes its limit.
    int Receive(char* buffer, int length, long long waitMs);

    // The protocol version text of the session ("TLSv1.3").
    const char* Version() const;

    // Made by Connect only: a session is of a type private to the class.
    struct Session;
    explicit TlsClient(std::unique_ptr<Session> session);

private:
    std::unique_ptr<Session> m_session;
};

}  // namespace osl
