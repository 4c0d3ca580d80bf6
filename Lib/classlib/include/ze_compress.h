// Ze_Compress: the self-identifying compressed container of byte buffers.
//
// A container is the magic FF AC, the CRC-32 of everything behind it (four
// bytes, most significant first) and an LZSS stream: groups of one flag
// byte and up to eight items, the flag bits read from the least significant
// up, 1 for a literal byte and 0 for a two-byte reference into a 4096-byte
// window that starts filled with spaces (first write at 4078). Readers also
// take the magic the other way round (AC FF) with the CRC least significant
// byte first. Data that is not a container passes through both directions
// unchanged, so Decode may be called on anything.
#pragma once

#include "ze_buffer.h"

// The encoder's work area: the window with its overlap, the last match
// found and the binary search trees of window positions.
struct _Ze_Compress_Buf;

class Ze_Compress {
public:
    Ze_Compress() = default;

    // out becomes the container of in when in has at least 18 bytes, is not
    // a container already and its container comes out at least 18 bytes
    // long (shorter containers would not be recognised when read back);
    // otherwise out shares in. Returns 0. in and out may be one buffer.
    long Encode(const Ze_Buffer& in, Ze_Buffer& out);

    // out becomes the expanded data when in is a container, otherwise it
    // shares in. Returns 0. in and out may be one buffer.
    long Decode(const Ze_Buffer& in, Ze_Buffer& out);

    // 1 when in has at least 18 bytes, starts with the magic in either byte
    // order and the CRC stored in that order matches the rest; else 0.
    static int IsCompressBuffer(const Ze_Buffer& in);

private:
    static void InitTree(_Ze_Compress_Buf& work);
    // Inserts the string at window position r and records the longest match.
    static void InsertNode(_Ze_Compress_Buf& work, int r);
    static void DeleteNode(_Ze_Compress_Buf& work, int p);
};
