// Host look-up and a connect that waits no longer than the exchange allows.
#include "exchange/dial.h"

namespace ze_http {

bool LookUpHost(const Ze_WString& host, osl::u_long& address) {
    const Ze_AString name(host, host.GetLength(), 0);
    if (name.IsEmpty())
        return false;
    address = osl::inet_addr(name);
    if (address != osl::INADDR_NONE)
        return true;
    const osl::hostent* entry = osl::gethostbyname(name);
    if (entry == nullptr || entry->h_addr_list == nullptr || entry->h_addr_list[0] == nullptr)
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(entry->h_addr_list[0]);
    // The entry holds the address in network order, byte by byte.
    osl::in_addr in{};
    auto* target = reinterpret_cast<unsigned char*>(&in.s_addr);
    for (int i = 0; i < 4; ++i)
        target[i] = bytes[i];
    address = in.s_addr;
    return true;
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
    osl::ioctlsocket(s, osl::FIONBIO, &blocking);
    return error;
}

bool IsWorthAnotherAttempt(int error) {
    return error == osl::WSAECONNREFUSED || error == osl::WSAENETUNREACH || error == osl::WSAETIMEDOUT;
}

}  // namespace ze_http
