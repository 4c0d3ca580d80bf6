// Window-frame sizes from the system metrics, the draw-all flag and the
// double-precision multiply-then-divide the font and layout code share.
#include <climits>
#include <cmath>

#include "osl/ui/metrics.h"
#include "ze_helper_block.h"

namespace {

// Windowless components are painted only where their rectangle is visible.
constexpr int kDrawAllFlag = 0;

int ClampToInt(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

int ZeGetDrawAllFlag() {
    return kDrawAllFlag;
}

int ZeMulDiv(int a, int b, int c) {
    if (c == 0)
        return 0;
    return ClampToInt(static_cast<double>(a) * static_cast<double>(b) / static_cast<double>(c));
}

int ZeGetFrameSize(int& width, int& height, int withCaption) {
    width = 2 * osl::GetSystemMetrics(osl::SM_CXDLGFRAME);
    height = 2 * osl::GetSystemMetrics(osl::SM_CYDLGFRAME);
    if (withCaption == 1)
        height += osl::GetSystemMetrics(osl::SM_CYCAPTION);
    return 1;
}

int ZeGetMenuFrameSize(int& width, int& height) {
    width = 2 * (osl::GetSystemMetrics(osl::SM_CXEDGE) + osl::GetSystemMetrics(osl::SM_CXDLGFRAME) - 6);
    height = osl::GetSystemMetrics(osl::SM_CYCAPTION) + osl::GetSystemMetrics(osl::SM_CYMENU) +
             2 * (osl::GetSystemMetrics(osl::SM_CYDLGFRAME) + osl::GetSystemMetrics(osl::SM_CYEDGE) - 25);
    return 1;
}
