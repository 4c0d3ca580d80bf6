// Connecting a TCP socket within a time limit: the host looked up as a
// dotted address or a name, and the connection made without blocking so
// that a host that never answers ends at the exchange's wait.
#pragma once

#include "exchange/wait_budget.h"
#include "osl/net/winsock.h"
#include "ze_string.h"

namespace ze_http {

// The IPv4 address of host (network order); false when it cannot be found.
bool LookUpHost(const Ze_WString& host, osl::u_long& address);

// Connects s to address and port, waiting as wait allows: 0, or the
// platform's error number (WSAETIMEDOUT when the wait passed). The socket
// is back in blocking mode afterwards.
int ConnectWithin(osl::SOCKET s, osl::u_long address, int port, const WaitBudget& wait);

// Errors after which another attempt may succeed.
bool IsWorthAnotherAttempt(int error);

}  // namespace ze_http
