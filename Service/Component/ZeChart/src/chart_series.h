// One series of a chart as its contents definition describes it (one
// Series element), and the readings of its texts that the data filling
// uses: the gallery of its type, its place in a price chart, its marker
// shape, its axis.
#pragma once

#include <cstdint>

#include "ze_string.h"

struct Ze_ChartSeries {
    Ze_WString color{u"black"};  // a colour, or the column that holds one per row
    Ze_WString type{u"2"};       // 1-based position in the Gallery word list
    Ze_WString column;           // the column of the series' points
    Ze_WString axis{u"y"};       // "y" or "y2"
    Ze_WString text;             // legend text
    Ze_WString volume{u"80"};
    Ze_WString exattr;  // "low", "open", "close", "high" in a price chart
    Ze_WString stacked{u"0"};
    Ze_WString shape{u"0"};  // marker shape word
    Ze_WString size{u"1"};
    Ze_WString step{u"1"};
};

namespace ze_chart_series {

// The series type of a Gantt chart.
inline constexpr int kGanttType = 20;

// The control's gallery for a series type (2, Bar, for an unknown one).
std::int32_t GalleryOfType(int type);

// The control's series of a price chart's series (0 low, 1 open, 2 close,
// 3 high), or -1 for an ordinary series.
int PriceSlot(const Ze_WString& exattr);

// The marker shape code of a word ("None" 0 to "Many" 11, any case); 0 for
// any other text, numbers included.
std::int32_t MarkerShapeCode(const Ze_WString& word);

// 0 for "y", 1 for "y2" (any case), -1 for anything else.
int AxisIndex(const Ze_WString& axis);

// The series types whose stacking is applied: 2 and 6.
bool IsStackable(int type);

}  // namespace ze_chart_series
