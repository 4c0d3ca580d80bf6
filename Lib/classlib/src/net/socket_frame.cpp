// Ze_Socket: the message frame (32-bit length, 16-bit flag, payload, all
// big-endian) and messages made of several frames.
#include <algorithm>

#include "osl/net/winsock.h"
#include "ze_socket.h"

namespace {

// Sends and receives messages as frames, a six-byte header followed by the payload. RecvData reads
// the length, the flag and the payload in turn through RecvPacket, and RecvAllData joins frames
// until one carries flag 0. SendData builds header and payload in one buffer and passes it to
// SendPacket.
constexpr int kHeaderSize = 6;

}  // namespace

// Each failing stage has its own result code and empties buf. The time-out applies to each wait
// for data, so a whole frame may take longer.
int Ze_Socket::RecvData(Ze_Buffer& buf, unsigned short& flag, int timeout) {
    Ze_Buffer part;
    if (RecvPacket(part, 4, timeout) != 4) {
        buf.Empty();
        return kHeaderFailed;
    }
    // The bytes 00 00 01 02 give 258. The length is checked against the limit before it is used to
    // size a buffer.
    const unsigned long length = (static_cast<unsigned long>(part[0]) << 24) |
                                 (static_cast<unsigned long>(part[1]) << 16) |
                                 (static_cast<unsigned long>(part[2]) << 8) | part[3];
    if (length > static_cast<unsigned long>(ze_SocketFrameLimit)) {
        buf.Empty();
        return kTooLarge;
    }
    if (RecvPacket(part, 2, timeout) != 2) {
        buf.Empty();
        return kFlagFailed;
    }
    flag = static_cast<unsigned short>((part[0] << 8) | part[1]);
    const int size = static_cast<int>(length);
    if (size == 0) {
        buf.Empty();
        return 0;
    }
    if (RecvPacket(buf, size, timeout) != size) {
        buf.Empty();
        return kPayloadFailed;
    }
    return size;
}

int Ze_Socket::RecvAllData(Ze_Buffer& buf, int timeout) {
    long received = 0;
    for (;;) {
        Ze_Buffer payload;
        unsigned short flag = 0;
        const int result = RecvData(payload, flag, timeout);
        if (result < 0)
            return result;
        received += result;
        // The limit holds for the sum of the frames too, so many small ones cannot grow buf past
        // it.
        if (received > ze_SocketFrameLimit)
            return kTooLarge;
        // Payloads go behind what buf already holds, and the returned length counts that as well.
        buf.Append(payload, payload.GetLength());
        if (flag == 0)
            return static_cast<int>(buf.GetLength());
    }
}

int Ze_Socket::SendData(const unsigned char* p, unsigned short flag, int len) {
    if (p == nullptr || len < 0)
        return 0;
    if (len > ze_SocketFrameLimit) {
        m_error = osl::WSAEMSGSIZE;
        return -1;
    }
    const unsigned long n = static_cast<unsigned long>(len);
    const unsigned char header[kHeaderSize] = {
        static_cast<unsigned char>(n >> 24), static_cast<unsigned char>(n >> 16),   static_cast<unsigned char>(n >> 8),
        static_cast<unsigned char>(n),       static_cast<unsigned char>(flag >> 8), static_cast<unsigned char>(flag)};
    Ze_Buffer frame;
    unsigned char* data = frame.GetSafeBuffer(kHeaderSize + len);
    if (data == nullptr)
        return -1;
    std::copy(header, header + kHeaderSize, data);
    std::copy(p, p + len, data + kHeaderSize);
    return SendPacket(frame, -1) < 0 ? -1 : 0;
}

int Ze_Socket::SendData(const Ze_Buffer& buf, unsigned short flag, int len) {
    const long length = buf.GetLength();
    if (len < 0 || len > length)
        len = static_cast<int>(length);
    // An empty buffer may give a null pointer, which the other overload ignores. Pointing at a
    // dummy byte still sends a frame with length 0 and its flag.
    static const unsigned char none = 0;
    const unsigned char* p = buf;
    return SendData(p != nullptr ? p : &none, flag, len);
}
