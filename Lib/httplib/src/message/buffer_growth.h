// Appending to a byte buffer whose capacity doubles as it fills, so that a
// body arriving in many small pieces is copied a few times rather than once
// per piece.
#pragma once

#include "ze_buffer.h"

namespace ze_http {

void AppendGrowing(Ze_Buffer& buffer, const unsigned char* bytes, long n);

}  // namespace ze_http
