// The socket calls in the platform's shape over the host's sockets; only
// sockets this layer made are accepted as SOCKET values.
#include "osl/net/winsock.h"

#include <cstring>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

#include "bsd_socket_internal.h"
#include "osl/kernel/annotated_mutex.h"
#include "osl/kernel/last_error.h"

namespace osl {
namespace {

// Puts the Windows socket calls on top of the net_detail functions, using the host's descriptor
// number itself as the SOCKET value. Sockets enter one process-wide registry in socket and accept
// and leave it in closesocket, and the calls in between look their SOCKET up there first. The
// net_detail calls return 0 or a WSA error number, which is stored as the last error while the
// caller gets SOCKET_ERROR or INVALID_SOCKET. The fd_set helpers work on plain arrays, and select
// rebuilds those sets from one poll. Name lookups answer out of per-thread storage.
constexpr WORD kHighestVersion = MAKEWORD(2, 2);

// The sockets this layer made and has not closed yet.
class OpenSockets {
public:
    void add(int fd) {
        MutexLock lock(mutex_);
        fds_.insert(fd);
    }
    // The range test comes before the narrowing cast: a value too large for int could otherwise be
    // cut down to the number of a socket that is open.
    bool contains(SOCKET s) {
        MutexLock lock(mutex_);
        return s <= static_cast<SOCKET>(std::numeric_limits<int>::max()) && fds_.count(static_cast<int>(s)) != 0;
    }
    // Lookup and erase happen under one lock, so when two threads close the same socket only one
    // of them gets true.
    bool remove(SOCKET s) {
        MutexLock lock(mutex_);
        return s <= static_cast<SOCKET>(std::numeric_limits<int>::max()) && fds_.erase(static_cast<int>(s)) != 0;
    }

private:
    Mutex mutex_;
    std::unordered_set<int> fds_ ZE_GUARDED_BY(mutex_);
};

// Built on first use, so a call made during static initialisation elsewhere still finds a
// constructed registry.
OpenSockets& openSockets() {
    static OpenSockets sockets;
    return sockets;
}

// Stores the error and yields SOCKET_ERROR, so an int call can end with "return fail(...)". Calls
// that return a SOCKET set the error themselves, as they need INVALID_SOCKET.
int fail(int error) {
    WSASetLastError(error);
    return SOCKET_ERROR;
}

// The host socket behind s, or -1 with WSAENOTSOCK.
int hostSocket(SOCKET s) {
    // The error is already set when this returns -1, so callers just return their own failure
    // value.
    if (!openSockets().contains(s)) {
        WSASetLastError(WSAENOTSOCK);
        return -1;
    }
    return static_cast<int>(s);
}

// Reads an Internet address record given by the caller.
bool readEndpoint(const sockaddr* address, int length, net_detail::Endpoint& out, int& error) {
    // A longer record is accepted; only its first sizeof(sockaddr_in) bytes are read.
    if (address == nullptr || length < static_cast<int>(sizeof(sockaddr_in))) {
        error = WSAEFAULT;
        return false;
    }
    sockaddr_in in{};
    // Copied out rather than cast, because the caller's pointer need not be aligned for a
    // sockaddr_in.
    std::memcpy(&in, address, sizeof in);
    if (in.sin_family != AF_INET) {
        error = WSAEAFNOSUPPORT;
        return false;
    }
    // Address and port are passed on as they stand, with no byte swap; writeEndpoint does the same
    // on the way back.
    out = net_detail::Endpoint{in.sin_addr.s_addr, in.sin_port};
    return true;
}

// Writes an address record for the caller when it gave room for one.
void writeEndpoint(const net_detail::Endpoint& endpoint, sockaddr* address, int* length) {
    // Returns without an error, which lets accept and recvfrom pass on a null address. Calls that
    // must report missing room check for it beforehand.
    if (address == nullptr || length == nullptr || *length < static_cast<int>(sizeof(sockaddr_in)))
        return;
    // Zeroed first, so the record's padding reaches the caller as zeros.
    sockaddr_in in{};
    in.sin_family = AF_INET;
    in.sin_port = endpoint.port;
    in.sin_addr.s_addr = endpoint.address;
    std::memcpy(address, &in, sizeof in);
    *length = sizeof in;
}

// A null pointer is fine with length 0, so an empty datagram can be sent without a buffer.
bool badBuffer(const char* data, int length) {
    return length < 0 || (data == nullptr && length > 0);
}

}  // namespace

// Old entries stay in the array; they no longer count because readers stop at fd_count.
void FdSetClear(fd_set* set) {
    if (set != nullptr)
        set->fd_count = 0;
}

// Keeps each socket at most once. When the set is full the socket is dropped without notice, so a
// caller who must know has to ask FdSetHas afterwards.
void FdSetAdd(SOCKET s, fd_set* set) {
    if (set == nullptr || FdSetHas(s, set) || set->fd_count >= FdSetCapacity)
        return;
    set->fd_array[set->fd_count++] = s;
}

void FdSetRemove(SOCKET s, fd_set* set) {
    if (set == nullptr)
        return;
    // Closes the gap in place and keeps the order: removing 7 from {5, 7, 9} leaves {5, 9} with a
    // count of 2. kept never runs ahead of i, so no unread entry is overwritten.
    u_int kept = 0;
    for (u_int i = 0; i < set->fd_count && i < FdSetCapacity; ++i) {
        if (set->fd_array[i] != s)
            set->fd_array[kept++] = set->fd_array[i];
    }
    set->fd_count = kept;
}

bool FdSetHas(SOCKET s, const fd_set* set) {
    if (set == nullptr)
        return false;
    // Bounded by the capacity as well, since fd_count is a plain field the caller may have left at
    // any value.
    for (u_int i = 0; i < set->fd_count && i < FdSetCapacity; ++i) {
        if (set->fd_array[i] == s)
            return true;
    }
    return false;
}

// Errors are the return value itself here, not the last error.
int WSAStartup(WORD version, WSADATA* data) {
    if (data == nullptr)
        return WSAEFAULT;
    // The major version is in the low byte: 0x0101 is 1.1, the lowest accepted, while 0x0001 is
    // 1.0 and is refused.
    const BYTE major = static_cast<BYTE>(version & 0xFF);
    const BYTE minor = static_cast<BYTE>(version >> 8);
    if (major < 1 || (major == 1 && minor < 1))
        return WSAVERNOTSUPPORTED;
    *data = WSADATA{};
    // A request above 2.2 is answered with 2.2, so 3.0 becomes 2.2; anything from 1.1 to 2.2 is
    // echoed unchanged.
    const bool aboveHighest = major > 2 || (major == 2 && minor > 2);
    data->wVersion = aboveHighest ? kHighestVersion : version;
    data->wHighVersion = kHighestVersion;
    std::strcpy(data->szDescription, "BSD sockets");
    std::strcpy(data->szSystemStatus, "Running");
    return 0;
}

// Startup acquires nothing, so nothing is released; sockets still open stay open and registered.
int WSACleanup() {
    return 0;
}

// Reads the same value as GetLastError, so a SetLastError made after the failing socket call
// replaces its code.
int WSAGetLastError() {
    return static_cast<int>(GetLastError());
}

void WSASetLastError(int error) {
    SetLastError(static_cast<DWORD>(error));
}

SOCKET socket(int family, int type, int protocol) {
    if (family != AF_INET) {
        WSASetLastError(WSAEAFNOSUPPORT);
        return INVALID_SOCKET;
    }
    const bool stream = type == SOCK_STREAM;
    if (!stream && type != SOCK_DGRAM) {
        WSASetLastError(WSAESOCKTNOSUPPORT);
        return INVALID_SOCKET;
    }
    // Protocol 0 picks the default for the type; otherwise the two must agree, so SOCK_STREAM with
    // IPPROTO_UDP is refused.
    if (protocol != 0 && protocol != (stream ? IPPROTO_TCP : IPPROTO_UDP)) {
        WSASetLastError(WSAEPROTONOSUPPORT);
        return INVALID_SOCKET;
    }
    int fd = -1;
    if (const int error = net_detail::OpenSocket(stream, fd); error != 0) {
        WSASetLastError(error);
        return INVALID_SOCKET;
    }
    // Must happen before the value is handed out, or every later call on it would fail with
    // WSAENOTSOCK.
    openSockets().add(fd);
    return static_cast<SOCKET>(fd);
}

int closesocket(SOCKET s) {
    // Taken off the registry before the descriptor is closed. Once closed, the host may give the
    // same number to a socket opened on another thread, and a later remove would erase that new
    // entry.
    if (!openSockets().remove(s))
        return fail(WSAENOTSOCK);
    // If this fails, the socket is already forgotten and a second closesocket reports WSAENOTSOCK.
    const int error = net_detail::CloseSocket(static_cast<int>(s));
    return error == 0 ? 0 : fail(error);
}

int shutdown(SOCKET s, int how) {
    const int fd = hostSocket(s);
    if (fd < 0)
        return SOCKET_ERROR;
    // The range test counts on SD_RECEIVE and SD_BOTH being the lowest and highest of the values.
    if (how < SD_RECEIVE || how > SD_BOTH)
        return fail(WSAEINVAL);
    const int error = net_detail::Shutdown(fd, how);
    return error == 0 ? 0 : fail(error);
}

// The SOCKET is checked before the address, so a bad socket with a bad address reports
// WSAENOTSOCK.
int connect(SOCKET s, const sockaddr* address, int length) {
    const int fd = hostSocket(s);
    if (fd < 0)
        return SOCKET_ERROR;
    net_detail::Endpoint to;
    int error = 0;
    if (!readEndpoint(address, length, to, error))
        return fail(error);
    error = net_detail::Connect(fd, to);
    return error == 0 ? 0 : fail(error);
}

int bind(SOCKET s, const sockaddr* address, int length) {
    const int fd = hostSocket(s);
    if (fd < 0)
        return SOCKET_ERROR;
    net_detail::Endpoint at;
    int error = 0;
    if (!readEndpoint(address, length, at, error))
        return fail(error);
    error = net_detail::Bind(fd, at);
    return error == 0 ? 0 : fail(error);
}

int listen(SOCKET s, int backlog) {
    const int fd = hostSocket(s);
    if (fd < 0)
        return SOCKET_ERROR;
    const int error = net_detail::Listen(fd, backlog);
    return error == 0 ? 0 : fail(error);
}

SOCKET accept(SOCKET s, sockaddr* address, int* length) {
    const int fd = hostSocket(s);
    if (fd < 0)
        return INVALID_SOCKET;
    int connection = -1;
    net_detail::Endpoint peer;
    if (const int error = net_detail::Accept(fd, connection, peer); error != 0) {
        WSASetLastError(error);
        return INVALID_SOCKET;
    }
    // The new connection needs its own entry, since it is used and closed apart from the listening
    // socket.
    openSockets().add(connection);
    writeEndpoint(peer, address, length);
    return static_cast<SOCKET>(connection);
}

int getsockname(SOCKET s, sockaddr* address, int* length) {
    const int fd = hostSocket(s);
    if (fd < 0)
        return SOCKET_ERROR;
    // Tested here because writeEndpoint would skip the write and the call would still report
    // success.
    if (address == nullptr || length == nullptr || *length < static_cast<int>(sizeof(sockaddr_in))) {
        return fail(WSAEFAULT);
    }
    net_detail::Endpoint at;
    if (const int error = net_detail::LocalEndpoint(fd, at); error != 0)
        return fail(error);
    writeEndpoint(at, address, length);
    return 0;
}

int send(SOCKET s, const char* data, int length, int flags) {
    const int fd = hostSocket(s);
    if (fd < 0)
        return SOCKET_ERROR;
    if (badBuffer(data, length))
        return fail(WSAEFAULT);
    int sent = 0;
    // MSG_OOB is the one flag looked at; other bits have no effect.
    const int error = net_detail::Send(fd, data, length, (flags & MSG_OOB) != 0, sent);
    return error == 0 ? sent : fail(error);
}

int recv(SOCKET s, char* buffer, int length, int flags) {
    const int fd = hostSocket(s);
    if (fd < 0)
        return SOCKET_ERROR;
    if (badBuffer(buffer, length))
        return fail(WSAEFAULT);
    int received = 0;
    const int error =
        net_detail::Receive(fd, buffer, length, (flags & MSG_PEEK) != 0, (flags & MSG_OOB) != 0, received);
    return error == 0 ? received : fail(error);
}

int sendto(SOCKET s, const char* data, int length, int, const sockaddr* to, int toLength) {
    const int fd = hostSocket(s);
    if (fd < 0)
        return SOCKET_ERROR;
    if (badBuffer(data, length))
        return fail(WSAEFAULT);
    net_detail::Endpoint target;
    int error = 0;
    if (!readEndpoint(to, toLength, target, error))
        return fail(error);
    int sent = 0;
    error = net_detail::SendTo(fd, data, length, target, sent);
    return error == 0 ? sent : fail(error);
}

int recvfrom(SOCKET s, char* buffer, int length, int flags, sockaddr* from, int* fromLength) {
    const int fd = hostSocket(s);
    if (fd < 0)
        return SOCKET_ERROR;
    if (badBuffer(buffer, length))
        return fail(WSAEFAULT);
    // Checked before receiving, because afterwards the datagram would already be taken off the
    // queue. A null from means the sender is not wanted.
    if (from != nullptr && (fromLength == nullptr || *fromLength < static_cast<int>(sizeof(sockaddr_in)))) {
        return fail(WSAEFAULT);
    }
    net_detail::Endpoint sender;
    int received = 0;
    const int error = net_detail::ReceiveFrom(fd, buffer, length, (flags & MSG_PEEK) != 0, sender, received);
    if (error != 0)
        return fail(error);
    writeEndpoint(sender, from, fromLength);
    return received;
}

// The first argument is ignored, since the sets carry their own counts.
int select(int, fd_set* readSet, fd_set* writeSet, fd_set* exceptSet, const timeval* timeout) {
    fd_set* const sets[3] = {readSet, writeSet, exceptSet};
    std::vector<net_detail::PollItem> items;
    std::vector<SOCKET> sockets;
    for (int kind = 0; kind < 3; ++kind) {
        const fd_set* set = sets[kind];
        if (set == nullptr)
            continue;
        if (set->fd_count > FdSetCapacity)
            return fail(WSAEINVAL);
        for (u_int i = 0; i < set->fd_count; ++i) {
            const SOCKET s = set->fd_array[i];
            if (hostSocket(s) < 0)
                return SOCKET_ERROR;
            // sockets and items run in parallel with one entry per distinct socket. A socket in
            // both the read and the write set thus gets a single item with wantRead and wantWrite
            // set.
            std::size_t at = 0;
            while (at < sockets.size() && sockets[at] != s)
                ++at;
            if (at == sockets.size()) {
                sockets.push_back(s);
                items.push_back(net_detail::PollItem{static_cast<int>(s)});
            }
            (kind == 0 ? items[at].wantRead : kind == 1 ? items[at].wantWrite : items[at].wantExcept) = true;
        }
    }
    // With no socket to watch the call fails at once, so it can't serve as a sleep.
    if (items.empty())
        return fail(WSAEINVAL);
    // -1 stands for no timeout given.
    long long timeoutMs = -1;
    if (timeout != nullptr) {
        if (timeout->tv_sec < 0 || timeout->tv_usec < 0)
            return fail(WSAEINVAL);
        // Microseconds round up, so a short wait doesn't turn into none: 1 s and 1500 us give 1000
        // + 2 = 1002 ms, and 1 us gives 1 ms.
        timeoutMs = static_cast<long long>(timeout->tv_sec) * 1000 + (timeout->tv_usec + 999) / 1000;
    }
    int ready = 0;
    if (const int error = net_detail::Poll(items, timeoutMs, ready); error != 0)
        return fail(error);

    // Counts per set, so a socket both readable and writable adds 2 when it was asked for in both
    // sets.
    int count = 0;
    for (int kind = 0; kind < 3; ++kind) {
        fd_set* set = sets[kind];
        if (set == nullptr)
            continue;
        fd_set kept;
        for (u_int i = 0; i < set->fd_count; ++i) {
            const SOCKET s = set->fd_array[i];
            std::size_t at = 0;
            // Needs no bound: the first pass entered every socket of these sets, and they haven't
            // changed since.
            while (sockets[at] != s)
                ++at;
            const bool isReady = kind == 0 ? items[at].readable : kind == 1 ? items[at].writable : items[at].failed;
            if (isReady) {
                FdSetAdd(s, &kept);
                ++count;
            }
        }
        *set = kept;
    }
    return count;
}

int setsockopt(SOCKET s, int level, int name, const char* value, int length) {
    const int fd = hostSocket(s);
    if (fd < 0)
        return SOCKET_ERROR;
    if (level != SOL_SOCKET)
        return fail(WSAENOPROTOOPT);
    int error;
    if (name == SO_LINGER) {
        if (value == nullptr || length < static_cast<int>(sizeof(linger)))
            return fail(WSAEFAULT);
        linger setting{};
        std::memcpy(&setting, value, sizeof setting);
        error = net_detail::SetLinger(fd, setting.l_onoff != 0, setting.l_linger);
    } else if (name == SO_REUSEADDR || name == SO_KEEPALIVE) {
        if (value == nullptr || length < static_cast<int>(sizeof(char)))
            return fail(WSAEFAULT);
        int on = 0;
        // A full int is read when there is room for one; with 1 to 3 bytes only the first counts.
        if (length >= static_cast<int>(sizeof(int))) {
            std::memcpy(&on, value, sizeof on);
        } else {
            on = *value;
        }
        error = net_detail::SetOption(
            fd, name == SO_REUSEADDR ? net_detail::Option::ReuseAddress : net_detail::Option::KeepAlive, on != 0);
    } else {
        return fail(WSAENOPROTOOPT);
    }
    return error == 0 ? 0 : fail(error);
}

int ioctlsocket(SOCKET s, long command, u_long* argument) {
    const int fd = hostSocket(s);
    if (fd < 0)
        return SOCKET_ERROR;
    if (command != FIONBIO)
        return fail(WSAEINVAL);
    if (argument == nullptr)
        return fail(WSAEFAULT);
    const int error = net_detail::SetNonBlocking(fd, *argument != 0);
    return error == 0 ? 0 : fail(error);
}

namespace {

// The record gethostbyname hands out, one per thread.
struct HostRecord {
    std::string name;
    std::vector<std::uint32_t> addresses;
    // Points into addresses, so it must be rebuilt whenever that vector changes.
    std::vector<char*> addressList;
    // A list holding just its terminator, for callers that walk the aliases.
    char* noAliases[1] = {nullptr};
    hostent entry;
};

// The next successful gethostbyname on the same thread overwrites what an earlier one returned.
thread_local HostRecord t_host;
thread_local char t_dotted[16];

}  // namespace

hostent* gethostbyname(const char* name) {
    if (name == nullptr || *name == '\0') {
        WSASetLastError(WSAHOST_NOT_FOUND);
        return nullptr;
    }
    HostRecord& record = t_host;
    // Looked up into locals, so a failed lookup leaves the thread's previous record intact.
    std::vector<std::uint32_t> addresses;
    std::string canonical;
    switch (net_detail::LookUpHost(name, addresses, canonical)) {
    case net_detail::LookUp::Found: break;
    case net_detail::LookUp::NotFound: WSASetLastError(WSAHOST_NOT_FOUND); return nullptr;
    case net_detail::LookUp::TryAgain: WSASetLastError(WSATRY_AGAIN); return nullptr;
    case net_detail::LookUp::NoData: WSASetLastError(WSANO_DATA); return nullptr;
    case net_detail::LookUp::Failed: WSASetLastError(WSANO_RECOVERY); return nullptr;
    }
    record.name = std::move(canonical);
    record.addresses = std::move(addresses);
    record.addressList.clear();
    // Runs after the move, and by reference, so the pointers refer to the record's own elements
    // and not to a loop copy.
    for (auto& address : record.addresses)
        record.addressList.push_back(reinterpret_cast<char*>(&address));
    record.addressList.push_back(nullptr);
    record.entry.h_name = record.name.data();
    record.entry.h_aliases = record.noAliases;
    record.entry.h_addrtype = AF_INET;
    record.entry.h_length = 4;
    record.entry.h_addr_list = record.addressList.data();
    return &record.entry;
}

// Null and text that can't be parsed both give INADDR_NONE.
u_long inet_addr(const char* text) {
    std::uint32_t address = 0;
    if (text == nullptr || !net_detail::ParseDotted(text, address))
        return INADDR_NONE;
    return address;
}

char* inet_ntoa(in_addr address) {
    const std::string text = net_detail::FormatDotted(address.s_addr);
    std::strncpy(t_dotted, text.c_str(), sizeof t_dotted - 1);
    // strncpy writes no terminator when it has to cut the text.
    t_dotted[sizeof t_dotted - 1] = '\0';
    return t_dotted;
}

}  // namespace osl
