// The string decoders on arbitrary text, 8-bit and UTF-16, read through an
// exact-length copy so that any read past the given length is caught; and
// the encoders' texts decoded back to what they came from.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "ze_codepage.h"
#include "ze_string.h"

namespace {

std::string Text(const Ze_AString& s) {
    return s.GetLength() == 0 ? std::string() : std::string(s, s.GetLength());
}
std::u16string Text(const Ze_WString& s) {
    return s.GetLength() == 0 ? std::u16string() : std::u16string(s, s.GetLength());
}

template <class StringT, class CharT>
void Decode(const CharT* text, int len) {
    StringT s;
    s.DecodeXml(text, len);
    s.DecodeUrl(text, len);
    const StringT whole(text, len);
    whole.DecodeXml();
    whole.DecodeUrl();
    whole.UnQuoteStr();
    whole.IsNumber();
    whole.IsString();
    whole.IsName();

    // Texts without 0 characters survive encoding and decoding.
    if (std::basic_string<CharT>(text, static_cast<std::size_t>(len)).find(CharT(0)) != std::basic_string<CharT>::npos)
        return;
    if (Text(whole.EncodeXml().DecodeXml()) != Text(whole))
        std::abort();
    if (len > 0 && Text(whole.QuoteStr('"').UnQuoteStr()) != Text(whole))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool codePageSet = (ZeSetLocaleCP(1252), true);
    (void)codePageSet;
    if (size > 4096)
        return 0;
    // Exact-size heap copies: nothing behind the text, not even a terminator.
    const int len = static_cast<int>(size);
    auto narrow = std::make_unique<char[]>(size);
    std::copy(data, data + size, narrow.get());
    Decode<Ze_AString>(narrow.get(), len);

    const std::size_t units = size / 2;
    auto wide = std::make_unique<char16_t[]>(units);
    for (std::size_t i = 0; i < units; ++i)
        wide[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    Decode<Ze_WString>(wide.get(), static_cast<int>(units));
    return 0;
}
