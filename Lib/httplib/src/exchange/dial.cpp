// Host look-up and a connect that waits no longer than the exchange allows.
#include "exchange/dial.h"

#include "ze_socket.h"

namespace ze_http {

// Finds a host's IPv4 address and connects a socket to it within the budget. ConnectWithin makes
// the socket non-blocking, starts the connect, waits in select until it is writable and then calls
// connect again to learn the outcome. IsWorthAnotherAttempt sorts that outcome for the caller's
// retry loop. An empty host is refused before any look-up.
bool LookUpHost(const Ze_WString& host, osl::u_long& address) {
    return !host.IsEmpty() && ZeResolveHost(host, address);
}

int ConnectWithin(osl::SOCKET s, osl::u_long address, int port, const WaitBudget& wait) {
    osl::sockaddr_in to{};
    to.sin_family = osl::AF_INET;
    to.sin_port = osl::htons(static_cast<osl::u_short>(port));
    to.sin_addr.s_addr = address;
    osl::u_long nonBlocking = 1;
    osl::ioctlsocket(s, osl::FIONBIO, &nonBlocking);
    int error = 0;
    if (osl::connect(s, reinterpret_cast<const osl::sockaddr*>(&to), sizeof to) != 0) {
        error = osl::WSAGetLastError();
        if (error == osl::WSAEWOULDBLOCK || error == osl::WSAEINPROGRESS) {
            osl::fd_set writable;
            osl::FdSetClear(&writable);
            osl::FdSetAdd(s, &writable);
            const long long waitMs = wait.NextWaitMs();
            const osl::timeval limit{static_cast<long>(waitMs / 1000), static_cast<long>((waitMs % 1000) * 1000)};
            // A failing select is reported as a time-out too, and so counts as worth another
            // attempt.
            if (osl::select(0, nullptr, &writable, nullptr, waitMs < 0 ? nullptr : &limit) <= 0) {
                error = osl::WSAETIMEDOUT;
            } else if (osl::connect(s, reinterpret_cast<const osl::sockaddr*>(&to), sizeof to) == 0) {
                error = 0;
            } else {
                // Asked again, the socket reports how its connection ended.
                error = osl::WSAGetLastError();
                if (error == osl::WSAEISCONN)
                    error = 0;
            }
        }
    }
    osl::u_long blocking = 0;
    // Reached on success and failure alike: Connection::Send takes any send result of 0 or less as
    // a failure and so relies on a blocking socket.
    osl::ioctlsocket(s, osl::FIONBIO, &blocking);
    return error;
}

bool IsWorthAnotherAttempt(int error) {
    return error == osl::WSAECONNREFUSED || error == osl::WSAENETUNREACH || error == osl::WSAETIMEDOUT;
}

}  // namespace ze_http
