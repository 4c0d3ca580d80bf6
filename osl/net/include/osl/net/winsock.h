// Sockets in the shape the system's socket classes call them.
//
// A SOCKET names a host socket made by socket() or accept() of this layer;
// other values are refused with WSAENOTSOCK. Failures answer SOCKET_ERROR
// (or INVALID_SOCKET, or null) and leave the error number in
// WSAGetLastError, which is the thread's last error (osl/kernel/last_error.h).
// Start-up and clean-up do nothing but answer; sockets work without them.
//
// The names follow the platform's. A file that includes this header must
// not also include the host's socket headers, whose macros share them; and
// as the host's standard headers declare fd_set, timeval, u_long and select
// globally, code uses these names qualified (osl::fd_set) or from inside
// namespace osl.
#pragma once

#include <cstdint>

#include "osl/types.h"

namespace osl {

using SOCKET = unsigned int;
using u_char = unsigned char;
using u_short = std::uint16_t;
using u_int = unsigned int;
using u_long = std::uint32_t;

inline constexpr SOCKET INVALID_SOCKET = ~0u;
inline constexpr int SOCKET_ERROR = -1;

inline constexpr int AF_INET = 2;
inline constexpr int PF_INET = AF_INET;
inline constexpr int SOCK_STREAM = 1;
inline constexpr int SOCK_DGRAM = 2;
inline constexpr int IPPROTO_TCP = 6;
inline constexpr int IPPROTO_UDP = 17;

inline constexpr u_long INADDR_ANY = 0x00000000;
inline constexpr u_long INADDR_LOOPBACK = 0x7F000001;
inline constexpr u_long INADDR_NONE = 0xFFFFFFFF;

// Socket options (level SOL_SOCKET).
inline constexpr int SOL_SOCKET = 0xFFFF;
inline constexpr int SO_REUSEADDR = 0x0004;
inline constexpr int SO_KEEPALIVE = 0x0008;
inline constexpr int SO_LINGER = 0x0080;

// ioctlsocket: a non-zero argument makes the socket non-blocking.
inline constexpr long FIONBIO = static_cast<long>(0x8004667E);

inline constexpr int MSG_OOB = 0x1;
inline constexpr int MSG_PEEK = 0x2;

inline constexpr int SD_RECEIVE = 0;
inline constexpr int SD_SEND = 1;
inline constexpr int SD_BOTH = 2;

// Error numbers of WSAGetLastError.
inline constexpr int WSAEINTR = 10004;
inline constexpr int WSAEACCES = 10013;
inline constexpr int WSAEFAULT = 10014;
inline constexpr int WSAEINVAL = 10022;
inline constexpr int WSAEMFILE = 10024;
inline constexpr int WSAEWOULDBLOCK = 10035;
inline constexpr int WSAEINPROGRESS = 10036;
inline constexpr int WSAEALREADY = 10037;
inline constexpr int WSAENOTSOCK = 10038;
inline constexpr int WSAEDESTADDRREQ = 10039;
inline constexpr int WSAEMSGSIZE = 10040;
inline constexpr int WSAEPROTOTYPE = 10041;
inline constexpr int WSAENOPROTOOPT = 10042;
inline constexpr int WSAEPROTONOSUPPORT = 10043;
inline constexpr int WSAESOCKTNOSUPPORT = 10044;
inline constexpr int WSAEOPNOTSUPP = 10045;
inline constexpr int WSAEAFNOSUPPORT = 10047;
inline constexpr int WSAEADDRINUSE = 10048;
inline constexpr int WSAEADDRNOTAVAIL = 10049;
inline constexpr int WSAENETDOWN = 10050;
inline constexpr int WSAENETUNREACH = 10051;
inline constexpr int WSAENETRESET = 10052;
inline constexpr int WSAECONNABORTED = 10053;
inline constexpr int WSAECONNRESET = 10054;
inline constexpr int WSAENOBUFS = 10055;
inline constexpr int WSAEISCONN = 10056;
inline constexpr int WSAENOTCONN = 10057;
inline constexpr int WSAESHUTDOWN = 10058;
inline constexpr int WSAETIMEDOUT = 10060;
inline constexpr int WSAECONNREFUSED = 10061;
inline constexpr int WSAENAMETOOLONG = 10063;
inline constexpr int WSAEHOSTUNREACH = 10065;
inline constexpr int WSAVERNOTSUPPORTED = 10092;
inline constexpr int WSANOTINITIALISED = 10093;
inline constexpr int WSAHOST_NOT_FOUND = 11001;
inline constexpr int WSATRY_AGAIN = 11002;
inline constexpr int WSANO_RECOVERY = 11003;
inline constexpr int WSANO_DATA = 11004;

constexpr WORD MAKEWORD(BYTE low, BYTE high) {
    return static_cast<WORD>(low | (high << 8));
}

struct WSADATA {
    WORD wVersion = 0;
    WORD wHighVersion = 0;
    char szDescription[257] = {};
    char szSystemStatus[129] = {};
};

// Plain records as on the wire of the calls; value-initialise them ({}).
// Addresses and ports in network byte order.
struct in_addr {
    u_long s_addr;
};

struct sockaddr {
    u_short sa_family;
    char sa_data[14];
};

struct sockaddr_in {
    short sin_family;
    u_short sin_port;
    in_addr sin_addr;
    char sin_zero[8];
};

// The address records keep their 16-byte wire size.
static_assert(sizeof(sockaddr) == 16 && sizeof(sockaddr_in) == 16);

struct linger {
    u_short l_onoff;
    u_short l_linger;  // seconds
};

struct timeval {
    long tv_sec;
    long tv_usec;
};

struct hostent {
    char* h_name = nullptr;
    char** h_aliases = nullptr;
    short h_addrtype = 0;
    short h_length = 0;
    char** h_addr_list = nullptr;  // null-terminated; each entry 4 bytes
};

// A set of sockets for select: a count and the sockets themselves. (The
// host's headers define FD_SETSIZE as a macro, so the capacity has a name
// of its own.)
inline constexpr u_int FdSetCapacity = 64;
struct fd_set {
    u_int fd_count = 0;
    SOCKET fd_array[FdSetCapacity] = {};
};
void FdSetClear(fd_set* set);
void FdSetAdd(SOCKET s, fd_set* set);  // ignored when full or already there
void FdSetRemove(SOCKET s, fd_set* set);
bool FdSetHas(SOCKET s, const fd_set* set);

// Byte order: network order is big-endian.
constexpr u_short(htons)(u_short v) {
    return static_cast<u_short>(((v & 0xFF) << 8) | (v >> 8));
}
constexpr u_short(ntohs)(u_short v) {
    return (htons)(v);
}
constexpr u_long(htonl)(u_long v) {
    return ((v & 0xFF) << 24) | ((v & 0xFF00) << 8) | ((v >> 8) & 0xFF00) | (v >> 24);
}
constexpr u_long(ntohl)(u_long v) {
    return (htonl)(v);
}

// Answers 0 and fills data (the version asked for, at most 2.2), or
// WSAVERNOTSUPPORTED below 1.1, WSAEFAULT without data.
int WSAStartup(WORD version, WSADATA* data);
int WSACleanup();
int WSAGetLastError();
void WSASetLastError(int error);

// Internet family only; stream sockets take protocol 0 or IPPROTO_TCP,
// datagram sockets 0 or IPPROTO_UDP.
SOCKET socket(int family, int type, int protocol);
// Closes the socket; a receive, accept or select blocked on it in another
// thread returns.
int closesocket(SOCKET s);
int shutdown(SOCKET s, int how);
// WSAEWOULDBLOCK from a non-blocking socket whose connection is under way.
int connect(SOCKET s, const sockaddr* address, int length);
int bind(SOCKET s, const sockaddr* address, int length);
int listen(SOCKET s, int backlog);
SOCKET accept(SOCKET s, sockaddr* address, int* length);
int getsockname(SOCKET s, sockaddr* address, int* length);
// Sending to a connection the peer has closed fails with an error; it never
// raises a signal.
int send(SOCKET s, const char* data, int length, int flags);
// 0 when the peer has closed the connection.
int recv(SOCKET s, char* buffer, int length, int flags);
int sendto(SOCKET s, const char* data, int length, int flags, const sockaddr* to, int toLength);
int recvfrom(SOCKET s, char* buffer, int length, int flags, sockaddr* from, int* fromLength);

// Waits until a socket of the read set can be read (data, a pending
// connection, or a closed connection), one of the write set written, or
// one of the except set has failed; null timeout: without limit. The sets
// keep only the ready sockets. Answers how many are ready (0 on time-out).
// The first argument is ignored.
int select(int ignored, fd_set* readSet, fd_set* writeSet, fd_set* exceptSet, const timeval* timeout);

// SO_REUSEADDR and SO_KEEPALIVE take an int, SO_LINGER a linger record.
int setsockopt(SOCKET s, int level, int name, const char* value, int length);
// FIONBIO only.
int ioctlsocket(SOCKET s, long command, u_long* argument);

// The Internet addresses of a host name or dotted address (this thread's
// record, valid until its next call), or null with WSAHOST_NOT_FOUND,
// WSATRY_AGAIN, WSANO_RECOVERY or WSANO_DATA.
hostent* gethostbyname(const char* name);

// A dotted address in network order, INADDR_NONE when the text is not one.
u_long inet_addr(const char* text);
// The dotted form (this thread's buffer, valid until its next call).
char* inet_ntoa(in_addr address);

}  // namespace osl
