// Received requests of arbitrary bytes: the head parser stays inside the
// input, and a POST's remaining bytes read as form data.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "ze_httpset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const long length = static_cast<long>(size);
    Ze_HttpSend request;
    const long used = request.ParseHeader(reinterpret_cast<const char*>(data), length);
    if (used < 0 || used > length)
        std::abort();

    Ze_HttpSet exchange;
    exchange.Request().SetContents(data, length);
    exchange.ParseHeader();
    exchange.Request().GetDataStr(1);
    exchange.Request().AddDataStr(Ze_Buffer(data, length));
    return 0;
}
