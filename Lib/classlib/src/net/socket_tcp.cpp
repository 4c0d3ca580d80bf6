// Ze_Socket: creating, connecting, listening, accepting and handing over
// the handle.
#include "net/socket_support.h"
#include "ze_socket.h"

// Manages the life of one TCP socket handle. A client goes through Connect, a server through
// Create and then Accept; both start with open, which refuses to replace a handle already held.
// ze_SocketNone in m_socket means that nothing is held, and failed system calls leave their code
// in m_error.
Ze_Socket::~Ze_Socket() {
    Close();
}

int Ze_Socket::InitWSA() {
    m_error = ze_socket::StartUp();
    return m_error;
}

// Must run right after the failing call, since a later socket call can change the system's last
// error.
int Ze_Socket::_socket_error() {
    m_error = osl::WSAGetLastError();
    return -1;
}

int Ze_Socket::open(int type, int family, int protocol) {
    if (m_socket != ze_SocketNone)
        return -1;
    m_socket = ze_socket::OpenSocket(family, type, protocol, osl::SOCK_STREAM, osl::IPPROTO_TCP);
    return m_socket == ze_SocketNone ? _socket_error() : 0;
}

int Ze_Socket::Close() {
    if (m_socket == ze_SocketNone)
        return 0;
    const int result = osl::closesocket(m_socket) == 0 ? 0 : _socket_error();
    // The handle is forgotten even when closing fails, so it is not closed twice.
    m_socket = ze_SocketNone;
    return result;
}

void Ze_Socket::Attach(unsigned int handle) {
    // Without this test Close would shut the very handle that is to be kept.
    if (handle == m_socket)
        return;
    Close();
    m_socket = handle;
}

void Ze_Socket::Attach(const Ze_Socket& other) {
    Attach(other.m_socket);
}

// The caller now has to close the handle; the destructor finds nothing left to close.
unsigned int Ze_Socket::Detach() {
    const unsigned int handle = m_socket;
    m_socket = ze_SocketNone;
    return handle;
}

int Ze_Socket::Connect(const char16_t* host, int port, int attempts, int linger) {
    if (open(osl::SOCK_STREAM, osl::AF_INET, 0) < 0)
        return -1;
    // The 1 turns lingering on, and linger is the time in seconds that closing may wait for unsent
    // data.
    const osl::linger option{1, static_cast<osl::u_short>(linger)};
    osl::setsockopt(m_socket, osl::SOL_SOCKET, osl::SO_LINGER, reinterpret_cast<const char*>(&option), sizeof option);
    return _Connect(host, port, attempts < 1 ? 1 : attempts);
}

int Ze_Socket::_Connect(const char16_t* host, int port, int attempts) {
    // The host is resolved anew for each attempt. With attempts 3, a refused connection is tried
    // three times in a row without a pause, while an error outside the three listed below ends the
    // loop at once.
    for (int attempt = 1;; ++attempt) {
        osl::u_long address = 0;
        if (!ZeResolveHost(host, address)) {
            _socket_error();
            Close();
            return -1;
        }
        const osl::sockaddr_in to = ze_socket::MakeAddress(address, port);
        if (osl::connect(m_socket, reinterpret_cast<const osl::sockaddr*>(&to), sizeof to) == 0)
            return 0;
        _socket_error();
        const bool worthAnotherTry =
            m_error == osl::WSAECONNREFUSED || m_error == osl::WSAENETUNREACH || m_error == osl::WSAETIMEDOUT;
        if (!worthAnotherTry || attempt >= attempts) {
            // Close may overwrite m_error if it fails, so the connect error is saved around it.
            const int error = m_error;
            Close();
            m_error = error;
            return -1;
        }
    }
}

int Ze_Socket::Create(int port, unsigned long addr, int linger) {
    if (open(osl::SOCK_STREAM, osl::AF_INET, osl::IPPROTO_TCP) < 0)
        return -1;
    const int on = 1;
    const osl::linger option{1, static_cast<osl::u_short>(linger)};
    // addr comes in host order and is swapped here, unlike the address ZeResolveHost gives.
    const osl::sockaddr_in at = ze_socket::MakeAddress(osl::htonl(static_cast<osl::u_long>(addr)), port);
    // The chain stops at the first failure, so the error read afterwards belongs to that step.
    // SO_REUSEADDR has to be set before bind to have an effect.
    const bool ready = osl::setsockopt(m_socket, osl::SOL_SOCKET, osl::SO_REUSEADDR, reinterpret_cast<const char*>(&on),
                                       sizeof on) == 0 &&
                       osl::setsockopt(m_socket, osl::SOL_SOCKET, osl::SO_KEEPALIVE, reinterpret_cast<const char*>(&on),
                                       sizeof on) == 0 &&
                       osl::setsockopt(m_socket, osl::SOL_SOCKET, osl::SO_LINGER,
                                       reinterpret_cast<const char*>(&option), sizeof option) == 0 &&
                       osl::bind(m_socket, reinterpret_cast<const osl::sockaddr*>(&at), sizeof at) == 0 &&
                       osl::listen(m_socket, 48) == 0;
    if (ready)
        return 0;
    _socket_error();
    const int error = m_error;
    Close();
    m_error = error;
    return -1;
}

// Returns the new connection's handle without storing it, so the listening socket stays in place
// and the caller must close or attach the handle. peer gets the dotted address without the port,
// and is left alone on failure.
unsigned int Ze_Socket::Accept(Ze_WString& peer) {
    osl::sockaddr_in from{};
    int length = sizeof from;
    const osl::SOCKET s = osl::accept(m_socket, reinterpret_cast<osl::sockaddr*>(&from), &length);
    if (s == osl::INVALID_SOCKET) {
        _socket_error();
        return ze_SocketNone;
    }
    peer.Set(osl::inet_ntoa(from.sin_addr), -1, 0);
    return s;
}
