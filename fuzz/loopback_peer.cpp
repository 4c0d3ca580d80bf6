// The loopback peer of the HTTP fuzz targets.
#include "loopback_peer.h"

#include <utility>

#include "http_fuzz_limits.h"
#include "loopback_listener.h"
#include "osl/net/winsock.h"

namespace {

constexpr std::size_t kLargestReply = 32 * 1024;

Ze_Socket& Listener() {
    static Ze_Socket listener;
    return listener;
}

}  // namespace

int LoopbackPeer::Port() {
    // The initialiser runs once per process, so all inputs share one port, and a failed listen
    // stays -1.
    static const int port = ListenOnLoopback(Listener());
    return port;
}

std::optional<PeerInput> ReadPeerInput(const std::uint8_t* data, std::size_t size, long long receiveWaitMs) {
    if (LoopbackPeer::Port() < 0 || size == 0)
        return std::nullopt;
    // The first byte is the limits choice, so 40001 input bytes give a reply of the first 32768 of
    // 40000. The empty check above keeps size - 1 from wrapping round.
    const std::size_t replyBytes = size - 1 < kLargestReply ? size - 1 : kLargestReply;
    return PeerInput{FuzzHttpLimits(data[0], receiveWaitMs), Ze_Buffer(data + 1, static_cast<long>(replyBytes))};
}

// thread_ is declared last in the class, so Answer starts only when the members it uses are built.
LoopbackPeer::LoopbackPeer(const Ze_Buffer& reply, std::function<void(Ze_Socket&)> takeRequest, bool closeAfterReply)
    : reply_(reply),
      takeRequest_(std::move(takeRequest)),
      closeAfterReply_(closeAfterReply),
      thread_([this] { Answer(); }) {}

LoopbackPeer::~LoopbackPeer() {
    thread_.join();
}

void LoopbackPeer::Answer() {
    Ze_WString address;
    Ze_Socket connection;
    connection.Attach(Listener().Accept(address));
    takeRequest_(connection);
    connection.SendPacket(reply_, -1);
    if (closeAfterReply_)
        osl::shutdown(connection.GetHandle(), osl::SD_SEND);
    // Closing with unread bytes could make TCP reset the connection and cost the client part of
    // the reply, so they are drained first.
    Ze_Buffer rest;
    while (connection.RecvPacket(rest, 65536, 1) > 0)  // until the client closes
        rest.Empty();
}

bool OutcomeHolds(int result, long body, const Ze_HttpLimits& limits) {
    return (result == 0 && body <= limits.bodyBytes) || (result == -2 && body == 0);
}
