// The document a server sends instead of a reply when it cannot serve a
// request: a whole-message XML stream whose parameters carry ErrorCode and
// ErrorMsg.
#pragma once

#include "ze_buffer.h"
#include "ze_string.h"

// Reads the server's error code and message: 1 when the document carries
// both. Otherwise 0, with code 0x83b03017 and the whole reply as text in the
// process code page as message.
int ZeReadServerErrorDocument(const Ze_Buffer& reply, int& code, Ze_WString& message);
