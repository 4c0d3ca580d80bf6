// Ze_Socket: the blocking TCP connection of the system, with receive
// time-outs in seconds (0: without limit), and its message frame:
//
//   offset 0  4 bytes  payload length n, big-endian, at most 0xA00000
//   offset 4  2 bytes  flag, big-endian: 0 for the last frame of a message
//   offset 6  n bytes  payload
//
// Ze_UdpSocket: a bound UDP port that sends buffers to a target address and
// receives datagrams with their sender.
//
// Failures answer -1 and keep the error number (10060 after a receive
// time-out); the frame readers answer -2 to -5 for the frame's steps.
#pragma once

#include <cstdint>
#include <memory>

#include "ze_buffer.h"
#include "ze_string.h"

inline constexpr unsigned int ze_SocketNone = ~0u;
// The largest payload of one frame, and of the whole message RecvAllData
// puts together.
inline constexpr long ze_SocketFrameLimit = 0xA00000;

// The Internet address (network order) of a dotted address or host name,
// the text converted with the process code page; false when the name
// cannot be looked up.
bool ZeResolveHost(const char16_t* host, std::uint32_t& address);

class Ze_Socket {
public:
    // Results of the frame readers.
    static constexpr int kFlagFailed = -2;     // the flag did not arrive
    static constexpr int kHeaderFailed = -3;   // the length did not arrive
    static constexpr int kPayloadFailed = -4;  // the payload did not arrive whole
    static constexpr int kTooLarge = -5;       // more than ze_SocketFrameLimit announced

    Ze_Socket() = default;
    // A handle moves between objects with Detach and Attach only.
    Ze_Socket(const Ze_Socket&) = delete;
    Ze_Socket& operator=(const Ze_Socket&) = delete;
    ~Ze_Socket();

    // Creates a TCP socket (-1 when this object holds one already), sets
    // lingering on close to linger seconds, then _Connect.
    int Connect(const char16_t* host, int port, int attempts, int linger);
    // Connects to a dotted address or host name; refused, unreachable and
    // timed-out connections are tried again up to attempts times (at least
    // once). A final failure closes the socket.
    int _Connect(const char16_t* host, int port, int attempts);
    // A listening socket bound to addr (host byte order, 0 = any) and port.
    int Create(int port, unsigned long addr, int linger);
    // Accepts one connection and returns its handle (ze_SocketNone on
    // failure); peer receives the remote dotted address.
    unsigned int Accept(Ze_WString& peer);
    int Close();
    // Takes handle, closing the one held before (unless it is the same).
    // The object the handle came from is not changed: its holder must
    // Detach it.
    void Attach(unsigned int handle);
    void Attach(const Ze_Socket& other);
    unsigned int Detach();
    unsigned int GetHandle() const { return m_socket; }
    int GetError() const { return m_error; }

    // Receives up to max bytes, ending after a line feed (kept); buf holds
    // the bytes received. Their count, 0 when the connection closed first.
    int RecvLine(Ze_Buffer& buf, int max, int timeout);
    // Receives len bytes into buf: len, fewer when the connection closed
    // first, -1 on failure or time-out. buf's length is the count received.
    int RecvPacket(Ze_Buffer& buf, int len, int timeout);
    // One frame: its payload into buf and its flag into flag; the payload
    // length, or -2 to -5 with buf emptied.
    int RecvData(Ze_Buffer& buf, unsigned short& flag, int timeout);
    // Frames until one with flag 0, their payloads appended to buf; buf's
    // length, or the failing frame's result (-5 also when the payloads
    // together exceed ze_SocketFrameLimit).
    int RecvAllData(Ze_Buffer& buf, int timeout);

    // Sends the first len bytes of buf (len < 0: all of it) in pieces of at
    // most 64 KB: the count sent, 0 for nothing to send, -1 on failure.
    int SendPacket(const Ze_Buffer& buf, int len);
    // One frame whose payload is the first len bytes (len < 0: all); 0 or
    // -1 (also for a payload above ze_SocketFrameLimit).
    int SendData(const Ze_Buffer& buf, unsigned short flag, int len);
    // The same from raw bytes; a null p or a negative len sends nothing (0).
    int SendData(const unsigned char* p, unsigned short flag, int len);

    // Starts the socket layer (version 2.0); its result is kept as the error.
    int InitWSA();

protected:
    int open(int type, int family, int protocol);
    int _socket_error();

private:
    // Waits until the socket can be read: 0, or -1 (error 10060 on time-out).
    int WaitReadable(int timeout);

    unsigned int m_socket = ze_SocketNone;
    int m_error = 0;
};

struct Ze_UdpSocketHandle;

class Ze_UdpSocket {
public:
    Ze_UdpSocket() = default;
    // Copies share the socket, which is closed when the last one lets go.
    Ze_UdpSocket(const Ze_UdpSocket&) = default;
    Ze_UdpSocket& operator=(const Ze_UdpSocket&) = default;
    virtual ~Ze_UdpSocket();

    // n, or 128 when n is smaller; returns the size set.
    int SetMaxPacketSize(int n);
    // n >= 0 becomes the own port; returns it, or -1 when it is below 1.
    int SetPort(int n);
    int GetPort() const { return m_port; }
    int SetTargetAddr(const Ze_WString& addr);
    // n > 0 becomes the target port; 0 when a target port is set, else -1.
    int SetTargetPort(int n);
    const Ze_WString& GetTargetAddr() const { return m_targetAddr; }
    int GetTargetPort() const { return m_targetPort; }
    const Ze_WString& GetSenderAddr() const { return m_senderAddr; }
    int GetSenderPort() const { return m_senderPort; }
    int GetError() const { return m_error; }

    // Binds a UDP socket to any address and the given port.
    int CreateServerPort(int port);
    // Sets the target and binds a UDP socket to any address and any port.
    int Connect(const Ze_WString& addr, int port);
    // One datagram of the first len bytes (len < 0: all) to the target: the
    // count sent, or -1 (also above the largest datagram size).
    int SendPacket(const Ze_Buffer& buf, int len);
    int SendPacket(const Ze_Buffer& buf, const Ze_WString& addr, int port);
    // The whole buffer to a 16-byte socket address.
    int SendPacket(const Ze_Buffer& buf, const void* address);
    // One datagram into buf, waiting up to timeout seconds when timeout > 0;
    // with keepSender its address and port are recorded. The size or -1.
    int RecvPacket(Ze_Buffer& buf, int timeout, int keepSender);
    int Close();
    int InitWSA();

private:
    int OpenAndBind(int port);
    int SendTo(const unsigned char* data, int len, const void* address);
    unsigned int Handle() const;

    int m_maxPacketSize = 40960;
    int m_error = 0;
    int m_port = -1;
    std::shared_ptr<Ze_UdpSocketHandle> m_socket;  // closed when the last copy lets go
    int m_targetPort = -1;
    Ze_WString m_targetAddr;
    Ze_WString m_senderAddr;
    Ze_WString m_senderText;
    int m_senderPort = 0;
};
