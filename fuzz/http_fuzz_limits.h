// The limits of the HTTP exchanges the fuzz targets run: short waits, so
// that each input ends quickly (a receive waits receiveWaitMs), and a body
// cap and cut mode that the input's first byte picks (bit 7: cut; bits 0-3:
// a cap of 1 byte to 32 KB).
#pragma once

#include <cstdint>

#include "ze_httpset.h"

inline Ze_HttpLimits FuzzHttpLimits(std::uint8_t choice, long long receiveWaitMs) {
    Ze_HttpLimits limits;
    limits.receiveWaitMs = receiveWaitMs;
    limits.deadlineMs = 2000;
    limits.headBytes = 8 * 1024;
    limits.lineBytes = 2 * 1024;
    limits.bodyBytes = 1LL << (choice & 0x0F);
    limits.cutBody = (choice & 0x80) != 0;
    return limits;
}
