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
#include <optional>
#include <string>

#include "loopback_peer.h"
#include "osl/net/winsock.h"
#include "ze_httpset.h"
#include "ze_socket.h"

namespace {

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
    // The gateway keeps the connection open: receives wait a short moment.
    const std::optional<PeerInput> input = ReadPeerInput(data, size, 50);
    if (!input)
        return 0;
    const LoopbackPeer gateway(input->reply, ReceiveMessage, false);

    Ze_Socket connection;
    if (connection.Connect(u"127.0.0.1", LoopbackPeer::Port(), 1, 0) != 0)
        std::abort();
    Ze_HttpSet exchange;
    exchange.SetLimits(input->limits);
    exchange.Request().SetDefault();
    exchange.Request().ParseUrl(u"http://target.example/page");
    exchange.AttachSocket(connection.Detach());
    const int result = exchange.HttpCallGateway(u"GET", 1, nullptr, nullptr, 0);
    Ze_Socket handedBack;
    handedBack.Attach(exchange.DetachSocket());
    const bool kept = handedBack.GetHandle() != ze_SocketNone;
    if (!OutcomeHolds(result, exchange.Response().GetContentsLength(), input->limits) || (result != 0 && kept))
        std::abort();
    // A connection handed back holds no byte of this reply for the next one.
    if (kept && Readable(handedBack.GetHandle()))
        std::abort();
    handedBack.Close();
    return 0;
}
