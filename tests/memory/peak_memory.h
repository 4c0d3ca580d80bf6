// What the memory checks share: the process's resident size now and at its
// peak (VmRSS and VmHWM from /proc/self/status), and the verdict of one
// measured path against its bound. Each check is a program of its own, so
// the peak it reads belongs to the path it runs and to nothing before it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "osl/kernel/sanitizers.h"

namespace ze_memory_check {

// A field of /proc/self/status in bytes ("VmHWM", "VmRSS"); 0 when missing.
inline long StatusBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(field) + ":";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(prefix, 0) == 0)
            return std::strtol(line.c_str() + prefix.size(), nullptr, 10) * 1024;
    return 0;
}

// The address and undefined-behaviour sanitizers keep freed memory and
// shadow memory of their own: a peak read under them says nothing of the
// code, so such a build runs the paths without judging their peaks.
inline constexpr bool kPeaksMeaningful = !osl::kAddressSanitizer;

// The peak resident size above a starting point, taken when the object is
// made (before the input is built).
class PeakAbove {
public:
    PeakAbove() : m_start(StatusBytes("VmRSS")) {}
    long Added() const { return StatusBytes("VmHWM") - m_start; }

private:
    long m_start;
};

inline double Megabytes(double bytes) {
    return bytes / (1024.0 * 1024.0);
}

// Prints the figures of one path and says whether its peak stayed within
// bound bytes; under a sanitizer only prints.
inline bool WithinBound(const char* what, double inputBytes, double peakBytes, double boundBytes) {
    std::printf("%-40s input %8.1f MB  peak added %8.1f MB (%.2fx)  bound %8.1f MB\n", what, Megabytes(inputBytes),
                Megabytes(peakBytes), inputBytes > 0 ? peakBytes / inputBytes : 0.0, Megabytes(boundBytes));
    if (!kPeaksMeaningful)
        return true;
    if (peakBytes > boundBytes) {
        std::printf("  FAILED: the peak lies above the bound\n");
        return false;
    }
    return true;
}

}  // namespace ze_memory_check
