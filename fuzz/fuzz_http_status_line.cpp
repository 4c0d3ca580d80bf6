// Status lines as UTF-16 text: the strict check and the lenient code
// reader must agree that a line the check accepts gives its three digits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "ze_httpdata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Ze_WString line(reinterpret_cast<const char*>(data), static_cast<int>(size), 0);
    Ze_HttpRecv reply;
    const long result = reply.ParseHttpStr(line);
    if (result != 0 && result != -1)
        std::abort();
    if (Ze_HttpRecv::IsStatusLine(line) == 1) {
        const int code = (line[9] - u'0') * 100 + (line[10] - u'0') * 10 + (line[11] - u'0');
        if (result != 0 || reply.GetReturnCode() != code)
            std::abort();
    }
    return 0;
}
