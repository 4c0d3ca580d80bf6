// The program's reader of the renderer's messages: any bytes as the stream
// from a renderer, cut into messages and each read as a reply of the kind
// its header names.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/renderer_protocol_internal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace osl::renderer;
    FrameReader frames(kMaxReplyBytes);
    frames.Append(std::string_view(reinterpret_cast<const char*>(data), size));
    Kind kind{};
    std::string payload;
    while (frames.Next(kind, payload) == FrameReader::Status::kFrame) {
        std::string error;
        (void)ParseReply(kind, payload, &error);
    }
    return 0;
}
