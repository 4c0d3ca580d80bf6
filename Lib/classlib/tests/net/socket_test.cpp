// Sockets against real peers on the loopback address (127.0.0.1) only.
#include "ze_socket.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "osl/net/winsock.h"

namespace {

constexpr unsigned long kLoopback = 0x7F000001;  // 127.0.0.1, host order
constexpr int kLinger = 5;                       // close sends what is pending

// The length is passed explicitly because test frames contain zero bytes, which would end a C
// string early.
Ze_Buffer Buf(const std::string& s) {
    return Ze_Buffer(reinterpret_cast<const unsigned char*>(s.data()), static_cast<long>(s.size()));
}

// A buffer without data may give a null pointer, from which std::string cannot be built; otherwise
// the length keeps embedded zeros.
std::string Str(const Ze_Buffer& b) {
    const char* p = b;
    return p ? std::string(p, static_cast<std::size_t>(b.GetLength())) : std::string();
}

std::u16string Text(const Ze_WString& s) {
    const char16_t* p = s;
    return p ? std::u16string(p) : std::u16string();
}

// Asks the system which port a socket was bound to, as needed after binding to port 0, and turns
// it from network into host order.
int PortOf(unsigned int s) {
    osl::sockaddr_in a{};
    int length = sizeof a;
    EXPECT_EQ(osl::getsockname(s, reinterpret_cast<osl::sockaddr*>(&a), &length), 0);
    return osl::ntohs(a.sin_port);
}

// A listening socket on a free loopback port.
struct Listener {
    Ze_Socket socket;
    int port = 0;
    // Port 0 lets the system choose a free port, so tests do not compete for a fixed one. The
    // number is known only once Create has bound the socket.
    Listener() {
        EXPECT_EQ(socket.Create(0, kLoopback, kLinger), 0);
        port = PortOf(socket.GetHandle());
    }
};

// Both ends of one loopback connection.
struct Connection {
    // Constructed before the constructor body runs, which needs its port for Connect.
    Listener listener;
    Ze_Socket client;
    Ze_Socket server;
    Ze_WString peer;
    // Connect can finish before Accept is called on the same thread, because the system completes
    // the handshake for a listening socket. Accept fills peer and returns a bare handle, which
    // server takes over through Attach.
    explicit Connection(const char16_t* host = u"127.0.0.1") {
        EXPECT_EQ(client.Connect(host, listener.port, 1, kLinger), 0) << client.GetError();
        server.Attach(listener.socket.Accept(peer));
    }
};

TEST(Socket, ConnectsAcceptsAndExchangesFrames) {
    Connection c(u"localhost");
    EXPECT_EQ(Text(c.peer), u"127.0.0.1");
    EXPECT_EQ(c.client.SendData(Buf("hello"), 7, -1), 0);
    Ze_Buffer payload;
    unsigned short flag = 0;
    // On success the return value is the payload length, so 0 is a valid answer for an empty
    // frame.
    EXPECT_EQ(c.server.RecvData(payload, flag, 5), 5);
    EXPECT_EQ(Str(payload), "hello");
    EXPECT_EQ(flag, 7);

    // The bytes on the wire: length and flag big-endian, then the payload.
    EXPECT_EQ(c.client.SendData(Buf("abcdef"), 0x0102, 3), 0);
    EXPECT_EQ(c.client.SendData(reinterpret_cast<const unsigned char*>("x"), 0, 0), 0);
    EXPECT_EQ(c.client.SendData(nullptr, 0, 5), 0);  // sends nothing
    Ze_Buffer raw;
    // Fifteen bytes are the first frame with 4 + 2 + 3 and the empty one with 4 + 2 + 0. The null
    // pointer call adds none.
    EXPECT_EQ(c.server.RecvPacket(raw, 15, 5), 15);
    EXPECT_EQ(Str(raw), std::string("\0\0\0\3\1\2abc\0\0\0\0\0\0", 15));

    // And the other way round.
    EXPECT_EQ(c.server.SendData(Buf(""), 0, -1), 0);
    // Old content shows that an empty frame empties the payload instead of leaving it untouched.
    payload = Buf("stale");
    EXPECT_EQ(c.client.RecvData(payload, flag, 5), 0);
    EXPECT_EQ(payload.GetLength(), 0);
    EXPECT_EQ(flag, 0);
}

TEST(Socket, RecvAllDataJoinsFramesUpToTheLastOne) {
    Connection c;
    c.client.SendData(Buf("ab"), 1, -1);
    // An empty frame with a nonzero flag does not end the message; the frame with flag 0 does.
    c.client.SendData(Buf(""), 5, -1);
    c.client.SendData(Buf("cd"), 0, -1);
    c.client.SendData(Buf("next"), 0, -1);
    Ze_Buffer all = Buf("x");
    // Payloads are appended to what the buffer already holds, and the result is the total: x, ab
    // and cd make 5. The following message stays unread for the next call.
    EXPECT_EQ(c.server.RecvAllData(all, 5), 5);
    EXPECT_EQ(Str(all), "xabcd");
    Ze_Buffer next;
    EXPECT_EQ(c.server.RecvAllData(next, 5), 4);
    EXPECT_EQ(Str(next), "next");

    // A frame that fails ends the message with its result; earlier payloads stay.
    c.client.SendData(Buf("kept"), 1, -1);
    c.client.SendPacket(Buf(std::string("\0\xA0\0\1", 4)), -1);
    Ze_Buffer partial;
    EXPECT_EQ(c.server.RecvAllData(partial, 5), Ze_Socket::kTooLarge);
    EXPECT_EQ(Str(partial), "kept");
}

TEST(Socket, DamagedFramesAreRefusedWithTheirStep) {
    // A frame is read as four length bytes, two flag bytes and the payload, and the result names
    // the step that failed. 00 A0 00 00 is 10485760, the largest length accepted, so that case
    // fails later, at its payload; one more is refused at once. FF FF FF FF must count as huge and
    // not as -1.
    const struct {
        std::string bytes;
        int result;
    } cases[] = {
        {"", Ze_Socket::kHeaderFailed},
        {std::string("\0\0", 2), Ze_Socket::kHeaderFailed},
        {std::string("\0\0\0\5", 4), Ze_Socket::kFlagFailed},
        {std::string("\0\0\0\5\0", 5), Ze_Socket::kFlagFailed},
        {std::string("\0\0\0\5\0\0ab", 8), Ze_Socket::kPayloadFailed},       // closed early
        {std::string("\0\xA0\0\0\0\0tiny", 10), Ze_Socket::kPayloadFailed},  // the limit itself is allowed
        {std::string("\0\xA0\0\1\0\0", 6), Ze_Socket::kTooLarge},
        {std::string("\xFF\xFF\xFF\xFF", 4), Ze_Socket::kTooLarge},
    };
    for (const auto& k : cases) {
        Connection c;
        // SendPacket writes the bytes as they are, without the header that SendData adds, which
        // makes malformed frames possible.
        c.client.SendPacket(Buf(k.bytes), -1);
        // Closing ends the stream, so the receiver fails on the missing bytes at once instead of
        // waiting out its five seconds.
        c.client.Close();
        Ze_Buffer payload = Buf("junk");
        unsigned short flag = 0;
        EXPECT_EQ(c.server.RecvData(payload, flag, 5), k.result) << k.bytes.size();
        // A failed frame leaves the payload empty: neither the old content nor a part that
        // arrived, such as ab, remains.
        EXPECT_EQ(payload.GetLength(), 0);
    }
}

TEST(Socket, OversizedHeaderIsRefusedBeforeReadingFurther) {
    Connection c;
    c.client.SendPacket(Buf(std::string("\0\xA0\0\1xyz", 7)), -1);
    Ze_Buffer payload;
    unsigned short flag = 0;
    EXPECT_EQ(c.server.RecvData(payload, flag, 5), Ze_Socket::kTooLarge);
    Ze_Buffer rest;
    // Only the four length bytes were consumed. Had the flag been read as well, it would have
    // swallowed xy.
    EXPECT_EQ(c.server.RecvPacket(rest, 3, 5), 3);
    EXPECT_EQ(Str(rest), "xyz");
}

TEST(Socket, StallingPeerTimesOut) {
    Connection c;
    Ze_Buffer buf;
    unsigned short flag = 0;
    EXPECT_EQ(c.server.RecvData(buf, flag, 1), Ze_Socket::kHeaderFailed);
    // 10060 is the Winsock code for a time-out, which tells a silent peer from one that closed.
    EXPECT_EQ(c.server.GetError(), 10060);
    EXPECT_EQ(c.server.RecvLine(buf, 10, 1), -1);
    EXPECT_EQ(c.server.GetError(), 10060);

    c.client.SendPacket(Buf(std::string("\0\0\0\12\0\0abc", 9)), -1);  // 10 announced, 3 sent
    EXPECT_EQ(c.server.RecvData(buf, flag, 1), Ze_Socket::kPayloadFailed);
    EXPECT_EQ(c.server.GetError(), 10060);
    EXPECT_EQ(buf.GetLength(), 0);

    // The three payload bytes of the failed frame were consumed, so this read starts with ab.
    // RecvPacket keeps a partial result, where RecvData drops it.
    c.client.SendPacket(Buf("ab"), -1);
    EXPECT_EQ(c.server.RecvPacket(buf, 4, 1), -1);
    EXPECT_EQ(Str(buf), "ab");  // what arrived before the time-out
}

TEST(Socket, MessageAboveTheLimitIsRefused) {
    Connection c;
    // One chunk is 4194304 bytes and well within the limit. Two make 8388608, and the third would
    // bring the message to 12582912, above 10485760, so it is the sum that is refused.
    const Ze_Buffer chunk = Buf(std::string(4 << 20, 'm'));
    // Sending runs on its own thread because a send this large can block until the other side
    // reads.
    std::thread peer([&] {
        for (int i = 0; i < 3; ++i)
            c.client.SendData(chunk, 1, -1);  // 12 MB in all
    });
    Ze_Buffer all;
    EXPECT_EQ(c.server.RecvAllData(all, 10), Ze_Socket::kTooLarge);
    EXPECT_LE(all.GetLength(), ze_SocketFrameLimit);
    // The thread must be done before this one uses c.client again below.
    peer.join();

    Ze_Buffer huge;
    EXPECT_EQ(huge.GetSafeBuffer(ze_SocketFrameLimit + 1) != nullptr, true);
    EXPECT_EQ(c.client.SendData(huge, 0, -1), -1);
    // 10040 is the Winsock code for a message that is too long.
    EXPECT_EQ(c.client.GetError(), 10040);
}

TEST(Socket, RecvLineEndsAtLineFeedsAndLimits) {
    Connection c;
    c.client.SendPacket(Buf("ab\r\ncd\nlongerline"), -1);
    c.client.Close();
    // A line ends after its line feed, at max bytes or when the peer has closed. longerline is
    // thus cut into long, e and rline, the last ended by the close. A max of 0 consumes nothing,
    // the carriage return is kept, and 0 at the end means closed, unlike the -1 of a time-out.
    const struct {
        int max;
        int result;
        std::string line;
    } steps[] = {
        {0, 0, ""}, {10, 4, "ab\r\n"}, {10, 3, "cd\n"}, {4, 4, "long"}, {1, 1, "e"}, {10, 5, "rline"}, {10, 0, ""},
    };
    for (const auto& s : steps) {
        Ze_Buffer line;
        EXPECT_EQ(c.server.RecvLine(line, s.max, 5), s.result);
        EXPECT_EQ(Str(line), s.line);
    }
}

TEST(Socket, SendPacketSendsLargeBuffersWhole) {
    Connection c;
    std::string big(200000, '\0');
    // The i / 251 term keeps the pattern from repeating every 256 bytes, so a lost or doubled
    // block would show in the comparison.
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7 + i / 251);
    std::thread peer([&] { EXPECT_EQ(c.client.SendPacket(Buf(big), -1), 200000); });
    Ze_Buffer got;
    EXPECT_EQ(c.server.RecvPacket(got, 200000, 10), 200000);
    peer.join();
    EXPECT_EQ(Str(got), big);

    EXPECT_EQ(c.client.SendPacket(Buf("abc"), 0), 0);
    EXPECT_EQ(c.client.SendPacket(Buf("abc"), 99), 3);  // no further than the buffer
    EXPECT_EQ(c.server.RecvPacket(got, 3, 5), 3);
    EXPECT_EQ(Str(got), "abc");
}

TEST(Socket, ConnectFailuresAndHandleHandOver) {
    int closedPort = 0;
    {
        // Leaving the scope closes the listener, which gives a port number that nobody listens on.
        Listener gone;
        closedPort = gone.port;
    }
    // Even 0 attempts must try once: 10061, connection refused, can only come from a real attempt.
    for (int attempts : {0, 3}) {
        Ze_Socket s;
        EXPECT_EQ(s.Connect(u"127.0.0.1", closedPort, attempts, kLinger), -1);
        EXPECT_EQ(s.GetError(), 10061);
        EXPECT_EQ(s.GetHandle(), ze_SocketNone);  // closed after the failure
    }

    Connection c;
    EXPECT_EQ(c.client.Connect(u"127.0.0.1", closedPort, 1, kLinger), -1);  // already connected
    // An object that already holds a socket refuses Create as well as Connect, and keeps the one
    // it has.
    EXPECT_EQ(c.listener.socket.Create(0, kLoopback, 0), -1);
    Ze_Socket other;
    // Detach hands out the handle and forgets it without closing, so ownership passes to other and
    // the connection survives.
    other.Attach(c.client.Detach());
    EXPECT_EQ(c.client.GetHandle(), ze_SocketNone);
    other.Attach(other.GetHandle());  // the same handle: nothing changes
    EXPECT_EQ(other.SendData(Buf("still here"), 0, -1), 0);
    Ze_Buffer got;
    unsigned short flag = 1;
    EXPECT_EQ(c.server.RecvData(got, flag, 5), 10);
    EXPECT_EQ(Str(got), "still here");

    Ze_Socket taker;
    taker.Attach(other);
    // Both objects hold the same handle at this point; other has to detach before taker closes it.
    EXPECT_EQ(taker.GetHandle(), other.GetHandle());
    other.Detach();  // the holder lets go, as Attach requires
    EXPECT_EQ(taker.Close(), 0);
    EXPECT_EQ(c.server.RecvData(got, flag, 5), Ze_Socket::kHeaderFailed);  // the peer closed
}

// CreateServerPort refuses port 0, so the system's choice is obtained here: bind a plain socket to
// port 0, read the number, then close the socket so that the caller can bind it.
int FreeUdpPort() {
    const osl::SOCKET s = osl::socket(osl::AF_INET, osl::SOCK_DGRAM, 0);
    osl::sockaddr_in a{};
    a.sin_family = osl::AF_INET;
    a.sin_addr.s_addr = osl::htonl(osl::INADDR_LOOPBACK);
    osl::bind(s, reinterpret_cast<const osl::sockaddr*>(&a), sizeof a);
    const int port = PortOf(s);
    osl::closesocket(s);
    return port;
}

TEST(UdpSocket, SendsAndReceivesDatagramsWithTheirSender) {
    Ze_UdpSocket server;
    const int port = FreeUdpPort();
    ASSERT_EQ(server.CreateServerPort(port), 0);
    EXPECT_EQ(server.GetPort(), port);
    EXPECT_EQ(server.CreateServerPort(port), -1);  // already has a socket

    Ze_UdpSocket client;
    ASSERT_EQ(client.Connect(Ze_WString(u"127.0.0.1"), port), 0);
    // The explicit length cuts the datagram: four of the five bytes go out.
    EXPECT_EQ(client.SendPacket(Buf("ping!"), 4), 4);
    Ze_Buffer got;
    EXPECT_EQ(server.RecvPacket(got, 5, 1), 4);
    EXPECT_EQ(Str(got), "ping");
    EXPECT_EQ(Text(server.GetSenderAddr()), u"127.0.0.1");
    EXPECT_GT(server.GetSenderPort(), 0);

    // The reply uses the sender recorded by the last RecvPacket, so a datagram must have been
    // received first.
    EXPECT_EQ(server.SendPacket(Buf("pong"), server.GetSenderAddr(), server.GetSenderPort()), 4);
    EXPECT_EQ(client.RecvPacket(got, 5, 0), 4);
    EXPECT_EQ(Str(got), "pong");

    osl::sockaddr_in to{};
    to.sin_family = osl::AF_INET;
    to.sin_port = osl::htons(static_cast<osl::u_short>(port));
    to.sin_addr.s_addr = osl::htonl(osl::INADDR_LOOPBACK);
    EXPECT_EQ(client.SendPacket(Buf("raw"), &to), 3);
    EXPECT_EQ(server.RecvPacket(got, 5, 0), 3);
    EXPECT_EQ(Str(got), "raw");

    EXPECT_EQ(server.RecvPacket(got, 1, 0), -1);
    EXPECT_EQ(server.GetError(), 10060);
}

TEST(UdpSocket, SizesPortsAndSharedCopies) {
    Ze_UdpSocket s;
    // Sizes below 128 are raised to 128, and the value in force is returned. It later bounds
    // sending: 129 bytes are refused and 128 go through.
    EXPECT_EQ(s.SetMaxPacketSize(10), 128);
    EXPECT_EQ(s.SetPort(0), -1);
    EXPECT_EQ(s.SetPort(-5), -1);
    EXPECT_EQ(s.CreateServerPort(0), -1);
    EXPECT_EQ(s.SetTargetPort(0), -1);
    EXPECT_EQ(s.SendPacket(Buf("x"), -1), -1);  // no socket
    Ze_Buffer got;
    EXPECT_EQ(s.RecvPacket(got, 1, 0), -1);

    Ze_UdpSocket server;
    const int port = FreeUdpPort();
    ASSERT_EQ(server.CreateServerPort(port), 0);
    ASSERT_EQ(s.Connect(Ze_WString(u"127.0.0.1"), port), 0);
    EXPECT_EQ(s.SendPacket(Buf(std::string(129, 'a')), -1), -1);
    EXPECT_EQ(s.SendPacket(Buf(std::string(128, 'a')), -1), 128);
    EXPECT_EQ(server.RecvPacket(got, 5, 0), 128);

    {
        // Copies share one socket. Close on assigned gives up that object's share only, and the
        // socket is closed when the last holder, here s, lets go.
        Ze_UdpSocket copy = s;
        Ze_UdpSocket assigned;
        assigned = copy;
        EXPECT_EQ(assigned.Close(), 0);
    }  // the copies let go; the socket stays open for s
    EXPECT_EQ(s.SendPacket(Buf("after"), -1), 5);
    EXPECT_EQ(server.RecvPacket(got, 5, 0), 5);
    EXPECT_EQ(s.Close(), 0);
    EXPECT_EQ(s.SendPacket(Buf("closed"), -1), -1);
}

}  // namespace
