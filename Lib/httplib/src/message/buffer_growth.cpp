// Geometric growth of a byte buffer's capacity ahead of an append.
#include "message/buffer_growth.h"

namespace ze_http {

void AppendGrowing(Ze_Buffer& buffer, const unsigned char* bytes, long n, long long limit) {
    if (bytes == nullptr || n <= 0)
        return;
    const long length = buffer.GetLength();
    if (length > 0 && buffer.GetAllocLength() < length + n) {
        long doubled = length < (0x7FFFFFFFL - 8192) / 2 ? 2 * length : length + n;
        if (doubled > limit)
            doubled = static_cast<long>(limit);
        const long capacity = doubled > length + n ? doubled : length + n;
        // Taking the larger size makes the room; the length then goes back.
        if (buffer.GetSafeBuffer(capacity) != nullptr)
            buffer.SetSize(length);
    }
    buffer.Append(bytes, n);
}

}  // namespace ze_http
