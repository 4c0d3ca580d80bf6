// Helpers shared by the TCP and UDP sockets: creating a socket, resolving a
// host and waiting for data.
#pragma once

#include "osl/net/winsock.h"

namespace ze_socket {

// Starts the socket layer asking for version 2.0; its result.
int StartUp();

// Creates a socket; when the layer has not been started it is started and
// the socket of retryType and retryProtocol created instead. The handle,
// or INVALID_SOCKET with the error left in WSAGetLastError.
osl::SOCKET OpenSocket(int family, int type, int protocol, int retryType, int retryProtocol);

// An Internet socket address for address (network order) and port.
osl::sockaddr_in MakeAddress(osl::u_long address, int port);

// Waits until s can be read, for seconds (0 or less: without limit): above
// 0 when readable, 0 on time-out, SOCKET_ERROR on failure.
int WaitReadable(osl::SOCKET s, int seconds);

}  // namespace ze_socket
