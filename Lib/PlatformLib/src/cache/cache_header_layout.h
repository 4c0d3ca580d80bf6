// The byte layout of the header in front of a real-mode cache file; shared
// by the header reader and writer and the session-mark operations, which
// change one byte of an existing header.
#pragma once

namespace ze_cache {

inline constexpr unsigned char kMagic0 = 0x0F;
inline constexpr unsigned char kMagic1 = 0x0F;
inline constexpr int kLevelOffset = 2;
inline constexpr int kSessionOffset = 3;
inline constexpr int kETagOffset = 4;
inline constexpr int kETagWidth = 24;  // at most 23 bytes of text and a terminator
inline constexpr int kDateOffset = 28;
inline constexpr int kDateWidth = 30;  // the zero at offset 58 ends a 30-byte date
inline constexpr int kHeaderSize = 60;
// The reserved byte: kKeyFollows when the request's key (a 4-byte
// little-endian byte count and the key's UTF-16LE units) lies between the
// header and the body. Hashed file names collide, so a hashed file keeps
// the whole name and arguments it was written for.
inline constexpr int kKeyFlagOffset = 59;
inline constexpr unsigned char kKeyFollows = 0x01;

inline bool HasMagic(const unsigned char* header) {
    return header[0] == kMagic0 && header[1] == kMagic1;
}

// Headers whose session mark is reset at start-up and set by an unchanged
// answer: levels session and default.
inline bool HasSessionLevel(const unsigned char* header) {
    return header[kLevelOffset] == 3 || header[kLevelOffset] == 1;
}

}  // namespace ze_cache
