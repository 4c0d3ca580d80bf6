// Ze_UdpSocket: a bound UDP port that sends datagrams to a target and
// receives them with their sender.
#include <cstring>

#include "net/socket_support.h"
#include "ze_socket.h"

// The socket that copies of one object share.
struct Ze_UdpSocketHandle {
    explicit Ze_UdpSocketHandle(osl::SOCKET s) : socket(s) {}
    // Copying is barred because two handles holding one socket would each close it; copies of the
    // Ze_UdpSocket share a single handle through a shared_ptr instead.
    Ze_UdpSocketHandle(const Ze_UdpSocketHandle&) = delete;
    Ze_UdpSocketHandle& operator=(const Ze_UdpSocketHandle&) = delete;
    // Runs when the last shared_ptr lets go. Close may already have closed the socket and left
    // INVALID_SOCKET here, and the test then prevents a second close.
    ~Ze_UdpSocketHandle() {
        if (socket != osl::INVALID_SOCKET)
            osl::closesocket(socket);
    }
    osl::SOCKET socket;
};

namespace {

constexpr int kSmallestPacketSize = 128;

}  // namespace

// Gives ze_SocketNone while no socket is open, so a caller needs no check of its own.
unsigned int Ze_UdpSocket::Handle() const {
    return m_socket ? m_socket->socket : ze_SocketNone;
}

Ze_UdpSocket::~Ze_UdpSocket() {
    m_targetAddr.Empty();
    m_senderAddr.Empty();
    m_senderText.Empty();
    m_targetPort = -1;
    Close();
}

int Ze_UdpSocket::InitWSA() {
    m_error = ze_socket::StartUp();
    return m_error;
}

// Raises small limits to the minimum: 50 is stored and returned as 128. The limit both caps what
// is sent and sizes the receive buffer.
int Ze_UdpSocket::SetMaxPacketSize(int n) {
    m_maxPacketSize = n < kSmallestPacketSize ? kSmallestPacketSize : n;
    return m_maxPacketSize;
}

// A negative n leaves the stored port and just queries it. Port 0 is stored but answered with -1,
// which makes CreateServerPort(0) fail before a socket is opened.
int Ze_UdpSocket::SetPort(int n) {
    if (n >= 0)
        m_port = n;
    return m_port < 1 ? -1 : m_port;
}

int Ze_UdpSocket::SetTargetAddr(const Ze_WString& addr) {
    m_targetAddr = addr;
    return 0;
}

int Ze_UdpSocket::SetTargetPort(int n) {
    if (n > 0)
        m_targetPort = n;
    return m_targetPort > 0 ? 0 : -1;
}

// Drops this object's share of the socket. While other copies hold it, the socket stays open and
// the answer is 0.
int Ze_UdpSocket::Close() {
    if (!m_socket)
        return 0;
    int result = 0;
    if (m_socket.use_count() == 1) {
        // The last holder closes the socket itself, to answer how that went.
        result = osl::closesocket(m_socket->socket);
        if (result != 0)
            m_error = osl::WSAGetLastError();
        // Keeps the handle's destructor, which reset() triggers next, from closing the same socket
        // again.
        m_socket->socket = osl::INVALID_SOCKET;
    }
    m_socket.reset();
    return result;
}

// Refuses with -1 if a socket is already held, so Close must come first. In that case m_error is
// left as it was.
int Ze_UdpSocket::OpenAndBind(int port) {
    if (m_socket)
        return -1;
    const osl::SOCKET s =
        ze_socket::OpenSocket(osl::AF_INET, osl::SOCK_DGRAM, osl::IPPROTO_UDP, osl::SOCK_DGRAM, osl::IPPROTO_UDP);
    if (s == osl::INVALID_SOCKET) {
        m_error = osl::WSAGetLastError();
        return -1;
    }
    // The handle takes ownership before bind, so the failure path below can release the socket
    // through Close.
    m_socket = std::make_shared<Ze_UdpSocketHandle>(s);
    const osl::sockaddr_in at = ze_socket::MakeAddress(osl::htonl(osl::INADDR_ANY), port);
    if (osl::bind(s, reinterpret_cast<const osl::sockaddr*>(&at), sizeof at) != 0) {
        // The error is read before Close, whose own system call could replace the last error.
        m_error = osl::WSAGetLastError();
        Close();
        return -1;
    }
    return 0;
}

int Ze_UdpSocket::CreateServerPort(int port) {
    if (SetPort(port) < 0)
        return -1;
    return OpenAndBind(m_port);
}

// Makes no connection: it stores the target for later SendPacket calls and binds to port 0, which
// lets the system pick a free local port.
int Ze_UdpSocket::Connect(const Ze_WString& addr, int port) {
    SetTargetAddr(addr);
    SetTargetPort(port);
    return OpenAndBind(0);
}

// The address must point to at least sizeof(sockaddr) readable bytes; it is not tested for null
// here, so callers do that.
int Ze_UdpSocket::SendTo(const unsigned char* data, int len, const void* address) {
    if (!m_socket || len > m_maxPacketSize)
        return -1;
    osl::sockaddr to{};
    std::memcpy(&to, address, sizeof to);
    static const char none = 0;
    const char* bytes = data != nullptr ? reinterpret_cast<const char*>(data) : &none;
    const int sent = osl::sendto(Handle(), bytes, len, 0, &to, sizeof to);
    if (sent < 0) {
        m_error = osl::WSAGetLastError();
        return -1;
    }
    return sent;
}

// A len that is negative or beyond the buffer means the whole buffer: with 200 bytes held, both -1
// and 500 send 200.
int Ze_UdpSocket::SendPacket(const Ze_Buffer& buf, int len) {
    const long length = buf.GetLength();
    if (len < 0 || len > length)
        len = static_cast<int>(length);
    if (!m_socket || len > m_maxPacketSize)
        return -1;
    if (m_targetPort < 1) {
        m_error = osl::WSAEDESTADDRREQ;
        return -1;
    }
    osl::u_long address = 0;
    // The host is resolved anew for each packet, after the cheaper checks on size and port have
    // passed.
    if (!ZeResolveHost(m_targetAddr, address)) {
        m_error = osl::WSAGetLastError();
        return -1;
    }
    const osl::sockaddr_in to = ze_socket::MakeAddress(address, m_targetPort);
    return SendTo(buf, len, &to);
}

int Ze_UdpSocket::SendPacket(const Ze_Buffer& buf, const Ze_WString& addr, int port) {
    if (SetTargetAddr(addr) != 0 || SetTargetPort(port) != 0)
        return -1;
    return SendPacket(buf, -1);
}

// Sends the whole buffer to the given address and leaves the stored target unchanged.
int Ze_UdpSocket::SendPacket(const Ze_Buffer& buf, const void* address) {
    if (address == nullptr)
        return -1;
    const long length = buf.GetLength();
    if (length > m_maxPacketSize)
        return -1;
    return SendTo(buf, static_cast<int>(length), address);
}

// Waits up to timeout only if it is positive; otherwise recvfrom is called straight away and
// blocks on a blocking socket. A result of 0 is an empty datagram, while failures give -1.
int Ze_UdpSocket::RecvPacket(Ze_Buffer& buf, int timeout, int keepSender) {
    if (!m_socket)
        return -1;
    if (timeout > 0) {
        const int ready = ze_socket::WaitReadable(Handle(), timeout);
        if (ready == osl::SOCKET_ERROR) {
            m_error = osl::WSAGetLastError();
            return -1;
        }
        if (ready == 0) {
            m_error = osl::WSAETIMEDOUT;
            return -1;
        }
    }
    unsigned char* data = buf.GetSafeBuffer(m_maxPacketSize);
    if (data == nullptr)
        return -1;
    osl::sockaddr_in from{};
    int fromLength = sizeof from;
    const int size = osl::recvfrom(Handle(), reinterpret_cast<char*>(data), m_maxPacketSize, 0,
                                   reinterpret_cast<osl::sockaddr*>(&from), &fromLength);
    if (size < 0) {
        m_error = osl::WSAGetLastError();
        // The buffer was enlarged for receiving, so it is emptied here lest its content pass for a
        // packet.
        buf.SetSize(0);
        return -1;
    }
    buf.SetSize(size);
    if (keepSender) {
        m_senderText.Empty();
        m_senderAddr.Set(osl::inet_ntoa(from.sin_addr), -1, 0);
        m_senderPort = osl::ntohs(from.sin_port);
    }
    return size;
}
