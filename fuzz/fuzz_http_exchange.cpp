// A whole exchange against a loopback peer that answers with the input's
// bytes (after the first, which picks the body cap and whether a body past
// it is cut there) and then closes. Whatever arrives, the exchange ends
// (short limits keep each input quick), a failure hands no body on, and a
// success never holds more body than the cap.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "loopback_peer.h"
#include "ze_httpset.h"
#include "ze_socket.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<PeerInput> input = ReadPeerInput(data, size, 500);
    if (!input)
        return 0;
    const LoopbackPeer peer(
        input->reply,
        [](Ze_Socket& connection) {
            Ze_Buffer request;
            connection.RecvLine(request, 4096, 2);
        },
        true);

    Ze_HttpSet exchange;
    exchange.SetLimits(input->limits);
    exchange.Request().SetDefault();
    const std::string url = "http://127.0.0.1:" + std::to_string(LoopbackPeer::Port()) + "/fuzz";
    exchange.Request().ParseUrl(Ze_WString(url.c_str(), -1, 0));
    const int result = exchange.HttpCall(u"GET", 1, nullptr, nullptr, 0, 1);
    if (!OutcomeHolds(result, exchange.Response().GetContentsLength(), input->limits))
        std::abort();
    return 0;
}
