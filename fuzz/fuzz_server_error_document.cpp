// The server's error document given arbitrary bytes: the reader answers 1
// only with the server's code and message, otherwise 0 with the fixed code
// and the bytes as text; it never reads outside them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "ze_cachemng.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Ze_Buffer reply(data, static_cast<long>(size));
    int code = 0;
    Ze_WString message;
    const int answer = Ze_CacheMng::GetWebListnerError(reply, code, message);
    if (answer != 0 && answer != 1)
        std::abort();
    if (answer == 0 && code != static_cast<int>(0x83b03017))
        std::abort();
    return 0;
}
