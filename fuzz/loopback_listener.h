// What the fuzz targets that talk to a peer of their own share: a socket
// listening on 127.0.0.1 at a port the system picks.
#pragma once

#include "osl/net/winsock.h"
#include "ze_socket.h"

inline constexpr unsigned long kLoopback = 0x7F000001;

inline int ListeningPort(Ze_Socket& listener) {
    osl::sockaddr_in a{};
    int length = sizeof a;
    osl::getsockname(listener.GetHandle(), reinterpret_cast<osl::sockaddr*>(&a), &length);
    return osl::ntohs(a.sin_port);
}

// Makes listener listen on the loopback address: its port, or -1.
inline int ListenOnLoopback(Ze_Socket& listener) {
    return listener.Create(0, kLoopback, 0) == 0 ? ListeningPort(listener) : -1;
}
