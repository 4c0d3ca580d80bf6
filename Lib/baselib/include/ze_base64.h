// Base64 (A-Z a-z 0-9 + /, "=" padding, no line breaks) over plain memory.
// Ze_Buffer and the string classes encode and decode through these.
#pragma once

// Characters that encoding n bytes gives: ((n + 2) / 3) * 4; 0 for n < 1.
long ze_base64_encodedlength(long n);
// Writes the Base64 text of n bytes to out (ze_base64_encodedlength(n)
// characters, no terminator); returns the characters written.
long ze_base64_encode(const unsigned char* bytes, long n, char* out);

// The decoder reads n characters of text (n < 0: up to the terminator):
// leading spaces and TABs are skipped, then the run of alphabet characters
// that follows is decoded; the first other character ("=", a line break,
// the terminator) or the end of the n characters ends it. Nothing outside
// the text is read.
//
// Bytes that decoding the text gives; 0 for a null text or n = 0.
long ze_base64_decodedlength(const char* text, long n);
// Decodes into out, which holds ze_base64_decodedlength(text, n) bytes;
// returns the bytes written.
long ze_base64_decode(const char* text, long n, unsigned char* out);
