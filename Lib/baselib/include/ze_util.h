// Small utilities: CRC-32, the portable form of a double, a random number,
// debugger output, the tick count and two raw memory helpers.
#pragma once

#include "ze_format.h"

// Updates a CRC-32 (IEEE 802.3 / zlib) with len bytes. A null buf gives 0,
// so ze_crc32(0, nullptr, 0) is the start value; len < 1 returns crc.
unsigned int ze_crc32(unsigned int crc, const unsigned char* buf, int len);

// The IEEE 754 bits of a double, most significant byte first, and back.
void ze_dtobyte(double value, char* out);
double ze_bytetod(const char* in);
// The exponent field minus 1023 (-1023 for zero and subnormals, 1024 for
// infinities and NaN).
int ze_dblexponent(double value);
// 1 for +infinity, -1 for -infinity (a NaN counts by its sign), else 0.
int ze_isinf(double value);

// A pseudo-random number lo..hi from the C library generator, seeded once
// (with 0) on first use. lo when hi is below lo.
int ze_random(int lo, int hi);

// Sends the formatted text to the debugger (and nowhere else).
void ZeDebugMsgv(const char16_t* format, Ze_FormatArgs args);
template <class... A>
void ZeDebugMsg(const char16_t* format, const A&... args) {
    ZeDebugMsgv(format, ZeFormatArgList(args...).View());
}
// Sends the prefix "file(line): "; callers follow it with ZeDebugMsg.
void ZeDebugMsg2(const char* file, int line);

// The tick count in milliseconds (despite the name).
unsigned int ze_getcursec();
// The calling thread's last error code.
unsigned int ze_getlasterror();

// Copies bytes until n are copied or a byte equal to (unsigned char)c has
// been met (that byte is not copied); returns dest past the last byte
// copied. Null dest gives null; null src returns dest.
void* ze_memccpy(void* dest, const void* src, int c, int n);
// The first non-zero byte of the n bytes at p, or 0.
int ze_memnullcmp(const void* p, int n);

// A stopwatch kept for its interface: it measures nothing here.
class Ze_ElapsedTime {
public:
    Ze_ElapsedTime();
    ~Ze_ElapsedTime();
    void SetStartTime();
    double GetElapsedTime();

private:
    [[maybe_unused]] long long m_startTime;  // kept for the timing to come
};
