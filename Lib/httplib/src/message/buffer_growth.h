// Appending to a byte buffer whose capacity doubles as it fills, so that a
// body arriving in many small pieces is copied a few times rather than once
// per piece.
#pragma once

#include "ze_buffer.h"

namespace ze_http {

// limit: the most the buffer is meant to hold; its capacity grows no
// further ahead than that, so a body stopped at its cap holds no room for
// twice the cap.
void AppendGrowing(Ze_Buffer& buffer, const unsigned char* bytes, long n, long long limit = 0x7FFFFFFFLL);

}  // namespace ze_http
