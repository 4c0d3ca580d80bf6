// Base64 text of the strings decoded into a byte buffer.
#include "ze_buffer.h"
#include "ze_string.h"

Ze_Buffer Ze_AString::DecodeBase64() const {
    Ze_Buffer bytes;
    if (GetLength() > 0)
        bytes.DecodeBase64(m_pchData, GetLength());
    return bytes;
}

Ze_Buffer Ze_WString::DecodeBase64(unsigned int cp) const {
    if (GetLength() == 0)
        return Ze_Buffer();
    return Ze_AString(m_pchData, GetLength(), cp).DecodeBase64();
}
