// Header lines from any text: what is kept holds no control character but
// the line ends, no byte past ASCII, and reads back unchanged; every pair
// taken apart has a name and a value without line breaks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ze_request_terms.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 8192)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string kept = ZeHeaderLines(text);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const auto c = static_cast<unsigned char>(kept[i]);
        const bool lineEnd =
            (c == '\r' && i + 1 < kept.size() && kept[i + 1] == '\n') || (c == '\n' && i > 0 && kept[i - 1] == '\r');
        if (c >= 0x7F || (c < 0x20 && c != '\t' && !lineEnd))
            std::abort();
    }
    if (ZeHeaderLines(kept) != kept)
        std::abort();
    ZeForEachHeader(text, [](std::string_view name, std::string_view value) {
        if (name.empty() || name.find_first_of("\r\n:") != std::string_view::npos ||
            value.find_first_of("\r\n") != std::string_view::npos)
            std::abort();
    });
    return 0;
}
