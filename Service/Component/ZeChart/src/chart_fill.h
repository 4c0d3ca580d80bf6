// Copying a dataset into the chart control as the series of a contents
// definition say: the point values of every series (price and Gantt charts
// included), the colour of every point, the X axis labels and the
// attributes of every series. Indexes of points and colours are 32-bit. A
// failed call into the control is reported through the host once per call
// site and fill: later failures of the same call pass quietly and the fill
// goes on with the next point, so that a control refusing every point of a
// large fill costs one report. Values or colours that could not be opened
// are not written at all.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "chart_series.h"
#include "osl/activex/chart_control.h"
#include "properties/chart_properties.h"

class Ze_ExprDataset;

namespace ze_chart {

class Ze_ChartFill {
public:
    Ze_ChartFill(osl::IChartFX& chart, const std::vector<Ze_ChartSeries>& series, const Ze_ExprDataset& data,
                 Ze_ChartPropertyHost& host);

    // The values of every series, one point per row.
    void FillSeries();
    // The colour of every point, after FillSeries; colourData is the
    // dataset looked up again (null when it is gone). Sets multipleColors.
    void FillColors(const Ze_ExprDataset* colourData, int& multipleColors);
    // The X axis labels from the label column.
    void FillXLabels(const Ze_WString& labelColumn);
    // Volume, axis, stacking and markers of every series of the control.
    void ApplySeriesAttributes();

private:
    // True when the call succeeded; the first failure of each call site
    // (the line of the call, filled in where it is made) is reported.
    bool Succeeded(osl::HRESULT result, unsigned site = __builtin_LINE());
    // Entry index of the definition; an empty entry past the end.
    const Ze_ChartSeries& Entry(std::int64_t index) const;
    void WriteSeriesValues(std::int32_t index, std::int32_t rows);
    void ResetAxisScales();
    // The colours of one point's entries.
    struct ColourSource;
    void FillPointColours(std::int32_t point, const std::vector<ColourSource>& sources,
                          const Ze_ExprDataset* colourData, bool& priceSeen, double& open);
    // The colour of a text of a colour column; a column repeats a few
    // texts over many rows, so each is parsed once.
    osl::COLORREF ColumnColour(const Ze_WString& text);

    osl::IChartFX& m_chart;
    const std::vector<Ze_ChartSeries>& m_series;
    const Ze_ExprDataset& m_data;
    Ze_ChartPropertyHost& m_host;
    const Ze_ChartSeries m_blank{u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u""};
    // The price slot (0-3, or -1) of every entry of the definition.
    std::vector<int> m_priceSlots;
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view text) const noexcept {
            return std::hash<std::u16string_view>{}(text);
        }
    };
    std::unordered_map<std::u16string, osl::COLORREF, TextHash, std::equal_to<>> m_columnColours;
    bool m_valuesOpen = false;
    // Lines of the call sites whose failure has been reported.
    std::vector<unsigned> m_reportedSites;
};

// Sends each series' legend text to the series of the control; the first
// failure is reported and the other series still get theirs.
void ApplySeriesLegends(osl::IChartFX& chart, const std::vector<Ze_ChartSeries>& series, Ze_ChartPropertyHost& host);

}  // namespace ze_chart
