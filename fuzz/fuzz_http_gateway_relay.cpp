// The gateway relay's framing: one request over a connection attached from
// elsewhere, answered by a loopback gateway with the input's bytes (after
// the first, which picks the body cap and whether a body past it is cut
// there) while the connection stays open. Whatever arrives, the call ends,
// a failure hands no body on, a success holds no more body than the cap,
// and the connection is handed back only after a reply that ended at its
// own framing with no byte past it: never after a failure or a cut, and
// never with a byte of the reply still to come.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

#include "http_fuzz_limits.h"
#include "loopback_listener.h"
#include "osl/net/winsock.h"
#include "ze_httpset.h"
#include "ze_socket.h"

namespace {

constexpr std::size_t kLargestReply = 32 * 1024;
constexpr long kPrefixBytes = 20;

// Receives until the message the prefix announces is whole (or the client
// goes away).
void ReceiveMessage(Ze_Socket& connection) {
    Ze_Buffer message;
    long wanted = kPrefixBytes;
    while (message.GetLength() < wanted) {
        Ze_Buffer piece;
        if (connection.RecvPacket(piece, 65536, 2) <= 0)
            return;
        message.Append(piece.GetPtr(0), piece.GetLength());
        if (wanted == kPrefixBytes && message.GetLength() >= kPrefixBytes) {
            const std::string prefix(static_cast<const char*>(message), kPrefixBytes);
            wanted += std::atol(prefix.substr(0, 5).c_str()) + std::atol(prefix.substr(5, 10).c_str());
        }
    }
}

// Whether bytes (or the peer's close) arrive within a moment.
bool Readable(unsigned int handle) {
    osl::fd_set readSet;
    osl::FdSetClear(&readSet);
    osl::FdSetAdd(handle, &readSet);
    const osl::timeval wait{0, 20000};
    return osl::select(0, &readSet, nullptr, nullptr, &wait) > 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Ze_Socket listener;
    static const int port = ListenOnLoopback(listener);
    if (port < 0 || size == 0)
        return 0;
    const Ze_HttpLimits limits = FuzzHttpLimits(data[0], 50);  // the gateway keeps the connection open
    ++data;
    --size;
    const Ze_Buffer reply(data, static_cast<long>(size < kLargestReply ? size : kLargestReply));

    std::thread gateway([&] {
        Ze_WString address;
        Ze_Socket connection;
        connection.Attach(listener.Accept(address));
        ReceiveMessage(connection);
        connection.SendPacket(reply, -1);
        Ze_Buffer rest;
        while (connection.RecvPacket(rest, 65536, 1) > 0)  // until the client closes
            rest.Empty();
    });

    Ze_Socket connection;
    if (connection.Connect(u"127.0.0.1", port, 1, 0) != 0)
        std::abort();
    Ze_HttpSet exchange;
    exchange.SetLimits(limits);
    exchange.Request().SetDefault();
    exchange.Request().ParseUrl(u"http://target.example/page");
    exchange.AttachSocket(connection.Detach());
    const int result = exchange.HttpCallGateway(u"GET", 1, nullptr, nullptr, 0);
    const long body = exchange.Response().GetContentsLength();
    Ze_Socket handedBack;
    handedBack.Attach(exchange.DetachSocket());
    const bool kept = handedBack.GetHandle() != ze_SocketNone;
    if ((result == -2 && (body != 0 || kept)) || (result == 0 && body > limits.bodyBytes) ||
        (result != 0 && result != -2))
        std::abort();
    // A connection handed back holds no byte of this reply for the next one.
    if (kept && Readable(handedBack.GetHandle()))
        std::abort();
    handedBack.Close();
    gateway.join();
    return 0;
}
