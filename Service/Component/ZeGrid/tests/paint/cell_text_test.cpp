// Cell texts in lines: each kind of line break counts once for the
// centring, and runs of breaks end one drawn line.
#include <gtest/gtest.h>

#include "grid_test_support.h"
#include "paint/cell_text.h"

namespace {

TEST(GridCellText, LineCountsAndDrawnLines) {
    struct Case {
        const char16_t* text;
        int counted;
        int drawn;
    };
    const Case cases[] = {
        {u"one", 1, 1},
        {u"a\rb", 2, 2},
        {u"a\nb", 2, 2},
        {u"a\r\nb", 2, 2},
        {u"a\n\rb", 2, 2},
        // Counted as 3 for the centring, drawn as 2: the breaks merge.
        {u"a\r\n\r\nb", 3, 2},
        {u"a\n\nb", 3, 2},
        {u"a\r\n", 2, 1},
    };
    for (const Case& c : cases) {
        const Ze_WString text(c.text);
        EXPECT_EQ(ZeGridCountTextLines(text), c.counted) << grid_testing::Text8(text);
        EXPECT_EQ(ZeGridSplitTextLines(text).Count(), c.drawn) << grid_testing::Text8(text);
    }
    EXPECT_EQ(ZeGridCountTextLines(Ze_WString()), 1) << "a null text is one line";
    const Ze_WStrList lines = ZeGridSplitTextLines(Ze_WString(u"top\r\n\r\nbottom"));
    ASSERT_EQ(lines.Count(), 2);
    EXPECT_EQ(grid_testing::Text8(lines[0]), "top");
    EXPECT_EQ(grid_testing::Text8(lines[1]), "bottom");
}

}  // namespace
