// The peer of the HTTP fuzz targets: the input's first byte picks the
// client's limits and the rest (up to 32 KB) is what a loopback peer answers
// to the one connection it takes, and the outcome of the client's call is
// held to what every exchange promises.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <thread>

#include "ze_httpset.h"
#include "ze_socket.h"

// The limits of one input's exchange and the reply its peer sends: nothing
// for an empty input (or when no listener could be had).
struct PeerInput {
    Ze_HttpLimits limits;
    Ze_Buffer reply;
};
std::optional<PeerInput> ReadPeerInput(const std::uint8_t* data, std::size_t size, long long receiveWaitMs);

// Takes the client's connection on a thread of its own: reads the request
// with `takeRequest`, sends the reply, with `closeAfterReply` ends its own
// sending side, then reads until the client closes. Joins on destruction.
class LoopbackPeer {
public:
    // The port the peer listens on (one listener for every input), or -1.
    static int Port();

    LoopbackPeer(const Ze_Buffer& reply, std::function<void(Ze_Socket&)> takeRequest, bool closeAfterReply);
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

private:
    void Answer();

    Ze_Buffer reply_;
    std::function<void(Ze_Socket&)> takeRequest_;
    bool closeAfterReply_;
    std::thread thread_;
};

// Whether a call's outcome keeps its promises: it succeeded (0) with no
// more body than the cap, or failed (-2) and handed no body on.
bool OutcomeHolds(int result, long body, const Ze_HttpLimits& limits);
