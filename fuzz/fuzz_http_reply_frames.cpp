// Bytes as a paged transaction reply: frames are taken from the front as
// the transport object takes them, each bounded by what arrived, until the
// bytes start no frame; the rest is a plain reply. The same bytes as a
// form script go into a window document, whose CDATA must survive them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "file_fetch.h"
#include "reply_frames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kMaxInput = 64 * 1024;
    if (size > kMaxInput)
        return 0;
    Ze_Buffer reply(data, static_cast<long>(size));
    while (ReplyFrameKind(reply) != 0) {
        const ReplyFrameHead head = ReadReplyFrameHead(reply);
        if (head.kind == 0 || head.payloadLength + 6 > reply.GetLength())
            break;
        const int state = NextStateOfFrame(head.kind);
        if (state < 3 || state > 5)
            std::abort();
        (void)reply.Delete(0, static_cast<long>(head.payloadLength + 6));
    }
    Ze_Buffer form(reinterpret_cast<const unsigned char*>("<form/>"), 7);
    Ze_Buffer document;
    BuildWindowDocument(form, Ze_Buffer(data, static_cast<long>(size)), "utf-8", document);
    if (document.GetLength() < static_cast<long>(size))
        std::abort();
    return 0;
}
