// Frame sizes from the system metrics, the draw-all flag and MulDiv.
#include <gtest/gtest.h>

#include <climits>

#include "osl/ui/metrics.h"
#include "ze_helper_block.h"

namespace {

// Recomputes the expected frame sizes from the live system metrics, so the tests hold on any
// display setup, and checks the multiply-then-divide helper against fixed numbers.
int Metric(int index) {
    return osl::GetSystemMetrics(index);
}

TEST(FrameSize, AddsTheCaptionOnlyForOne) {
    // A negative start value shows that both outputs are really written.
    int width = -1;
    int height = -1;
    EXPECT_EQ(ZeGetFrameSize(width, height, 0), 1);
    EXPECT_EQ(width, 2 * Metric(osl::SM_CXDLGFRAME));
    EXPECT_EQ(height, 2 * Metric(osl::SM_CYDLGFRAME));
    const int frameOnly = height;

    ZeGetFrameSize(width, height, 1);
    EXPECT_EQ(height, frameOnly + Metric(osl::SM_CYCAPTION));
    // Any value other than 1 counts as no caption. The height also has to drop back, which shows
    // that the call assigns it and does not add to the old value.
    ZeGetFrameSize(width, height, 2);
    EXPECT_EQ(height, frameOnly);
}

TEST(FrameSize, MenuFrameAddsCaptionMenuAndEdges) {
    int width = -1;
    int height = -1;
    EXPECT_EQ(ZeGetMenuFrameSize(width, height), 1);
    EXPECT_EQ(width, 2 * (Metric(osl::SM_CXEDGE) + Metric(osl::SM_CXDLGFRAME) - 6));
    EXPECT_EQ(height, Metric(osl::SM_CYCAPTION) + Metric(osl::SM_CYMENU) +
                          2 * (Metric(osl::SM_CYDLGFRAME) + Metric(osl::SM_CYEDGE) - 25));
}

TEST(DrawAllFlag, StaysOff) {
    EXPECT_EQ(ZeGetDrawAllFlag(), 0);
}

TEST(MulDiv, TruncatesTowardZeroWithoutOverflow) {
    // -10 * 3 / 4 is -7.5 and must give -7, not -8. INT_MAX * 2 / 2 only comes out right if the
    // product is held in something wider than int.
    const struct {
        int a, b, c, expected;
    } cases[] = {
        {10, 3, 4, 7},
        {-10, 3, 4, -7},
        {10, -3, -4, 7},
        {96, 12, 72, 16},
        {INT_MAX, 2, 2, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MAX, 4, 1, INT_MAX},
        {INT_MIN, 4, 1, INT_MIN},
        {5, 7, 0, 0},
        {0, 0, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZeMulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
}

}  // namespace
