// The progress control's range, position and step arithmetic.
#include "control_test_support.h"

namespace osl {
namespace {

using Progress = testing::ControlTest;

TEST_F(Progress, MessagesAnswerThePreviousValueAndKeepThePositionInRange) {
    HWND bar = Make(PROGRESS_CLASS, u"", 0, 0, 0, 100, 10, 1);
    // The answer packs the old limits, low word first, so this also checks the default range of 0
    // to 100; the next line does so for the default step of 10.
    EXPECT_EQ(SendMessage(bar, PBM_SETRANGE32, 0, 10), MAKELPARAM(0, 100));
    EXPECT_EQ(SendMessage(bar, PBM_SETSTEP, 3, 0), 10);
    struct Step {
        UINT message;
        WPARAM wParam;
        LRESULT answer;
        int positionAfter;
    };
    // Each row continues from the position the row before it left. Stepping from 9 by 3 gives 12,
    // which wraps to 2, while set and delta are held at the limits: 4 - 9 ends at 0.
    const Step steps[] = {
        {PBM_STEPIT, 0, 0, 3},   {PBM_STEPIT, 0, 3, 6},
        {PBM_STEPIT, 0, 6, 9},   {PBM_STEPIT, 0, 9, 2},  // past the upper end: starts again from the lower end
        {PBM_SETPOS, 50, 2, 10}, {PBM_SETPOS, WPARAM(-5), 10, 0},
        {PBM_DELTAPOS, 4, 0, 4}, {PBM_DELTAPOS, WPARAM(-9), 4, 0},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(SendMessage(bar, s.message, s.wParam, 0), s.answer) << s.message << " " << s.wParam;
        EXPECT_EQ(SendMessage(bar, PBM_GETPOS, 0, 0), s.positionAfter) << s.message << " " << s.wParam;
    }
}

TEST_F(Progress, PackedRangeNarrowsThePosition) {
    HWND bar = Make(PROGRESS_CLASS, u"", PBS_SMOOTH, 0, 0, 100, 10, 1);
    SendMessage(bar, PBM_SETPOS, 80, 0);
    EXPECT_EQ(SendMessage(bar, PBM_SETRANGE, 0, MAKELPARAM(10, 20)), MAKELPARAM(0, 100));
    // 80 lies above the new range of 10 to 20 and is pulled down to its upper end.
    EXPECT_EQ(SendMessage(bar, PBM_GETPOS, 0, 0), 20);
    // TRUE asks for the lower limit, FALSE for the upper.
    EXPECT_EQ(SendMessage(bar, PBM_GETRANGE, TRUE, 0), 10);
    EXPECT_EQ(SendMessage(bar, PBM_GETRANGE, FALSE, 0), 20);
    UpdateWindow(bar);  // paints without faults
}

}  // namespace
}  // namespace osl
