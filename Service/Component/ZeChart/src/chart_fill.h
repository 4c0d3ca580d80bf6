// Copying a dataset into the chart control as the series of a contents
// definition say: the point values of every series (price and Gantt charts
// included), the colour of every point, the X axis labels and the
// attributes of every series. Indexes of points and colours are 32-bit. A
// failed call into the control is reported through the host; where every
// further call of a loop would fail the same way (values or colours that
// could not be opened, a write the control refuses), the loop ends after
// the one report, so that bad input costs bounded time.
#pragma once

#include <cstdint>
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
    bool Succeeded(osl::HRESULT result);
    // Entry index of the definition; an empty entry past the end.
    const Ze_ChartSeries& Entry(std::int64_t index) const;
    void WriteSeriesValues(std::int32_t index, std::int32_t rows);
    void ResetAxisScales();
    // The colours of one point's entries; false when a write failed.
    struct ColourSource;
    bool FillPointColours(std::int32_t point, const std::vector<ColourSource>& sources,
                          const Ze_ExprDataset* colourData, bool& priceSeen, double& open);

    osl::IChartFX& m_chart;
    const std::vector<Ze_ChartSeries>& m_series;
    const Ze_ExprDataset& m_data;
    Ze_ChartPropertyHost& m_host;
    const Ze_ChartSeries m_blank{u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u""};
    bool m_valuesOpen = false;
};

// Sends each series' legend text to the series of the control.
void ApplySeriesLegends(osl::IChartFX& chart, const std::vector<Ze_ChartSeries>& series, Ze_ChartPropertyHost& host);

}  // namespace ze_chart
