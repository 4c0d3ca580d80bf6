// Socket helpers shared by the TCP and UDP sockets.
#include "net/socket_support.h"

#include <cstring>

#include "ze_socket.h"
#include "ze_string.h"

namespace ze_socket {

// Wraps the Winsock calls that the socket classes share: starting the layer, creating a socket,
// resolving a host, building an address and waiting for data. The socket layer is started on
// demand, when creating a socket fails because it is not running.
int StartUp() {
    osl::WSADATA data;
    return osl::WSAStartup(osl::MAKEWORD(2, 0), &data);
}

osl::SOCKET OpenSocket(int family, int type, int protocol, int retryType, int retryProtocol) {
    osl::SOCKET s = osl::socket(family, type, protocol);
    if (s != osl::INVALID_SOCKET || osl::WSAGetLastError() != osl::WSANOTINITIALISED)
        return s;
    // The result is not needed here: if starting fails, the second socket call fails too and
    // leaves its error.
    StartUp();
    return osl::socket(osl::AF_INET, retryType, retryProtocol);
}

}  // namespace ze_socket

bool ZeResolveHost(const char16_t* host, std::uint32_t& address) {
    const Ze_AString text(host, -1, 0);
    const char* name = text != nullptr ? static_cast<const char*>(text) : "";
    // A dotted address is converted directly, and a name lookup is made only when that fails.
    address = osl::inet_addr(name);
    if (address != osl::INADDR_NONE)
        return true;
    const osl::hostent* entry = osl::gethostbyname(name);
    if (entry == nullptr || entry->h_addr_list == nullptr || entry->h_addr_list[0] == nullptr)
        return false;
    std::memcpy(&address, entry->h_addr_list[0], sizeof address);  // already in network order
    return true;
}

namespace ze_socket {

osl::sockaddr_in MakeAddress(osl::u_long address, int port) {
    osl::sockaddr_in a{};
    a.sin_family = osl::AF_INET;
    // Only the port is swapped, because address is already in network order.
    a.sin_port = osl::htons(static_cast<osl::u_short>(port));
    a.sin_addr.s_addr = address;
    return a;
}

int WaitReadable(osl::SOCKET s, int seconds) {
    osl::fd_set set;
    osl::FdSetAdd(s, &set);
    const osl::timeval limit{seconds, 0};
    // A null limit makes select block until data arrives. Winsock ignores the first argument.
    return osl::select(0, &set, nullptr, nullptr, seconds > 0 ? &limit : nullptr);
}

}  // namespace ze_socket
