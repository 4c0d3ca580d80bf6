// The host socket calls, retried on EINTR, with errno turned into WSA error
// numbers at this one place.
#include "bsd_socket_internal.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>

namespace osl::net_detail {
namespace {

// Runs the host's IPv4 socket calls for callers that hand in plain ints and Endpoint records and
// get back 0 or a platform error number, with results in reference parameters. Addresses and ports
// pass between Endpoint and the host's record unchanged, as both hold them in network byte order.
// A failed call leaves its reason in errno, which has to be turned into the answer before another
// host call overwrites it. Name look-ups answer a LookUp value instead, and the dotted-address
// helpers a bool or a string. Nothing is remembered between calls; the descriptor carries the
// state.
sockaddr_in toHost(const Endpoint& e) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = e.port;
    a.sin_addr.s_addr = e.address;
    return a;
}

Endpoint fromHost(const sockaddr_in& a) {
    return Endpoint{a.sin_addr.s_addr, a.sin_port};
}

int lastError() {
    return WsaErrorFromErrno(errno);
}

// Repeats a call that a signal interrupted.
template <class Call>
auto retrying(Call call) {
    for (;;) {
        auto result = call();
        // errno is read only after a negative result, since a successful call need not reset it.
        // The whole call is made again, so this fits calls that can simply be restarted; connect
        // cannot, and Connect handles its interruption itself.
        if (result >= 0 || errno != EINTR)
            return result;
    }
}

}  // namespace

int OpenSocket(bool stream, int& fd) {
    // SOCK_CLOEXEC keeps the descriptor from leaking into a program started by exec. On failure fd
    // holds -1.
    fd = ::socket(AF_INET, (stream ? SOCK_STREAM : SOCK_DGRAM) | SOCK_CLOEXEC, 0);
    return fd < 0 ? lastError() : 0;
}

int CloseSocket(int fd) {
    // Wakes whatever another thread is blocked in on this socket.
    ::shutdown(fd, SHUT_RDWR);
    // The shutdown has to come first: on Linux, close alone does not wake a thread already blocked
    // in a call on the descriptor. The shutdown's own result is ignored, as it fails on a socket
    // that is not connected, which may still be closed.
    return ::close(fd) == 0 ? 0 : lastError();
}

int Shutdown(int fd, int how) {
    // 0 and 1 match SD_RECEIVE and SD_SEND; every other value closes both directions.
    const int hostHow = how == 0 ? SHUT_RD : (how == 1 ? SHUT_WR : SHUT_RDWR);
    return ::shutdown(fd, hostHow) == 0 ? 0 : lastError();
}

int Connect(int fd, const Endpoint& to) {
    const sockaddr_in a = toHost(to);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0)
        return 0;
    // errno here is still that of connect. A non-blocking socket whose connection is under way
    // leaves here too, with the number mapped from EINPROGRESS.
    if (errno != EINTR)
        return lastError();
    // An interrupted connect goes on in the background: wait for its end.
    pollfd p{fd, POLLOUT, 0};
    // Calling connect again would report a connection already in progress, so the end is awaited
    // with poll. The socket turns writable on success and on failure alike, which is why SO_ERROR
    // is asked afterwards.
    if (retrying([&] { return ::poll(&p, 1, -1); }) < 0)
        return lastError();
    int error = 0;
    socklen_t length = sizeof error;
    ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
    return WsaErrorFromErrno(error);
}

int Bind(int fd, const Endpoint& at) {
    const sockaddr_in a = toHost(at);
    return ::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0 ? 0 : lastError();
}

int Listen(int fd, int backlog) {
    return ::listen(fd, backlog) == 0 ? 0 : lastError();
}

int Accept(int fd, int& connection, Endpoint& peer) {
    sockaddr_in a{};
    socklen_t length = sizeof a;
    // The accepted socket does not inherit close-on-exec from the listening one, so the flag is
    // asked for again. On failure connection is negative and peer stays untouched.
    connection = retrying([&] { return ::accept4(fd, reinterpret_cast<sockaddr*>(&a), &length, SOCK_CLOEXEC); });
    if (connection < 0)
        return lastError();
    peer = fromHost(a);
    return 0;
}

int LocalEndpoint(int fd, Endpoint& at) {
    sockaddr_in a{};
    socklen_t length = sizeof a;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length) != 0)
        return lastError();
    at = fromHost(a);
    return 0;
}

int Send(int fd, const char* data, int length, bool outOfBand, int& sent) {
    // Without MSG_NOSIGNAL, sending on a connection the peer has closed would raise SIGPIPE, which
    // ends the process by default.
    const int flags = MSG_NOSIGNAL | (outOfBand ? MSG_OOB : 0);
    // length must not be negative: the cast to size_t would make it huge. The host may take fewer
    // bytes than offered, so the caller has to look at sent.
    const ssize_t n = retrying([&] { return ::send(fd, data, static_cast<std::size_t>(length), flags); });
    if (n < 0)
        return lastError();
    sent = static_cast<int>(n);
    return 0;
}

int Receive(int fd, char* buffer, int length, bool peek, bool outOfBand, int& received) {
    const int flags = (peek ? MSG_PEEK : 0) | (outOfBand ? MSG_OOB : 0);
    const ssize_t n = retrying([&] { return ::recv(fd, buffer, static_cast<std::size_t>(length), flags); });
    if (n < 0)
        return lastError();
    // A count of 0 is a success too; on a stream it means the peer has closed its side.
    received = static_cast<int>(n);
    return 0;
}

int SendTo(int fd, const char* data, int length, const Endpoint& to, int& sent) {
    const sockaddr_in a = toHost(to);
    const ssize_t n = retrying([&] {
        return ::sendto(fd, data, static_cast<std::size_t>(length), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&a),
                        sizeof a);
    });
    if (n < 0)
        return lastError();
    sent = static_cast<int>(n);
    return 0;
}

int ReceiveFrom(int fd, char* buffer, int length, bool peek, Endpoint& from, int& received) {
    // Zeroed first, so that from reads as address 0 and port 0 if the host fills in no sender.
    sockaddr_in a{};
    socklen_t size = sizeof a;
    const ssize_t n = retrying([&] {
        return ::recvfrom(fd, buffer, static_cast<std::size_t>(length), peek ? MSG_PEEK : 0,
                          reinterpret_cast<sockaddr*>(&a), &size);
    });
    if (n < 0)
        return lastError();
    from = fromHost(a);
    received = static_cast<int>(n);
    return 0;
}

int Poll(std::vector<PollItem>& items, long long timeoutMs, int& ready) {
    std::vector<pollfd> fds(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        fds[i].fd = items[i].fd;
        fds[i].events = static_cast<short>((items[i].wantRead ? POLLIN : 0) | (items[i].wantWrite ? POLLOUT : 0) |
                                           (items[i].wantExcept ? POLLPRI : 0));
    }
    using Clock = std::chrono::steady_clock;
    // The end is fixed once, before the loop, so that a wait restarted after a signal gets only
    // the time that is left. With a 500 ms limit and a signal after 200 ms, the second wait is
    // about 300 ms.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    int n;
    for (;;) {
        int wait = -1;
        if (timeoutMs >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            // The cap of 1 << 30 ms, about 12 days, keeps the cast to int in range.
            wait = left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 1 << 30));
        }
        n = ::poll(fds.data(), fds.size(), wait);
        if (n >= 0 || errno != EINTR)
            break;
    }
    if (n < 0)
        return lastError();
    ready = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto& item = items[i];
        const short got = fds[i].revents;
        // Hang-ups and errors count as readable because a read would then return at once, with end
        // of stream or the error.
        item.readable = item.wantRead && (got & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0;
        // POLLERR rules out writable, so a refused connection shows up as failed, if the item
        // asked for that, and not as connected.
        item.writable = item.wantWrite && (got & (POLLOUT | POLLHUP)) != 0 && (got & POLLERR) == 0;
        item.failed = item.wantExcept && (got & (POLLPRI | POLLERR | POLLNVAL)) != 0;
        // An item counts once even when several of its results are set.
        if (item.readable || item.writable || item.failed)
            ++ready;
    }
    return 0;
}

int SetOption(int fd, Option option, bool on) {
    const int value = on ? 1 : 0;
    const int name = option == Option::ReuseAddress ? SO_REUSEADDR : SO_KEEPALIVE;
    return ::setsockopt(fd, SOL_SOCKET, name, &value, sizeof value) == 0 ? 0 : lastError();
}

int SetLinger(int fd, bool on, int seconds) {
    const ::linger value{on ? 1 : 0, seconds};
    return ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &value, sizeof value) == 0 ? 0 : lastError();
}

int SetNonBlocking(int fd, bool on) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0)
        return lastError();
    // The other status flags are read first and written back, since F_SETFL replaces the whole
    // set.
    const int wanted = on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
    return ::fcntl(fd, F_SETFL, wanted) == 0 ? 0 : lastError();
}

LookUp LookUpHost(const char* name, std::vector<std::uint32_t>& addresses, std::string& canonicalName) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Fixing one socket type keeps getaddrinfo from listing the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_CANONNAME;
    addrinfo* found = nullptr;
    const int rc = ::getaddrinfo(name, nullptr, &hints, &found);
    if (rc != 0) {
        switch (rc) {
        case EAI_AGAIN: return LookUp::TryAgain;
        case EAI_NONAME: return LookUp::NotFound;
#ifdef EAI_NODATA
        case EAI_NODATA: return LookUp::NoData;
#endif
        // The name exists but has no address of the IPv4 family asked for.
        case EAI_ADDRFAMILY: return LookUp::NoData;
        default: return LookUp::Failed;
        }
    }
    // Frees the whole list on every way out; canonicalName and addresses hold copies, so nothing
    // points into it afterwards.
    std::unique_ptr<addrinfo, void (*)(addrinfo*)> owner(found, ::freeaddrinfo);
    // The host puts the canonical name in the first entry only; without one, the name asked for
    // stands in.
    canonicalName = found->ai_canonname != nullptr ? found->ai_canonname : name;
    addresses.clear();
    for (const addrinfo* a = found; a != nullptr; a = a->ai_next) {
        if (a->ai_family != AF_INET || a->ai_addr == nullptr)
            continue;
        sockaddr_in in{};
        // Copied out rather than read through a cast pointer, which would break the aliasing
        // rules.
        std::memcpy(&in, a->ai_addr, sizeof in);
        addresses.push_back(in.sin_addr.s_addr);
    }
    return addresses.empty() ? LookUp::NoData : LookUp::Found;
}

bool ParseDotted(const char* text, std::uint32_t& address) {
    ::in_addr a{};
    // inet_aton also takes short, octal and hexadecimal forms: "127.1" gives 127.0.0.1. When it
    // refuses the text, address is left as it was.
    if (::inet_aton(text, &a) == 0)
        return false;
    address = a.s_addr;
    return true;
}

std::string FormatDotted(std::uint32_t address) {
    char text[INET_ADDRSTRLEN] = {};
    ::in_addr a{};
    a.s_addr = address;
    ::inet_ntop(AF_INET, &a, text, sizeof text);
    return text;
}

}  // namespace osl::net_detail
