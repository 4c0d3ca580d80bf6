// A whole exchange against a loopback peer that answers with the input's
// bytes (after the first, which picks the body cap and whether a body past
// it is cut there) and then closes. Whatever arrives, the exchange ends
// (short limits keep each input quick), a failure hands no body on, and a
// success never holds more body than the cap.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Ze_Socket listener;
    static const int port = ListenOnLoopback(listener);
    if (port < 0 || size == 0)
        return 0;
    const Ze_HttpLimits limits = FuzzHttpLimits(data[0], 500);
    ++data;
    --size;
    const Ze_Buffer reply(data, static_cast<long>(size < kLargestReply ? size : kLargestReply));

    std::thread peer([&] {
        Ze_WString address;
        Ze_Socket connection;
        connection.Attach(listener.Accept(address));
        Ze_Buffer request;
        connection.RecvLine(request, 4096, 2);
        connection.SendPacket(reply, -1);
        osl::shutdown(connection.GetHandle(), osl::SD_SEND);
        connection.RecvPacket(request, 65536, 1);  // until the client closes
    });

    Ze_HttpSet exchange;
    exchange.SetLimits(limits);
    exchange.Request().SetDefault();
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/fuzz";
    exchange.Request().ParseUrl(Ze_WString(url.c_str(), -1, 0));
    const int result = exchange.HttpCall(u"GET", 1, nullptr, nullptr, 0, 1);
    const long body = exchange.Response().GetContentsLength();
    if ((result == -2 && body != 0) || (result == 0 && body > limits.bodyBytes) || (result != 0 && result != -2))
        std::abort();
    peer.join();
    return 0;
}
