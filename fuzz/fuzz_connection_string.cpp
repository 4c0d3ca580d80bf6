// Arbitrary bytes read as UTF-16 text and parsed as a connection string.
// Whatever is accepted must come back unchanged when its entries are
// written again with quoted values, and a key must find its last value.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "osl/data/connection_string.h"

namespace {

std::u16string Quoted(const std::u16string& value) {
    std::u16string out = u"'";
    for (char16_t c : value) {
        out += c;
        if (c == u'\'')
            out += c;
    }
    return out + u"'";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string text(size / 2, u'\0');
    if (!text.empty())
        std::memcpy(text.data(), data, text.size() * 2);

    std::u16string problem;
    const auto properties = osl::ConnectionProperties::Parse(text, problem);
    if (!properties) {
        if (problem.empty())
            std::abort();
        return 0;
    }
    std::u16string written;
    for (const auto& entry : properties->Entries()) {
        if (entry.key.empty())
            std::abort();
        written += entry.key + u"=" + Quoted(entry.value) + u";";
    }
    const auto again = osl::ConnectionProperties::Parse(written, problem);
    if (!again || again->Entries() != properties->Entries())
        std::abort();
    if (!properties->Entries().empty()) {
        const auto& last = properties->Entries().back();
        const std::u16string* found = properties->Find(last.key);
        if (found == nullptr || *found != last.value)
            std::abort();
    }
    return 0;
}
