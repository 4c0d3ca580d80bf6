// The radio group's line layout: lines and columns from the row count,
// equal shares without measured widths, text-wide columns sharing the room
// left as gaps, and the last item of an uneven count alone on its line.
#include <gtest/gtest.h>

#include <vector>

#include "radio/radio_layout.h"

namespace {

struct Box {
    int left, top, right, bottom;
    bool operator==(const Box&) const = default;
};

std::vector<Box> Place(const osl::RECT& area, int rows, int columns, std::vector<int> widths, int mark = 13) {
    Ze_RadioLayout layout(area, rows, columns, std::move(widths), mark);
    std::vector<Box> boxes;
    for (int i = 0; i < rows; ++i) {
        const osl::RECT r = layout.Next();
        boxes.push_back(
            {static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right), static_cast<int>(r.bottom)});
    }
    return boxes;
}

TEST(RadioLayout, FiveRowsInTwoColumnsMakeThreeLinesWithTheFifthAlone) {
    const std::vector<Box> boxes = Place({10, 20, 210, 80}, 5, 2, {});
    EXPECT_EQ(boxes,
              (std::vector<Box>{
                  {10, 20, 110, 40}, {110, 20, 210, 40}, {10, 40, 110, 60}, {110, 40, 210, 60}, {10, 60, 110, 80}}));
}

TEST(RadioLayout, MoreColumnsThanRowsUseOnlyAsManyColumns) {
    Ze_RadioLayout layout({0, 0, 300, 30}, 2, 3, {}, 13);
    EXPECT_EQ(layout.Columns(), 2);
    EXPECT_EQ(layout.Lines(), 1);
    EXPECT_EQ(layout.Next().right, 150);
    EXPECT_EQ(layout.Next().right, 300);
}

TEST(RadioLayout, MeasuredColumnsShareTheRoomLeftAsGaps) {
    // Texts 30 and 50 wide with 13-pixel marks: 2 * 16 + 80 = 112 of 200,
    // so the gap between the columns is 88.
    const std::vector<Box> boxes = Place({0, 0, 200, 40}, 4, 2, {30, 50});
    EXPECT_EQ(boxes, (std::vector<Box>{{0, 0, 131, 20}, {131, 0, 197, 20}, {0, 20, 131, 40}, {131, 20, 197, 40}}));
    // Texts wider than the area leave equal shares.
    EXPECT_EQ(Place({0, 0, 100, 20}, 2, 2, {90, 90})[1], (Box{50, 0, 100, 20}));
}

TEST(RadioLayout, OneColumnStacksEveryRow) {
    const std::vector<Box> boxes = Place({0, 0, 80, 90}, 3, 1, {40});
    EXPECT_EQ(boxes, (std::vector<Box>{{0, 0, 80, 30}, {0, 30, 80, 60}, {0, 60, 80, 90}}));
}

}  // namespace
