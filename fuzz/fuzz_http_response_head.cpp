// Reply heads of arbitrary bytes: the parsed length stays inside the input,
// and cookie strings of the same bytes split without failing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "ze_httpdata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const long length = static_cast<long>(size);
    Ze_HttpRecv reply;
    reply.SetContents(data, length);
    const long used = reply.ParseHeader(nullptr, 0);
    if (used < 0 || used > length)
        std::abort();
    reply.CutContents(used);
    if (reply.GetContentsLength() != length - used)
        std::abort();
    for (int i = 0; i < reply.GetCookieCount(); ++i) {
        if (reply.GetCookieID(i).IsEmpty())
            std::abort();
    }
    Ze_HttpData cookies;
    cookies.AddCookieStr(Ze_WString(reinterpret_cast<const char*>(data), static_cast<int>(size), 0), u";,");
    cookies.GetCookieStr(1);
    return 0;
}
