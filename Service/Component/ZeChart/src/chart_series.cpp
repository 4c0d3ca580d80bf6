// The readings of a series' texts.
#include "chart_series.h"

#include <array>
#include <iterator>

#include "osl/activex/chart_control.h"

namespace ze_chart_series {

// Type 20 reads index 19, the Gantt gallery. Types 21 and 22 repeat the Curve and Radar galleries,
// and 0 or 23 falls back to Bar.
std::int32_t GalleryOfType(int type) {
    // Indexed by type - 1: the words of the Gallery list in their order.
    static constexpr std::array<std::int32_t, 22> kGalleries = {
        osl::GALLERY_LINES,       osl::GALLERY_BAR,      osl::GALLERY_CURVE,
        osl::GALLERY_CANDLESTICK, osl::GALLERY_PIE,      osl::GALLERY_SCATTER,
        osl::GALLERY_AREA,        osl::GALLERY_PARETO,   osl::GALLERY_OPENHILOWCLOSE,
        osl::GALLERY_HILOWCLOSE,  osl::GALLERY_SURFACE,  osl::GALLERY_RADAR,
        osl::GALLERY_CUBE,        osl::GALLERY_DOUGHNUT, osl::GALLERY_PYRAMID,
        osl::GALLERY_BUBBLE,      osl::GALLERY_STEP,     osl::GALLERY_CONTOUR,
        osl::GALLERY_CURVEAREA,   osl::GALLERY_GANTT,    osl::GALLERY_CURVE,
        osl::GALLERY_RADAR,
    };
    // Must precede the index: type 0 would turn into a huge unsigned index.
    if (type < 1 || type > static_cast<int>(kGalleries.size()))
        return osl::GALLERY_BAR;
    return kGalleries[static_cast<std::size_t>(type - 1)];
}

// The position in kSlots is the slot number, so "Close" in any case gives 2; reordering the words
// would send prices to the wrong series of the control.
int PriceSlot(const Ze_WString& exattr) {
    static constexpr const char16_t* kSlots[] = {u"low", u"open", u"close", u"high"};
    for (int slot = 0; slot < static_cast<int>(std::size(kSlots)); ++slot)
        if (exattr.CompareNoCase(kSlots[slot]) == 0)
            return slot;
    return -1;
}

// The position in kShapes is the code, so "circle" gives 2. An unknown word gives the same 0 as
// "None", and a caller cannot tell the two apart.
std::int32_t MarkerShapeCode(const Ze_WString& word) {
    static constexpr const char16_t* kShapes[] = {u"None",   u"Rect",     u"Circle",   u"Triangle", u"Diamond",
                                                  u"Marble", u"Horzline", u"Vertline", u"Cross",    u"Invertedtriangle",
                                                  u"Cube",   u"Many"};
    for (std::int32_t code = 0; code < static_cast<std::int32_t>(std::size(kShapes)); ++code)
        if (word.CompareNoCase(kShapes[code]) == 0)
            return code;
    return 0;
}

// The -1 lets a caller tell an unknown axis from "y", which is 0.
int AxisIndex(const Ze_WString& axis) {
    if (axis.CompareNoCase(u"y") == 0)
        return 0;
    if (axis.CompareNoCase(u"y2") == 0)
        return 1;
    return -1;
}

bool IsStackable(int type) {
    return type == 2 || type == 6;
}

}  // namespace ze_chart_series
