// Ze_Socket: receiving lines and counted packets with time-outs, and
// sending buffers in pieces.
#include "net/socket_support.h"
#include "ze_socket.h"

namespace {

// Moves raw bytes over the socket: lines are read byte by byte, packets in whatever pieces arrive,
// and sends are cut into pieces. Both receivers wait in WaitReadable before each recv, so the
// time-out, in seconds, restarts with every piece.
constexpr int kSendPiece = 65536;

}  // namespace

int Ze_Socket::WaitReadable(int timeout) {
    const int ready = ze_socket::WaitReadable(m_socket, timeout);
    if (ready == osl::SOCKET_ERROR)
        return _socket_error();
    if (ready == 0) {
        // A time-out sets no system error, so one is stored here for callers that look at m_error.
        m_error = osl::WSAETIMEDOUT;
        return -1;
    }
    return 0;
}

int Ze_Socket::RecvLine(Ze_Buffer& buf, int max, int timeout) {
    if (max < 1)
        return 0;
    unsigned char* data = buf.GetSafeBuffer(max);
    if (data == nullptr)
        return -1;
    int count = 0;
    int result = 0;
    while (count < max) {
        if (WaitReadable(timeout) < 0) {
            result = -1;
            break;
        }
        // Reading one byte at a time leaves everything after the newline in the socket for the
        // next call. The newline itself is stored and counted.
        const int got = osl::recv(m_socket, reinterpret_cast<char*>(data + count), 1, 0);
        if (got < 0) {
            result = _socket_error();
            break;
        }
        if (got == 0)
            break;  // the peer closed the connection
        if (data[count++] == '\n')
            break;
    }
    // After an error buf still holds the bytes that came before it, although the result is
    // negative.
    buf.SetSize(count);
    return result < 0 ? result : count;
}

int Ze_Socket::RecvPacket(Ze_Buffer& buf, int len, int timeout) {
    if (len < 1)
        return 0;
    unsigned char* data = buf.GetSafeBuffer(len);
    if (data == nullptr)
        return -1;
    int count = 0;
    int result = 0;
    while (count < len) {
        if (WaitReadable(timeout) < 0) {
            result = -1;
            break;
        }
        // recv may return fewer bytes than asked, so the loop asks for the rest. If the peer
        // closes early, the result is a count below len, which callers must compare.
        const int got = osl::recv(m_socket, reinterpret_cast<char*>(data + count), len - count, 0);
        if (got < 0) {
            result = _socket_error();
            break;
        }
        if (got == 0)
            break;  // closed before len bytes arrived
        count += got;
    }
    buf.SetSize(count);  // never the bytes that did not arrive
    return result < 0 ? result : count;
}

int Ze_Socket::SendPacket(const Ze_Buffer& buf, int len) {
    const long length = buf.GetLength();
    if (len < 0 || len > length)
        len = static_cast<int>(length);
    if (len < 1)
        return 0;
    const char* data = buf;
    for (int sent = 0; sent < len;) {
        // If each send takes its full piece, 150000 bytes go out as 65536, 65536 and 18928.
        const int piece = len - sent < kSendPiece ? len - sent : kSendPiece;
        const int done = osl::send(m_socket, data + sent, piece, 0);
        if (done < 0)
            return _socket_error();
        // Without this exit a send that takes nothing would repeat forever.
        if (done == 0)
            return -1;
        sent += done;
    }
    return len;
}
