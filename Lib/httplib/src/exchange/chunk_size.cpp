// The chunk-size line of a chunked reply: hexadecimal digits summed with a
// cap so that no count of digits can overflow, then an optional extension.
#include "ze_httpframing.h"

namespace {

int HexValue(unsigned char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

long long ZeHttpChunkSize(const unsigned char* line, long length, long long cap) {
    if (line == nullptr || cap < 0)
        return -1;
    long i = 0;
    long long size = 0;
    for (int digit; i < length && (digit = HexValue(line[i])) >= 0; ++i) {
        if (digit > cap || size > (cap - digit) / 16)
            return -1;
        size = size * 16 + digit;
    }
    if (i == 0)
        return -1;
    while (i < length && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    if (i < length && line[i] == ';') {
        // A chunk extension: skipped up to the line end, never counted.
        while (i < length && line[i] != '\r' && line[i] != '\n')
            ++i;
    }
    if (i < length && line[i] == '\r')
        ++i;
    return i == length - 1 && line[i] == '\n' ? size : -1;
}
