// Arbitrary bytes sent by a loopback peer (127.0.0.1) and read as socket
// frames. The first byte chooses between one frame (RecvData) and a whole
// message (RecvAllData); the rest is what the peer sends before it stops
// sending. Whatever arrives, the readers must keep to the frame limit and
// report failures with an empty payload.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "loopback_listener.h"
#include "osl/net/winsock.h"
#include "ze_socket.h"

namespace {

constexpr std::size_t kLargestStream = 32 * 1024;  // fits the socket buffers, so the peer never blocks

// Closing with a reset leaves no connection waiting behind, however many
// inputs run.
void CloseAbortively(Ze_Socket& s) {
    const osl::linger abort{1, 0};
    osl::setsockopt(s.GetHandle(), osl::SOL_SOCKET, osl::SO_LINGER, reinterpret_cast<const char*>(&abort),
                    sizeof abort);
    s.Close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Ze_Socket listener;
    static const int port = ListenOnLoopback(listener);
    if (port < 0 || size == 0)
        return 0;
    const bool wholeMessage = data[0] & 1;
    const Ze_Buffer stream(data + 1, static_cast<long>(size - 1 < kLargestStream ? size - 1 : kLargestStream));

    Ze_Socket peer;
    if (peer.Connect(u"127.0.0.1", port, 1, 0) != 0)
        std::abort();
    Ze_WString address;
    Ze_Socket reader;
    reader.Attach(listener.Accept(address));
    if (peer.SendPacket(stream, -1) < 0)
        std::abort();
    osl::shutdown(peer.GetHandle(), osl::SD_SEND);

    Ze_Buffer payload;
    if (wholeMessage) {
        const int result = reader.RecvAllData(payload, 1);
        if (result > ze_SocketFrameLimit || (result >= 0 && result != payload.GetLength()))
            std::abort();
    } else {
        unsigned short flag = 0;
        const int result = reader.RecvData(payload, flag, 1);
        if (result > ze_SocketFrameLimit || (result >= 0 ? result != payload.GetLength() : payload.GetLength() != 0))
            std::abort();
    }
    CloseAbortively(reader);
    CloseAbortively(peer);
    return 0;
}
