// Base64 text of a buffer as an 8-bit string.
#include <climits>

#include "ze_buffer.h"
#include "ze_string.h"

Ze_AString Ze_Buffer::EncodeBase64() const {
    Ze_AString text;
    long length = ze_base64_encodedlength(GetLength());
    if (length < 1 || length > INT_MAX)
        return text;
    char* out = text.GetSafeBuffer(static_cast<int>(length));
    if (out == nullptr)
        return text;
    ze_base64_encode(m_pData, GetLength(), out);
    return text;
}
