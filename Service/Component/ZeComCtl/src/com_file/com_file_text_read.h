// Text read from a file straight into the string that answers it, for the
// code pages that decode in place (ZeDecodesInPlace): the bytes are read in
// pieces into the upper half of the string's own block and each piece is
// decoded forwards while it is still in the cache. Each byte gives at most
// one unit, so the units never overtake the bytes still to be decoded.
#pragma once

#include <functional>

#include "ze_variant.h"

// Reads up to size bytes into to; answers the bytes read (0 at the end of
// the file) or -1 on failure.
using Ze_ByteReader = std::function<int(char* to, int size)>;

// Reads up to wanted (> 0) bytes with read and answers, in answer, their
// text in codePage up to the first zero byte (the bytes behind it are read
// all the same), or empty when nothing was read or a read failed. False,
// with nothing read, when the string's block cannot be had.
bool ZeReadTextInPlace(int wanted, unsigned int codePage, const Ze_ByteReader& read, Ze_Variant& answer);

// The bytes asked of read at a time: a piece and its units stay in the cache.
inline constexpr int kZeTextReadPiece = 128 * 1024;
