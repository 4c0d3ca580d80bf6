// The exchange's connection: connecting, sending, and buffered reading of
// lines and blocks with bounded waits.
#include "exchange/connection.h"

#include "exchange/dial.h"

#include <algorithm>
#include <cstring>

#include "osl/kernel/annotated_mutex.h"
#include "osl/net/winsock.h"

namespace ze_http {

namespace {

// Runs one TCP connection, plain or under TLS. Open looks up the host, dials with retries and adds
// the handshake; Send writes; ReadLine and ReadSome take bytes from m_pending, which Fill tops up
// through Receive, at most this many bytes at a time. A block that carries the head may also carry
// the start of the body, so later reads must go through the same object and not through the bare
// socket. m_live and m_stopped are shared with threads that call Shutdown, under m_lock.
constexpr long kReceiveBlock = 16 * 1024;

// Waits until s can be read or waitMs passes (< 0: without limit): true
// when readable (data, or the peer's close).
bool WaitReadable(osl::SOCKET s, long long waitMs) {
    osl::fd_set set;
    osl::FdSetClear(&set);
    osl::FdSetAdd(s, &set);
    // 2500 ms becomes 2 s and 500000 microseconds. For a negative wait select gets a null pointer,
    // and this value goes unused.
    osl::timeval limit{static_cast<long>(waitMs / 1000), static_cast<long>((waitMs % 1000) * 1000)};
    return osl::select(0, &set, nullptr, nullptr, waitMs < 0 ? nullptr : &limit) > 0;
}

}  // namespace

Connection::Connection() = default;

Connection::~Connection() {
    Close();
}

int Connection::Open(const Ze_WString& host, int port, int attempts, int linger, bool secure, const WaitBudget& wait) {
    Close();
    m_tlsError = 0;
    osl::u_long address = 0;
    if (!LookUpHost(host, address))
        return -1;
    for (int attempt = 1;; ++attempt) {
        const int error = Dial(address, port, linger, wait);
        if (error == 0)
            break;
        // Attempts below 1 count as 1. A stopped connection ends the loop too, since Dial then
        // returns WSAESHUTDOWN, which is not worth another attempt.
        if (!IsWorthAnotherAttempt(error) || attempt >= (attempts < 1 ? 1 : attempts) || wait.NextWaitMs() == 0)
            return -1;
    }
    if (!secure)
        return 0;
    const Ze_AString name(host, host.GetLength(), 0);
    m_tls = osl::TlsClient::Connect(m_socket.GetHandle(), name, wait.NextWaitMs(), &m_tlsError);
    if (m_tls != nullptr)
        return 0;
    // Close leaves m_tlsError alone, so TlsError can still tell why the handshake failed.
    Close();
    return -1;
}

int Connection::Dial(osl::u_long address, int port, int linger, const WaitBudget& wait) {
    const osl::SOCKET s = osl::socket(osl::AF_INET, osl::SOCK_STREAM, 0);
    if (s == osl::INVALID_SOCKET)
        return osl::WSAGetLastError();
    // A linger of 0 makes the close abortive; a larger one lets it wait that many seconds for
    // unsent data.
    const osl::linger option{1, static_cast<osl::u_short>(linger)};
    osl::setsockopt(s, osl::SOL_SOCKET, osl::SO_LINGER, reinterpret_cast<const char*>(&option), sizeof option);
    {
        // Registered before connecting, so that Shutdown also ends a connect in progress.
        osl::MutexLock guard(m_lock);
        // A stop that came before this point found no live socket to shut down, so it is noticed
        // here; a later one finds m_live set.
        if (m_stopped) {
            osl::closesocket(s);
            return osl::WSAESHUTDOWN;
        }
        m_socket.Attach(s);
        m_live = s;
    }
    // Runs outside the lock, or Shutdown would have to wait for the very connect it is meant to
    // end.
    const int error = ConnectWithin(s, address, port, wait);
    if (error != 0)
        Close();
    return error;
}

bool Connection::IsOpen() const {
    return m_socket.GetHandle() != ze_SocketNone;
}

int Connection::Send(const unsigned char* data, long length, const WaitBudget& wait) {
    if (!IsOpen())
        return -1;
    if (m_tls != nullptr)
        return m_tls->Send(reinterpret_cast<const char*>(data), static_cast<int>(length), wait.NextWaitMs()) ==
                       static_cast<int>(length)
                   ? 0
                   : -1;
    // A plain send may take fewer bytes than offered, so the loop goes on from what was taken.
    long sent = 0;
    while (sent < length) {
        const int piece = static_cast<int>(std::min<long>(length - sent, 64 * 1024));
        const int n = osl::send(m_socket.GetHandle(), reinterpret_cast<const char*>(data + sent), piece, 0);
        if (n <= 0)
            return -1;
        sent += n;
    }
    return 0;
}

long Connection::Receive(char* out, long max, const WaitBudget& wait) {
    const osl::SOCKET s = m_socket.GetHandle();
    if (wait.TooSlow(m_received))
        return kFailed;
    int n = 0;
    if (s != ze_SocketNone && m_tls != nullptr) {
        // TLS does its own waiting: it may already hold decrypted bytes, which select on the
        // socket would not show.
        n = m_tls->Receive(out, static_cast<int>(std::min(max, kReceiveBlock)), wait.ReceiveWaitMs(m_received));
    } else {
        if (s == ze_SocketNone || !WaitReadable(s, wait.ReceiveWaitMs(m_received)))
            return kFailed;
        n = osl::recv(s, out, static_cast<int>(std::min(max, kReceiveBlock)), 0);
    }
    if (n < 0)
        return kFailed;
    m_received += static_cast<std::uint64_t>(n);
    return n;
}

long Connection::Fill(const WaitBudget& wait) {
    // Both callers have used up the buffer by now, so it restarts at 0 and stays within one block.
    if (m_pendingStart == m_pending.size()) {
        m_pending.clear();
        m_pendingStart = 0;
    }
    const std::size_t before = m_pending.size();
    m_pending.resize(before + kReceiveBlock);
    const long n = Receive(reinterpret_cast<char*>(m_pending.data() + before), kReceiveBlock, wait);
    // Trims the block to what arrived: 300 bytes received leave 300, a close or failure leaves
    // none.
    m_pending.resize(before + (n > 0 ? static_cast<std::size_t>(n) : 0));
    return n;
}

long Connection::ReadLine(Ze_Buffer& line, long max, const WaitBudget& wait) {
    long taken = 0;
    for (;;) {
        const unsigned char* begin = m_pending.data() + m_pendingStart;
        const std::size_t available = m_pending.size() - m_pendingStart;
        const auto* feed =
            available == 0 ? nullptr : static_cast<const unsigned char*>(std::memchr(begin, '\n', available));
        const std::size_t take = feed != nullptr ? static_cast<std::size_t>(feed - begin) + 1 : available;
        // The LF counts towards max. With max 10 and 8 bytes taken, 3 more make 11 and are refused
        // before they are appended.
        if (taken + static_cast<long>(take) > max)
            return kTooLong;
        line.Append(begin, static_cast<long>(take));
        m_pendingStart += take;
        taken += static_cast<long>(take);
        if (feed != nullptr)
            return taken;
        const long n = Fill(wait);
        if (n == 0)
            return taken == 0 ? kClosed : kFailed;
        if (n < 0)
            return kFailed;
    }
}

long Connection::ReadSome(Ze_Buffer& out, long max, const WaitBudget& wait) {
    // This 0 equals kClosed, so a caller must ask for at least one byte to tell the two apart.
    if (max <= 0)
        return 0;
    if (m_pendingStart == m_pending.size()) {
        const long n = Fill(wait);
        if (n <= 0)
            return n;
    }
    const std::size_t take = std::min(m_pending.size() - m_pendingStart, static_cast<std::size_t>(max));
    out.Append(m_pending.data() + m_pendingStart, static_cast<long>(take));
    m_pendingStart += take;
    return static_cast<long>(take);
}

bool Connection::HasMoreBytes() const {
    if (m_pendingStart < m_pending.size())
        return true;
    const osl::SOCKET s = m_socket.GetHandle();
    return s != ze_SocketNone && WaitReadable(s, 0);
}

void Connection::Close() {
    // The TLS session works on the socket's handle, so it goes before the socket is closed.
    m_tls.reset();
    osl::MutexLock guard(m_lock);
    // m_stopped and m_received outlive the close: a stop holds through Open until Reset, and the
    // byte count runs on.
    m_live = ze_SocketNone;
    m_socket.Close();
    m_pending.clear();
    m_pendingStart = 0;
}

void Connection::Attach(unsigned int handle) {
    Close();
    osl::MutexLock guard(m_lock);
    m_socket.Attach(handle);
    m_live = handle;
    if (m_stopped && handle != ze_SocketNone)
        osl::shutdown(handle, osl::SD_BOTH);
}

unsigned int Connection::Detach() {
    m_tls.reset();
    osl::MutexLock guard(m_lock);
    m_live = ze_SocketNone;
    m_pending.clear();
    m_pendingStart = 0;
    return m_socket.Detach();
}

void Connection::Shutdown() {
    osl::MutexLock guard(m_lock);
    m_stopped = true;
    // Shutting down instead of closing leaves the handle with the exchange's thread, whose blocked
    // call returns and which then closes it.
    if (m_live != ze_SocketNone)
        osl::shutdown(m_live, osl::SD_BOTH);
}

void Connection::Reset() {
    osl::MutexLock guard(m_lock);
    m_stopped = false;
}

}  // namespace ze_http
