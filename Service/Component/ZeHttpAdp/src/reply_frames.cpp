// Reading the head of a reply frame (see reply_frames.h).
#include "reply_frames.h"

namespace {
constexpr int kFirst = 0xFFA0;
constexpr int kFurther = 0xFFA1;
constexpr int kLast = 0xFFA2;
}  // namespace

int ReplyFrameKind(const Ze_Buffer& bytes) {
    if (bytes.GetLength() < 2)
        return 0;
    // The bytes FF A0 give 0xFFA0; any other value than the three kinds is answered with 0.
    const int kind = (bytes[0] << 8) | bytes[1];
    return kind == kFirst || kind == kFurther || kind == kLast ? kind : 0;
}

ReplyFrameHead ReadReplyFrameHead(const Ze_Buffer& bytes) {
    ReplyFrameHead head;
    if (bytes.GetLength() < kFrameHeadBytes)
        return head;
    head.kind = ReplyFrameKind(bytes);
    long long length = 0;
    // Bytes 2 to 5, high byte first: 00 00 01 2C gives 300. In a long long even FF FF FF FF stays
    // positive.
    for (long i = 2; i < kFrameHeadBytes; ++i)
        length = (length << 8) | bytes[i];
    head.payloadLength = length;
    return head;
}

int NextStateOfFrame(int kind) {
    switch (kind) {
    case kFirst: return 3;
    case kFurther: return 4;
    // Reached by the last frame's kind, and by any unknown one.
    default: return 5;
    }
}
