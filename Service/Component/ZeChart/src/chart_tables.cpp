// The chart's tables. The property table puts the common rows around the
// chart's own rows: the geometry, visibility and binding rows first, then
// the chart rows up to Xaxisstep, Contents and ToolTipText, then the rest.
#include "chart_tables.h"

#include <array>
#include <iterator>

#include "properties/chart_property_rows.h"
#include "ze_component_rows.h"

namespace ze_chart_tables {
namespace {

// clang-format off
constexpr tag_ZE_PROPINFO kLeading[] = {
    ze_rows::kId,
    {ZE_PROP_LEFT, u"Left", -1, 0, 0, 0, u"", u"0", 0, u"Left Property"},
    {ZE_PROP_TOP, u"Top", -1, 0, 0, 0, u"", u"0", 0, u"Top Property"},
    ze_rows::kRight,
    ze_rows::kBottom,
    {ZE_PROP_WIDTH, u"Width", -1, 0, 0, 0, u"", u"0", 0, u"Width Property"},
    {ZE_PROP_HEIGHT, u"Height", -1, 0, 0, 0, u"", u"0", 0, u"Height Property"},
    {ZE_PROP_VISIBLE, u"Visible", -1, 0, 0, 2, u"", u"TRUE", 0, u"Visible Property"},
    {ZE_PROP_ENABLE, u"Enable", -1, 0, 0, 2, u"", u"TRUE", 0, u"Enable Property"},
    {ZE_PROP_BINDDATASET, u"BindDataset", -1, 0, 0, 11, u"", u"", 0, u"Bind Dataset ID Property"},
};

// These rows stand where the chart's own rows are split, at kRowsBeforeContents.
constexpr tag_ZE_PROPINFO kMiddle[] = {
    {ZE_PROP_CONTENTS, u"Contents", -1, 0, 0, 10, u"", u"", 0, u"Contents Property"},
    ze_rows::kToolTipText,
};

// The number after the name matches the parameters in the signature of the chart's own rows: 0 for
// Reset, 2 for SetMin.
constexpr tag_ZE_DATAINFO kMethods[] = {
    ze_rows::kMoveWindow,
    {kReset, u"Reset", 0, 0, u"Reset()"},
    {kSetMin, u"SetMin", 2, 0, u"SetMin(strAxis,nValue)"},
    {kSetMax, u"SetMax", 2, 0, u"SetMax(strAxis,nValue)"},
    {kSetXLabel, u"SetxLabel", 2, 0, u"SetXLabel(nItemIndex,strValue)"},
    ze_rows::kIsComposite,
};

// The number before the signature leaves obj out: OnLButtonDown has 1, the single label that
// FireLButtonDown adds to its arguments, and OnGetTips has 0 and is fired without a list.
constexpr tag_ZE_EVENTINFO kEvents[] = {
    {kOnGetTips, u"OnGetTips", -1, 0, 0, u"OnGetTips(obj)"},
    {kOnLButtonDown, u"OnLButtonDown", -1, 0, 1, u"OnLButtonDown(obj, xValue)"},
};
// clang-format on

constexpr std::size_t kPropertyCount = std::size(kLeading) + ze_chart_rows::kRowCount + std::size(kMiddle);

// Four copying runs share the index at. The two loops over kRows meet at kRowsBeforeContents, so
// each chart row is copied once and at ends exactly at kPropertyCount.
constexpr std::array<tag_ZE_PROPINFO, kPropertyCount> MakeProperties() {
    std::array<tag_ZE_PROPINFO, kPropertyCount> rows{};
    std::size_t at = 0;
    for (const tag_ZE_PROPINFO& row : kLeading)
        rows[at++] = row;
    for (std::size_t i = 0; i < ze_chart_rows::kRowsBeforeContents; ++i)
        rows[at++] = ze_chart_rows::kRows[i];
    for (const tag_ZE_PROPINFO& row : kMiddle)
        rows[at++] = row;
    for (std::size_t i = ze_chart_rows::kRowsBeforeContents; i < ze_chart_rows::kRowCount; ++i)
        rows[at++] = ze_chart_rows::kRows[i];
    return rows;
}

// Evaluated at compile time, so a write past the array would stop the build instead of corrupting
// memory.
constexpr std::array<tag_ZE_PROPINFO, kPropertyCount> kProperties = MakeProperties();
// 10 leading rows, 61 chart rows and 2 middle rows make 73. Adding or dropping a row breaks the
// build until this number is changed as well.
static_assert(kPropertyCount == 73, "the chart's property table has 73 rows");

}  // namespace

// The table has static storage, so the pointer stays valid for the whole run. No end row is
// appended; callers must stop at count.
const tag_ZE_PROPINFO* Properties(int& count) {
    count = static_cast<int>(kProperties.size());
    return kProperties.data();
}

const tag_ZE_DATAINFO* Methods(int& count) {
    count = static_cast<int>(std::size(kMethods));
    return kMethods;
}

const tag_ZE_EVENTINFO* Events(int& count) {
    count = static_cast<int>(std::size(kEvents));
    return kEvents;
}

}  // namespace ze_chart_tables
