// Base64 encoding and the lenient decoder of the byte buffers.
#include "ze_base64.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Value of an alphabet character, -1 for any other byte.
int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// The run of alphabet characters behind the leading blanks.
struct Run {
    const char* start = nullptr;
    long length = 0;
};

Run FindRun(const char* text, long n) {
    Run run;
    if (text == nullptr || n == 0)
        return run;
    long i = 0;
    auto inText = [&](long k) {
        return n < 0 ? text[k] != '\0' : k < n;
    };
    while (inText(i) && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    run.start = text + i;
    while (inText(i) && SextetOf(text[i]) >= 0) {
        ++i;
        ++run.length;
    }
    return run;
}

// Bytes that a run of r characters gives: three per full group of four; a
// last group of three characters gives two bytes, of one or two characters one.
long DecodedLength(long r) {
    long bytes = (r / 4) * 3;
    if (r % 4 == 3)
        return bytes + 2;
    if (r % 4 != 0)
        return bytes + 1;
    return bytes;
}

}  // namespace

long ze_base64_encodedlength(long n) {
    return n < 1 ? 0 : ((n + 2) / 3) * 4;
}

long ze_base64_encode(const unsigned char* bytes, long n, char* out) {
    if (bytes == nullptr || n < 1)
        return 0;
    char* o = out;
    long i = 0;
    for (; i + 2 < n; i += 3) {
        unsigned long v = (static_cast<unsigned long>(bytes[i]) << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        *o++ = kAlphabet[(v >> 18) & 63];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = kAlphabet[(v >> 6) & 63];
        *o++ = kAlphabet[v & 63];
    }
    if (i < n) {
        unsigned long v = static_cast<unsigned long>(bytes[i]) << 16;
        if (i + 1 < n)
            v |= static_cast<unsigned long>(bytes[i + 1]) << 8;
        *o++ = kAlphabet[(v >> 18) & 63];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = i + 1 < n ? kAlphabet[(v >> 6) & 63] : '=';
        *o++ = '=';
    }
    return o - out;
}

long ze_base64_decodedlength(const char* text, long n) {
    return DecodedLength(FindRun(text, n).length);
}

long ze_base64_decode(const char* text, long n, unsigned char* out) {
    Run run = FindRun(text, n);
    long total = DecodedLength(run.length);
    long written = 0;
    for (long g = 0; g < run.length && written < total; g += 4) {
        // Characters past the run count as zero bits.
        unsigned long v = 0;
        for (long k = 0; k < 4; ++k) {
            v <<= 6;
            if (g + k < run.length)
                v |= static_cast<unsigned long>(SextetOf(run.start[g + k]));
        }
        for (int shift = 16; shift >= 0 && written < total; shift -= 8) {
            out[written++] = static_cast<unsigned char>((v >> shift) & 0xFF);
        }
    }
    return written;
}
