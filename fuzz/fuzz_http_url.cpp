// URLs and queries of arbitrary text. Whatever is parsed, a request whose
// fields hold no line break builds a request line that ends in its only
// CR LF, and a header block whose every line ends in CR LF: nothing from
// the URL can start a line of its own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "ze_httpdata.h"

namespace {

int CountOf(const Ze_WString& text, char16_t c) {
    int n = 0;
    for (int i = 0; i < text.GetLength(); ++i)
        n += text[i] == c ? 1 : 0;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Ze_WString url(reinterpret_cast<const char*>(data), static_cast<int>(size), 0);
    Ze_HttpSend request;
    request.SetDefault();
    const int result = request.ParseUrl(url);
    if (result < -1 || result > 1)
        std::abort();
    request.GetUrlStr(1);
    if (request.HasLineBreaks() == 1)
        return 0;
    const Ze_WString& line = request.GetHttpStr(u"GET");
    if (CountOf(line, u'\n') != 1 || CountOf(line, u'\r') != 1 || line[line.GetLength() - 1] != u'\n')
        std::abort();
    const Ze_WString& block = request.GetHeaderStr(u"POST", nullptr);
    if (CountOf(block, u'\n') != CountOf(block, u'\r'))
        std::abort();
    return 0;
}
