// The frames of a paged transaction reply: a 16-bit big-endian kind
// (0xFFA0 first, 0xFFA1 further, 0xFFA2 last), a 32-bit big-endian payload
// length and the payload. Read from bytes a server sent, so every answer is
// bounded by what is there and by a cap.
#pragma once

#include "ze_buffer.h"

// The bytes of a frame's kind and length.
inline constexpr long kFrameHeadBytes = 6;

struct ReplyFrameHead {
    int kind = 0;                 // 0 when the bytes start no frame
    long long payloadLength = 0;  // valid when kind is not 0
};

// The frame kind at the front of bytes (two bytes needed), else 0.
int ReplyFrameKind(const Ze_Buffer& bytes);

// The head at the front of bytes: kind 0 when they start no frame or hold
// fewer than its six bytes.
ReplyFrameHead ReadReplyFrameHead(const Ze_Buffer& bytes);

// The next state a frame kind sets: 3, 4 or 5.
int NextStateOfFrame(int kind);
