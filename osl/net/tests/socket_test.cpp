// Sockets over loopback: start-up, addresses, name look-up, connections,
// time-outs, closing, non-blocking use, datagrams and options.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "osl/net/winsock.h"

// Inside namespace osl, so that fd_set, timeval, u_long and select mean the
// layer's and not the host's global ones.
namespace osl {
namespace {

// Every socket of these tests lives on the loopback address only.
sockaddr_in loopback(u_short port = 0) {
    // Port 0, the default, makes bind choose a free port, which portOf then reads back. Port and
    // address are stored in network byte order, so both pass through htons or htonl.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// The result points into a, so a must live until the socket call has returned.
const sockaddr* asAddress(const sockaddr_in& a) {
    return reinterpret_cast<const sockaddr*>(&a);
}

// The socket must be bound already. length goes in as the room in a, and the port comes back in
// network order, hence the ntohs.
u_short portOf(SOCKET s) {
    sockaddr_in a{};
    int length = sizeof a;
    EXPECT_EQ(getsockname(s, reinterpret_cast<sockaddr*>(&a), &length), 0);
    return ntohs(a.sin_port);
}

// A bound socket on a free loopback port; listening when asked.
SOCKET boundSocket(int type, bool listening) {
    SOCKET s = socket(AF_INET, type, 0);
    EXPECT_NE(s, INVALID_SOCKET);
    const sockaddr_in a = loopback();
    EXPECT_EQ(bind(s, asAddress(a), sizeof a), 0);
    if (listening) {
        // The backlog lets a client's connect finish before anyone calls accept. Several tests
        // rely on this to connect and accept in one thread.
        EXPECT_EQ(listen(s, 4), 0);
    }
    return s;
}

SOCKET connectTo(u_short port) {
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    const sockaddr_in a = loopback(port);
    EXPECT_EQ(connect(s, asAddress(a), sizeof a), 0) << WSAGetLastError();
    return s;
}

// select on one socket for reading (or writing), with a time-out in ms.
int waitFor(SOCKET s, bool write, long ms) {
    // select overwrites the set with the sockets that are ready, so the set is built anew for each
    // wait.
    fd_set set;
    FdSetAdd(s, &set);
    // timeval holds seconds and microseconds: 50 ms becomes {0, 50000} and 10000 ms becomes {10,
    // 0}.
    timeval limit{ms / 1000, (ms % 1000) * 1000};
    // The result is 1 when the socket is ready, 0 when the time ran out and SOCKET_ERROR when the
    // wait failed. Winsock ignores the first argument.
    return select(0, write ? nullptr : &set, write ? &set : nullptr, nullptr, &limit);
}

// Collects text until the peer closes its sending side, an error occurs or nothing arrives for ten
// seconds. The caller gets the text so far in each case and cannot tell them apart, so it has to
// compare the text.
std::string receiveAll(SOCKET s) {
    std::string text;
    char buffer[256];
    for (;;) {
        // recv on a blocking socket could wait for ever; waiting here first lets a silent peer
        // fail the test instead of hanging it.
        if (waitFor(s, false, 10000) != 1)
            break;
        const int n = recv(s, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

TEST(Sockets, StartUpAnswersTheVersion) {
    // A version above the highest supported is answered with the highest, so 3.0 gives 2.2. One
    // below 1.1 is refused, and the error is the return value itself, not something left for
    // WSAGetLastError.
    const struct {
        WORD asked;
        int result;
        WORD version;
    } cases[] = {
        {MAKEWORD(2, 0), 0, MAKEWORD(2, 0)},     {MAKEWORD(1, 1), 0, MAKEWORD(1, 1)},
        {MAKEWORD(2, 2), 0, MAKEWORD(2, 2)},     {MAKEWORD(3, 0), 0, MAKEWORD(2, 2)},
        {MAKEWORD(1, 0), WSAVERNOTSUPPORTED, 0}, {0, WSAVERNOTSUPPORTED, 0},
    };
    for (const auto& c : cases) {
        WSADATA data;
        EXPECT_EQ(WSAStartup(c.asked, &data), c.result);
        if (c.result == 0) {
            EXPECT_EQ(data.wVersion, c.version);
            EXPECT_EQ(data.wHighVersion, MAKEWORD(2, 2));
        }
    }
    EXPECT_EQ(WSAStartup(MAKEWORD(2, 0), nullptr), WSAEFAULT);
    EXPECT_EQ(WSACleanup(), 0);
}

TEST(Sockets, AddressesAndByteOrder) {
    static_assert(htons(0x1234) == 0x3412 && ntohs(0x3412) == 0x1234);
    static_assert(htonl(0x01020304) == 0x04030201 && ntohl(0x04030201) == 0x01020304);
    const struct {
        const char* text;
        u_long address;  // host order; INADDR_NONE when refused
    } cases[] = {
        {"127.0.0.1", 0x7F000001},  {"10.1.2.3", 0x0A010203},   {"1.2.3", 0x01020003},
        {"300.1.1.1", INADDR_NONE}, {"host.name", INADDR_NONE}, {"", INADDR_NONE},
    };
    for (const auto& c : cases) {
        const u_long got = inet_addr(c.text);
        EXPECT_EQ(got == INADDR_NONE ? INADDR_NONE : ntohl(got), c.address) << c.text;
    }
    EXPECT_EQ(inet_addr(nullptr), INADDR_NONE);
    in_addr a{};
    a.s_addr = inet_addr("192.168.10.20");
    EXPECT_STREQ(inet_ntoa(a), "192.168.10.20");
}

TEST(Sockets, LooksUpNamesLocally) {
    for (const char* name : {"localhost", "127.0.0.1"}) {
        hostent* host = gethostbyname(name);
        ASSERT_NE(host, nullptr) << name;
        EXPECT_EQ(host->h_addrtype, AF_INET);
        EXPECT_EQ(host->h_length, 4);
        bool loopbackFound = false;
        // The list ends with a null pointer. Each entry points to four raw bytes in network order,
        // copied out so that their alignment does not matter. One loopback entry is enough,
        // whatever else the name resolves to.
        for (char** entry = host->h_addr_list; *entry != nullptr; ++entry) {
            in_addr a{};
            std::memcpy(&a, *entry, 4);
            loopbackFound = loopbackFound || ntohl(a.s_addr) == INADDR_LOOPBACK;
        }
        EXPECT_TRUE(loopbackFound) << name;
    }
    EXPECT_EQ(gethostbyname(""), nullptr);
    EXPECT_EQ(WSAGetLastError(), WSAHOST_NOT_FOUND);
    EXPECT_EQ(gethostbyname(nullptr), nullptr);
}

TEST(Sockets, ConnectsSendsReceivesAndSeesTheClose) {
    SOCKET listener = boundSocket(SOCK_STREAM, true);
    const u_short port = portOf(listener);
    // The port is read before this thread starts, and the thread is joined before the listener
    // closes, because it uses that socket. A failed ASSERT in here ends only the thread's
    // function.
    std::thread peer([listener] {
        ASSERT_EQ(waitFor(listener, false, 10000), 1);  // a client is waiting
        sockaddr_in from{};
        int length = sizeof from;
        SOCKET connection = accept(listener, reinterpret_cast<sockaddr*>(&from), &length);
        ASSERT_NE(connection, INVALID_SOCKET);
        EXPECT_EQ(ntohl(from.sin_addr.s_addr), INADDR_LOOPBACK);
        const std::string got = receiveAll(connection);  // until the client shuts down sending
        const std::string reply = "echo:" + got;
        EXPECT_EQ(send(connection, reply.data(), static_cast<int>(reply.size()), 0), static_cast<int>(reply.size()));
        closesocket(connection);
    });
    SOCKET client = connectTo(port);
    EXPECT_EQ(send(client, "ping", 4, 0), 4);
    // Only the sending half is closed, so the reply can still come in. Without this the peer's
    // receiveAll would sit out its ten seconds before answering.
    EXPECT_EQ(shutdown(client, SD_SEND), 0);
    EXPECT_EQ(receiveAll(client), "echo:ping");
    char byte;
    // receiveAll also stops on a time-out or an error; a further recv that gives 0 shows that it
    // was the close.
    EXPECT_EQ(recv(client, &byte, 1, 0), 0);  // closed by the peer
    peer.join();
    EXPECT_EQ(closesocket(client), 0);
    EXPECT_EQ(closesocket(listener), 0);
}

TEST(Sockets, RefusedConnectionGivesItsError) {
    // Bound but not listening: nobody else can take the port meanwhile.
    SOCKET closedPort = boundSocket(SOCK_STREAM, false);
    SOCKET client = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in a = loopback(portOf(closedPort));
    EXPECT_EQ(connect(client, asAddress(a), sizeof a), SOCKET_ERROR);
    // The error is read before the sockets are closed, since a later call may replace it.
    EXPECT_EQ(WSAGetLastError(), WSAECONNREFUSED);
    closesocket(client);
    closesocket(closedPort);
}

TEST(Sockets, StallingPeerTimesOutTheWait) {
    SOCKET listener = boundSocket(SOCK_STREAM, true);
    SOCKET client = connectTo(portOf(listener));  // accepted by the backlog; nothing is ever sent
    EXPECT_EQ(waitFor(client, false, 50), 0);
    EXPECT_EQ(waitFor(client, true, 10000), 1);  // but it can be written
    closesocket(client);
    closesocket(listener);
}

TEST(Sockets, ClosingWakesAWaitInAnotherThread) {
    SOCKET listener = boundSocket(SOCK_STREAM, true);
    SOCKET client = connectTo(portOf(listener));
    // -2 is neither a count from select nor SOCKET_ERROR, so it marks a wait that has not ended.
    std::atomic<int> result{-2};
    std::atomic<bool> started{false};
    std::thread waiter([&] {
        started = true;
        result = waitFor(client, false, 10000);
    });
    // The flag is set just before the wait begins, so the close may come before select or during
    // it. The test therefore accepts both a ready socket and an error, and rules out only 0, the
    // time-out.
    while (!started)
        std::this_thread::yield();
    closesocket(client);
    waiter.join();
    EXPECT_NE(result.load(), 0);  // ended by the close, not by the time-out
    closesocket(listener);
}

TEST(Sockets, SendingToAClosedPeerFailsWithoutASignal) {
    SOCKET listener = boundSocket(SOCK_STREAM, true);
    SOCKET client = connectTo(portOf(listener));
    ASSERT_EQ(waitFor(listener, false, 10000), 1);
    SOCKET server = accept(listener, nullptr, nullptr);
    ASSERT_NE(server, INVALID_SOCKET);
    closesocket(server);
    int result = 0;
    // The first send after the peer's close can succeed, because it only hands the data to the
    // system; the peer's reset arrives later. Sending is repeated up to 100 times with waits of at
    // most 20 ms, so about two seconds in all. On POSIX hosts such a send can raise SIGPIPE, which
    // by default would end the whole test program.
    for (int i = 0; i < 100 && result != SOCKET_ERROR; ++i) {
        result = send(client, "data", 4, 0);
        if (result != SOCKET_ERROR)
            waitFor(client, false, 20);
    }
    EXPECT_EQ(result, SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAECONNRESET);
    closesocket(client);
    closesocket(listener);
}

TEST(Sockets, NonBlockingSocketsSayWouldBlock) {
    SOCKET listener = boundSocket(SOCK_STREAM, true);
    u_long on = 1;
    EXPECT_EQ(ioctlsocket(listener, FIONBIO, &on), 0);
    EXPECT_EQ(accept(listener, nullptr, nullptr), INVALID_SOCKET);
    EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);

    SOCKET client = socket(AF_INET, SOCK_STREAM, 0);
    EXPECT_EQ(ioctlsocket(client, FIONBIO, &on), 0);
    const sockaddr_in a = loopback(portOf(listener));
    // On loopback the connection may be made at once, so success is fine too; only a failure has
    // to be WSAEWOULDBLOCK.
    if (connect(client, asAddress(a), sizeof a) == SOCKET_ERROR) {
        EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
    }
    // A non-blocking connect has finished when the socket becomes writable. Only then does the
    // recv below fail for lack of data and not for lack of a connection.
    EXPECT_EQ(waitFor(client, true, 10000), 1);
    char byte;
    EXPECT_EQ(recv(client, &byte, 1, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
    // The listener is still non-blocking, so accept without this wait could fail with
    // WSAEWOULDBLOCK.
    EXPECT_EQ(waitFor(listener, false, 10000), 1);  // the connection is pending
    SOCKET server = accept(listener, nullptr, nullptr);
    EXPECT_NE(server, INVALID_SOCKET);
    closesocket(server);
    closesocket(client);
    closesocket(listener);
}

TEST(Sockets, DatagramsCarryTheirSender) {
    SOCKET receiver = boundSocket(SOCK_DGRAM, false);
    // The sender is bound too, so that its port is known and can be compared with the one recvfrom
    // reports.
    SOCKET sender = boundSocket(SOCK_DGRAM, false);
    const sockaddr_in to = loopback(portOf(receiver));
    EXPECT_EQ(sendto(sender, "datagram", 8, 0, asAddress(to), sizeof to), 8);
    ASSERT_EQ(waitFor(receiver, false, 10000), 1);
    char buffer[32];
    sockaddr_in from{};
    int length = sizeof from;
    EXPECT_EQ(recvfrom(receiver, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length), 8);
    // recvfrom adds no terminator, so the length is given.
    EXPECT_EQ(std::string(buffer, 8), "datagram");
    EXPECT_EQ(ntohs(from.sin_port), portOf(sender));
    EXPECT_EQ(ntohl(from.sin_addr.s_addr), INADDR_LOOPBACK);
    closesocket(sender);
    closesocket(receiver);
}

TEST(Sockets, OptionsAndArgumentsAreChecked) {
    SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    const linger lingerOn{1, 3};
    EXPECT_EQ(setsockopt(s, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&on), sizeof on), 0);
    EXPECT_EQ(setsockopt(s, SOL_SOCKET, SO_KEEPALIVE, reinterpret_cast<const char*>(&on), sizeof on), 0);
    EXPECT_EQ(setsockopt(s, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&lingerOn), sizeof lingerOn), 0);

    // Each call with the error it must leave.
    const auto errorOf = [](int result) {
        // The call under test runs while the argument is evaluated, so its error is read straight
        // after it. A call that wrongly succeeds shows up as 0.
        return result == SOCKET_ERROR ? WSAGetLastError() : 0;
    };
    const char* const value = reinterpret_cast<const char*>(&on);
    EXPECT_EQ(errorOf(setsockopt(s, SOL_SOCKET, 0x1234, value, sizeof on)), WSAENOPROTOOPT);
    EXPECT_EQ(errorOf(setsockopt(s, IPPROTO_TCP, SO_KEEPALIVE, value, sizeof on)), WSAENOPROTOOPT);
    EXPECT_EQ(errorOf(setsockopt(s, SOL_SOCKET, SO_LINGER, value, 1)), WSAEFAULT);
    EXPECT_EQ(errorOf(setsockopt(s, SOL_SOCKET, SO_KEEPALIVE, nullptr, 4)), WSAEFAULT);
    // The unknown command is reported before the null argument: the same null with FIONBIO gives
    // WSAEFAULT.
    EXPECT_EQ(errorOf(ioctlsocket(s, 0x4004667F, nullptr)), WSAEINVAL);
    EXPECT_EQ(errorOf(ioctlsocket(s, FIONBIO, nullptr)), WSAEFAULT);
    EXPECT_EQ(errorOf(send(s, nullptr, 5, 0)), WSAEFAULT);
    EXPECT_EQ(errorOf(recv(s, nullptr, 5, 0)), WSAEFAULT);
    EXPECT_EQ(errorOf(bind(s, nullptr, 16)), WSAEFAULT);
    sockaddr_in otherFamily = loopback();
    // The rest of the address stays valid, so only the family can be the cause.
    otherFamily.sin_family = 23;
    EXPECT_EQ(errorOf(connect(s, asAddress(otherFamily), sizeof otherFamily)), WSAEAFNOSUPPORT);
    EXPECT_EQ(errorOf(shutdown(s, 7)), WSAEINVAL);
    // With no sets and no time-out there would be nothing to end the wait, so the call is refused.
    EXPECT_EQ(errorOf(select(0, nullptr, nullptr, nullptr, nullptr)), WSAEINVAL);
    char byte;
    // The socket was unconnected for the null-buffer recv above as well, yet that gave WSAEFAULT:
    // arguments are checked before the connection.
    EXPECT_EQ(errorOf(recv(s, &byte, 1, 0)), WSAENOTCONN);

    // Each call has one thing wrong: the family, the type, or a stream protocol asked for with a
    // datagram type.
    SOCKET refused[] = {socket(AF_INET + 1, SOCK_STREAM, 0), socket(AF_INET, 5, 0),
                        socket(AF_INET, SOCK_DGRAM, IPPROTO_TCP)};
    for (SOCKET r : refused)
        EXPECT_EQ(r, INVALID_SOCKET);
    closesocket(s);
}

TEST(Sockets, ValuesThatAreNotOurSocketsAreRefused) {
    SOCKET closed = socket(AF_INET, SOCK_STREAM, 0);
    closesocket(closed);
    // 0 is standard input: it must not be touched.
    for (SOCKET s : {SOCKET{0}, closed, INVALID_SOCKET}) {
        char byte;
        EXPECT_EQ(closesocket(s), SOCKET_ERROR);
        EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
        EXPECT_EQ(recv(s, &byte, 1, 0), SOCKET_ERROR);
        EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
        EXPECT_EQ(send(s, &byte, 1, 0), SOCKET_ERROR);
        EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
        // A time-out of 0 returns at once, and a bad value has to be an error, not the 0 of a
        // socket that is not ready.
        EXPECT_EQ(waitFor(s, false, 0), SOCKET_ERROR);
        EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
    }
}

TEST(Sockets, SocketSetsHoldEachSocketOnce) {
    fd_set set;
    // The set only stores values, so plain numbers serve as sockets here. The last five adds find
    // it full and are dropped without a sign, which is why FdSetCapacity + 1 is missing below.
    for (SOCKET s = 1; s <= FdSetCapacity + 5; ++s)
        FdSetAdd(s, &set);
    FdSetAdd(1, &set);
    EXPECT_EQ(set.fd_count, FdSetCapacity);
    EXPECT_TRUE(FdSetHas(FdSetCapacity, &set));
    EXPECT_FALSE(FdSetHas(FdSetCapacity + 1, &set));
    FdSetRemove(3, &set);
    EXPECT_FALSE(FdSetHas(3, &set));
    EXPECT_EQ(set.fd_count, FdSetCapacity - 1);
    FdSetClear(&set);
    EXPECT_EQ(set.fd_count, 0u);
}

}  // namespace
}  // namespace osl
