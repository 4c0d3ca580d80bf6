// Bytes as a secured reply page: read into page text and block ciphers,
// which together never hold more than the page; page text only shrinks
// when "&nbsp;" is taken out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "reply_scanner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view page(reinterpret_cast<const char*>(data), size);
    std::size_t total = 0;
    for (const ReplyPart& part : ScanReply(page)) {
        total += part.text.size();
        if (!part.isBlock && WithoutNbsp(part.text).size() > part.text.size())
            std::abort();
    }
    if (total > size)
        std::abort();
    return 0;
}
