// The connection of one exchange: a TCP socket, optionally a TLS session
// over it, and the buffer of bytes received but not yet consumed, so that
// the head is read a block at a time and never a byte per receive.
//
// Reads and writes belong to the exchange's thread. Shutdown may come from
// any thread: it holds the lock that Close takes, so it never touches a
// handle that has been closed (and perhaps reused) meanwhile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "exchange/wait_budget.h"
#include "osl/kernel/annotated_mutex.h"
#include "osl/net/winsock.h"
#include "osl/tls/tls_client.h"
#include "ze_buffer.h"
#include "ze_socket.h"
#include "ze_string.h"

namespace ze_http {

class Connection {
public:
    // Results of the readers besides byte counts.
    static constexpr int kClosed = 0;
    static constexpr int kFailed = -1;
    static constexpr int kTooLong = -3;

    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Connects (attempts as Ze_Socket::Connect) and, when secure, completes
    // a verified TLS handshake for host. 0, or -1 (TlsError then says why a
    // handshake failed).
    int Open(const Ze_WString& host, int port, int attempts, int linger, bool secure, const WaitBudget& wait);
    bool IsOpen() const;
    // 0, or the reason of the last failed TLS handshake (osl::TlsClient::Connect).
    int TlsError() const { return m_tlsError; }
    // All bytes, or -1.
    int Send(const unsigned char* data, long length, const WaitBudget& wait);
    // One line up to and including its LF, appended to line: its length,
    // kClosed when the peer closed before any byte, kFailed on failure,
    // time-out or a close inside the line, kTooLong past max bytes.
    long ReadLine(Ze_Buffer& line, long max, const WaitBudget& wait);
    // Up to max bytes appended to out (what is buffered, else one receive):
    // the count, kClosed, or kFailed.
    long ReadSome(Ze_Buffer& out, long max, const WaitBudget& wait);
    // Whether bytes are still there to be read: received and not read yet,
    // or arrived at the socket (or the peer's close).
    bool HasMoreBytes() const;
    // Bytes received over the connection's whole life (every socket it held).
    std::uint64_t Received() const { return m_received; }
    void Close();
    // Takes a plain connection made elsewhere (the gateway relay's), after
    // closing any of its own; a stopped connection shuts it down at once.
    void Attach(unsigned int handle);
    // Gives the plain connection up unclosed; ze_SocketNone without one.
    unsigned int Detach();
    // Any thread: the pending and every later receive or send fails.
    void Shutdown();
    // Undoes Shutdown's refusal of new connections.
    void Reset();

private:
    // One attempt at a connection: 0, or the platform's error number.
    int Dial(osl::u_long address, int port, int linger, const WaitBudget& wait);
    // Fills the buffer by one receive: bytes added, kClosed or kFailed.
    long Fill(const WaitBudget& wait);
    long Receive(char* out, long max, const WaitBudget& wait);

    Ze_Socket m_socket;
    std::unique_ptr<osl::TlsClient> m_tls;
    int m_tlsError = 0;
    std::vector<unsigned char> m_pending;
    std::size_t m_pendingStart = 0;
    std::uint64_t m_received = 0;
    osl::Mutex m_lock;
    unsigned int m_live ZE_GUARDED_BY(m_lock) = ze_SocketNone;
    bool m_stopped ZE_GUARDED_BY(m_lock) = false;
};

}  // namespace ze_http
